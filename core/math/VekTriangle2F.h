#pragma once

#include "core/math/VekPoint2F.h"

// A 2D triangle a, b, c of either winding. A plain value.
class VekTriangle2F {
public:
    VekTriangle2F() = default;
    VekTriangle2F(float ax, float ay, float bx, float by, float cx, float cy)
        : a_(ax, ay), b_(bx, by), c_(cx, cy) {}
    // A null corner stays zero.
    VekTriangle2F(const VekPoint2F* a, const VekPoint2F* b, const VekPoint2F* c)
        : a_(a), b_(b), c_(c) {}

    void setZero() {
        a_.setZero();
        b_.setZero();
        c_.setZero();
    }

    // Edges and corners count as inside; false for null.
    bool containsPoint(const VekPoint2F* p) const;

private:
    VekPoint2F a_;
    VekPoint2F b_;
    VekPoint2F c_;
};
