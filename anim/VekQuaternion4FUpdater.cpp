#include "anim/VekQuaternion4FUpdater.h"

#include "anim/VekProgress.h"
#include "anim/VekQuaternion4FTrans.h"
#include "core/VekQuaternion4F.h"

#include <new>

VekQuaternion4FUpdater::VekQuaternion4FUpdater()
    : VekUpdater(28), tween_(new (std::nothrow) VekQuaternion4FTrans) {}

VekQuaternion4FUpdater::VekQuaternion4FUpdater(const VekPoint3F* axis, float duration,
                                               float startAngle, float endAngle)
    : VekQuaternion4FUpdater(axis, 1, 0, duration, startAngle, endAngle) {}

VekQuaternion4FUpdater::VekQuaternion4FUpdater(const VekPoint3F* axis, uint16_t loops,
                                               uint8_t flags, float duration, float startAngle,
                                               float endAngle)
    : VekUpdater(28),
      tween_(new (std::nothrow) VekQuaternion4FTrans(axis, loops, flags, startAngle, endAngle)) {
    setDuration(duration);
}

VekQuaternion4FUpdater::~VekQuaternion4FUpdater() {
    delete tween_;
}

int32_t VekQuaternion4FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekQuaternion4FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekQuaternion4FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekQuaternion4FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekQuaternion4FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekQuaternion4FUpdater::value() const {
    return static_cast<const VekQuaternion4F*>(tween_);
}

void VekQuaternion4FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekQuaternion4FUpdater::setTransition(const VekPoint3F* axis, uint16_t loops, uint8_t flags,
                                           float duration, float startAngle, float endAngle) {
    delete tween_;
    tween_ = new (std::nothrow) VekQuaternion4FTrans(axis, loops, flags, startAngle, endAngle);
    setDuration(duration);
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::create(const VekPoint3F* axis, VekObject* target,
                                                       uint16_t loops, uint8_t flags,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback, float duration,
                                                       float startAngle, float endAngle) {
    VekQuaternion4FUpdater* updater = new (std::nothrow)
        VekQuaternion4FUpdater(axis, loops, flags, duration, startAngle, endAngle);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekQuaternion4FUpdater*>(registerCreated(updater, nullptr));
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::createOnce(const VekPoint3F* axis,
                                                           VekObject* target, float duration,
                                                           float startAngle, float endAngle) {
    return create(axis, target, 1, 0, nullptr, nullptr, duration, startAngle, endAngle);
}

VekQuaternion4FUpdater*
VekQuaternion4FUpdater::createOnceNotify(const VekPoint3F* axis, VekObject* target,
                                         VekObject* listener, VekUpdaterCallback callback,
                                         float duration, float startAngle, float endAngle) {
    return create(axis, target, 1, 0, listener, callback, duration, startAngle, endAngle);
}

VekQuaternion4FUpdater* VekQuaternion4FUpdater::createRepeat(const VekPoint3F* axis,
                                                             VekObject* target, uint16_t loops,
                                                             uint8_t flags, float duration,
                                                             float startAngle, float endAngle) {
    return create(axis, target, loops, flags, nullptr, nullptr, duration, startAngle, endAngle);
}
