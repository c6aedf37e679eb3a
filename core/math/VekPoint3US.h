/*
 * Keeps a 3D point in three uint16_t fields while taking and returning uint32_t, so each value
 * stored from an argument passes through wrap. Multi-axis calls run the single-axis ones in x, y,
 * z order, and the point and pointer overloads feed the other point's fields into them. Addition,
 * subtraction and multiplication are done in uint64_t and truncated, so each result is the true
 * value modulo 65536.
 */
#pragma once

#include <cstdint>

// A 3D point of 16-bit unsigned coordinates for compact storage. Arguments and results are 32-bit
// unsigned; stores keep the low 16 bits (wrapping). Pointer arguments are ignored when null,
// except for add. Division is unsigned; dividing by zero is the caller's fault.
class VekPoint3US {
public:
    VekPoint3US() = default;
    // Each argument keeps only its low 16 bits: 70000 becomes 4464.
    VekPoint3US(uint32_t x, uint32_t y, uint32_t z) : x_(wrap(x)), y_(wrap(y)), z_(wrap(z)) {}
    explicit VekPoint3US(uint32_t v) : x_(wrap(v)), y_(wrap(v)), z_(wrap(v)) {}
    // Null gives zero.
    explicit VekPoint3US(const VekPoint3US* p) {
        if (p)
            *this = *p;
    }

    void setZero() { set(0, 0, 0); }
    void set(uint32_t x, uint32_t y, uint32_t z) {
        x_ = wrap(x);
        y_ = wrap(y);
        z_ = wrap(z);
    }
    // z is kept.
    void set(uint32_t x, uint32_t y) {
        x_ = wrap(x);
        y_ = wrap(y);
    }
    void setAll(uint32_t v) { set(v, v, v); }
    void setX(uint32_t x) { x_ = wrap(x); }
    void setY(uint32_t y) { y_ = wrap(y); }
    void setZ(uint32_t z) { z_ = wrap(z); }
    // Copies another VekPoint3US, and leaves the point unchanged when p is null.
    void setFromPoint3S(const VekPoint3US* p) {
        if (p)
            *this = *p;
    }
    void copyFrom(const VekPoint3US& p) { *this = p; }
    void copyTo(VekPoint3US* out) const {
        if (out)
            *out = *this;
    }

    uint32_t x() const { return x_; }
    uint32_t y() const { return y_; }
    uint32_t z() const { return z_; }

    // At 65535, addX(1) stores 0.
    void addX(uint32_t dx) { x_ = wrap(uint64_t{x_} + dx); }
    void addY(uint32_t dy) { y_ = wrap(uint64_t{y_} + dy); }
    void addZ(uint32_t dz) { z_ = wrap(uint64_t{z_} + dz); }
    void add(uint32_t dx, uint32_t dy, uint32_t dz) {
        addX(dx);
        addY(dy);
        addZ(dz);
    }
    void add(uint32_t v) { add(v, v, v); }
    void add(const VekPoint3US& p) { add(p.x_, p.y_, p.z_); }
    void add(const VekPoint3US* p) { add(*p); }
    // The 64-bit subtraction wraps modulo 2^64, but its low 16 bits match 16-bit subtraction: 5 -
    // 7 stores 65534.
    void subX(uint32_t dx) { x_ = wrap(uint64_t{x_} - dx); }
    void subY(uint32_t dy) { y_ = wrap(uint64_t{y_} - dy); }
    void subZ(uint32_t dz) { z_ = wrap(uint64_t{z_} - dz); }
    void sub(uint32_t dx, uint32_t dy, uint32_t dz) {
        subX(dx);
        subY(dy);
        subZ(dz);
    }
    void sub(uint32_t v) { sub(v, v, v); }
    void sub(const VekPoint3US& p) { sub(p.x_, p.y_, p.z_); }
    void sub(const VekPoint3US* p) {
        if (p)
            sub(*p);
    }
    // A 16-bit value times a 32-bit one fits in 48 bits, so the product is exact before wrapping:
    // 300 * 300 = 90000 stores 24464.
    void mulX(uint32_t fx) { x_ = wrap(uint64_t{x_} * fx); }
    void mulY(uint32_t fy) { y_ = wrap(uint64_t{y_} * fy); }
    void mulZ(uint32_t fz) { z_ = wrap(uint64_t{z_} * fz); }
    void mul(uint32_t fx, uint32_t fy, uint32_t fz) {
        mulX(fx);
        mulY(fy);
        mulZ(fz);
    }
    void mul(uint32_t v) { mul(v, v, v); }
    void mul(const VekPoint3US& p) { mul(p.x_, p.y_, p.z_); }
    void mul(const VekPoint3US* p) {
        if (p)
            mul(*p);
    }
    // x_ is promoted to int and then converted to unsigned against the uint32_t divisor, so this
    // is unsigned division: 7 / 2 stores 3. The quotient never exceeds x_, so wrap changes nothing
    // here.
    void divX(uint32_t dx) { x_ = wrap(x_ / dx); }
    void divY(uint32_t dy) { y_ = wrap(y_ / dy); }
    void divZ(uint32_t dz) { z_ = wrap(z_ / dz); }
    void div(uint32_t dx, uint32_t dy, uint32_t dz) {
        divX(dx);
        divY(dy);
        divZ(dz);
    }
    void div(uint32_t v) { div(v, v, v); }
    void div(const VekPoint3US& p) { div(p.x_, p.y_, p.z_); }
    void div(const VekPoint3US* p) {
        if (p)
            div(*p);
    }

private:
    // Wide intermediates keep the arithmetic free of overflow; only the low 16 bits are kept.
    static uint16_t wrap(uint64_t v) { return static_cast<uint16_t>(v); }

    // uint16_t fields hold 0 to 65535. Getters widen them to uint32_t, and add, sub and mul widen
    // them to uint64_t.
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint16_t z_ = 0;
};
