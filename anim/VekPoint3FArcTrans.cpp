/*
 * Moves a 3D point along a circular arc of fixed radius about an axis through the origin. The
 * constructor turns both ends into unit directions and takes the axis from their cross product. It
 * then starts the clock with the arc's angle in radians, or a full turn, and only after that
 * scales the ends by the radius. Each later step rotates from_ about axis_ by the clock's position
 * and copies the result into the inherited VekPoint3F value. The restart, end and finish steps
 * first move the clock, then set the point. valueAtPosition and valueAfterAdvance work on a copy
 * of the clock.
 */
#include "anim/VekPoint3FArcTrans.h"

#include "core/math/VekMath.h"
#include "core/math/VekQuaternion4F.h"

namespace {
constexpr float FullCircle = 6.2831855f;
}

VekPoint3FArcTrans::VekPoint3FArcTrans()
    : VekPoint3FArcTrans(nullptr, nullptr, false, 1, 0, 0.0f) {}

VekPoint3FArcTrans::VekPoint3FArcTrans(const VekPoint3F* from, const VekPoint3F* to,
                                       bool fullCircle, uint16_t loops, uint8_t flags, float radius)
    : radius_(radius), from_(from), to_(to) {
    // Both ends are normalised first, so the dot product below is the cosine of the arc's angle
    // and the axis is a unit vector. For example, from (1,0,0) to (0,1,0) gives axis (0,0,1) and
    // duration π/2.
    from_.normalize();
    to_.normalize();
    axis_ = from_.cross(to_);
    axis_.normalize();
    if (!fullCircle) {
        startClock(loops, flags, VekMath::safeAcos(from_.dot(to_)));
        // Scaling comes after the angle is measured. With radius 2, the ends above become (2,0,0)
        // and (0,2,0).
        from_.mul(radius);
        to_.mul(radius);
    } else {
        // A full circle keeps only the start direction. The end direction has already set the
        // plane through the axis.
        startClock(loops, flags, FullCircle);
        from_.mul(radius);
        to_.setZero();
        hasTo_ = false;
    }
    // The point starts at the scaled start.
    VekPoint3F::copyFrom(from_);
}

float VekPoint3FArcTrans::angleBetween(const VekPoint3F& a, const VekPoint3F& b) {
    VekPoint3F ua(a);
    VekPoint3F ub(b);
    ua.normalize();
    ub.normalize();
    return VekMath::safeAcos(ua.dot(ub));
}

VekPoint3F VekPoint3FArcTrans::rotatedFrom(float angle) const {
    VekQuaternion4F q;
    q.setFromAxisAngle(axis_, angle);
    VekPoint3F out;
    q.rotatePoint(from_, out);
    return out;
}

void VekPoint3FArcTrans::apply() {
    // The clock's position is used directly as the turning angle, so a position of π/4 shows from_
    // turned 45 degrees about axis_.
    if (progress_)
        VekPoint3F::copyFrom(rotatedFrom(progress_->position()));
}

void VekPoint3FArcTrans::restart() {
    if (progress_)
        progress_->reset();
    VekPoint3F::copyFrom(from_);
}

void VekPoint3FArcTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    // A full circle ends back at its start, because a full turn returns there.
    VekPoint3F::copyFrom(hasTo_ ? to_ : from_);
}

void VekPoint3FArcTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    // The end becomes wherever the point stopped, so a later restart runs the shorter arc. This
    // happens only when the arc keeps an end point.
    if (hasTo_)
        to_.copyFrom(*this);
}

void VekPoint3FArcTrans::finish() {
    if (progress_)
        progress_->finish();
    VekPoint3F::copyFrom(hasTo_ ? to_ : from_);
}

void VekPoint3FArcTrans::setFromTo(const VekPoint3F* from, const VekPoint3F* to) {
    from_.copyFrom(from ? *from : static_cast<const VekPoint3F&>(*this));
    if (to && hasTo_)
        to_.copyFrom(*to);
    if (progress_) {
        // The fraction is read before the duration changes and then restored. For example, at
        // fraction 0.5 with a new angle of π, the position becomes π/2, so the point keeps its
        // share of the way.
        float fraction = progress_->fraction();
        progress_->setDuration(angleBetween(from_, hasTo_ ? to_ : VekPoint3F()));
        progress_->setFraction(fraction);
    }
    apply();
}

void VekPoint3FArcTrans::setFromTo(const float* from, const float* to) {
    VekPoint3F start;
    VekPoint3F end;
    if (from)
        start.setFromFloatArray(from);
    if (to)
        end.setFromFloatArray(to);
    // A null array stays null, so each null end keeps the other setFromTo overload's meaning.
    setFromTo(from ? &start : nullptr, to ? &end : nullptr);
}

void VekPoint3FArcTrans::holdValue(const float* value) {
    VekPoint3F point(*this);
    if (value)
        point.setFromFloatArray(value);
    // With both ends equal, the angle between them is 0 and the clock's duration becomes 0.
    setFromTo(&point, &point);
}

void VekPoint3FArcTrans::copyFrom(const VekPoint3FArcTrans* other) {
    if (!other)
        return;
    VekPoint3F::copyFrom(*other);
    axis_ = other->axis_;
    radius_ = other->radius_;
    from_ = other->from_;
    if (other->hasTo_)
        to_ = other->to_;
    else if (!hasTo_)
        to_.setZero();
    hasTo_ = true;
    // The clock state is copied only when this tween has a clock.
    if (progress_)
        progress_->copyFrom(other->progress_);
}

VekPoint3F VekPoint3FArcTrans::valueAtPosition(float position) const {
    if (!progress_)
        return VekPoint3F(*this);
    // The clock is copied so the tween itself is not moved. The angle is then read back from the
    // copy after setPosition, not taken from the argument.
    VekProgress copy(*progress_);
    copy.setPosition(position);
    return rotatedFrom(copy.position());
}

VekPoint3F VekPoint3FArcTrans::valueAfterAdvance(float dt) const {
    if (!progress_)
        return VekPoint3F(*this);
    // The step runs on a copy of the clock, so this tween's clock and point do not change.
    VekProgress copy(*progress_);
    copy.advance(dt);
    return rotatedFrom(copy.position());
}
