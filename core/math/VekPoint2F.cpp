/*
 * Implements the out-of-line parts of the 2D point: conversion to and from the 3D point, floored,
 * rounded and tolerance comparisons, normalising, scaling about a pivot, rotation, angle queries,
 * and side-of-line and point-in-triangle tests. Degree results go through VekMath's
 * double-precision conversion helpers. The pointer overloads of sideOfLine and isInTriangle return
 * -1 for a null argument and otherwise forward to the static float forms, which hold the
 * arithmetic. isInTriangle is built from three sideOfLine calls.
 */
#include "core/math/VekPoint2F.h"

#include "core/math/VekMath.h"
#include "core/math/VekPoint3F.h"

VekPoint2F& VekPoint2F::setFromPoint3F(const VekPoint3F* p) {
    if (p)
        set(p->x(), p->y());
    return *this;
}

VekPoint3F VekPoint2F::toPoint3F() const {
    return VekPoint3F(x_, y_, 0.0f);
}

// Points in the same unit cell compare equal: (1.2, 3.9) and (1.8, 3.1) both floor to (1, 3).
// Negatives floor downwards, so -0.5 becomes -1.
bool VekPoint2F::isEqualFloored(const VekPoint2F& p) const {
    return std::floor(x_) == std::floor(p.x_) && std::floor(y_) == std::floor(p.y_);
}

bool VekPoint2F::isEqualRounded(const VekPoint2F& p) const {
    return std::round(x_) == std::round(p.x_) && std::round(y_) == std::round(p.y_);
}

bool VekPoint2F::isNear(const VekPoint2F* p, float tolerance) const {
    if (!p)
        return false;
    // The bounds are strict, so a tolerance of 0 or less never matches, not even the point itself.
    return p->x_ - tolerance < x_ && x_ < p->x_ + tolerance && p->y_ - tolerance < y_ &&
           y_ < p->y_ + tolerance;
}

VekPoint2F& VekPoint2F::normalize() {
    const float len = length();
    // Only an exactly zero length is skipped; a tiny nonzero length still divides.
    if (len != 0.0f) {
        x_ /= len;
        y_ /= len;
    }
    return *this;
}

void VekPoint2F::scaleAbout(const VekPoint2F* pivot, float factor) {
    if (!pivot || factor == 1.0f)
        return;
    set(pivot->x_ + (x_ - pivot->x_) * factor, pivot->y_ + (y_ - pivot->y_) * factor);
}

void VekPoint2F::rotate(float degrees, bool clockwise) {
    rotateRad(VekMath::degreesToRadians(degrees), clockwise);
}

void VekPoint2F::rotateRad(float radians, bool clockwise) {
    // Clockwise negates the angle before the standard rotation matrix. Turning (1, 0) by 90
    // degrees gives about (0, 1), with a tiny x because cos is not exactly 0.
    const float a = clockwise ? -radians : radians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    set(x_ * c - y_ * s, x_ * s + y_ * c);
}

void VekPoint2F::setFromAngleLength(float degrees, float length) {
    const float a = VekMath::degreesToRadians(degrees);
    set(length * std::cos(a), length * std::sin(a));
}

float VekPoint2F::angle() const {
    // atan2 gives [-180, 180] in degrees; wrapping moves (0, -1) from -90 to 270.
    return VekMath::wrapDegrees(VekMath::radiansToDegrees(angleRad()));
}

float VekPoint2F::angleTo(const VekPoint2F& p) const {
    // A dot product outside [-1, 1] makes acos return NaN.
    return VekMath::radiansToDegrees(std::acos(dot(p)));
}

float VekPoint2F::angleBetween(const VekPoint2F* a, const VekPoint2F* b) {
    return VekMath::radiansToDegrees(angleBetweenRad(a, b));
}

float VekPoint2F::angleBetweenRad(const VekPoint2F* a, const VekPoint2F* b) {
    // The pointer constructor leaves a null argument at (0, 0), which normalize then keeps
    // unchanged.
    VekPoint2F ua(a);
    VekPoint2F ub(b);
    ua.normalize();
    ub.normalize();
    return std::acos(ua.dot(ub));
}

int32_t VekPoint2F::sideOfLine(float ax, float ay, float bx, float by) const {
    return sideOfLine(x_, y_, ax, ay, bx, by);
}

int32_t VekPoint2F::sideOfLine(const VekPoint2F* a, const VekPoint2F* b) const {
    if (!a || !b)
        return -1;
    return sideOfLine(x_, y_, a->x_, a->y_, b->x_, b->y_);
}

int32_t VekPoint2F::sideOfLine(float px, float py, float ax, float ay, float bx, float by) {
    // s is the cross product of p - a with b - a. For a = (0, 0), b = (1, 0) and p = (0, -1), s =
    // 1, so p is right of a->b; p = (0, 1) gives s = -1 and so 0.
    const float s = (by - ay) * (px - ax) - (bx - ax) * (py - ay);
    return s > 0.0f ? 1 : 0;
}

int32_t VekPoint2F::sideOfLine(const VekPoint2F* p, const VekPoint2F* a, const VekPoint2F* b) {
    if (!p)
        return -1;
    // A null a or b is caught by the member overload, which also returns -1.
    return p->sideOfLine(a, b);
}

int32_t VekPoint2F::isInTriangle(const VekPoint2F* a, const VekPoint2F* b,
                                 const VekPoint2F* c) const {
    if (!a || !b || !c)
        return -1;
    return isInTriangle(x_, y_, a->x_, a->y_, b->x_, b->y_, c->x_, c->y_);
}

int32_t VekPoint2F::isInTriangle(float ax, float ay, float bx, float by, float cx, float cy) const {
    return isInTriangle(x_, y_, ax, ay, bx, by, cx, cy);
}

int32_t VekPoint2F::isInTriangle(const VekPoint2F* p, const VekPoint2F* a, const VekPoint2F* b,
                                 const VekPoint2F* c) {
    if (!p)
        return -1;
    return p->isInTriangle(a, b, c);
}

int32_t VekPoint2F::isInTriangle(float px, float py, float ax, float ay, float bx, float by,
                                 float cx, float cy) {
    // Inside means on the same side of all three edges; which side depends on the winding.
    const int32_t ab = sideOfLine(px, py, ax, ay, bx, by);
    const int32_t bc = sideOfLine(px, py, bx, by, cx, cy);
    const int32_t ca = sideOfLine(px, py, cx, cy, ax, ay);
    return ab == bc && bc == ca ? 1 : 0;
}
