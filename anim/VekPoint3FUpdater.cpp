#include "anim/VekPoint3FUpdater.h"

#include "anim/VekPoint3FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekPoint3FUpdater::VekPoint3FUpdater()
    : VekUpdater(3), tween_(new (std::nothrow) VekPoint3FTrans) {}

VekPoint3FUpdater::VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, float duration)
    : VekPoint3FUpdater(from, to, 1, 0, duration) {}

VekPoint3FUpdater::VekPoint3FUpdater(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                     uint8_t flags, float duration)
    : VekUpdater(3), tween_(new (std::nothrow) VekPoint3FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekPoint3FUpdater::~VekPoint3FUpdater() {
    delete tween_;
}

int32_t VekPoint3FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekPoint3FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekPoint3FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekPoint3FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekPoint3FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekPoint3FUpdater::value() const {
    return static_cast<const VekPoint3F*>(tween_);
}

void VekPoint3FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekPoint3FUpdater::setTransition(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekPoint3FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::create(VekObjectUpdateManager* manager, uint16_t propertyId,
                                             VekPoint3F from, VekPoint3F to, VekObject* target,
                                             uint16_t loops, uint8_t flags, VekObject* listener,
                                             VekUpdaterCallback callback, float duration) {
    VekPoint3FUpdater* updater =
        new (std::nothrow) VekPoint3FUpdater(&from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->setPropertyId(propertyId);
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekPoint3FUpdater*>(registerCreated(updater, manager));
}

VekPoint3FUpdater* VekPoint3FUpdater::createOnce(uint16_t propertyId, VekPoint3F from,
                                                 VekPoint3F to, VekObject* target, float duration) {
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
    return create(nullptr, propertyId, from, to, target, loops, flags, nullptr, nullptr, duration);
}

VekPoint3FUpdater* VekPoint3FUpdater::createRepeatNotify(
    uint16_t propertyId, VekPoint3F from, VekPoint3F to, VekObject* target, uint16_t loops,
    uint8_t flags, VekObject* listener, VekUpdaterCallback callback, float duration) {
    return create(nullptr, propertyId, from, to, target, loops, flags, listener, callback,
                  duration);
}
