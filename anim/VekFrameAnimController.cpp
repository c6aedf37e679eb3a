/*
 * Steps a shared key-frame animation through time and answers questions about where it stands.
 * update adds the step to the time spent in the current key, then walks keys in the play direction
 * while that time covers them. At the end of a pass it finishes, reverses or wraps, depending on
 * the loop count and the flags. The flag byte, the key range and the loop counter are shared by
 * every method: play, pause and the stop calls only change flags and position, and the next update
 * acts on them. Key lookups go through the animation and answer 0 or null while none is set.
 */
#include "anim/VekFrameAnimController.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

#include <cstdio>

namespace F = VekFrameAnimControllerFlag;

VekFrameAnimController::VekFrameAnimController(VekFrameAnim* anim) {
    setFrameAnim(anim);
}

VekFrameAnimController::~VekFrameAnimController() {
    vekReleaseAndClear(frameAnim_);
}

// With no animation the position resets without touching key progress. A backward start sits at
// the last key with its whole time already spent and the loop counter on the final pass (0 when
// endless). That is also where a forward pass ends.
void VekFrameAnimController::placeAtStart(bool backward) {
    if (!frameAnim_) {
        currentLoop_ = 0;
        currentKey_ = firstKey_;
        elapsed_ = 0.0f;
        return;
    }
    if (backward) {
        currentKey_ = lastKey_;
        elapsed_ = keyTime(lastKey_);
        currentLoop_ = lastLoop();
    } else {
        currentLoop_ = 0;
        currentKey_ = firstKey_;
        elapsed_ = 0.0f;
        setKeyProgress(0.0f);
    }
}

// A null animation leaves the range and position as they were. An empty animation gives the range
// 0..0.
void VekFrameAnimController::setFrameAnim(VekFrameAnim* anim) {
    vekAssignRetained(frameAnim_, anim);
    if (!frameAnim_)
        return;
    firstKey_ = 0;
    uint32_t count = frameAnim_->keyCount();
    lastKey_ = count > 0 ? count - 1 : 0;
    placeAtStart(flags_ & F::Backward);
}

// Returns only the last event of the step: when one step passes several keys or passes, earlier
// statuses, Started included, are overwritten. Example: two keys of 0.5 s, starting at key 0 with
// nothing elapsed; dt 0.7 leaves 0.2 in key 1, status NextKey, progress 0.4.
int32_t VekFrameAnimController::update(float dt) {
    if ((flags_ & F::Stopped) || !frameAnim_)
        return VekProgressStatus::None;
    int32_t status = VekProgressStatus::Moved;
    if (flags_ & F::JustReset) {
        flags_ &= uint8_t(~F::JustReset);
        status = VekProgressStatus::Started;
    }
    elapsed_ += dt;
    float t = keyTime(currentKey_);
    // Keys of no length are passed without using time. When a whole round of them goes by
    // without any time being used (all zero, or a step too small to register against a huge
    // elapsed time), the walk stops until the next update.
    const uint64_t idleLimit = 2 * (uint64_t(lastKey_ - firstKey_) + 1) + 2;
    // For the range 0..2 the limit is 2 * 3 + 2 = 8 steps that use no time.
    uint64_t idle = 0;
    while (elapsed_ >= t && !(flags_ & F::Stopped)) {
        float before = elapsed_;
        elapsed_ -= t;
        // Counts steps that left the elapsed time unchanged; any step that uses time restarts the
        // count.
        if (elapsed_ < before)
            idle = 0;
        else if (++idle > idleLimit)
            break;
        // ++currentLoop_ runs only when loopCount_ is not 0, so endless play never counts passes.
        // Example: loopCount_ 2 without ping-pong; the first pass end wraps with currentLoop_ at
        // 1, and the second raises it to 2 and finishes.
        if (!(flags_ & F::Backward)) {
            if (currentKey_ < lastKey_) {
                ++currentKey_;
                status = VekProgressStatus::NextKey;
            } else if (loopCount_ != 0 && ++currentLoop_ >= loopCount_) {
                // The end of a forward pass is where a backward one starts.
                flags_ |= F::Stopped;
                // This leaves the elapsed time equal to the last key's time, so the progress
                // computed below reads 1.
                placeAtStart(true);
                status = VekProgressStatus::Finished;
            } else if (flags_ & F::PingPong) {
                // The direction flips with the current key unchanged, so the end key is played
                // once more as the first key of the backward pass.
                flags_ |= F::Backward;
                status = VekProgressStatus::Reversed;
            } else {
                currentKey_ = firstKey_;
                status = VekProgressStatus::Wrapped;
                if (loopCount_ == 0)
                    currentLoop_ = 0;
            }
        } else {
            if (currentKey_ > firstKey_) {
                --currentKey_;
                status = VekProgressStatus::NextKey;
            } else if (loopCount_ != 0 && ++currentLoop_ >= loopCount_) {
                // And the end of a backward pass is where a forward one starts.
                flags_ |= F::Stopped;
                // The controller ends at the first key with nothing elapsed and the loop counter
                // back at 0.
                placeAtStart(false);
                status = VekProgressStatus::Finished;
            } else if (flags_ & F::PingPong) {
                flags_ &= uint8_t(~F::Backward);
                status = VekProgressStatus::Reversed;
            } else {
                currentKey_ = lastKey_;
                status = VekProgressStatus::Wrapped;
                if (loopCount_ == 0)
                    currentLoop_ = 0;
            }
        }
        t = keyTime(currentKey_);
    }
    // Progress is recomputed only while it is switched on; -1 stays until clampProgress switches
    // it on again.
    if (keyProgress_ >= 0.0f) {
        // A key of no length is complete; dividing by its time would give NaN and switch the
        // progress off for good.
        float progress = t > 0.0f ? float(double(elapsed_) / double(t)) : 1.0f;
        // A negative elapsed time, which a negative dt can produce, reads as 0.
        keyProgress_ = progress < 0.0f ? 0.0f : progress;
    }
    return status;
}

// Resumes from the current position without rewinding; JustReset makes the next update report
// Started.
void VekFrameAnimController::play() {
    flags_ &= uint8_t(~F::Stopped);
    flags_ |= F::JustReset;
}

void VekFrameAnimController::pause() {
    flags_ |= F::Stopped;
}

int32_t VekFrameAnimController::isStopped() const {
    return (flags_ & F::Stopped) ? 1 : 0;
}

void VekFrameAnimController::playForward() {
    play();
    flags_ &= uint8_t(~F::Backward);
}

void VekFrameAnimController::playBackward() {
    play();
    flags_ |= F::Backward;
}

void VekFrameAnimController::setPingPong() {
    flags_ |= F::PingPong;
}

void VekFrameAnimController::clearPingPong() {
    flags_ &= uint8_t(~F::PingPong);
}

int32_t VekFrameAnimController::isPingPong() const {
    return (flags_ & F::PingPong) ? 1 : 0;
}

int32_t VekFrameAnimController::isBackward() const {
    return (flags_ & F::Backward) ? 1 : 0;
}

// Goes to the forward start whatever the direction, keeping the flags and the loop count; progress
// is reset only while it is switched on.
void VekFrameAnimController::rewind() {
    currentLoop_ = 0;
    currentKey_ = firstKey_;
    elapsed_ = 0.0f;
    setKeyProgress(0.0f);
}

void VekFrameAnimController::stopAtStart() {
    flags_ |= F::Stopped;
    placeAtStart(flags_ & F::Backward);
}

// The end of one direction is the start of the other, so the opposite placement is used.
void VekFrameAnimController::stopAtEnd() {
    flags_ |= F::Stopped;
    placeAtStart(!(flags_ & F::Backward));
}

// Does not stop. It also moves the loop counter to the final pass, so counted forward play
// finishes at the next pass end.
void VekFrameAnimController::toLastKey() {
    placeAtStart(true);
}

// A counter at or past the new count is pulled to the final pass so that the next pass end
// finishes. Example: currentLoop_ 3 with count 2 becomes 1, and the next pass end raises it to 2.
void VekFrameAnimController::setLoopCount(uint32_t count) {
    if (count == loopCount_)
        return;
    loopCount_ = count;
    if (count == 0)
        currentLoop_ = 0;
    else if (count <= currentLoop_)
        currentLoop_ = count - 1;
}

void VekFrameAnimController::setEndless() {
    if (loopCount_ != 0) {
        loopCount_ = 0;
        currentLoop_ = 0;
    }
}

// Only the current key is moved; the elapsed time keeps its value.
int32_t VekFrameAnimController::setFirstKey(uint32_t index) {
    if (index > lastKey_)
        return -1;
    firstKey_ = index;
    if (currentKey_ < index) {
        currentKey_ = index;
        setKeyProgress(0.0f);
    }
    return 0;
}

// A current key pulled down to the new bound counts as complete (progress 1).
int32_t VekFrameAnimController::setLastKey(uint32_t index) {
    if (index < firstKey_)
        return -1;
    lastKey_ = index;
    if (currentKey_ > index) {
        currentKey_ = index;
        setKeyProgress(1.0f);
    }
    return 0;
}

void VekFrameAnimController::clampProgress() {
    if (keyProgress_ < 0.0f)
        keyProgress_ = 0.0f;
}

// Wraps within the range whatever the loop or ping-pong state. Example: going forward over the
// range 2..5, key 5 answers 2.
uint32_t VekFrameAnimController::nextKeyIndex() const {
    if (!(flags_ & F::Backward))
        return currentKey_ >= lastKey_ ? firstKey_ : currentKey_ + 1;
    return currentKey_ <= firstKey_ ? lastKey_ : currentKey_ - 1;
}

VekFrameAnimKey* VekFrameAnimController::currentKey() const {
    return keyAt(currentKey_);
}

VekFrameAnimKey* VekFrameAnimController::nextKey() const {
    return keyAt(nextKeyIndex());
}

uint32_t VekFrameAnimController::currentKeyFrameId() const {
    return keyFrameId(currentKey_);
}
// The single-value readers call the animation directly, as the controller has no index form for
// them.
float VekFrameAnimController::currentKeyFloatValue() const {
    return frameAnim_ ? frameAnim_->keyFloatValue(currentKey_) : 0.0f;
}
float* VekFrameAnimController::currentKeyFloatValues() const {
    return keyFloatValues(currentKey_);
}
float VekFrameAnimController::currentKeyFloatValueAt(uint32_t value) const {
    return keyFloatValueAt(currentKey_, value);
}
uint8_t VekFrameAnimController::currentKeyUint8Value() const {
    return frameAnim_ ? frameAnim_->keyUint8Value(currentKey_) : 0;
}
uint8_t* VekFrameAnimController::currentKeyUint8Values() const {
    return keyUint8Values(currentKey_);
}
uint8_t VekFrameAnimController::currentKeyUint8ValueAt(uint32_t value) const {
    return keyUint8ValueAt(currentKey_, value);
}
int32_t VekFrameAnimController::currentKeyInt32Value() const {
    return frameAnim_ ? frameAnim_->keyInt32Value(currentKey_) : 0;
}
int32_t* VekFrameAnimController::currentKeyInt32Values() const {
    return keyInt32Values(currentKey_);
}
int32_t VekFrameAnimController::currentKeyInt32ValueAt(uint32_t value) const {
    return keyInt32ValueAt(currentKey_, value);
}
float VekFrameAnimController::currentKeyTime() const {
    return keyTime(currentKey_);
}
uint8_t VekFrameAnimController::currentKeyInterpolation() const {
    return keyInterpolation(currentKey_);
}

uint32_t VekFrameAnimController::keyFrameId(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyFrameId(index) : 0;
}
float* VekFrameAnimController::keyFloatValues(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyFloatValues(index) : nullptr;
}
float VekFrameAnimController::keyFloatValueAt(uint32_t index, uint32_t value) const {
    return frameAnim_ ? frameAnim_->keyFloatValueAt(index, value) : 0.0f;
}
uint8_t* VekFrameAnimController::keyUint8Values(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyUint8Values(index) : nullptr;
}
uint8_t VekFrameAnimController::keyUint8ValueAt(uint32_t index, uint32_t value) const {
    return frameAnim_ ? frameAnim_->keyUint8ValueAt(index, value) : 0;
}
int32_t* VekFrameAnimController::keyInt32Values(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyInt32Values(index) : nullptr;
}
int32_t VekFrameAnimController::keyInt32ValueAt(uint32_t index, uint32_t value) const {
    return frameAnim_ ? frameAnim_->keyInt32ValueAt(index, value) : 0;
}
float VekFrameAnimController::keyTime(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyTime(index) : 0.0f;
}
uint8_t VekFrameAnimController::keyInterpolation(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyInterpolation(index) : 0;
}
VekFrameAnimKey* VekFrameAnimController::keyAt(uint32_t index) const {
    return frameAnim_ ? frameAnim_->keyAt(index) : nullptr;
}
uint32_t VekFrameAnimController::keyCount() const {
    return frameAnim_ ? frameAnim_->keyCount() : 0;
}

// The frameAnim line shows the animation's key count.
void VekFrameAnimController::printInfo() const {
    printf("\n------------------- FRAME ANIM CONTROLLER INFO -------------------\n");
    if (frameAnim_)
        printf("frameAnim                : %d\n", int(frameAnim_->keyCount()));
    else
        printf("frameAnim                : NULL\n");
    printf("numLoops                 : %d\n", int(loopCount_));
    printf("currentLoop              : %d\n", int(currentLoop_));
    printf("-------------------------------------------------------\n");
}
