#include "anim/VekPoint2FUpdater.h"

#include "anim/VekPoint2FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekPoint2FUpdater::VekPoint2FUpdater()
    : VekUpdater(2), tween_(new (std::nothrow) VekPoint2FTrans) {}

VekPoint2FUpdater::VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, float duration)
    : VekPoint2FUpdater(from, to, 1, 0, duration) {}

VekPoint2FUpdater::VekPoint2FUpdater(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                     uint8_t flags, float duration)
    : VekUpdater(2), tween_(new (std::nothrow) VekPoint2FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekPoint2FUpdater::~VekPoint2FUpdater() {
    delete tween_;
}

int32_t VekPoint2FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekPoint2FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekPoint2FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekPoint2FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekPoint2FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekPoint2FUpdater::value() const {
    return static_cast<const VekPoint2F*>(tween_);
}

void VekPoint2FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekPoint2FUpdater::setTransition(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekPoint2FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekPoint2FUpdater* VekPoint2FUpdater::create(uint16_t propertyId, VekPoint2F from, VekPoint2F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    VekPoint2FUpdater* updater =
        new (std::nothrow) VekPoint2FUpdater(&from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->setPropertyId(propertyId);
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekPoint2FUpdater*>(registerCreated(updater, nullptr));
}

VekPoint2FUpdater* VekPoint2FUpdater::createOnce(uint16_t propertyId, VekPoint2F from,
                                                 VekPoint2F to, VekObject* target, float duration) {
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
    return create(propertyId, from, to, target, loops, flags, nullptr, nullptr, duration);
}
