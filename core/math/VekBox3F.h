#pragma once

#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"

// An axis-aligned box by its minimum and maximum corners: mesh bounds and frustum tests. A plain
// value; the default is the cube from -1 to 1.
class VekBox3F {
public:
    VekBox3F() = default;
    // A null corner keeps its default.
    VekBox3F(const VekPoint3F* minimum, const VekPoint3F* maximum);
    VekBox3F(float x0, float y0, float z0, float x1, float y1, float z1)
        : minimum_(x0, y0, z0), maximum_(x1, y1, z1) {}

    void setZero() {
        minimum_.setZero();
        maximum_.setZero();
    }
    // Neither corner may be null.
    void set(const VekPoint3F* minimum, const VekPoint3F* maximum) {
        minimum_ = *minimum;
        maximum_ = *maximum;
    }

    VekPoint3F* minimum() { return &minimum_; }
    const VekPoint3F* minimum() const { return &minimum_; }
    VekPoint3F* maximum() { return &maximum_; }
    const VekPoint3F* maximum() const { return &maximum_; }
    // maximum - minimum.
    VekPoint3F size() const { return maximum_ - minimum_; }
    VekPoint2F sizeXY() const { return size().toPoint2F(); }

    // The twelve edges as lines in the current colour.
    void drawEdges() const;
    // The twelve edges of a box given by its eight corners (three floats each) in the order
    // bottom face (y low) around, then top face around, each starting at the same corner.
    static void drawCornerEdges(const float* corners);

private:
    VekPoint3F minimum_{-1.0f, -1.0f, -1.0f};
    VekPoint3F maximum_{1.0f, 1.0f, 1.0f};
};
