/*
 * Runs a loop-counting clock over a position in [0, duration]. applyPosition maps every requested
 * position into range, counting one loop when an end is crossed, then wrapping or, under PingPong,
 * reversing, or stopping at that end once loopCount loops have passed. setPosition, advance and
 * advanceByFraction all lead into it, while reset, toEnd and finish place the clock directly
 * without counting. position_ and fraction_ are kept together as position_ / duration.
 */
#include "anim/VekProgress.h"

#include <cmath>
#include <cstdint>

VekProgress::VekProgress(uint16_t loops, uint8_t flags, float duration)
    : duration_(duration), loopCount_(loops), flags_(flags) {}

VekProgress::VekProgress(const VekProgress& source)
    : VekObject(), duration_(source.duration()), currentLoop_(source.currentLoop_),
      loopCount_(source.loopCount_), flags_(source.flags_) {
    if (source.position_ != 0.0f)
        applyPosition(source.position_);
    float target = duration_ * source.fraction_;
    if (target != position_)
        applyPosition(target);
}

void VekProgress::setDuration(float duration) {
    duration_ = duration;
}

float VekProgress::duration() const {
    return duration_;
}

int32_t VekProgress::setPosition(float position) {
    if (position == position_)
        return VekProgressStatus::None;
    return applyPosition(position);
}

// Endless clocks and clocks with loops left are never spent; otherwise the clock must stand at the
// end it finished at.
bool VekProgress::isSpent() const {
    if ((flags_ & VekProgressFlag::Endless) || currentLoop_ < loopCount_)
        return false;
    // A clock that finished running backwards stands at 0, not at the duration.
    if (position_ >= duration())
        return true;
    return (flags_ & VekProgressFlag::Backward) && position_ <= 0.0f;
}

int32_t VekProgress::advance(float dt) {
    if (isSpent())
        return VekProgressStatus::None;
    if (dt == 0.0f)
        return VekProgressStatus::None;
    if (isPaused())
        return VekProgressStatus::None;
    if (flags_ & VekProgressFlag::Backward)
        dt = -dt;
    return setPosition(position_ + dt);
}

void VekProgress::reset() {
    position_ = 0.0f;
    fraction_ = 0.0f;
}

void VekProgress::toEnd() {
    position_ = duration();
    fraction_ = 1.0f;
}

// Example: duration 4 and fraction 0.25 request position 1.
int32_t VekProgress::setFraction(float fraction) {
    return setPosition(duration() * fraction);
}

// Example: duration 4 and df 0.5 move the position forward by 2, or back by 2 when Backward is
// set.
int32_t VekProgress::advanceByFraction(float df) {
    if (df == 0.0f || isPaused())
        return VekProgressStatus::None;
    if (flags_ & VekProgressFlag::Backward)
        df = -df;
    return setPosition(duration() * df + position_);
}

void VekProgress::copyFrom(const VekProgress* source) {
    if (!source)
        return;
    position_ = source->position_;
    currentLoop_ = source->currentLoop_;
    duration_ = source->duration();
    fraction_ = source->fraction_;
    loopCount_ = source->loopCount_;
    flags_ = source->flags_;
}

// Saturates at UINT16_MAX instead of wrapping to 0.
void VekProgress::countLoop() {
    if (currentLoop_ < UINT16_MAX)
        ++currentLoop_;
}

// A zero duration cannot be divided by, so the clock jumps to the end and counts one loop per
// call. Example with duration 10, loop count 3 and no loops done: p = 13 counts a loop and wraps
// to 3 (fraction 0.3), or under PingPong flips Backward and lands at 7. p = -2 wraps to 8, or
// lands at 2 under PingPong. Only one loop is counted per call, even when p passes several
// durations.
int32_t VekProgress::applyPosition(float p) {
    float d = duration();
    bool endless = flags_ & VekProgressFlag::Endless;
    if (d == 0.0f) {
        toEnd();
        if (endless)
            return VekProgressStatus::Moved;
        countLoop();
        return currentLoop_ >= loopCount_ ? VekProgressStatus::Finished : VekProgressStatus::Moved;
    }
    if (p >= d) {
        if (!endless) {
            countLoop();
            if (currentLoop_ >= loopCount_) {
                toEnd();
                return VekProgressStatus::Finished;
            }
        }
        float r = std::fmod(p, d);
        if (flags_ & VekProgressFlag::PingPong) {
            flags_ ^= VekProgressFlag::Backward;
            position_ = d - r;
            fraction_ = position_ / d;
            return VekProgressStatus::Reversed;
        }
        position_ = r;
        fraction_ = r / d;
        return VekProgressStatus::Wrapped;
    }
    if (p < 0.0f) {
        if (!endless) {
            countLoop();
            if (currentLoop_ >= loopCount_) {
                reset();
                return VekProgressStatus::Finished;
            }
        }
        // fmod keeps the sign of p, so fabs turns -2 into 2.
        float r = std::fabs(std::fmod(p, d));
        if (flags_ & VekProgressFlag::PingPong) {
            flags_ ^= VekProgressFlag::Backward;
            position_ = r;
            fraction_ = position_ / d;
            return VekProgressStatus::Reversed;
        }
        position_ = d - r;
        fraction_ = position_ / d;
        return VekProgressStatus::Wrapped;
    }
    position_ = p;
    fraction_ = p / d;
    return VekProgressStatus::Moved;
}

// Returns 1 when the flag already had the requested state and 0 when it changed.
int32_t VekProgress::setPaused(bool on) {
    bool was = flags_ & VekProgressFlag::Paused;
    if (was == on)
        return 1;
    if (on)
        flags_ |= VekProgressFlag::Paused;
    else
        flags_ &= uint8_t(~VekProgressFlag::Paused);
    return 0;
}

int32_t VekProgress::pause() {
    return setPaused(true);
}

int32_t VekProgress::resume() {
    return setPaused(false);
}

// IgnorePause masks a set Paused flag.
int32_t VekProgress::isPaused() const {
    return (flags_ & (VekProgressFlag::Paused | VekProgressFlag::IgnorePause)) ==
                   VekProgressFlag::Paused
               ? 1
               : 0;
}

int32_t VekProgress::isFinished() const {
    return isSpent() ? 1 : 0;
}

// The duration shrinks to the current position, which then counts as the end.
void VekProgress::endAtPosition() {
    setDuration(position_);
    fraction_ = 1.0f;
}

// Clearing Endless and setting the loop count reached makes isSpent true, since the position now
// equals the duration.
void VekProgress::finish() {
    flags_ &= uint8_t(~VekProgressFlag::Endless);
    position_ = duration();
    fraction_ = 1.0f;
    currentLoop_ = loopCount_;
}
