/*
 * Keeps a float copy of a single-channel colour tween's value so targets can read it through
 * value(). Every path that can move or replace the tween ends in syncValue: construction, step,
 * restart, refresh and setTransition. syncValue reads tween_->value() into value_ whenever a tween
 * exists. The static create helpers build an updater with nothrow new and pass it to registerNew
 * with the target, listener and callback. createOnce and createOnceNotify fix one loop and no
 * flags, while createRepeat lets the caller choose loops and flags but takes no listener.
 */
#include "anim/VekColor1FUpdater.h"

#include "anim/VekColor1FTrans.h"

#include <new>

// Defaults to property 9 at index 0; the nothrow allocation can leave no tween, and syncValue then
// skips the read, leaving value_ at 0.
VekColor1FUpdater::VekColor1FUpdater() : VekTweenUpdater(9, 0, new (std::nothrow) VekColor1FTrans) {
    syncValue();
}

VekColor1FUpdater::VekColor1FUpdater(uint16_t propertyId, uint32_t index, float duration,
                                     float from, float to)
    : VekColor1FUpdater(propertyId, index, 1, 0, duration, from, to) {}

VekColor1FUpdater::VekColor1FUpdater(uint16_t propertyId, uint32_t index, uint16_t loops,
                                     uint8_t flags, float duration, float from, float to)
    : VekTweenUpdater(propertyId, index,
                      new (std::nothrow) VekColor1FTrans(loops, flags, from, to)) {
    setDuration(duration);
    syncValue();
}

void VekColor1FUpdater::syncValue() {
    if (tween_)
        value_ = tween_->value();
}

int32_t VekColor1FUpdater::step(float scaledDt) {
    // The base status is returned unchanged; only the float copy is refreshed after the tween has
    // moved.
    const int32_t status = VekTweenUpdater::step(scaledDt);
    syncValue();
    return status;
}

void VekColor1FUpdater::restart() {
    // The copy must be current before the push.
    if (tween_)
        tween_->restart();
    syncValue();
    applyToTargets();
}

void VekColor1FUpdater::refresh() {
    VekTweenUpdater::refresh();
    syncValue();
}

const void* VekColor1FUpdater::value() const {
    return &value_;
}

void VekColor1FUpdater::setTransition(uint16_t loops, uint8_t flags, float duration, float from,
                                      float to) {
    // The sync runs after the swap, so value_ is read from the new tween rather than the one it
    // replaced.
    replaceTween(new (std::nothrow) VekColor1FTrans(loops, flags, from, to), duration);
    syncValue();
}

VekColor1FUpdater* VekColor1FUpdater::create(uint16_t propertyId, uint32_t index, VekObject* target,
                                             uint16_t loops, uint8_t flags, VekObject* listener,
                                             VekUpdaterCallback callback, float duration,
                                             float from, float to) {
    // A failed nothrow allocation gives null, which is handed to registerNew as is.
    VekColor1FUpdater* updater =
        new (std::nothrow) VekColor1FUpdater(propertyId, index, loops, flags, duration, from, to);
    // registerNew returns the base pointer; the cast back is sound because the object was built as
    // this class.
    return static_cast<VekColor1FUpdater*>(
        registerNew(updater, target, listener, callback, nullptr));
}

VekColor1FUpdater* VekColor1FUpdater::createOnce(uint16_t propertyId, uint32_t index,
                                                 VekObject* target, float duration, float from,
                                                 float to) {
    return create(propertyId, index, target, 1, 0, nullptr, nullptr, duration, from, to);
}

VekColor1FUpdater* VekColor1FUpdater::createOnceNotify(uint16_t propertyId, uint32_t index,
                                                       VekObject* target, VekObject* listener,
                                                       VekUpdaterCallback callback, float duration,
                                                       float from, float to) {
    return create(propertyId, index, target, 1, 0, listener, callback, duration, from, to);
}

VekColor1FUpdater* VekColor1FUpdater::createRepeat(uint16_t propertyId, uint32_t index,
                                                   VekObject* target, uint16_t loops, uint8_t flags,
                                                   float duration, float from, float to) {
    return create(propertyId, index, target, loops, flags, nullptr, nullptr, duration, from, to);
}
