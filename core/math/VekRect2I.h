#pragma once

#include "core/math/VekPoint2I.h"
#include "core/math/VekSize2I.h"

#include <cstdint>

// An integer rectangle with the rules of VekRect2F: the origin is the corner with the smallest
// coordinates, maxX and maxY the far edges, and every test includes the edges. A plain value.
class VekRect2I {
public:
    VekRect2I() = default;
    VekRect2I(int32_t x, int32_t y, int32_t width, int32_t height)
        : origin_(x, y), size_(width, height) {}

    void setZero() { set(0, 0, 0, 0); }
    void set(int32_t x, int32_t y, int32_t width, int32_t height) {
        origin_.set(x, y);
        size_.set(width, height);
    }

    int32_t x() const { return origin_.x(); }
    int32_t y() const { return origin_.y(); }
    int32_t width() const { return size_.width(); }
    int32_t height() const { return size_.height(); }
    int32_t maxX() const { return x() + width(); }
    int32_t maxY() const { return y() + height(); }
    // Integer halves truncate towards zero.
    int32_t midX() const { return x() + width() / 2; }
    int32_t midY() const { return y() + height() / 2; }

    // False for null.
    bool isEqual(const VekRect2I* r) const {
        return r && origin_.isEqual(r->origin_) && size_.isEqual(r->size_);
    }

    // A null argument gives false.
    bool containsPoint(const VekPoint2I* p) const;
    bool containsRect(const VekRect2I* r) const;
    // Rectangles that only touch intersect.
    bool intersects(const VekRect2I* r) const;
    // The overlap of a and b: 1 with a result (touching rectangles give a zero side), 0 when they
    // are apart (zero rectangle), -1 when both are null (zero); one null copies the other, 1.
    int32_t setIntersection(const VekRect2I* a, const VekRect2I* b);
    // The smallest rectangle holding a and b: 0; one null copies the other, 1; both null give
    // zero, -1.
    int32_t setUnion(const VekRect2I* a, const VekRect2I* b);

private:
    VekPoint2I origin_;
    VekSize2I size_;
};
