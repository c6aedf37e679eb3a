#include "core/math/VekRotation3F.h"

#include <algorithm>
#include <new>

namespace {

double* newIdentityMatrix() {
    double* m = new (std::nothrow) double[16]();
    if (m)
        m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

} // namespace

// The matrix starts as the identity, which is also what the zero quaternion converts to.
VekRotation3F::VekRotation3F()
    : quaternion_(new (std::nothrow) VekQuaternion4F), matrix_(newIdentityMatrix()),
      flags_(kMatrixStale) {}

VekRotation3F::VekRotation3F(const VekPoint3F* axis, float radians)
    : angle_(radians), quaternion_(new (std::nothrow) VekQuaternion4F),
      matrix_(newIdentityMatrix()) {
    if (axis)
        axis_ = new (std::nothrow) VekPoint3F(*axis);
    if (axis_ && quaternion_)
        quaternion_->setFromAxisAngle(*axis_, angle_);
    flags_ = kQuaternionStale | kMatrixStale;
}

VekRotation3F::VekRotation3F(const VekRotation3F* source)
    : quaternion_(new (std::nothrow) VekQuaternion4F), matrix_(newIdentityMatrix()) {
    setFromRotation3F(source);
}

VekRotation3F::~VekRotation3F() {
    delete axis_;
    delete quaternion_;
    delete[] matrix_;
}

void VekRotation3F::setAxis(const VekPoint3F* axis) {
    if (!axis)
        return;
    if (axis_)
        *axis_ = *axis;
    else
        axis_ = new (std::nothrow) VekPoint3F(*axis);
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
    if (!q || !quaternion_)
        return;
    delete axis_;
    axis_ = nullptr;
    *quaternion_ = *q;
    flags_ = static_cast<uint8_t>((flags_ & ~kQuaternionStale) | kMatrixStale);
}

void VekRotation3F::refreshQuaternion() const {
    if (!(flags_ & kQuaternionStale))
        return;
    // Without an axis there is nothing to rebuild from; the quaternion last given stays.
    if (axis_ && quaternion_)
        quaternion_->setFromAxisAngle(*axis_, angle_);
    flags_ = static_cast<uint8_t>((flags_ & ~kQuaternionStale) | kMatrixStale);
}

const VekQuaternion4F* VekRotation3F::quaternion() const {
    refreshQuaternion();
    return quaternion_;
}

const double* VekRotation3F::matrix() const {
    refreshQuaternion();
    if ((flags_ & kMatrixStale) && quaternion_ && matrix_) {
        quaternion_->toMatrix(matrix_);
        flags_ = static_cast<uint8_t>(flags_ & ~kMatrixStale);
    }
    return matrix_;
}

void VekRotation3F::setFromRotation3F(const VekRotation3F* source) {
    if (!source || source == this)
        return;
    source->matrix();
    if (source->axis_) {
        setAxis(source->axis_);
    } else {
        delete axis_;
        axis_ = nullptr;
    }
    angle_ = source->angle_;
    if (quaternion_ && source->quaternion_)
        *quaternion_ = *source->quaternion_;
    if (matrix_ && source->matrix_)
        std::copy(source->matrix_, source->matrix_ + 16, matrix_);
    flags_ = source->flags_;
}
