#include "anim/VekColor4FUpdater.h"

#include "anim/VekColor4FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekColor4FUpdater::VekColor4FUpdater()
    : VekUpdater(11), tween_(new (std::nothrow) VekColor4FTrans) {}

VekColor4FUpdater::VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to,
                                     float duration)
    : VekColor4FUpdater(index, from, to, 1, 0, duration) {}

VekColor4FUpdater::VekColor4FUpdater(uint32_t index, const VekColor4F* from, const VekColor4F* to,
                                     uint16_t loops, uint8_t flags, float duration)
    : VekUpdater(11, index), tween_(new (std::nothrow) VekColor4FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekColor4FUpdater::~VekColor4FUpdater() {
    delete tween_;
}

int32_t VekColor4FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekColor4FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekColor4FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekColor4FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekColor4FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekColor4FUpdater::value() const {
    return static_cast<const VekColor4F*>(tween_);
}

void VekColor4FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekColor4FUpdater::setTransition(const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekColor4FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekColor4FUpdater* VekColor4FUpdater::create(uint32_t index, VekColor4F from, VekColor4F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    VekColor4FUpdater* updater =
        new (std::nothrow) VekColor4FUpdater(index, &from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekColor4FUpdater*>(registerCreated(updater, nullptr));
}

VekColor4FUpdater* VekColor4FUpdater::createOnceNotify(uint32_t index, VekColor4F from,
                                                       VekColor4F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(index, from, to, target, 1, 0, listener, callback, duration);
}
