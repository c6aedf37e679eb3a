#pragma once

#include "anim/VekProgress.h"

#include <cstdint>
#include <new>

// The clock every tween runs on: owns the progress and, whenever a clock operation moves it, has
// the tween (Tween, which derives from this) recompute its value through its apply(). A mixin
// rather than a virtual base, so a step costs no more than the tween's own code would.
template <class Tween> class VekTransClock {
public:
    VekTransClock(const VekTransClock&) = delete;
    VekTransClock& operator=(const VekTransClock&) = delete;

    // The clock's operation; the value follows on any status above None.
    int32_t advance(float dt) {
        return progress_ ? follow(progress_->advance(dt)) : VekProgressStatus::None;
    }
    int32_t advanceByFraction(float df) {
        return progress_ ? follow(progress_->advanceByFraction(df)) : VekProgressStatus::None;
    }
    int32_t setPosition(float position) {
        return progress_ ? follow(progress_->setPosition(position)) : VekProgressStatus::None;
    }
    int32_t setFraction(float fraction) {
        return progress_ ? follow(progress_->setFraction(fraction)) : VekProgressStatus::None;
    }

    float duration() const { return progress_ ? progress_->duration() : 0.0f; }
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

protected:
    VekTransClock() = default;
    ~VekTransClock() { vekReleaseAndClear(progress_); }

    // Made once the tween knows how long its way is.
    void startClock(uint16_t loops, uint8_t flags, float duration) {
        progress_ = new (std::nothrow) VekProgress(loops, flags, duration);
    }

    VekProgress* progress_ = nullptr;

private:
    int32_t follow(int32_t status) {
        if (status >= VekProgressStatus::Moved)
            static_cast<Tween*>(this)->apply();
        return status;
    }
};
