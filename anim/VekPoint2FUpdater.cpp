/*
 * Builds 2D point tween updaters and registers them. Each constructor allocates a VekPoint2FTrans
 * with nothrow for property kind 2, and the full constructor sets the speed from the duration.
 * create allocates the updater, sets its property id and calls registerNew. It always passes a
 * null manager, so every helper in this file registers with the current activity's manager. The
 * short helpers only fill in loops, flags, listener and callback.
 */
#include "anim/VekPoint2FUpdater.h"

#include "anim/VekPoint2FTrans.h"

#include <new>

VekPoint2FUpdater::VekPoint2FUpdater()
    : VekTweenUpdater(2, 0, new (std::nothrow) VekPoint2FTrans) {}

VekPoint2FUpdater::VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, float duration)
    : VekPoint2FUpdater(from, to, 1, 0, duration) {}

VekPoint2FUpdater::VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                     uint8_t flags, float duration)
    : VekTweenUpdater(2, 0, new (std::nothrow) VekPoint2FTrans(from, to, loops, flags)) {
    // This must follow the base construction, because the speed is derived from the length of the
    // way that the new tween already holds.
    setDuration(duration);
}

void VekPoint2FUpdater::setTransition(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    // The new tween and its duration go in together, so the speed matches the new path length.
    replaceTween(new (std::nothrow) VekPoint2FTrans(from, to, loops, flags), duration);
}

VekPoint2FUpdater* VekPoint2FUpdater::create(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    // from and to are create's own by-value copies, so their addresses stay valid for the whole
    // constructor call.
    VekPoint2FUpdater* updater =
        new (std::nothrow) VekPoint2FUpdater(&from, &to, loops, flags, duration);
    // When allocation fails, the property id is skipped and registerNew receives null.
    if (updater)
        updater->setPropertyId(propertyId);
    // The last argument is null because this create takes no manager.
    return static_cast<VekPoint2FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekPoint2FUpdater* VekPoint2FUpdater::createOnce(uint16_t propertyId, VekPoint2F from,
                                                 VekPoint2F to, VekObject* target, float duration) {
    // One loop, no flags, and no listener or callback.
    return create(propertyId, from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekPoint2FUpdater* VekPoint2FUpdater::createOnceNotify(uint16_t propertyId, VekPoint2F from,
                                                       VekPoint2F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(propertyId, from, to, target, 1, 0, listener, callback, duration);
}

VekPoint2FUpdater* VekPoint2FUpdater::createRepeat(uint16_t propertyId, VekPoint2F from,
                                                   VekPoint2F to, VekObject* target, uint16_t loops,
                                                   uint8_t flags, float duration) {
    // Keeps the caller's loops and flags but has no listener.
    return create(propertyId, from, to, target, loops, flags, nullptr, nullptr, duration);
}
