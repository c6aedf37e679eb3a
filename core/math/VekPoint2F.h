#pragma once

#include <cmath>
#include <cstdint>

class VekPoint3F;

// A 2D float point or vector: positions, directions, scales, texture coordinates. A plain value:
// copy it freely. Setters return the point so calls can be chained. Pointer arguments may be
// null: a null source is ignored unless a function says otherwise.
class VekPoint2F {
public:
    VekPoint2F() = default;
    VekPoint2F(float x, float y) : x_(x), y_(y) {}
    explicit VekPoint2F(float x) : x_(x) {}
    explicit VekPoint2F(const VekPoint2F* p) {
        if (p)
            *this = *p;
    }

    VekPoint2F& setZero() { return set(0.0f, 0.0f); }
    VekPoint2F& set(float x, float y) {
        x_ = x;
        y_ = y;
        return *this;
    }
    VekPoint2F& setAll(float v) { return set(v, v); }
    VekPoint2F& setX(float x) {
        x_ = x;
        return *this;
    }
    VekPoint2F& setY(float y) {
        y_ = y;
        return *this;
    }
    VekPoint2F& setFromPoint2F(const VekPoint2F* p) {
        if (p)
            *this = *p;
        return *this;
    }
    // Takes x and y; z is dropped.
    VekPoint2F& setFromPoint3F(const VekPoint3F* p);
    // Reads two floats, x then y.
    VekPoint2F& setFromFloatArray(const float* values) {
        if (values)
            set(values[0], values[1]);
        return *this;
    }
    VekPoint2F& copyFrom(const VekPoint2F& p) { return set(p.x_, p.y_); }
    void copyTo(VekPoint2F* out) const {
        if (out)
            *out = *this;
    }
    // z is 0.
    VekPoint3F toPoint3F() const;

    float x() const { return x_; }
    float y() const { return y_; }

    void addX(float dx) { x_ += dx; }
    void addY(float dy) { y_ += dy; }
    void add(float dx, float dy) {
        x_ += dx;
        y_ += dy;
    }
    void add(float v) { add(v, v); }
    void add(const VekPoint2F& p) { add(p.x_, p.y_); }
    void add(const VekPoint2F* p) {
        if (p)
            add(*p);
    }
    void subX(float dx) { x_ -= dx; }
    void subY(float dy) { y_ -= dy; }
    void sub(float dx, float dy) {
        x_ -= dx;
        y_ -= dy;
    }
    void sub(float v) { sub(v, v); }
    void sub(const VekPoint2F& p) { sub(p.x_, p.y_); }
    void sub(const VekPoint2F* p) {
        if (p)
            sub(*p);
    }
    void mulX(float fx) { x_ *= fx; }
    void mulY(float fy) { y_ *= fy; }
    void mul(float fx, float fy) {
        x_ *= fx;
        y_ *= fy;
    }
    void mul(float v) { mul(v, v); }
    void mul(const VekPoint2F& p) { mul(p.x_, p.y_); }
    void mul(const VekPoint2F* p) {
        if (p)
            mul(*p);
    }
    void divX(float dx) { x_ /= dx; }
    void divY(float dy) { y_ /= dy; }
    void div(float dx, float dy) {
        x_ /= dx;
        y_ /= dy;
    }
    void div(float v) { div(v, v); }
    void div(const VekPoint2F& p) { div(p.x_, p.y_); }
    void div(const VekPoint2F* p) {
        if (p)
            div(*p);
    }

    // Exact comparisons; the pointer form is false for null.
    bool isEqual(float x, float y) const { return x_ == x && y_ == y; }
    bool isEqual(const VekPoint2F& p) const { return isEqual(p.x_, p.y_); }
    bool isEqual(const VekPoint2F* p) const { return p && isEqual(*p); }
    bool isEqualFloored(const VekPoint2F& p) const;
    // Rounds halves away from zero before comparing.
    bool isEqualRounded(const VekPoint2F& p) const;
    bool isZero() const { return x_ == 0.0f && y_ == 0.0f; }
    bool isOne() const { return x_ == 1.0f && y_ == 1.0f; }
    // Strictly inside the open square of half-size tolerance around p; false for null.
    bool isNear(const VekPoint2F* p, float tolerance) const;

    float length() const { return std::hypot(x_, y_); }
    float squaredLength() const { return squaredLength(x_, y_); }
    static float squaredLength(float x, float y) { return x * x + y * y; }
    float distance(float px, float py) const { return std::hypot(x_ - px, y_ - py); }
    float distance(const VekPoint2F& p) const { return distance(p.x_, p.y_); }
    float squaredDistance(float px, float py) const { return squaredLength(x_ - px, y_ - py); }
    float squaredDistance(const VekPoint2F& p) const { return squaredDistance(p.x_, p.y_); }
    float distanceX(const VekPoint2F& p) const { return std::fabs(x_ - p.x_); }
    float distanceY(const VekPoint2F& p) const { return std::fabs(y_ - p.y_); }
    float dot(const VekPoint2F& p) const { return x_ * p.x_ + y_ * p.y_; }
    // A zero point has no direction and stays as it is.
    VekPoint2F& normalize();
    // this = to - from; zero when either is null.
    void setDelta(const VekPoint2F* from, const VekPoint2F* to) {
        if (from && to)
            set(to->x_ - from->x_, to->y_ - from->y_);
        else
            setZero();
    }
    // t is not clamped, so it also extrapolates.
    void lerp(const VekPoint2F& a, const VekPoint2F& b, float t) {
        set(a.x_ + (b.x_ - a.x_) * t, a.y_ + (b.y_ - a.y_) * t);
    }
    // The point part / total of the way from a to b.
    void setInterpolated(float total, float part, const VekPoint2F& a, const VekPoint2F& b) {
        set(a.x_ + (b.x_ - a.x_) * part / total, a.y_ + (b.y_ - a.y_) * part / total);
    }
    // Factor 1 is skipped so an unscaled point keeps its exact bits.
    void scaleAbout(const VekPoint2F* pivot, float factor);

    // Positive angles turn counter-clockwise in a y-up frame, unless clockwise is set.
    void rotate(float degrees, bool clockwise = false);
    void rotateRad(float radians, bool clockwise = false);
    void setFromAngle(float degrees) { setFromAngleLength(degrees, 1.0f); }
    void setFromAngleLength(float degrees, float length);
    // Direction of the vector in [0, 360).
    float angle() const;
    // Direction of the vector in [-pi, pi].
    float angleRad() const { return std::atan2(y_, x_); }
    // For unit vectors only: neither side is normalised nor the cosine clamped.
    float angleTo(const VekPoint2F& p) const;
    // Normalises copies first; a null or zero vector counts as zero and gives 90 degrees.
    static float angleBetween(const VekPoint2F* a, const VekPoint2F* b);
    static float angleBetweenRad(const VekPoint2F* a, const VekPoint2F* b);

    // 1 when the point lies right of the directed line a->b in a y-up frame (left when y runs
    // down), else 0, on the line too; -1 when a pointer is null.
    int32_t sideOfLine(float ax, float ay, float bx, float by) const;
    int32_t sideOfLine(const VekPoint2F* a, const VekPoint2F* b) const;
    static int32_t sideOfLine(float px, float py, float ax, float ay, float bx, float by);
    static int32_t sideOfLine(const VekPoint2F* p, const VekPoint2F* a, const VekPoint2F* b);
    // 1 inside, 0 outside, -1 when a pointer is null. Edges count as inside for a triangle
    // running counter-clockwise (y up) and as outside for a clockwise one.
    int32_t isInTriangle(const VekPoint2F* a, const VekPoint2F* b, const VekPoint2F* c) const;
    int32_t isInTriangle(float ax, float ay, float bx, float by, float cx, float cy) const;
    static int32_t isInTriangle(const VekPoint2F* p, const VekPoint2F* a, const VekPoint2F* b,
                                const VekPoint2F* c);
    static int32_t isInTriangle(float px, float py, float ax, float ay, float bx, float by,
                                float cx, float cy);

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
};
