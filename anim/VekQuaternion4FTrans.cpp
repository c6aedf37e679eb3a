/*
 * Turns a clock fraction into a rotation: the angle is interpolated linearly between the start and
 * end angle and rebuilt as an axis-angle quaternion in this object itself. The clock's duration is
 * the angle span, so each change of angles resets it, and calls that move the clock end with apply
 * to keep the quaternion in step.
 */
#include "anim/VekQuaternion4FTrans.h"

#include <cmath>

VekQuaternion4FTrans::VekQuaternion4FTrans() : VekQuaternion4FTrans(nullptr, 1, 0, 0.0f, 0.0f) {}

VekQuaternion4FTrans::VekQuaternion4FTrans(const VekPoint3F* axis, uint16_t loops, uint8_t flags,
                                           float startAngle, float endAngle)
    : startAngle_(startAngle), endAngle_(endAngle), axis_(axis) {
    // A start of 0.5 and an end of -1 give a clock duration of 1.5; the direction lives only in
    // the angles.
    startClock(loops, flags, std::fabs(endAngle - startAngle));
    setFromAxisAngle(axis_, startAngle_);
}

float VekQuaternion4FTrans::currentAngle() const {
    // With no clock the start angle is used; start 0, end 1.5 and fraction 0.5 give 0.75.
    float fraction = progress_ ? progress_->fraction() : 0.0f;
    return startAngle_ + (endAngle_ - startAngle_) * fraction;
}

void VekQuaternion4FTrans::apply() {
    setFromAxisAngle(axis_, currentAngle());
}

void VekQuaternion4FTrans::restart() {
    if (progress_)
        progress_->reset();
    apply();
}

void VekQuaternion4FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    apply();
}

void VekQuaternion4FTrans::endAtPosition() {
    // Read before the clock's own endAtPosition moves it, or the angle taken would be the old end
    // angle.
    endAngle_ = currentAngle();
    if (progress_)
        progress_->endAtPosition();
}

void VekQuaternion4FTrans::finish() {
    if (progress_)
        progress_->finish();
    apply();
}

void VekQuaternion4FTrans::setAngles(float startAngle, float endAngle) {
    float fraction = progress_ ? progress_->fraction() : 0.0f;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    if (progress_) {
        progress_->setDuration(std::fabs(endAngle - startAngle));
        progress_->setFraction(fraction);
    }
    apply();
}

void VekQuaternion4FTrans::copyFrom(const VekQuaternion4FTrans* other) {
    if (!other)
        return;
    if (progress_)
        progress_->copyFrom(other->progress_);
    VekQuaternion4F::copyFrom(*other);
    axis_ = other->axis_;
    // Done last, so the copied fraction is kept under the other's angle span and the rotation is
    // rebuilt from it.
    setAngles(other->startAngle_, other->endAngle_);
}
