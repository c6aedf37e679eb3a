/*
 * Builds float tween updaters and registers them with an update manager. Each constructor
 * allocates a VekPoint1FTrans with nothrow and hands it to VekTweenUpdater as property kind 1. The
 * full constructor and setTransition then pass the duration on, and the speed is worked out from
 * it. The create helpers allocate an updater, set its property id, and pass it to registerNew with
 * the target, the listener, the callback and the manager. createOnce and createOnceNotify fix one
 * loop and no flags. All four short helpers pass a null manager and leave the rest to create.
 */
#include "anim/VekPoint1FUpdater.h"

#include "anim/VekPoint1FTrans.h"

#include <new>

// Unlike the full constructor, this one never calls setDuration, so the tween keeps the speed that
// VekTweenUpdater starts it with.
VekPoint1FUpdater::VekPoint1FUpdater()
    : VekTweenUpdater(1, 0, new (std::nothrow) VekPoint1FTrans) {}

VekPoint1FUpdater::VekPoint1FUpdater(float duration, float from, float to)
    : VekPoint1FUpdater(1, 0, duration, from, to) {}

VekPoint1FUpdater::VekPoint1FUpdater(uint16_t loops, uint8_t flags, float duration, float from,
                                     float to)
    : VekTweenUpdater(1, 0, new (std::nothrow) VekPoint1FTrans(loops, flags, from, to)) {
    // This runs only after the base holds the tween, because the speed comes from the tween's
    // span. For example, from 0 to 10 spans 10 value units.
    setDuration(duration);
}

void VekPoint1FUpdater::setTransition(uint16_t loops, uint8_t flags, float duration, float from,
                                      float to) {
    // The duration travels with the new tween, so replaceTween can set the speed for that tween's
    // own span, not for the old one.
    replaceTween(new (std::nothrow) VekPoint1FTrans(loops, flags, from, to), duration);
}

VekPoint1FUpdater* VekPoint1FUpdater::create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration, float from, float to) {
    VekPoint1FUpdater* updater =
        new (std::nothrow) VekPoint1FUpdater(loops, flags, duration, from, to);
    // When allocation fails, the property id is skipped and the null pointer still goes to
    // registerNew.
    if (updater)
        updater->setPropertyId(propertyId);
    // registerNew returns the base type, so the result is cast back. A null manager stands for the
    // current activity's manager.
    return static_cast<VekPoint1FUpdater*>(
        registerNew(updater, target, listener, callback, manager));
}

VekPoint1FUpdater* VekPoint1FUpdater::createOnce(uint16_t propertyId, VekObject* target,
                                                 float duration, float from, float to) {
    // One loop, no flags, and no listener or callback.
    return create(nullptr, propertyId, target, 1, 0, nullptr, nullptr, duration, from, to);
}

VekPoint1FUpdater* VekPoint1FUpdater::createOnceNotify(uint16_t propertyId, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback, float duration,
                                                       float from, float to) {
    return create(nullptr, propertyId, target, 1, 0, listener, callback, duration, from, to);
}

VekPoint1FUpdater* VekPoint1FUpdater::createRepeat(uint16_t propertyId, VekObject* target,
                                                   uint16_t loops, uint8_t flags, float duration,
                                                   float from, float to) {
    // Keeps the caller's loops and flags but has no listener.
    return create(nullptr, propertyId, target, loops, flags, nullptr, nullptr, duration, from, to);
}

VekPoint1FUpdater* VekPoint1FUpdater::createRepeatNotify(uint16_t propertyId, VekObject* target,
                                                         uint16_t loops, uint8_t flags,
                                                         VekObject* listener,
                                                         VekUpdaterCallback callback,
                                                         float duration, float from, float to) {
    return create(nullptr, propertyId, target, loops, flags, listener, callback, duration, from,
                  to);
}
