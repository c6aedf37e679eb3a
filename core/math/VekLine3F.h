/*
 * Holds a 3D segment as two points stored by value, with setters per end and per coordinate, and
 * computes lengths from the ends on each call.
 */
#pragma once

#include "core/math/VekPoint3F.h"

// A 3D segment from start to end: rays for picking and sphere tests. A plain value.
class VekLine3F {
public:
    VekLine3F() = default;
    VekLine3F(float x1, float y1, float z1, float x2, float y2, float z2)
        : start_(x1, y1, z1), end_(x2, y2, z2) {}
    // Neither end may be null.
    VekLine3F(const VekPoint3F* start, const VekPoint3F* end) : start_(*start), end_(*end) {}

    // Null is ignored.
    void setStart(const VekPoint3F* p) {
        // A null point leaves the end as it was.
        if (p)
            start_ = *p;
    }
    void setStart(float x, float y, float z) { start_.set(x, y, z); }
    void setStartX(float x) { start_.setX(x); }
    void setStartY(float y) { start_.setY(y); }
    void setStartZ(float z) { start_.setZ(z); }
    void setEnd(const VekPoint3F* p) {
        if (p)
            end_ = *p;
    }
    void setEnd(float x, float y, float z) { end_.set(x, y, z); }
    void setEndX(float x) { end_.setX(x); }
    void setEndY(float y) { end_.setY(y); }
    void setEndZ(float z) { end_.setZ(z); }

    // These point into this line, so they stay valid only while it lives and they see later setter
    // changes.
    const VekPoint3F* start() const { return &start_; }
    const VekPoint3F* end() const { return &end_; }
    float startX() const { return start_.x(); }
    float startY() const { return start_.y(); }
    float startZ() const { return start_.z(); }
    float endX() const { return end_.x(); }
    float endY() const { return end_.y(); }
    float endZ() const { return end_.z(); }
    // end - start.
    VekPoint3F direction() const { return end_ - start_; }
    float deltaX() const { return start_.distanceX(end_); }
    float deltaY() const { return start_.distanceY(end_); }
    float deltaZ() const { return start_.distanceZ(end_); }
    float length() const { return start_.distance(end_); }
    // No square root is taken, so compare the result with squared values.
    float squaredLength() const { return start_.squaredDistance(end_); }

private:
    VekPoint3F start_;
    VekPoint3F end_;
};
