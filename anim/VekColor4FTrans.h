#pragma once

#include "core/VekColor4F.h"

#include <cstdint>

class VekProgress;

// A colour with alpha moving from a start to an end colour; only the channels in which the ends
// differ are written. The clock's duration is the largest channel difference. Whole-colour writes
// go through setFromColor4F.
class VekColor4FTrans : public VekColor4F {
public:
    VekColor4FTrans();
    // Null ends give the white default.
    VekColor4FTrans(const VekColor4F* from, const VekColor4F* to, uint16_t loops, uint8_t flags);
    VekColor4FTrans(const VekColor4FTrans&) = delete;
    VekColor4FTrans& operator=(const VekColor4FTrans&) = delete;
    ~VekColor4FTrans() override;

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
    void setFromTo(const VekColor4F* from, const VekColor4F* to);
    // New ends from arrays of 4 floats (null from: the current value; null to: kept), rewound to
    // the start with the loop counter cleared.
    void restartFromTo(const float* from, const float* to);
    // Both ends at value (null: the current value): a zero-length tween.
    void holdValue(const float* value);
    using VekColor4F::copyFrom;
    void copyFrom(const VekColor4FTrans* other);

    const VekColor4F* from() const { return &from_; }
    const VekColor4F* to() const { return &to_; }
    const VekColor4F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;

    VekColor4F from_;
    VekColor4F to_;
    VekColor4F delta_;
    VekProgress* progress_ = nullptr;
};
