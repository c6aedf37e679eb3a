/*
 * Builds 3D point tween updaters and registers them with an update manager. Each constructor
 * allocates a VekPoint3FTrans with nothrow for property kind 3, and the full constructor sets the
 * speed from the duration. create allocates the updater, sets its property id and passes it to
 * registerNew with the target, the listener, the callback and the manager. A null manager means
 * the current activity's manager. The four short helpers pass a null manager. They differ only in
 * loops and flags, and in whether a listener and callback are given.
 */
#include "anim/VekPoint3FUpdater.h"

#include "anim/VekPoint3FTrans.h"

#include <new>

VekPoint3FUpdater::VekPoint3FUpdater()
    : VekTweenUpdater(3, 0, new (std::nothrow) VekPoint3FTrans) {}

VekPoint3FUpdater::VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, float duration)
    : VekPoint3FUpdater(from, to, 1, 0, duration) {}

VekPoint3FUpdater::VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                     uint8_t flags, float duration)
    : VekTweenUpdater(3, 0, new (std::nothrow) VekPoint3FTrans(from, to, loops, flags)) {
    // This must follow the base construction, because the speed is derived from the way's length
    // in the tween the base now holds.
    setDuration(duration);
}

void VekPoint3FUpdater::setTransition(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    // The tween and its duration are handed over together, so the speed is set for the new path,
    // not the old one.
    replaceTween(new (std::nothrow) VekPoint3FTrans(from, to, loops, flags), duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                             VekPoint3F from, VekPoint3F to, VekObject* target,
                                             uint16_t loops, uint8_t flags, VekObject* listener,
                                             VekUpdaterCallback callback, float duration) {
    // from and to are create's own by-value copies, so their addresses stay valid for the whole
    // constructor call.
    VekPoint3FUpdater* updater =
        new (std::nothrow) VekPoint3FUpdater(&from, &to, loops, flags, duration);
    // When allocation fails, the property id is skipped and registerNew receives null.
    if (updater)
        updater->setPropertyId(propertyId);
    // registerNew returns the base type, so the result is cast back.
    return static_cast<VekPoint3FUpdater*>(
        registerNew(updater, target, listener, callback, manager));
}

VekPoint3FUpdater* VekPoint3FUpdater::createOnce(uint16_t propertyId, VekPoint3F from,
                                                 VekPoint3F to, VekObject* target, float duration) {
    // One loop, no flags, and no listener or callback.
    return create(nullptr, propertyId, from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::createOnceNotify(uint16_t propertyId, VekPoint3F from,
                                                       VekPoint3F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(nullptr, propertyId, from, to, target, 1, 0, listener, callback, duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::createRepeat(uint16_t propertyId, VekPoint3F from,
                                                   VekPoint3F to, VekObject* target, uint16_t loops,
                                                   uint8_t flags, float duration) {
    // Keeps the caller's loops and flags but has no listener.
    return create(nullptr, propertyId, from, to, target, loops, flags, nullptr, nullptr, duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::createRepeatNotify(
    uint16_t propertyId, VekPoint3F from, VekPoint3F to, VekObject* target, uint16_t loops,
    uint8_t flags, VekObject* listener, VekUpdaterCallback callback, float duration) {
    // Keeps the caller's loops, flags, listener and callback.
    return create(nullptr, propertyId, from, to, target, loops, flags, listener, callback,
                  duration);
}
