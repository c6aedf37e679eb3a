#include "anim/VekColor3FUpdater.h"

#include "anim/VekColor3FTrans.h"
#include "anim/VekProgress.h"

#include <new>

VekColor3FUpdater::VekColor3FUpdater()
    : VekUpdater(10), tween_(new (std::nothrow) VekColor3FTrans) {}

VekColor3FUpdater::VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to,
                                     float duration)
    : VekColor3FUpdater(index, from, to, 1, 0, duration) {}

VekColor3FUpdater::VekColor3FUpdater(uint32_t index, const VekColor3F* from, const VekColor3F* to,
                                     uint16_t loops, uint8_t flags, float duration)
    : VekUpdater(10, index), tween_(new (std::nothrow) VekColor3FTrans(from, to, loops, flags)) {
    setDuration(duration);
}

VekColor3FUpdater::~VekColor3FUpdater() {
    delete tween_;
}

int32_t VekColor3FUpdater::step(float scaledDt) {
    // Without a tween there is no motion: it ends like a plain updater.
    if (!tween_)
        return VekUpdater::step(scaledDt);
    int32_t status = tween_->advance(scaledDt);
    return status;
}

void VekColor3FUpdater::restart() {
    if (tween_)
        tween_->restart();
    applyToTargets();
}

void VekColor3FUpdater::setPaused(bool on) {
    if (tween_ && tween_->progress())
        tween_->progress()->setPaused(on);
}

int32_t VekColor3FUpdater::isPaused() const {
    return tween_ && tween_->progress() ? tween_->progress()->isPaused() : 0;
}

void VekColor3FUpdater::refresh() {
    if (tween_)
        tween_->apply();
}

const void* VekColor3FUpdater::value() const {
    return static_cast<const VekColor3F*>(tween_);
}

void VekColor3FUpdater::setDuration(float seconds) {
    const float length = tween_ ? tween_->duration() : 0.0f;
    setSpeed(length != 0.0f && seconds > 0.0f ? length / seconds : 1.0f);
}

void VekColor3FUpdater::setTransition(const VekColor3F* from, const VekColor3F* to, uint16_t loops,
                                      uint8_t flags, float duration) {
    delete tween_;
    tween_ = new (std::nothrow) VekColor3FTrans(from, to, loops, flags);
    setDuration(duration);
}

VekColor3FUpdater* VekColor3FUpdater::create(uint32_t index, VekColor3F from, VekColor3F to,
                                             VekObject* target, uint16_t loops, uint8_t flags,
                                             VekObject* listener, VekUpdaterCallback callback,
                                             float duration) {
    VekColor3FUpdater* updater =
        new (std::nothrow) VekColor3FUpdater(index, &from, &to, loops, flags, duration);
    if (!updater)
        return nullptr;
    if (!updater->tween()) {
        vekRelease(updater);
        return nullptr;
    }
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekColor3FUpdater*>(registerCreated(updater, nullptr));
}

VekColor3FUpdater* VekColor3FUpdater::createOnce(uint32_t index, VekColor3F from, VekColor3F to,
                                                 VekObject* target, float duration) {
    return create(index, from, to, target, 1, 0, nullptr, nullptr, duration);
}

VekColor3FUpdater* VekColor3FUpdater::createOnceNotify(uint32_t index, VekColor3F from,
                                                       VekColor3F to, VekObject* target,
                                                       VekObject* listener,
                                                       VekUpdaterCallback callback,
                                                       float duration) {
    return create(index, from, to, target, 1, 0, listener, callback, duration);
}

VekColor3FUpdater* VekColor3FUpdater::createRepeat(uint32_t index, VekColor3F from, VekColor3F to,
                                                   VekObject* target, uint16_t loops, uint8_t flags,
                                                   float duration) {
    return create(index, from, to, target, loops, flags, nullptr, nullptr, duration);
}
