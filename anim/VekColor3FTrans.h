#pragma once

#include "core/VekColor3F.h"

#include <cstdint>

class VekProgress;

// An RGB colour moving from a start to an end colour; only the channels in which the ends differ
// are written, so a channel set from outside keeps its value. The clock's duration is the largest
// channel difference.
class VekColor3FTrans : public VekColor3F {
public:
    VekColor3FTrans();
    // Null ends give the white default.
    VekColor3FTrans(const VekColor3F* from, const VekColor3F* to, uint16_t loops, uint8_t flags);
    VekColor3FTrans(const VekColor3FTrans&) = delete;
    VekColor3FTrans& operator=(const VekColor3FTrans&) = delete;
    ~VekColor3FTrans() override;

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
    // New ends keeping the fraction; null from starts at the current value, null to keeps the end.
    void setFromTo(const VekColor3F* from, const VekColor3F* to);
    // New ends from arrays of 3 floats (null from: the current value; null to: kept), rewound to
    // the start with the loop counter cleared.
    void restartFromTo(const float* from, const float* to);
    // Both ends at value (null: the current value): a zero-length tween.
    void holdValue(const float* value);
    using VekColor3F::copyFrom;
    void copyFrom(const VekColor3FTrans* other);

    const VekColor3F* from() const { return &from_; }
    const VekColor3F* to() const { return &to_; }
    const VekColor3F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;

    VekColor3F from_;
    VekColor3F to_;
    VekColor3F delta_;
    VekProgress* progress_ = nullptr;
};
