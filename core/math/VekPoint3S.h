/*
 * Keeps a 3D point in three int16_t fields while taking and returning int32_t, so each value
 * stored from an argument passes through wrap. Multi-axis calls run the single-axis ones in x, y,
 * z order, and the point and pointer overloads feed the other point's fields into them. Addition,
 * subtraction and multiplication are done exactly in int64_t and then truncated to 16 bits;
 * division is done in int.
 */
#pragma once

#include "core/math/VekPoint2S.h"

#include <cstdint>

// A 3D point of 16-bit signed coordinates for compact storage. Arguments and results are 32-bit;
// stores keep the low 16 bits (wrapping). Pointer arguments are ignored when null, except for
// add. Division truncates towards zero; dividing by zero is the caller's fault.
class VekPoint3S {
public:
    VekPoint3S() = default;
    // Each argument keeps only its low 16 bits: 40000 becomes -25536, and 65536 becomes 0.
    VekPoint3S(int32_t x, int32_t y, int32_t z) : x_(wrap(x)), y_(wrap(y)), z_(wrap(z)) {}
    explicit VekPoint3S(int32_t v) : x_(wrap(v)), y_(wrap(v)), z_(wrap(v)) {}
    // Null gives zero.
    explicit VekPoint3S(const VekPoint3S* p) {
        if (p)
            *this = *p;
    }

    void setZero() { set(0, 0, 0); }
    void set(int32_t x, int32_t y, int32_t z) {
        x_ = wrap(x);
        y_ = wrap(y);
        z_ = wrap(z);
    }
    // z is kept.
    void set(int32_t x, int32_t y) {
        x_ = wrap(x);
        y_ = wrap(y);
    }
    void setAll(int32_t v) { set(v, v, v); }
    void setX(int32_t x) { x_ = wrap(x); }
    void setY(int32_t y) { y_ = wrap(y); }
    void setZ(int32_t z) { z_ = wrap(z); }
    void setFromPoint3S(const VekPoint3S* p) {
        if (p)
            *this = *p;
    }
    void copyFrom(const VekPoint3S& p) { *this = p; }
    void copyTo(VekPoint3S* out) const {
        if (out)
            *out = *this;
    }
    // Passes the 16-bit values widened to int32_t, so VekPoint2S's own wrap leaves them unchanged.
    VekPoint2S toPoint2S() const { return VekPoint2S(x_, y_); }

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    int32_t z() const { return z_; }

    // At 32767, addX(1) computes 32768 in 64 bits and stores -32768.
    void addX(int32_t dx) { x_ = wrap(int64_t{x_} + dx); }
    void addY(int32_t dy) { y_ = wrap(int64_t{y_} + dy); }
    void addZ(int32_t dz) { z_ = wrap(int64_t{z_} + dz); }
    void add(int32_t dx, int32_t dy, int32_t dz) {
        addX(dx);
        addY(dy);
        addZ(dz);
    }
    void add(int32_t v) { add(v, v, v); }
    void add(const VekPoint3S& p) { add(p.x_, p.y_, p.z_); }
    void add(const VekPoint3S* p) { add(*p); }
    // At -32768, subX(1) stores 32767.
    void subX(int32_t dx) { x_ = wrap(int64_t{x_} - dx); }
    void subY(int32_t dy) { y_ = wrap(int64_t{y_} - dy); }
    void subZ(int32_t dz) { z_ = wrap(int64_t{z_} - dz); }
    void sub(int32_t dx, int32_t dy, int32_t dz) {
        subX(dx);
        subY(dy);
        subZ(dz);
    }
    void sub(int32_t v) { sub(v, v, v); }
    void sub(const VekPoint3S& p) { sub(p.x_, p.y_, p.z_); }
    void sub(const VekPoint3S* p) {
        if (p)
            sub(*p);
    }
    // A 16-bit value times a 32-bit one needs at most 47 bits, so the product is exact before
    // wrapping: 300 * 300 = 90000 stores 24464.
    void mulX(int32_t fx) { x_ = wrap(int64_t{x_} * fx); }
    void mulY(int32_t fy) { y_ = wrap(int64_t{y_} * fy); }
    void mulZ(int32_t fz) { z_ = wrap(int64_t{z_} * fz); }
    void mul(int32_t fx, int32_t fy, int32_t fz) {
        mulX(fx);
        mulY(fy);
        mulZ(fz);
    }
    void mul(int32_t v) { mul(v, v, v); }
    void mul(const VekPoint3S& p) { mul(p.x_, p.y_, p.z_); }
    void mul(const VekPoint3S* p) {
        if (p)
            mul(*p);
    }
    // x_ is promoted to int, so this is truncating int division before wrap. -7 / 2 stores -3, and
    // -32768 / -1 gives 32768, which is stored as -32768.
    void divX(int32_t dx) { x_ = wrap(x_ / dx); }
    void divY(int32_t dy) { y_ = wrap(y_ / dy); }
    void divZ(int32_t dz) { z_ = wrap(z_ / dz); }
    void div(int32_t dx, int32_t dy, int32_t dz) {
        divX(dx);
        divY(dy);
        divZ(dz);
    }
    void div(int32_t v) { div(v, v, v); }
    void div(const VekPoint3S& p) { div(p.x_, p.y_, p.z_); }
    void div(const VekPoint3S* p) {
        if (p)
            div(*p);
    }

private:
    // Wide intermediates keep the arithmetic free of overflow; only the low 16 bits are kept.
    static int16_t wrap(int64_t v) { return static_cast<int16_t>(v); }

    // int16_t fields hold -32768 to 32767. Getters widen them to int32_t, and add, sub and mul
    // widen them to int64_t.
    int16_t x_ = 0;
    int16_t y_ = 0;
    int16_t z_ = 0;
};
