#pragma once

#include <cstdint>

// A 2D point of 16-bit signed coordinates for compact storage. Arguments and results are 32-bit;
// stores keep the low 16 bits (wrapping). A null pointer argument is ignored. Division truncates
// towards zero; dividing by zero is the caller's fault.
class VekPoint2S {
public:
    VekPoint2S() = default;
    VekPoint2S(int32_t x, int32_t y) : x_(wrap(x)), y_(wrap(y)) {}
    explicit VekPoint2S(int32_t v) : x_(wrap(v)), y_(wrap(v)) {}
    // Null gives zero.
    explicit VekPoint2S(const VekPoint2S* p) {
        if (p)
            *this = *p;
    }

    void setZero() { set(0, 0); }
    void set(int32_t x, int32_t y) {
        x_ = wrap(x);
        y_ = wrap(y);
    }
    void setAll(int32_t v) { set(v, v); }
    void setX(int32_t x) { x_ = wrap(x); }
    void setY(int32_t y) { y_ = wrap(y); }
    void setFromPoint2S(const VekPoint2S* p) {
        if (p)
            *this = *p;
    }
    void copyFrom(const VekPoint2S& p) { *this = p; }
    void copyTo(VekPoint2S* out) const {
        if (out)
            *out = *this;
    }

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

    void addX(int32_t dx) { x_ = wrap(int64_t{x_} + dx); }
    void addY(int32_t dy) { y_ = wrap(int64_t{y_} + dy); }
    void add(int32_t dx, int32_t dy) {
        addX(dx);
        addY(dy);
    }
    void add(int32_t v) { add(v, v); }
    void add(const VekPoint2S& p) { add(p.x_, p.y_); }
    void add(const VekPoint2S* p) {
        if (p)
            add(*p);
    }
    void subX(int32_t dx) { x_ = wrap(int64_t{x_} - dx); }
    void subY(int32_t dy) { y_ = wrap(int64_t{y_} - dy); }
    void sub(int32_t dx, int32_t dy) {
        subX(dx);
        subY(dy);
    }
    void sub(int32_t v) { sub(v, v); }
    void sub(const VekPoint2S& p) { sub(p.x_, p.y_); }
    void sub(const VekPoint2S* p) {
        if (p)
            sub(*p);
    }
    void mulX(int32_t fx) { x_ = wrap(int64_t{x_} * fx); }
    void mulY(int32_t fy) { y_ = wrap(int64_t{y_} * fy); }
    void mul(int32_t fx, int32_t fy) {
        mulX(fx);
        mulY(fy);
    }
    void mul(int32_t v) { mul(v, v); }
    void mul(const VekPoint2S& p) { mul(p.x_, p.y_); }
    void mul(const VekPoint2S* p) {
        if (p)
            mul(*p);
    }
    void divX(int32_t dx) { x_ = wrap(x_ / dx); }
    void divY(int32_t dy) { y_ = wrap(y_ / dy); }
    void div(int32_t dx, int32_t dy) {
        divX(dx);
        divY(dy);
    }
    void div(int32_t v) { div(v, v); }
    void div(const VekPoint2S& p) { div(p.x_, p.y_); }
    void div(const VekPoint2S* p) {
        if (p)
            div(*p);
    }

    // False for null.
    bool isEqual(const VekPoint2S* p) const { return p && x_ == p->x_ && y_ == p->y_; }

private:
    // Wide intermediates keep the arithmetic free of overflow; only the low 16 bits are kept.
    static int16_t wrap(int64_t v) { return static_cast<int16_t>(v); }

    int16_t x_ = 0;
    int16_t y_ = 0;
};
