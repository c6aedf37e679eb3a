#pragma once

#include "core/VekPoint2F.h"

#include <cstdint>

class VekProgress;

// A 2D point moving in a straight line from a start to an end point. The clock's duration is the
// length of the way, so its owner scales seconds into distance.
class VekPoint2FTrans : public VekPoint2F {
public:
    VekPoint2FTrans();
    // Null ends give the zero default.
    VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to, uint16_t loops, uint8_t flags);
    // One loop, no flags.
    VekPoint2FTrans(const VekPoint2F* from, const VekPoint2F* to);
    VekPoint2FTrans(const VekPoint2FTrans&) = delete;
    VekPoint2FTrans& operator=(const VekPoint2FTrans&) = delete;
    ~VekPoint2FTrans();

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
    void setFromTo(const VekPoint2F* from, const VekPoint2F* to);
    // What the tween would show at a position or after a step; the tween itself is not changed.
    VekPoint2F valueAtPosition(float position) const;
    VekPoint2F valueAfterAdvance(float dt) const;
    using VekPoint2F::copyFrom;
    void copyFrom(const VekPoint2FTrans* other);

    const VekPoint2F* from() const { return &from_; }
    const VekPoint2F* to() const { return &to_; }
    const VekPoint2F* delta() const { return &delta_; }
    float duration() const;
    // Owned; null only when it could not be allocated.
    VekProgress* progress() const { return progress_; }

private:
    void updateDelta();
    float distance() const;
    VekPoint2F valueAtFraction(float fraction) const;

    VekPoint2F from_;
    VekPoint2F to_;
    VekPoint2F delta_;
    VekProgress* progress_ = nullptr;
};
