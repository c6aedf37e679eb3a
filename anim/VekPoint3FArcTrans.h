#pragma once

#include "anim/VekTransClock.h"
#include "core/math/VekPoint3F.h"

#include <cstdint>

// A point turning along a circular arc about an axis through the origin, at a fixed radius: from
// a start direction to an end direction, or once around a full circle. The clock's position is
// the angle turned in radians, so a wrapping or reversing clock turns back through the same arc.
class VekPoint3FArcTrans : public VekTransClock<VekPoint3FArcTrans>, public VekPoint3F {
public:
    VekPoint3FArcTrans();
    // Null directions count as zero. A full circle keeps no end point: the end direction only
    // fixes the plane.
    VekPoint3FArcTrans(const VekPoint3F* from, const VekPoint3F* to, bool fullCircle,
                       uint16_t loops, uint8_t flags, float radius);
    VekPoint3FArcTrans(const VekPoint3FArcTrans&) = delete;
    VekPoint3FArcTrans& operator=(const VekPoint3FArcTrans&) = delete;

    void apply();
    void restart();
    void toEnd();
    void endAtPosition();
    void finish();
    // New ends taken as they are (not normalised, not scaled, axis kept), keeping the fraction.
    // Null from starts at the current point; to is ignored on a full circle.
    void setFromTo(const VekPoint3F* from, const VekPoint3F* to);
    void setFromTo(const float* from, const float* to);
    // Both ends at value (null: the current point): an arc of angle 0.
    void holdValue(const float* value);
    using VekPoint3F::copyFrom;
    void copyFrom(const VekPoint3FArcTrans* other);
    // What the arc would show at a position or after a step; the tween itself is not changed.
    VekPoint3F valueAtPosition(float position) const;
    VekPoint3F valueAfterAdvance(float dt) const;

    const VekPoint3F* from() const { return &from_; }
    // Null for a full circle.
    const VekPoint3F* to() const { return hasTo_ ? &to_ : nullptr; }
    const VekPoint3F* axis() const { return &axis_; }
    float radius() const { return radius_; }

private:
    VekPoint3F rotatedFrom(float angle) const;
    // Angle between the directions of two points; a cosine rounded past +-1 is clamped.
    static float angleBetween(const VekPoint3F& a, const VekPoint3F& b);

    float radius_ = 0.0f;
    VekPoint3F axis_;
    VekPoint3F from_;
    VekPoint3F to_;
    bool hasTo_ = true;
};
