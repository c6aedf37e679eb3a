#pragma once

#include "core/VekPoint3F.h"

#include <cstdint>

class VekProgress;

// A 3D point moving in a straight line from a start to an end point. The clock's duration is the
// length of the way, so its owner scales seconds into distance.
class VekPoint3FTrans : public VekPoint3F {
public:
    VekPoint3FTrans();
    // Null ends give the zero default.
    VekPoint3FTrans(const VekPoint3F* from, const VekPoint3F* to, uint16_t loops, uint8_t flags);
    VekPoint3FTrans(const VekPoint3FTrans&) = delete;
    VekPoint3FTrans& operator=(const VekPoint3FTrans&) = delete;
    ~VekPoint3FTrans();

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
    void setFromTo(const VekPoint3F* from, const VekPoint3F* to);
    // New ends from arrays of 3 floats (null from: the current value; null to: kept), rewound to
    // the start with the loop counter cleared.
    void restartFromTo(const float* from, const float* to);
    // Both ends at value (null: the current value): a zero-length tween.
    void holdValue(const float* value);
    // What the tween would show at a position or after a step; the tween itself is not changed.
    VekPoint3F valueAtPosition(float position) const;
    VekPoint3F valueAfterAdvance(float dt) const;
    using VekPoint3F::copyFrom;
    void copyFrom(const VekPoint3FTrans* other);

    const VekPoint3F* from() const { return &from_; }
    const VekPoint3F* to() const { return &to_; }
    const VekPoint3F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;
    VekPoint3F valueAtFraction(float fraction) const;

    VekPoint3F from_;
    VekPoint3F to_;
    VekPoint3F delta_;
    VekProgress* progress_ = nullptr;
};
