/*
 * Holds a pair of int32_t coordinates and changes them in place with set, add, sub, mul and div in
 * single-axis, scalar, two-value, point and pointer forms. The scalar, point and pointer forms all
 * funnel into the two-value form, which updates x before y, and the pointer forms check for null
 * before doing anything. Arithmetic is plain int32_t with no widening, unlike the 16-bit point
 * kinds.
 */
#pragma once

#include <cstdint>

// A 2D integer point: pointer positions and deltas. A plain value: copy it freely. A null
// pointer argument is ignored. Division truncates towards zero; dividing by zero is the
// caller's fault.
class VekPoint2I {
public:
    VekPoint2I() = default;
    VekPoint2I(int32_t x, int32_t y) : x_(x), y_(y) {}
    explicit VekPoint2I(int32_t v) : x_(v), y_(v) {}
    // Null gives zero.
    explicit VekPoint2I(const VekPoint2I* p) {
        if (p)
            *this = *p;
    }

    void setZero() { set(0, 0); }
    void set(int32_t x, int32_t y) {
        x_ = x;
        y_ = y;
    }
    void setAll(int32_t v) { set(v, v); }
    void setX(int32_t x) { x_ = x; }
    void setY(int32_t y) { y_ = y; }
    // Leaves the point unchanged when p is null, whereas the pointer constructor gives zero from
    // the field defaults.
    void setFromPoint2I(const VekPoint2I* p) {
        if (p)
            *this = *p;
    }
    void copyFrom(const VekPoint2I& p) { *this = p; }
    // A null out is skipped silently, and nothing tells the caller.
    void copyTo(VekPoint2I* out) const {
        if (out)
            *out = *this;
    }

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

    void addX(int32_t dx) { x_ += dx; }
    void addY(int32_t dy) { y_ += dy; }
    void add(int32_t dx, int32_t dy) {
        x_ += dx;
        y_ += dy;
    }
    void add(int32_t v) { add(v, v); }
    void add(const VekPoint2I& p) { add(p.x_, p.y_); }
    void add(const VekPoint2I* p) {
        if (p)
            add(*p);
    }
    void subX(int32_t dx) { x_ -= dx; }
    void subY(int32_t dy) { y_ -= dy; }
    void sub(int32_t dx, int32_t dy) {
        x_ -= dx;
        y_ -= dy;
    }
    void sub(int32_t v) { sub(v, v); }
    void sub(const VekPoint2I& p) { sub(p.x_, p.y_); }
    void sub(const VekPoint2I* p) {
        if (p)
            sub(*p);
    }
    void mulX(int32_t fx) { x_ *= fx; }
    void mulY(int32_t fy) { y_ *= fy; }
    void mul(int32_t fx, int32_t fy) {
        x_ *= fx;
        y_ *= fy;
    }
    void mul(int32_t v) { mul(v, v); }
    void mul(const VekPoint2I& p) { mul(p.x_, p.y_); }
    void mul(const VekPoint2I* p) {
        if (p)
            mul(*p);
    }
    // Truncates: x_ = -7 with dx = 2 gives -3, not -4.
    void divX(int32_t dx) { x_ /= dx; }
    void divY(int32_t dy) { y_ /= dy; }
    void div(int32_t dx, int32_t dy) {
        x_ /= dx;
        y_ /= dy;
    }
    void div(int32_t v) { div(v, v); }
    void div(const VekPoint2I& p) { div(p.x_, p.y_); }
    void div(const VekPoint2I* p) {
        if (p)
            div(*p);
    }

    bool isEqual(const VekPoint2I& p) const { return x_ == p.x_ && y_ == p.y_; }
    // False for null.
    bool isEqual(const VekPoint2I* p) const { return p && isEqual(*p); }
    bool isZero() const { return x_ == 0 && y_ == 0; }
    // Strictly inside the open square of half-size tolerance around p; false for null.
    bool isNear(const VekPoint2I* p, int32_t tolerance) const {
        // Both sides use strict comparisons. With p = (10, 10) and tolerance 2, only x and y from
        // 9 to 11 are accepted. A tolerance of 0 or less accepts nothing, not even p itself.
        return p && p->x_ - tolerance < x_ && x_ < p->x_ + tolerance && p->y_ - tolerance < y_ &&
               y_ < p->y_ + tolerance;
    }

private:
    // Zero-initialised, so the default constructor and a null-pointer construction both give (0,
    // 0).
    int32_t x_ = 0;
    int32_t y_ = 0;
};
