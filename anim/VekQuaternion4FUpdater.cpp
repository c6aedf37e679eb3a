/*
 * Builds updaters that rotate a target about a fixed axis. Each constructor makes a rotation
 * transition on the heap and hands it to the tween base with property 28, and the static helpers
 * construct one and pass it to registerNew with the target, listener and callback. The
 * transition's clock measures angle, while the time the tween takes is given separately as
 * duration.
 */
#include "anim/VekQuaternion4FUpdater.h"

#include "anim/VekQuaternion4FTrans.h"
#include "core/math/VekQuaternion4F.h"

#include <new>

VekQuaternion4FUpdater::VekQuaternion4FUpdater()
    : VekTweenUpdater(28, 0, new (std::nothrow) VekQuaternion4FTrans) {}

VekQuaternion4FUpdater::VekQuaternion4FUpdater(const VekPoint3F* axis, float duration,
                                               float startAngle, float endAngle)
    : VekQuaternion4FUpdater(axis, 1, 0, duration, startAngle, endAngle) {}

VekQuaternion4FUpdater::VekQuaternion4FUpdater(const VekPoint3F* axis, uint16_t loops,
                                               uint8_t flags, float duration, float startAngle,
                                               float endAngle)
    : VekTweenUpdater(28, 0,
                      new (std::nothrow)
                          VekQuaternion4FTrans(axis, loops, flags, startAngle, endAngle)) {
    // Set after the base holds the transition, whose own clock duration is the angle span, not
    // this time.
    setDuration(duration);
}

void VekQuaternion4FUpdater::setTransition(const VekPoint3F* axis, uint16_t loops, uint8_t flags,
                                           float duration, float startAngle, float endAngle) {
    // Built from the same arguments as the constructor's; if the nothrow allocation fails,
    // replaceTween receives null.
    replaceTween(new (std::nothrow) VekQuaternion4FTrans(axis, loops, flags, startAngle, endAngle),
                 duration);
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::create(const VekPoint3F* axis, VekObject* target,
                                                       uint16_t loops, uint8_t flags,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback, float duration,
                                                       float startAngle, float endAngle) {
    // The transition keeps the axis in its value member axis_, set from this pointer while it is
    // constructed.
    VekQuaternion4FUpdater* updater = new (std::nothrow)
        VekQuaternion4FUpdater(axis, loops, flags, duration, startAngle, endAngle);
    return static_cast<VekQuaternion4FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::createOnce(const VekPoint3F* axis,
                                                           VekObject* target, float duration,
                                                           float startAngle, float endAngle) {
    // One loop, no flags, and neither listener nor callback.
    return create(axis, target, 1, 0, nullptr, nullptr, duration, startAngle, endAngle);
}

VekQuaternion4FUpdater*
VekQuaternion4FUpdater::createOnceNotify(const VekPoint3F* axis, VekObject* target,
                                         VekObject* listener, VekUpdaterCallback callback,
                                         float duration, float startAngle, float endAngle) {
    // One loop and no flags, with the listener and callback passed on.
    return create(axis, target, 1, 0, listener, callback, duration, startAngle, endAngle);
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::createRepeat(const VekPoint3F* axis,
                                                             VekObject* target, uint16_t loops,
                                                             uint8_t flags, float duration,
                                                             float startAngle, float endAngle) {
    // The caller's loops and flags, with neither listener nor callback.
    return create(axis, target, loops, flags, nullptr, nullptr, duration, startAngle, endAngle);
}
