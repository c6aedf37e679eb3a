#pragma once

#include "core/math/VekPoint2F.h"
#include "core/math/VekSize2F.h"

#include <cstdint>

class VekInsets;
class VekMargins;

// A float rectangle: camera viewports, view frames, sprite bounds. The origin is the corner with
// the smallest coordinates (top left when y runs down); maxX and maxY are the far edges. A plain
// value. Pointer arguments may be null; each operation says what null does.
class VekRect2F {
public:
    VekRect2F() = default;
    VekRect2F(float x, float y, float width, float height) : origin_(x, y), size_(width, height) {}
    // A null part stays zero.
    VekRect2F(const VekPoint2F* origin, const VekSize2F* size) : origin_(origin), size_(size) {}
    static VekRect2F make(float x, float y, float width, float height) {
        return VekRect2F(x, y, width, height);
    }
    static VekRect2F zero() { return VekRect2F(); }
    // A heap copy the caller deletes; null when memory is exhausted.
    VekRect2F* clone() const;

    void setZero() { set(0.0f, 0.0f, 0.0f, 0.0f); }
    void set(float x, float y, float width, float height) {
        origin_.set(x, y);
        size_.set(width, height);
    }
    // A null part is left as it is.
    void set(const VekPoint2F* origin, const VekSize2F* size) {
        origin_.setFromPoint2F(origin);
        size_.setFromSize2F(size);
    }
    void setFromRect2F(const VekRect2F* r) {
        if (r)
            *this = *r;
    }
    void copyFrom(const VekRect2F& r) { *this = r; }
    void setX(float x) { origin_.setX(x); }
    void setY(float y) { origin_.setY(y); }
    void setOrigin(float x, float y) { origin_.set(x, y); }
    void setWidth(float width) { size_.setWidth(width); }
    void setHeight(float height) { size_.setHeight(height); }
    void setSize(float width, float height) { size_.set(width, height); }
    void setSize(const VekSize2F* size) { size_.setFromSize2F(size); }

    float x() const { return origin_.x(); }
    float y() const { return origin_.y(); }
    float width() const { return size_.width(); }
    float height() const { return size_.height(); }
    const VekPoint2F& origin() const { return origin_; }
    const VekSize2F& size() const { return size_; }
    float minX() const { return x(); }
    float minY() const { return y(); }
    float maxX() const { return x() + width(); }
    float maxY() const { return y() + height(); }
    // An empty or inverted rectangle has no middle but its origin.
    float midX() const { return width() > 0.0f ? x() + width() / 2.0f : x(); }
    float midY() const { return height() > 0.0f ? y() + height() / 2.0f : y(); }

    // At the origin with nothing inside.
    bool isZero() const { return origin_.isZero() && size_.isEmpty(); }
    // False for null.
    bool isEqual(const VekRect2F* r) const {
        return r && origin_.isEqual(r->origin_) && size_.isEqual(r->size_);
    }
    bool isEqualFloored(const VekRect2F* r) const {
        return r && origin_.isEqualFloored(r->origin_) && size_.isEqualFloored(r->size_);
    }
    bool isEqualRounded(const VekRect2F* r) const {
        return r && origin_.isEqualRounded(r->origin_) && size_.isEqualRounded(r->size_);
    }

    // All tests include the edges; a null argument gives false.
    bool containsPoint(float px, float py) const;
    bool containsPoint(const VekPoint2F* p) const;
    // The rectangle grown by the margins; without margins the plain test.
    bool containsPointWithMargins(const VekPoint2F* p, const VekMargins* margins) const;
    bool containsRect(const VekRect2F* r) const;
    // Rectangles that only touch intersect.
    bool intersects(const VekRect2F* r) const;

    // The overlap of a and b: 1 with a result (touching rectangles give a zero side), 0 when they
    // are apart (zero rectangle), -1 when both are null (zero); one null copies the other, 1.
    int32_t setIntersection(const VekRect2F* a, const VekRect2F* b);
    // The smallest rectangle holding a and b: 0; one null copies the other, 1; both null give
    // zero, -1.
    int32_t setUnion(const VekRect2F* a, const VekRect2F* b);
    // Grows to hold the point: 1 when the rectangle changed, else 0; -1 for a null point.
    int32_t extendToPoint(float px, float py);
    int32_t extendToPoint(const VekPoint2F* p);
    // Keeps the size and centres the rectangle on r.
    void centerIn(const VekRect2F* r);
    // outset grows by the insets on each side, inset shrinks; null is ignored.
    void outset(const VekInsets* insets);
    void outset(float left, float right, float top, float bottom);
    void inset(const VekInsets* insets);
    void inset(float left, float right, float top, float bottom);

private:
    VekPoint2F origin_;
    VekSize2F size_;
};
