/*
 * Counts down real seconds through an owned progress clock and mirrors the seconds it has left
 * into value_, which the base update pushes to the targets. Each clock operation (step, restart,
 * setPaused) runs on the progress first and then calls syncValue, so value() shows the remaining
 * time after each of them. Without a progress it acts as the plain updater. The create helpers
 * build the updater, drop it when its clock could not be allocated, attach target and listener and
 * hand it to registerCreated.
 */
#include "anim/VekTimeUpdater.h"

#include "anim/VekProgress.h"
#include "core/object/VekAnimatedPropertyId.h"

#include <new>

namespace {
// The property id under which the remaining seconds are pushed to the targets.
constexpr uint16_t TimeProperty = uint16_t(VekAnimatedPropertyId::Time);
}

VekTimeUpdater::VekTimeUpdater() : VekTimeUpdater(1, 0, 1.0f) {}

VekTimeUpdater::VekTimeUpdater(float duration) : VekTimeUpdater(1, 0, duration) {}

// value_ starts at the full duration, so a push before the first step shows it; progress_ is null
// when allocation fails, and every method checks for that.
VekTimeUpdater::VekTimeUpdater(uint16_t loops, uint8_t flags, float duration)
    : VekUpdater(TimeProperty), value_(duration),
      progress_(new (std::nothrow) VekProgress(loops, flags, duration)) {}

VekTimeUpdater::~VekTimeUpdater() {
    vekReleaseAndClear(progress_);
}

// Without a progress value_ keeps its last synced or starting value.
void VekTimeUpdater::syncValue() {
    if (progress_)
        value_ = progress_->remaining();
}

int32_t VekTimeUpdater::step(float scaledDt) {
    // Without a clock there is no countdown: it ends like a plain updater.
    if (!progress_)
        return VekUpdater::step(scaledDt);
    const int32_t status = progress_->advance(scaledDt);
    // Synced on every status; update pushes value_ only when the status is above None.
    syncValue();
    return status;
}

void VekTimeUpdater::restart() {
    if (progress_)
        progress_->reset();
    syncValue();
}

void VekTimeUpdater::setPaused(bool on) {
    if (progress_)
        progress_->setPaused(on);
    syncValue();
}

int32_t VekTimeUpdater::isPaused() const {
    // 0 without a clock, as in the base.
    return progress_ ? progress_->isPaused() : 0;
}

const void* VekTimeUpdater::value() const {
    return &value_;
}

// Example: a 3-second clock with seconds 6 gives speed 0.5, so it runs out after 6 real seconds;
// seconds 0 gives speed 3; without a clock the speed becomes 0.
void VekTimeUpdater::setDuration(float seconds) {
    const float length = progress_ ? progress_->duration() : 0.0f;
    setSpeed(seconds > 0.0f ? length / seconds : length);
}

VekTimeUpdater* VekTimeUpdater::create(VekObjectUpdateManager* manager, uint16_t loops,
                                       uint8_t flags, VekObject* target, VekObject* listener,
                                       VekUpdaterCallback callback, float duration) {
    auto* updater = new (std::nothrow) VekTimeUpdater(loops, flags, duration);
    if (!updater)
        return nullptr;
    // A countdown whose clock could not be allocated is released at once rather than registered.
    if (!updater->progress()) {
        vekRelease(updater);
        return nullptr;
    }
    // addTarget ignores null, so createTimer registers a countdown with no targets that only calls
    // its listener when the time is up.
    updater->addTarget(target);
    updater->setListener(listener, callback);
    return static_cast<VekTimeUpdater*>(registerCreated(updater, manager));
}

VekTimeUpdater* VekTimeUpdater::createOnce(VekObject* target, float duration) {
    return create(nullptr, 1, 0, target, nullptr, nullptr, duration);
}

VekTimeUpdater* VekTimeUpdater::createTimer(VekObject* listener, VekUpdaterCallback callback,
                                            float duration) {
    return create(nullptr, 1, 0, nullptr, listener, callback, duration);
}

VekTimeUpdater* VekTimeUpdater::createOnceNotify(VekObject* target, VekObject* listener,
                                                 VekUpdaterCallback callback, float duration) {
    return create(nullptr, 1, 0, target, listener, callback, duration);
}

// The loop count and flags go straight to the progress clock.
VekTimeUpdater* VekTimeUpdater::createRepeatNotify(uint16_t loops, uint8_t flags, VekObject* target,
                                                   VekObject* listener, VekUpdaterCallback callback,
                                                   float duration) {
    return create(nullptr, loops, flags, target, listener, callback, duration);
}
