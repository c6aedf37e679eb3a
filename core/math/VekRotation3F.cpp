/*
 * Holds a rotation as axis and angle and derives the quaternion, then the matrix, only when they
 * are read. Each setter marks what is stale in flags_. refreshQuaternion rebuilds the quaternion
 * from the axis and marks the matrix stale, and matrix() runs refreshQuaternion before converting.
 * setQuaternion drops the axis, so later refreshes keep the quaternion it gave.
 */
#include "core/math/VekRotation3F.h"

#include <algorithm>

// The matrix starts as the identity, which is also what the zero quaternion converts to.
VekRotation3F::VekRotation3F() : flags_(kMatrixStale) {}

VekRotation3F::VekRotation3F(const VekPoint3F* axis, float radians) : angle_(radians) {
    if (axis) {
        axis_ = *axis;
        quaternion_.setFromAxisAngle(*axis_, angle_);
    }
    flags_ = kQuaternionStale | kMatrixStale;
}

VekRotation3F::VekRotation3F(const VekRotation3F* source) {
    setFromRotation3F(source);
}

VekRotation3F::~VekRotation3F() = default;

void VekRotation3F::setAxis(const VekPoint3F* axis) {
    if (!axis)
        return;
    axis_ = *axis;
    flags_ = kQuaternionStale | kMatrixStale;
}

void VekRotation3F::setAngle(float radians) {
    angle_ = radians;
    flags_ = kQuaternionStale | kMatrixStale;
}

void VekRotation3F::set(const VekPoint3F* axis, float radians) {
    setAxis(axis);
    setAngle(radians);
}

void VekRotation3F::setQuaternion(const VekQuaternion4F* q) {
    if (!q)
        return;
    // Clearing the axis stops refreshQuaternion from overwriting q with a quaternion built from
    // the old axis and angle.
    axis_.reset();
    quaternion_ = *q;
    flags_ = static_cast<uint8_t>((flags_ & ~kQuaternionStale) | kMatrixStale);
}

void VekRotation3F::refreshQuaternion() const {
    if (!(flags_ & kQuaternionStale))
        return;
    // Without an axis there is nothing to rebuild from; the quaternion last given stays.
    if (axis_)
        quaternion_.setFromAxisAngle(*axis_, angle_);
    flags_ = static_cast<uint8_t>((flags_ & ~kQuaternionStale) | kMatrixStale);
}

const VekQuaternion4F* VekRotation3F::quaternion() const {
    refreshQuaternion();
    return &quaternion_;
}

const double* VekRotation3F::matrix() const {
    refreshQuaternion();
    // The quaternion is refreshed first because a quaternion rebuild sets kMatrixStale, and that
    // bit must be seen here.
    if (flags_ & kMatrixStale) {
        quaternion_.toMatrix(matrix_);
        flags_ = static_cast<uint8_t>(flags_ & ~kMatrixStale);
    }
    return matrix_;
}

void VekRotation3F::setFromRotation3F(const VekRotation3F* source) {
    if (!source || source == this)
        return;
    // Brings source up to date, so the copied flags_ hold no stale bits and the copy needs no
    // recomputation.
    source->matrix();
    axis_ = source->axis_;
    angle_ = source->angle_;
    quaternion_ = source->quaternion_;
    std::copy(source->matrix_, source->matrix_ + 16, matrix_);
    flags_ = source->flags_;
}
