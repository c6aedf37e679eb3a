#include "anim/VekColorMulti4FUpdater.h"

#include "anim/VekColorMulti4FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekColorMulti4FUpdater::VekColorMulti4FUpdater()
    : VekUpdater(12), tween_(new (std::nothrow) VekColorMulti4FTrans) {}

VekColorMulti4FUpdater::VekColorMulti4FUpdater(const VekColorMulti4F* from,
                                               const VekColorMulti4F* to, float duration)
    : VekColorMulti4FUpdater(from, to, 1, 0, duration) {}

VekColorMulti4FUpdater::VekColorMulti4FUpdater(const VekColorMulti4F* from,
                                               const VekColorMulti4F* to, uint16_t loops,
                                               uint8_t flags, float duration)
    : VekUpdater(12), tween_(new (std::nothrow) VekColorMulti4FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekColorMulti4FUpdater::~VekColorMulti4FUpdater() {
    delete tween_;
}

int32_t VekColorMulti4FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekColorMulti4FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekColorMulti4FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekColorMulti4FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekColorMulti4FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekColorMulti4FUpdater::value() const {
    return static_cast<const VekColorMulti4F*>(tween_);
}

void VekColorMulti4FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekColorMulti4FUpdater::setTransition(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                           uint16_t loops, uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekColorMulti4FTrans(from, to, loops, flags);
    setDuration(duration);
}

int32_t VekColorMulti4FUpdater::create(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                       uint16_t loops, uint8_t flags, VekObject* target,
                                       VekObject* listener, VekUpdaterCallback callback,
                                       float duration) {
    VekColorMulti4FUpdater* updater =
        new (std::nothrow) VekColorMulti4FUpdater(from, to, loops, flags, duration);
    if (!updater)
        return 0;
    if (!updater->tween()) {
        vekRelease(updater);
        return 0;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    registerCreated(updater, nullptr);
    // The manager owns the updater; callers never get it.
    return 0;
}

int32_t VekColorMulti4FUpdater::createOnceNotify(const VekColorMulti4F* from,
                                                 const VekColorMulti4F* to, VekObject* target,
                                                 VekObject* listener, VekUpdaterCallback callback,
                                                 float duration) {
    return create(from, to, 1, 0, target, listener, callback, duration);
}
