#pragma once

#include "core/math/VekPoint2F.h"

// A 2D segment from start to end. A plain value.
class VekLine2F {
public:
    VekLine2F() = default;
    VekLine2F(float x1, float y1, float x2, float y2) : start_(x1, y1), end_(x2, y2) {}
    // A null end stays zero.
    VekLine2F(const VekPoint2F* start, const VekPoint2F* end) : start_(start), end_(end) {}

    // Null is ignored.
    void setStart(const VekPoint2F* p) { start_.setFromPoint2F(p); }
    void setStart(float x, float y) { start_.set(x, y); }
    void setStartX(float x) { start_.setX(x); }
    void setStartY(float y) { start_.setY(y); }
    void setEnd(const VekPoint2F* p) { end_.setFromPoint2F(p); }
    void setEnd(float x, float y) { end_.set(x, y); }
    void setEndX(float x) { end_.setX(x); }
    void setEndY(float y) { end_.setY(y); }

    float startX() const { return start_.x(); }
    float startY() const { return start_.y(); }
    float endX() const { return end_.x(); }
    float endY() const { return end_.y(); }
    float deltaX() const;
    float deltaY() const;
    float length() const;

    // Where the two infinite lines cross, through their slopes (a vertical line counts as slope
    // 1e10, so the result there is close, not exact). Parallel lines give infinities. Nothing
    // for a null other or out.
    void intersection(const VekLine2F* other, VekPoint2F* out) const;

private:
    VekPoint2F start_;
    VekPoint2F end_;
};
