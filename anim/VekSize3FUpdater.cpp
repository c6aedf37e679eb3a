/*
 * Builds updaters that tween a target's 3D size. Each constructor puts a heap size transition into
 * the tween base with property 5, and the static helpers construct one and pass it to registerNew
 * with the target, listener and callback.
 */
#include "anim/VekSize3FUpdater.h"

#include "anim/VekSize3FTrans.h"

#include <new>

VekSize3FUpdater::VekSize3FUpdater() : VekTweenUpdater(5, 0, new (std::nothrow) VekSize3FTrans) {}

VekSize3FUpdater::VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, float duration)
    : VekSize3FUpdater(from, to, 1, 0, duration) {}

VekSize3FUpdater::VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                                   uint8_t flags, float duration)
    : VekTweenUpdater(5, 0, new (std::nothrow) VekSize3FTrans(from, to, loops, flags)) {
    // Set after the base holds the transition, whose own clock duration is the length of the size
    // change.
    setDuration(duration);
}

void VekSize3FUpdater::setTransition(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                                     uint8_t flags, float duration) {
    replaceTween(new (std::nothrow) VekSize3FTrans(from, to, loops, flags), duration);
}

VekSize3FUpdater* VekSize3FUpdater::create(VekSize3F from, VekSize3F to, VekObject* target,
                                           uint16_t loops, uint8_t flags, VekObject* listener,
                                           VekUpdaterCallback callback, float duration) {
    // from and to are by-value parameters, so the addresses given to the constructor are valid
    // only during this call.
    VekSize3FUpdater* updater =
        new (std::nothrow) VekSize3FUpdater(&from, &to, loops, flags, duration);
    return static_cast<VekSize3FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekSize3FUpdater* VekSize3FUpdater::createOnce(VekSize3F from, VekSize3F to, VekObject* target,
                                               float duration) {
    // One loop, no flags, and neither listener nor callback.
    return create(from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekSize3FUpdater* VekSize3FUpdater::createOnceNotify(VekSize3F from, VekSize3F to,
                                                     VekObject* target, VekObject* listener,
                                                     VekUpdaterCallback callback, float duration) {
    // One loop and no flags, with the listener and callback passed on.
    return create(from, to, target, 1, 0, listener, callback, duration);
}

VekSize3FUpdater* VekSize3FUpdater::createRepeat(VekSize3F from, VekSize3F to, VekObject* target,
                                                 uint16_t loops, uint8_t flags, float duration) {
    // The caller's loops and flags, with neither listener nor callback.
    return create(from, to, target, loops, flags, nullptr, nullptr, duration);
}
