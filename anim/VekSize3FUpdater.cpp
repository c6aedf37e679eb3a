#include "anim/VekSize3FUpdater.h"

#include "anim/VekProgress.h"
#include "anim/VekSize3FTrans.h"

#include <new>

VekSize3FUpdater::VekSize3FUpdater() : VekUpdater(5), tween_(new (std::nothrow) VekSize3FTrans) {}

VekSize3FUpdater::VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, float duration)
    : VekSize3FUpdater(from, to, 1, 0, duration) {}

VekSize3FUpdater::VekSize3FUpdater(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                                   uint8_t flags, float duration)
    : VekUpdater(5), tween_(new (std::nothrow) VekSize3FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekSize3FUpdater::~VekSize3FUpdater() {
    delete tween_;
}

int32_t VekSize3FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekSize3FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekSize3FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekSize3FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekSize3FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekSize3FUpdater::value() const {
    return static_cast<const VekSize3F*>(tween_);
}

void VekSize3FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekSize3FUpdater::setTransition(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                                     uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekSize3FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekSize3FUpdater* VekSize3FUpdater::create(VekSize3F from, VekSize3F to, VekObject* target,
                                           uint16_t loops, uint8_t flags, VekObject* listener,
                                           VekUpdaterCallback callback, float duration) {
    VekSize3FUpdater* updater =
        new (std::nothrow) VekSize3FUpdater(&from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekSize3FUpdater*>(registerCreated(updater, nullptr));
}

VekSize3FUpdater* VekSize3FUpdater::createOnce(VekSize3F from, VekSize3F to, VekObject* target,
                                               float duration) {
    return create(from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekSize3FUpdater* VekSize3FUpdater::createOnceNotify(VekSize3F from, VekSize3F to,
                                                     VekObject* target, VekObject* listener,
                                                     VekUpdaterCallback callback, float duration) {
    return create(from, to, target, 1, 0, listener, callback, duration);
}

VekSize3FUpdater* VekSize3FUpdater::createRepeat(VekSize3F from, VekSize3F to, VekObject* target,
                                                 uint16_t loops, uint8_t flags, float duration) {
    return create(from, to, target, loops, flags, nullptr, nullptr, duration);
}
