/*
 * Tweens a colour with alpha through a VekColor4FTrans that is always pushed as property 11, with
 * a caller-chosen index. The constructors allocate the transition with nothrow new and set the
 * duration, and setTransition replaces it through replaceTween. create builds an updater from
 * by-value end colours and registers it, and createOnceNotify fixes one loop and no flags.
 */
#include "anim/VekColor4FUpdater.h"

#include "anim/VekColor4FTrans.h"

#include <new>

// This constructor sets no duration.
VekColor4FUpdater::VekColor4FUpdater()
    : VekTweenUpdater(11, 0, new (std::nothrow) VekColor4FTrans) {}

VekColor4FUpdater::VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to,
                                     float duration)
    : VekColor4FUpdater(index, from, to, 1, 0, duration) {}

VekColor4FUpdater::VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to,
                                     uint16_t loops, uint8_t flags, float duration)
    : VekTweenUpdater(11, index, new (std::nothrow) VekColor4FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

void VekColor4FUpdater::setTransition(const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    replaceTween(new (std::nothrow) VekColor4FTrans(from, to, loops, flags), duration);
}

VekColor4FUpdater* VekColor4FUpdater::create(uint32_t index, VekColor4F from, VekColor4F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    // The pointers passed point at create's by-value parameters and are valid only during this
    // call; a failed nothrow allocation reaches registerNew as null.
    VekColor4FUpdater* updater =
        new (std::nothrow) VekColor4FUpdater(index, &from, &to, loops, flags, duration);
    return static_cast<VekColor4FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekColor4FUpdater* VekColor4FUpdater::createOnceNotify(uint32_t index, VekColor4F from,
                                                       VekColor4F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(index, from, to, target, 1, 0, listener, callback, duration);
}
