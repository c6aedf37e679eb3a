#include "anim/VekColor1FUpdater.h"

#include "anim/VekColor1FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekColor1FUpdater::VekColor1FUpdater() : VekUpdater(9) {
    tween_ = new (std::nothrow) VekColor1FTrans;
    syncValue();
}

VekColor1FUpdater::VekColor1FUpdater(uint16_t propertyId, uint32_t index, float duration,
                                     float from, float to)
    : VekColor1FUpdater(propertyId, index, 1, 0, duration, from, to) {}

VekColor1FUpdater::VekColor1FUpdater(uint16_t propertyId, uint32_t index, uint16_t loops,
                                     uint8_t flags, float duration, float from, float to)
    : VekUpdater(propertyId, index),
      tween_(new (std::nothrow) VekColor1FTrans(loops, flags, from, to)) {
    setDuration(duration);
    syncValue();
}

VekColor1FUpdater::~VekColor1FUpdater() {
    delete tween_;
}

void VekColor1FUpdater::syncValue() {
    if (tween_)
        value_ = tween_->value();
}

int32_t VekColor1FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    syncValue();
    return status;
}

void VekColor1FUpdater::restart() {
    if (tween_)
        tween_->restart();
    syncValue();
    applyToTargets();
}

void VekColor1FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekColor1FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekColor1FUpdater::refresh() {
    if (tween_)
        tween_->apply();
    syncValue();
}

const void* VekColor1FUpdater::value() const {
    return &value_;
}

void VekColor1FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekColor1FUpdater::setTransition(uint16_t loops, uint8_t flags, float duration, float from,
                                      float to) {
    delete tween_;
    tween_ = new (std::nothrow) VekColor1FTrans(loops, flags, from, to);
    syncValue();
    setDuration(duration);
}

VekColor1FUpdater* VekColor1FUpdater::create(uint16_t propertyId, uint32_t index, VekObject* target,
                                             uint16_t loops, uint8_t flags, VekObject* listener,
                                             VekUpdaterCallback callback, float duration,
                                             float from, float to) {
    VekColor1FUpdater* updater =
        new (std::nothrow) VekColor1FUpdater(propertyId, index, loops, flags, duration, from, to);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekColor1FUpdater*>(registerCreated(updater, nullptr));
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
