#pragma once

#include <cstdint>

class VekProgress;

// A float moving from a start to an end value as its clock runs. The clock's duration is the
// distance |to - from|, so its owner scales seconds into value units. No virtual table: the
// updaters and the camera own tweens by value type.
class VekPoint1FTrans {
public:
    VekPoint1FTrans();
    VekPoint1FTrans(uint16_t loops, uint8_t flags, float from, float to);
    VekPoint1FTrans(const VekPoint1FTrans&) = delete;
    VekPoint1FTrans& operator=(const VekPoint1FTrans&) = delete;
    ~VekPoint1FTrans();

    // The clock's operation; the value follows on any status above None.
    int32_t advance(float dt);
    int32_t advanceByFraction(float df);
    int32_t setPosition(float position);
    int32_t setFraction(float fraction);
    void restart();
    void toEnd();
    // Stops where it is: the position becomes the end and the value the end value.
    void endAtPosition();
    void finish();
    void apply();
    // New ends keeping the fraction.
    void setFromTo(float from, float to);
    void copyFrom(const VekPoint1FTrans* other);

    float value() const { return value_; }
    // The value's own address: updaters hand it to their targets.
    const float* valuePtr() const { return &value_; }
    float from() const { return from_; }
    float to() const { return to_; }
    float delta() const { return to_ - from_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    float value_ = 0.0f;
    float from_ = 0.0f;
    float to_ = 0.0f;
    VekProgress* progress_ = nullptr;
};
