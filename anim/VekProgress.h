#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Bits of a progress clock's flag byte.
namespace VekProgressFlag {
// At an end the direction flips instead of wrapping around.
constexpr uint8_t PingPong = 1;
// The position runs towards 0.
constexpr uint8_t Backward = 2;
constexpr uint8_t Paused = 4;
// Ends are never counted; the clock never finishes.
constexpr uint8_t Endless = 8;
// Paused is ignored while this is set.
constexpr uint8_t IgnorePause = 16;
} // namespace VekProgressFlag

// What a move of a clock did. Updaters pass it up unchanged: they push their value on anything
// above None and end on Finished. Started and NextKey come only from the key-frame controller.
namespace VekProgressStatus {
constexpr int32_t None = 0;
constexpr int32_t Moved = 1;
constexpr int32_t Started = 2;
constexpr int32_t NextKey = 3;
constexpr int32_t Reversed = 4;
constexpr int32_t Wrapped = 5;
constexpr int32_t Finished = 6;
} // namespace VekProgressStatus

// The clock of tweens, timers, scene clocks and path locators: a position between 0 and a
// duration, its fraction and a loop counter. The duration is in whatever unit the owner advances
// it by (seconds, value distance, path length). Everything reads the duration and moves through
// the virtual operations, so subclasses that replace them keep the end rules.
class VekProgress : public VekObject {
public:
    VekProgress() = default;
    VekProgress(uint16_t loops, uint8_t flags, float duration);
    // Starts at 0 and moves to the source's position and fraction through the end rule.
    VekProgress(const VekProgress& source);
    VekProgress& operator=(const VekProgress&) = delete;
    ~VekProgress() override = default;

    // Position and fraction are kept.
    virtual void setDuration(float duration);
    virtual float duration() const;
    // None for the current position; otherwise applyPosition.
    virtual int32_t setPosition(float position);
    virtual int32_t advance(float dt);
    // Position and fraction 0; loops and flags kept.
    virtual void reset();
    virtual void toEnd();
    virtual int32_t setFraction(float fraction);
    // No finished test, unlike advance.
    virtual int32_t advanceByFraction(float df);
    // Copies every field as it stands, applying no rule; null is ignored.
    virtual void copyFrom(const VekProgress* source);

    // The end rule: wrap, reverse or finish when p passes an end.
    int32_t applyPosition(float position);

    // 0 when the bit changed, 1 when it already had that value.
    int32_t setPaused(bool on);
    // 1 when the bit was already set (pause) or already clear (resume), else 0.
    int32_t pause();
    int32_t resume();
    int32_t isPaused() const;
    void clearDirectionAndPause() { flags_ &= 0xF9; }

    float position() const { return position_; }
    float remaining() const { return duration() - position_; }
    float fraction() const { return fraction_; }
    int32_t isAtEnd() const { return position_ >= duration() ? 1 : 0; }
    int32_t isFinished() const;
    // The current position becomes the end.
    void endAtPosition();
    // Jumps to the finished state at the far end; Backward is kept.
    void finish();

    void setLoopCount(uint16_t loops) { loopCount_ = loops; }
    uint16_t loopCount() const { return loopCount_; }
    void setCurrentLoop(uint16_t loop) { currentLoop_ = loop; }
    uint16_t currentLoop() const { return currentLoop_; }
    uint8_t flags() const { return flags_; }
    void setFlags(uint8_t flags) { flags_ = flags; }
    int32_t isEndless() const { return (flags_ & VekProgressFlag::Endless) ? 1 : 0; }
    static float directionSign(uint8_t flags) {
        return (flags & VekProgressFlag::Backward) ? -1.0f : 1.0f;
    }

    VekProgress* retain() {
        VekObject::retain();
        return this;
    }

private:
    // All loops used up and standing at the end of the current direction.
    bool isSpent() const;
    // Counts one end; the counter stops at its maximum instead of wrapping to 0.
    void countLoop();

    float duration_ = 1.0f;
    float position_ = 0.0f;
    float fraction_ = 0.0f;
    uint16_t currentLoop_ = 0;
    uint16_t loopCount_ = 1;
    uint8_t flags_ = 0;
};
