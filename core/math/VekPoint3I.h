#pragma once

#include "core/math/VekPoint2I.h"

#include <cstdint>

// A 3D integer point: the vertex-index triples of mesh triangles. A plain value: copy it freely.
// Pointer arguments are ignored when null, except for add, which mesh loops call with a point.
// Division truncates towards zero; dividing by zero is the caller's fault.
class VekPoint3I {
public:
    VekPoint3I() = default;
    VekPoint3I(int32_t x, int32_t y, int32_t z) : c_{x, y, z} {}
    explicit VekPoint3I(int32_t v) : c_{v, v, v} {}
    // Null gives zero.
    explicit VekPoint3I(const VekPoint3I* p) {
        if (p)
            *this = *p;
    }

    void setZero() { set(0, 0, 0); }
    void set(int32_t x, int32_t y, int32_t z) {
        c_[0] = x;
        c_[1] = y;
        c_[2] = z;
    }
    // z is kept.
    void set(int32_t x, int32_t y) {
        c_[0] = x;
        c_[1] = y;
    }
    void setAll(int32_t v) { set(v, v, v); }
    void setX(int32_t x) { c_[0] = x; }
    void setY(int32_t y) { c_[1] = y; }
    void setZ(int32_t z) { c_[2] = z; }
    void setFromPoint3I(const VekPoint3I* p) {
        if (p)
            *this = *p;
    }
    void copyFrom(const VekPoint3I& p) { *this = p; }
    void copyTo(VekPoint3I* out) const {
        if (out)
            *out = *this;
    }
    VekPoint2I toPoint2I() const { return VekPoint2I(c_[0], c_[1]); }

    int32_t x() const { return c_[0]; }
    int32_t y() const { return c_[1]; }
    int32_t z() const { return c_[2]; }
    // index 0 to 2; not checked.
    int32_t component(int32_t index) const { return c_[index]; }

    void addX(int32_t dx) { c_[0] += dx; }
    void addY(int32_t dy) { c_[1] += dy; }
    void addZ(int32_t dz) { c_[2] += dz; }
    void add(int32_t dx, int32_t dy, int32_t dz) {
        c_[0] += dx;
        c_[1] += dy;
        c_[2] += dz;
    }
    void add(int32_t v) { add(v, v, v); }
    void add(const VekPoint3I& p) { add(p.c_[0], p.c_[1], p.c_[2]); }
    void add(const VekPoint3I* p) { add(*p); }
    void subX(int32_t dx) { c_[0] -= dx; }
    void subY(int32_t dy) { c_[1] -= dy; }
    void subZ(int32_t dz) { c_[2] -= dz; }
    void sub(int32_t dx, int32_t dy, int32_t dz) {
        c_[0] -= dx;
        c_[1] -= dy;
        c_[2] -= dz;
    }
    void sub(int32_t v) { sub(v, v, v); }
    void sub(const VekPoint3I& p) { sub(p.c_[0], p.c_[1], p.c_[2]); }
    void sub(const VekPoint3I* p) {
        if (p)
            sub(*p);
    }
    void mulX(int32_t fx) { c_[0] *= fx; }
    void mulY(int32_t fy) { c_[1] *= fy; }
    void mulZ(int32_t fz) { c_[2] *= fz; }
    void mul(int32_t fx, int32_t fy, int32_t fz) {
        c_[0] *= fx;
        c_[1] *= fy;
        c_[2] *= fz;
    }
    void mul(int32_t v) { mul(v, v, v); }
    void mul(const VekPoint3I& p) { mul(p.c_[0], p.c_[1], p.c_[2]); }
    void mul(const VekPoint3I* p) {
        if (p)
            mul(*p);
    }
    void divX(int32_t dx) { c_[0] /= dx; }
    void divY(int32_t dy) { c_[1] /= dy; }
    void divZ(int32_t dz) { c_[2] /= dz; }
    void div(int32_t dx, int32_t dy, int32_t dz) {
        c_[0] /= dx;
        c_[1] /= dy;
        c_[2] /= dz;
    }
    void div(int32_t v) { div(v, v, v); }
    void div(const VekPoint3I& p) { div(p.c_[0], p.c_[1], p.c_[2]); }
    void div(const VekPoint3I* p) {
        if (p)
            div(*p);
    }

private:
    // An array so that component() can index it.
    int32_t c_[3] = {0, 0, 0};
};
