/*
 * Implements quaternion rotations: building them from an axis and angle or from Euler angles,
 * reading back the axis, angle and Euler angles, normalising, inverting, composing and
 * interpolating them, and turning one into a 4x4 matrix. rotatePoint goes through toMatrix, so it
 * expects a unit quaternion. difference is built from inverse and multiply. The Euler and matrix
 * paths compute in double and narrow to float at the end.
 */
#include "core/math/VekQuaternion4F.h"

#include "core/math/VekMath.h"

#include <algorithm>
#include <cmath>

void VekQuaternion4F::setFromAxisAngle(const VekPoint3F& axis, float radians) {
    // A quaternion holds the sine and cosine of half the turn. For example, a turn of pi/2 about
    // the unit z axis gives (0, 0, 0.7071, 0.7071).
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    set(axis.x() * s, axis.y() * s, axis.z() * s, std::cos(half));
}

void VekQuaternion4F::setFromAxisAngleDegrees(const VekPoint3F& axis, float degrees) {
    setFromAxisAngle(axis, VekMath::degreesToRadians(degrees));
}

void VekQuaternion4F::axis(VekPoint3F* out) const {
    if (!out)
        return;
    // For a unit quaternion x*x + y*y + z*z equals 1 - w*w, so its root is the sine that scaled
    // the axis. For (0, 0, 0.7071, 0.7071), s2 is 0.5, inv is 1.414 and the axis is (0, 0, 1). At
    // w = ±1 there is no turn, and the check avoids dividing by zero.
    const float s2 = 1.0f - w_ * w_;
    if (s2 <= 0.0f) {
        out->setZero();
        return;
    }
    const float inv = 1.0f / std::sqrt(s2);
    out->set(x_ * inv, y_ * inv, z_ * inv);
}

float VekQuaternion4F::angle() const {
    // w is the cosine of half the angle, so twice its arc cosine is the whole turn.
    return 2.0f * VekMath::safeAcos(w_);
}

void VekQuaternion4F::setFromEuler(const VekPoint3F* radians) {
    if (!radians)
        return;
    // The 0.5 literal is a double, so each half angle and its sine and cosine are computed in
    // double.
    const float cx = static_cast<float>(std::cos(radians->x() * 0.5));
    const float sx = static_cast<float>(std::sin(radians->x() * 0.5));
    const float cy = static_cast<float>(std::cos(radians->y() * 0.5));
    const float sy = static_cast<float>(std::sin(radians->y() * 0.5));
    const float cz = static_cast<float>(std::cos(radians->z() * 0.5));
    const float sz = static_cast<float>(std::sin(radians->z() * 0.5));
    set(cy * sz * cx - sy * cz * sx, cy * cz * sx + sy * sz * cx, sy * cz * cx - cy * sz * sx,
        cy * cz * cx + sy * sz * sx);
}

void VekQuaternion4F::toEuler(VekPoint3F* out) const {
    if (!out)
        return;
    const double x = x_, y = y_, z = z_, w = w_;
    // Rounding on a nearly unit quaternion can push this just past ±1, where asin would return
    // NaN.
    const double s = std::clamp(-2.0 * (x * z + y * w), -1.0, 1.0);
    out->set(static_cast<float>(std::asin(s)),
             static_cast<float>(std::atan2(2.0 * (y * z - x * w), 1.0 - 2.0 * (x * x + y * y))),
             static_cast<float>(std::atan2(2.0 * (x * y - z * w), 1.0 - 2.0 * (y * y + z * z))));
}

float VekQuaternion4F::length() const {
    return std::sqrt(x_ * x_ + y_ * y_ + z_ * z_ + w_ * w_);
}

float VekQuaternion4F::normalize() {
    const float inv = 1.0f / length();
    set(x_ * inv, y_ * inv, z_ * inv, w_ * inv);
    return inv;
}

float VekQuaternion4F::inverse(VekQuaternion4F* out) const {
    const float inv = 1.0f / length();
    // The reciprocal length is computed and returned even when out is null.
    if (out)
        out->set(-x_ * inv, -y_ * inv, -z_ * inv, w_ * inv);
    return inv;
}

// All four components are computed before set writes any of them, so a or b may alias this. Check:
// i * j, that is (1,0,0,0) * (0,1,0,0), gives (0,0,1,0), which is k.
void VekQuaternion4F::multiply(const VekQuaternion4F& a, const VekQuaternion4F& b) {
    set(a.w_ * b.x_ + b.w_ * a.x_ + a.y_ * b.z_ - a.z_ * b.y_,
        a.w_ * b.y_ + b.w_ * a.y_ + a.z_ * b.x_ - b.z_ * a.x_,
        a.w_ * b.z_ + b.w_ * a.z_ + a.x_ * b.y_ - b.x_ * a.y_,
        a.w_ * b.w_ - b.x_ * a.x_ - b.y_ * a.y_ - a.z_ * b.z_);
}

float VekQuaternion4F::difference(const VekQuaternion4F& a, const VekQuaternion4F& b) {
    VekQuaternion4F inv;
    // a is inverted into a local first, so a or b may be this quaternion.
    const float scale = a.inverse(&inv);
    multiply(inv, b);
    return scale;
}

void VekQuaternion4F::slerp(const VekQuaternion4F& a, const VekQuaternion4F& b, float t) {
    // b is copied so the negation below leaves the caller's quaternion untouched.
    VekQuaternion4F end(b);
    float c = a.dot(b);
    // q and -q are the same rotation; taking the one nearer a keeps to the shorter arc.
    if (c < 0.0f) {
        end.negate();
        c = -c;
    }
    float s0 = 1.0f - t;
    float s1 = t;
    // Near c = 1 the sine below approaches zero and the division would blow up, so the plain
    // linear weights 1 - t and t are kept. For c = 0 (unit inputs a quarter turn apart in 4D) and
    // t = 0.5, omega is pi/2 and both weights are sin(pi/4) = 0.7071.
    if (c <= 0.9999f) {
        const float sin0 = std::sqrt(1.0f - c * c);
        const float omega = std::atan2(sin0, c);
        s0 = std::sin((1.0f - t) * omega) / sin0;
        s1 = std::sin(t * omega) / sin0;
    }
    set(s0 * a.x_ + s1 * end.x_, s0 * a.y_ + s1 * end.y_, s0 * a.z_ + s1 * end.z_,
        s0 * a.w_ + s1 * end.w_);
}

void VekQuaternion4F::toMatrix(double* m) const {
    const double x = x_, y = y_, z = z_, w = w_;
    // m[0..3] is the first column. For (0, 0, 0.7071, 0.7071), m[0] = 0, m[1] = 1, m[4] = -1 and
    // m[5] = 0, so the x axis maps to y. m must hold sixteen doubles.
    m[0] = 1.0 - 2.0 * (y * y + z * z);
    m[1] = 2.0 * (x * y + z * w);
    m[2] = 2.0 * (x * z - y * w);
    m[3] = 0.0;
    m[4] = 2.0 * (x * y - z * w);
    m[5] = 1.0 - 2.0 * (x * x + z * z);
    m[6] = 2.0 * (y * z + x * w);
    m[7] = 0.0;
    m[8] = 2.0 * (x * z + y * w);
    m[9] = 2.0 * (y * z - x * w);
    m[10] = 1.0 - 2.0 * (x * x + y * y);
    m[11] = 0.0;
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    m[15] = 1.0;
}

void VekQuaternion4F::rotatePoint(const VekPoint3F& in, VekPoint3F& out) const {
    double m[16];
    toMatrix(m);
    // The input is copied out before out is written, so in and out may be the same point, as the
    // one-argument overload needs.
    const double x = in.x(), y = in.y(), z = in.z();
    out.set(static_cast<float>(m[0] * x + m[4] * y + m[8] * z),
            static_cast<float>(m[1] * x + m[5] * y + m[9] * z),
            static_cast<float>(m[2] * x + m[6] * y + m[10] * z));
}
