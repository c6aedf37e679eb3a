#pragma once

#include "core/math/VekPoint3F.h"

// A rotation as a quaternion: x, y, z the vector part, w the scalar part. A plain value. The
// default is all zero, not the identity; operations do not normalise unless they say so.
class VekQuaternion4F {
public:
    VekQuaternion4F() = default;
    VekQuaternion4F(float x, float y, float z, float w) : x_(x), y_(y), z_(z), w_(w) {}
    // Null gives zero.
    explicit VekQuaternion4F(const VekQuaternion4F* q) {
        if (q)
            *this = *q;
    }

    void setZero() { set(0.0f, 0.0f, 0.0f, 0.0f); }
    void setIdentity() { set(0.0f, 0.0f, 0.0f, 1.0f); }
    void set(float x, float y, float z, float w) {
        x_ = x;
        y_ = y;
        z_ = z;
        w_ = w;
    }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    void setZ(float z) { z_ = z; }
    void setW(float w) { w_ = w; }
    // Null is ignored.
    void setFromQuaternion(const VekQuaternion4F* q) {
        if (q)
            *this = *q;
    }
    void copyFrom(const VekQuaternion4F& q) { *this = q; }

    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float w() const { return w_; }

    // The turn by radians about axis, counter-clockwise looking down the axis. The axis is taken
    // as it is: a unit axis gives a unit quaternion.
    void setFromAxisAngle(const VekPoint3F& axis, float radians);
    void setAxisAngle(const VekPoint3F& axis, float radians) { setFromAxisAngle(axis, radians); }
    void setFromAxisAngleDegrees(const VekPoint3F& axis, float degrees);
    // The unit axis, or zero when there is no turn. Null out is ignored.
    void axis(VekPoint3F* out) const;
    // In [0, 2 pi], radians.
    float angle() const;

    // x turns about the y axis, y about the z axis and z about the x axis (radians): the order
    // the scenes store their angles in. Null is ignored.
    void setFromEuler(const VekPoint3F* radians);
    // Not the inverse of setFromEuler: the angles come back as (about y, about x, about z),
    // negated. Null out is ignored.
    void toEuler(VekPoint3F* out) const;

    // Scales to unit length and returns 1 / the old length (a zero quaternion gives infinities).
    float normalize();
    // out = the conjugate divided by the length (the true inverse only for unit quaternions);
    // returns 1 / length. Null out is ignored.
    float inverse(VekQuaternion4F* out) const;
    void negate() { set(-x_, -y_, -z_, -w_); }
    void conjugate() { set(-x_, -y_, -z_, w_); }
    float length() const;
    float dot(const VekQuaternion4F& q) const {
        return x_ * q.x_ + y_ * q.y_ + z_ * q.z_ + w_ * q.w_;
    }

    // this = a * b (apply b, then a). Either may be this quaternion.
    void multiply(const VekQuaternion4F& a, const VekQuaternion4F& b);
    // this = inverse(a) * b, the turn from a to b; returns 1 / |a|.
    float difference(const VekQuaternion4F& a, const VekQuaternion4F& b);
    // Along the shorter arc from a to b; linear when they are almost equal. Not normalised.
    void slerp(const VekQuaternion4F& a, const VekQuaternion4F& b, float t);

    // The rotation matrix of a unit quaternion, sixteen doubles in GL column order.
    void toMatrix(double* m) const;
    void rotatePoint(const VekPoint3F& in, VekPoint3F& out) const;
    void rotatePoint(VekPoint3F& point) const { rotatePoint(point, point); }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
    float w_ = 0.0f;
};
