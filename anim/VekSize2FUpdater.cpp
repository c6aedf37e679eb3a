#include "anim/VekSize2FUpdater.h"

#include "anim/VekProgress.h"
#include "anim/VekSize2FTrans.h"

#include <new>

VekSize2FUpdater::VekSize2FUpdater() : VekUpdater(4), tween_(new (std::nothrow) VekSize2FTrans) {}

VekSize2FUpdater::VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, float duration)
    : VekSize2FUpdater(from, to, 1, 0, duration) {}

VekSize2FUpdater::VekSize2FUpdater(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                                   uint8_t flags, float duration)
    : VekUpdater(4), tween_(new (std::nothrow) VekSize2FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekSize2FUpdater::~VekSize2FUpdater() {
    delete tween_;
}

int32_t VekSize2FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekSize2FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekSize2FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekSize2FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekSize2FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekSize2FUpdater::value() const {
    return static_cast<const VekSize2F*>(tween_);
}

void VekSize2FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekSize2FUpdater::setTransition(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                                     uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekSize2FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekSize2FUpdater* VekSize2FUpdater::create(VekSize2F from, VekSize2F to, VekObject* target,
                                           uint16_t loops, uint8_t flags, VekObject* listener,
                                           VekUpdaterCallback callback, float duration) {
    VekSize2FUpdater* updater =
        new (std::nothrow) VekSize2FUpdater(&from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekSize2FUpdater*>(registerCreated(updater, nullptr));
}

VekSize2FUpdater* VekSize2FUpdater::createOnce(VekSize2F from, VekSize2F to, VekObject* target,
                                               float duration) {
    return create(from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekSize2FUpdater* VekSize2FUpdater::createOnceNotify(VekSize2F from, VekSize2F to,
                                                     VekObject* target, VekObject* listener,
                                                     VekUpdaterCallback callback, float duration) {
    return create(from, to, target, 1, 0, listener, callback, duration);
}

VekSize2FUpdater* VekSize2FUpdater::createRepeat(VekSize2F from, VekSize2F to, VekObject* target,
                                                 uint16_t loops, uint8_t flags, float duration) {
    return create(from, to, target, loops, flags, nullptr, nullptr, duration);
}
