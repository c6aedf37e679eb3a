/*
 * Implements VekPoint3F's out-of-line members: random unit directions, normalisation, matrix
 * transform, axis rotations, angles between vectors, and conversions from a direction to pitch and
 * yaw or from Euler angles to axes. Both random-direction entry points go through one helper that
 * starts at +z and applies rotateX, then rotateY. Degree results come from the radian versions
 * through VekMath, which also does the spherical and matrix work.
 */
#include "core/math/VekPoint3F.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekMath.h"
#include "core/math/VekRandomizer.h"
#include "core/math/VekSphericalCoord2F.h"

namespace {

// +z turned about x, then about y, by two random angles; +z itself without a randomizer.
void setRandomUnit(VekPoint3F& p, VekRandomizer* randomizer) {
    p.setUnitZ();
    if (!randomizer)
        return;
    const float twoPi = 6.2831855f;
    // rotateX turns (0, 0, 1) into (0, -sin a, cos a), and rotateY then swings that about y. Both
    // are rotations, so the length stays 1.
    p.rotateX(randomizer->random(twoPi));
    p.rotateY(randomizer->random(twoPi));
}

} // namespace

VekPoint3F::VekPoint3F(VekRandomizer* randomizer) {
    setRandomUnit(*this, randomizer);
}

VekPoint3F& VekPoint3F::setRandomDirection() {
    setRandomUnit(*this, VekRandomizer::shared());
    return *this;
}

VekSphericalCoord2F VekPoint3F::toSphericalCoord() const {
    VekSphericalCoord2F c;
    VekMath::pointToSpherical(*this, c);
    return c;
}

VekPoint3F& VekPoint3F::normalize() {
    const float len = length();
    // Guards the division, since a zero vector would become NaN. For (3, 0, 4) len is 5, giving
    // (0.6, 0, 0.8).
    if (len != 0.0f) {
        x_ /= len;
        y_ /= len;
        z_ /= len;
    }
    return *this;
}

VekPoint3F& VekPoint3F::transform(const VekGLMatrix4x4& matrix) {
    return *this = VekMath::transformPoint(matrix, *this);
}

void VekPoint3F::rotateX(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    set(x_, y_ * c - z_ * s, y_ * s + z_ * c);
}

void VekPoint3F::rotateY(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    set(x_ * c + z_ * s, y_, z_ * c - x_ * s);
}

// With radians = π/2, c = 0 and s = 1, so (1, 0, 0) becomes (0, 1, 0).
void VekPoint3F::rotateZ(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    set(x_ * c - y_ * s, x_ * s + y_ * c, z_);
}

float VekPoint3F::angleTo(const VekPoint3F& p) const {
    return VekMath::radiansToDegrees(angleToRad(p));
}

float VekPoint3F::angleBetween(const VekPoint3F* a, const VekPoint3F* b) {
    return VekMath::radiansToDegrees(angleBetweenRad(a, b));
}

float VekPoint3F::angleBetweenRad(const VekPoint3F* a, const VekPoint3F* b) {
    // Works on copies, so the caller's points are not normalised.
    VekPoint3F ua(a);
    VekPoint3F ub(b);
    ua.normalize();
    ub.normalize();
    return std::acos(ua.dot(ub));
}

VekPoint3F VekPoint3F::directionToAnglesRad() const {
    // Straight up or down the yaw is undefined; 0 keeps it stable.
    const float bound = 1e-7f;
    // For (1, 0, 0), atan2(1, 0) gives a yaw of π/2.
    const float yaw = std::fabs(x_) < bound && std::fabs(z_) < bound ? 0.0f : std::atan2(x_, z_);
    // Negated because rotateX by a positive angle tips +z towards -y, so a direction with positive
    // y needs a negative pitch. (0, 1, 0) gives -π/2.
    const float pitch = -std::atan2(y_, std::hypot(x_, z_));
    return VekPoint3F(pitch, yaw, 0.0f);
}

VekPoint3F VekPoint3F::directionToAngles() const {
    const VekPoint3F rad = directionToAnglesRad();
    return VekPoint3F(VekMath::wrapDegrees(VekMath::radiansToDegrees(rad.x_)),
                      VekMath::wrapDegrees(VekMath::radiansToDegrees(rad.y_)), 0.0f);
}

void VekPoint3F::eulerToAxes(const VekPoint3F& angles, VekPoint3F& xAxis, VekPoint3F& yAxis,
                             VekPoint3F& zAxis) {
    const float sx = std::sin(angles.x_);
    const float cx = std::cos(angles.x_);
    const float sy = std::sin(angles.y_);
    const float cy = std::cos(angles.y_);
    const float sz = std::sin(angles.z_);
    const float cz = std::cos(angles.z_);
    xAxis.set(cy * cz, sx * sy * cz + cx * sz, sx * sz - cx * sy * cz);
    yAxis.set(-cy * sz, cx * cz - sx * sy * sz, sx * cz + cx * sy * sz);
    // With all angles zero the sines are 0 and the cosines 1, so the three axes come out as the
    // unit x, y and z vectors.
    zAxis.set(sy, -sx * cy, cx * cy);
}
