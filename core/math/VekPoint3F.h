#pragma once

#include "core/math/VekPoint2F.h"

#include <cmath>

class VekGLMatrix4x4;
class VekRandomizer;
class VekSphericalCoord2F;

// A 3D float point or vector: vertices, normals, directions, Euler angles. A plain value: copy it
// freely. Setters return the point so calls can be chained. Unlike the other point kinds, pointer
// arguments are not tested here: callers in vertex loops always pass a point. Only setDelta and
// angleBetween accept null.
class VekPoint3F {
public:
    VekPoint3F() = default;
    // Doubles (a GL matrix column) round to f32 on the way in.
    VekPoint3F(float x, float y, float z) : x_(x), y_(y), z_(z) {}
    VekPoint3F(float x, float y) : x_(x), y_(y) {}
    explicit VekPoint3F(float x) : x_(x) {}
    // Null gives zero.
    explicit VekPoint3F(const VekPoint3F* p) {
        if (p)
            *this = *p;
    }
    // A random unit direction drawn from the randomizer; (0, 0, 1) when it is null.
    explicit VekPoint3F(VekRandomizer* randomizer);

    VekPoint3F& setZero() { return set(0.0f, 0.0f, 0.0f); }
    VekPoint3F& set(float x, float y, float z) {
        x_ = x;
        y_ = y;
        z_ = z;
        return *this;
    }
    // z is kept.
    VekPoint3F& set(float x, float y) {
        x_ = x;
        y_ = y;
        return *this;
    }
    VekPoint3F& setAll(float v) { return set(v, v, v); }
    VekPoint3F& setX(float x) {
        x_ = x;
        return *this;
    }
    VekPoint3F& setY(float y) {
        y_ = y;
        return *this;
    }
    VekPoint3F& setZ(float z) {
        z_ = z;
        return *this;
    }
    VekPoint3F& setUnitX() { return set(1.0f, 0.0f, 0.0f); }
    VekPoint3F& setUnitY() { return set(0.0f, 1.0f, 0.0f); }
    VekPoint3F& setUnitZ() { return set(0.0f, 0.0f, 1.0f); }
    // A random unit direction from the shared randomizer; (0, 0, 1) when none is shared.
    VekPoint3F& setRandomDirection();
    VekPoint3F& setFromPoint3F(const VekPoint3F* p) { return copyFrom(*p); }
    // Sets x and y; z is kept.
    VekPoint3F& setFromPoint2F(const VekPoint2F* p) { return set(p->x(), p->y()); }
    // Reads three floats, x, y, z.
    VekPoint3F& setFromFloatArray(const float* values) {
        return set(values[0], values[1], values[2]);
    }
    VekPoint3F& copyFrom(const VekPoint3F& p) { return set(p.x_, p.y_, p.z_); }
    void copyTo(VekPoint3F* out) const { *out = *this; }
    VekPoint2F toPoint2F() const { return VekPoint2F(x_, y_); }

    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float maxComponent() const { return std::fmax(x_, std::fmax(y_, z_)); }

    void addX(float dx) { x_ += dx; }
    void addY(float dy) { y_ += dy; }
    void addZ(float dz) { z_ += dz; }
    void add(float dx, float dy, float dz) {
        x_ += dx;
        y_ += dy;
        z_ += dz;
    }
    // z is kept.
    void add(float dx, float dy) { add(dx, dy, 0.0f); }
    void add(float v) { add(v, v, v); }
    void add(const VekPoint3F& p) { add(p.x_, p.y_, p.z_); }
    void add(const VekPoint3F* p) { add(*p); }
    void subX(float dx) { x_ -= dx; }
    void subY(float dy) { y_ -= dy; }
    void subZ(float dz) { z_ -= dz; }
    void sub(float dx, float dy, float dz) {
        x_ -= dx;
        y_ -= dy;
        z_ -= dz;
    }
    void sub(float v) { sub(v, v, v); }
    void sub(const VekPoint3F& p) { sub(p.x_, p.y_, p.z_); }
    void sub(const VekPoint3F* p) { sub(*p); }
    void mulX(float fx) { x_ *= fx; }
    void mulY(float fy) { y_ *= fy; }
    void mulZ(float fz) { z_ *= fz; }
    void mul(float fx, float fy, float fz) {
        x_ *= fx;
        y_ *= fy;
        z_ *= fz;
    }
    void mul(float v) { mul(v, v, v); }
    void mul(const VekPoint3F& p) { mul(p.x_, p.y_, p.z_); }
    void mul(const VekPoint3F* p) { mul(*p); }
    void divX(float dx) { x_ /= dx; }
    void divY(float dy) { y_ /= dy; }
    void divZ(float dz) { z_ /= dz; }
    void div(float dx, float dy, float dz) {
        x_ /= dx;
        y_ /= dy;
        z_ /= dz;
    }
    void div(float v) { div(v, v, v); }
    void div(const VekPoint3F& p) { div(p.x_, p.y_, p.z_); }
    void div(const VekPoint3F* p) { div(*p); }

    // Exact comparisons.
    bool isEqual(const VekPoint3F& p) const { return x_ == p.x_ && y_ == p.y_ && z_ == p.z_; }
    bool isEqual(const VekPoint3F* p) const { return isEqual(*p); }
    bool isEqualOrOpposite(const VekPoint3F& p) const { return isEqual(p) || isEqual(-p); }
    bool isZero() const { return x_ == 0.0f && y_ == 0.0f && z_ == 0.0f; }

    float squaredLength() const { return x_ * x_ + y_ * y_ + z_ * z_; }
    float length() const { return std::sqrt(squaredLength()); }
    float squaredDistance(float px, float py, float pz) const {
        return VekPoint3F(x_ - px, y_ - py, z_ - pz).squaredLength();
    }
    // Against (px, py, 0).
    float squaredDistance(float px, float py) const { return squaredDistance(px, py, 0.0f); }
    float squaredDistance(const VekPoint3F& p) const { return squaredDistance(p.x_, p.y_, p.z_); }
    float squaredDistance(const VekPoint3F* p) const { return squaredDistance(*p); }
    float distance(float px, float py, float pz) const {
        return std::sqrt(squaredDistance(px, py, pz));
    }
    float distance(float px, float py) const { return distance(px, py, 0.0f); }
    float distance(const VekPoint3F& p) const { return distance(p.x_, p.y_, p.z_); }
    float distance(const VekPoint3F* p) const { return distance(*p); }
    float distanceX(const VekPoint3F& p) const { return std::fabs(x_ - p.x_); }
    float distanceY(const VekPoint3F& p) const { return std::fabs(y_ - p.y_); }
    float distanceZ(const VekPoint3F& p) const { return std::fabs(z_ - p.z_); }
    float dot(const VekPoint3F& p) const { return x_ * p.x_ + y_ * p.y_ + z_ * p.z_; }
    float dot(const VekPoint3F* p) const { return dot(*p); }
    // this x b.
    VekPoint3F cross(const VekPoint3F& b) const {
        return VekPoint3F(y_ * b.z_ - z_ * b.y_, z_ * b.x_ - x_ * b.z_, x_ * b.y_ - y_ * b.x_);
    }
    void setCross(const VekPoint3F& a, const VekPoint3F& b) { *this = a.cross(b); }
    // A zero point has no direction and stays as it is.
    VekPoint3F& normalize();
    // this = to - from; zero when either is null.
    void setDelta(const VekPoint3F* from, const VekPoint3F* to) {
        if (from && to)
            *this = *to - *from;
        else
            setZero();
    }
    // t is not clamped, so it also extrapolates.
    void lerp(const VekPoint3F& a, const VekPoint3F& b, float t) { *this = a + (b - a) * t; }
    // The point part / total of the way from a to b.
    void setInterpolated(float total, float part, const VekPoint3F& a, const VekPoint3F& b) {
        *this = a + (b - a) * part / total;
    }
    // (a - b) x (b - c): counter-clockwise vertices give a vector towards the viewer.
    static VekPoint3F edgeCross(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c) {
        return (a - b).cross(b - c);
    }
    void setEdgeCross(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c) {
        *this = edgeCross(a, b, c);
    }
    // The unit face normal of the triangle a, b, c.
    void setNormal(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c) {
        setEdgeCross(a, b, c);
        normalize();
    }

    // this = matrix * (this, 1) in double precision, stored as f32; w is not divided out.
    VekPoint3F& transform(const VekGLMatrix4x4& matrix);

    // Turns about one axis, counter-clockwise looking down the axis towards the origin.
    void rotateX(float radians);
    void rotateY(float radians);
    void rotateZ(float radians);
    // For unit vectors only: neither side is normalised nor the cosine clamped.
    float angleTo(const VekPoint3F& p) const;
    float angleToRad(const VekPoint3F& p) const { return std::acos(dot(p)); }
    // Normalises copies first; a null or zero vector counts as zero and gives 90 degrees.
    static float angleBetween(const VekPoint3F* a, const VekPoint3F* b);
    static float angleBetweenRad(const VekPoint3F* a, const VekPoint3F* b);
    // Pitch in x and yaw in y (z is 0): turning +z about x by the pitch, then about y by the
    // yaw, points it along this direction. Degrees wrapped into [0, 360).
    VekPoint3F directionToAngles() const;
    // The same in radians, unwrapped.
    VekPoint3F directionToAnglesRad() const;
    // Longitude and latitude of the direction, in degrees.
    VekSphericalCoord2F toSphericalCoord() const;
    // The columns of Rx * Ry * Rz for Euler angles in radians.
    static void eulerToAxes(const VekPoint3F& angles, VekPoint3F& xAxis, VekPoint3F& yAxis,
                            VekPoint3F& zAxis);

    VekPoint3F operator+(const VekPoint3F& p) const {
        return VekPoint3F(x_ + p.x_, y_ + p.y_, z_ + p.z_);
    }
    VekPoint3F operator-(const VekPoint3F& p) const {
        return VekPoint3F(x_ - p.x_, y_ - p.y_, z_ - p.z_);
    }
    VekPoint3F operator*(const VekPoint3F& p) const {
        return VekPoint3F(x_ * p.x_, y_ * p.y_, z_ * p.z_);
    }
    VekPoint3F operator/(const VekPoint3F& p) const {
        return VekPoint3F(x_ / p.x_, y_ / p.y_, z_ / p.z_);
    }
    VekPoint3F operator+(float v) const { return VekPoint3F(x_ + v, y_ + v, z_ + v); }
    VekPoint3F operator-(float v) const { return VekPoint3F(x_ - v, y_ - v, z_ - v); }
    VekPoint3F operator*(float v) const { return VekPoint3F(x_ * v, y_ * v, z_ * v); }
    VekPoint3F operator/(float v) const { return VekPoint3F(x_ / v, y_ / v, z_ / v); }
    VekPoint3F operator-() const { return VekPoint3F(-x_, -y_, -z_); }
    VekPoint3F& operator+=(const VekPoint3F& p) {
        add(p);
        return *this;
    }
    VekPoint3F& operator-=(const VekPoint3F& p) {
        sub(p);
        return *this;
    }
    VekPoint3F& operator*=(const VekPoint3F& p) {
        mul(p);
        return *this;
    }
    VekPoint3F& operator/=(const VekPoint3F& p) {
        div(p);
        return *this;
    }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
};
