#include "anim/VekPoint1FUpdater.h"

#include "anim/VekPoint1FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekPoint1FUpdater::VekPoint1FUpdater()
    : VekUpdater(1), tween_(new (std::nothrow) VekPoint1FTrans) {}

VekPoint1FUpdater::VekPoint1FUpdater(float duration, float from, float to)
    : VekPoint1FUpdater(1, 0, duration, from, to) {}

VekPoint1FUpdater::VekPoint1FUpdater(uint16_t loops, uint8_t flags, float duration, float from,
                                     float to)
    : VekUpdater(1), tween_(new (std::nothrow) VekPoint1FTrans(loops, flags, from, to)) {
    setDuration(duration);
}

VekPoint1FUpdater::~VekPoint1FUpdater() {
    delete tween_;
}

int32_t VekPoint1FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekPoint1FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekPoint1FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekPoint1FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekPoint1FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekPoint1FUpdater::value() const {
    return tween_->valuePtr();
}

void VekPoint1FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekPoint1FUpdater::setTransition(uint16_t loops, uint8_t flags, float duration, float from,
                                      float to) {
    delete tween_;
    tween_ = new (std::nothrow) VekPoint1FTrans(loops, flags, from, to);
    setDuration(duration);
}

VekPoint1FUpdater* VekPoint1FUpdater::create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration, float from, float to) {
    VekPoint1FUpdater* updater =
        new (std::nothrow) VekPoint1FUpdater(loops, flags, duration, from, to);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->setPropertyId(propertyId);
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekPoint1FUpdater*>(registerCreated(updater, manager));
}

VekPoint1FUpdater* VekPoint1FUpdater::createOnce(uint16_t propertyId, VekObject* target,
                                                 float duration, float from, float to) {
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
