/*
 * Builds updaters that tween a target's 2D size. Each constructor puts a heap size transition into
 * the tween base with property 4, and the static helpers construct one and pass it to registerNew
 * with the target, listener and callback.
 */
#include "anim/VekSize2FUpdater.h"

#include "anim/VekSize2FTrans.h"

#include <new>

VekSize2FUpdater::VekSize2FUpdater() : VekTweenUpdater(4, 0, new (std::nothrow) VekSize2FTrans) {}

VekSize2FUpdater::VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, float duration)
    : VekSize2FUpdater(from, to, 1, 0, duration) {}

VekSize2FUpdater::VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                                   uint8_t flags, float duration)
    : VekTweenUpdater(4, 0, new (std::nothrow) VekSize2FTrans(from, to, loops, flags)) {
    // Set after the base holds the transition, whose own clock duration is the length of the size
    // change.
    setDuration(duration);
}

void VekSize2FUpdater::setTransition(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                                     uint8_t flags, float duration) {
    replaceTween(new (std::nothrow) VekSize2FTrans(from, to, loops, flags), duration);
}

VekSize2FUpdater* VekSize2FUpdater::create(VekSize2F from, VekSize2F to, VekObject* target,
                                           uint16_t loops, uint8_t flags, VekObject* listener,
                                           VekUpdaterCallback callback, float duration) {
    // from and to are by-value parameters, so the addresses given to the constructor are valid
    // only during this call.
    VekSize2FUpdater* updater =
        new (std::nothrow) VekSize2FUpdater(&from, &to, loops, flags, duration);
    return static_cast<VekSize2FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekSize2FUpdater* VekSize2FUpdater::createOnce(VekSize2F from, VekSize2F to, VekObject* target,
                                               float duration) {
    // One loop, no flags, and neither listener nor callback.
    return create(from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekSize2FUpdater* VekSize2FUpdater::createOnceNotify(VekSize2F from, VekSize2F to,
                                                     VekObject* target, VekObject* listener,
                                                     VekUpdaterCallback callback, float duration) {
    // One loop and no flags, with the listener and callback passed on.
    return create(from, to, target, 1, 0, listener, callback, duration);
}

VekSize2FUpdater* VekSize2FUpdater::createRepeat(VekSize2F from, VekSize2F to, VekObject* target,
                                                 uint16_t loops, uint8_t flags, float duration) {
    // The caller's loops and flags, with neither listener nor callback.
    return create(from, to, target, loops, flags, nullptr, nullptr, duration);
}
