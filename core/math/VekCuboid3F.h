#pragma once

#include "core/math/VekPoint3F.h"
#include "core/math/VekSize3F.h"

// A box by its centre and half extents. A plain value; the default is the unit cube about the
// origin. Pointer arguments may be null: a null source is ignored.
class VekCuboid3F {
public:
    VekCuboid3F() = default;
    VekCuboid3F(const VekPoint3F* center, const VekSize3F* halfSize);
    VekCuboid3F(float x, float y, float z, float halfWidth, float halfHeight, float halfDepth)
        : center_(x, y, z), halfSize_(halfWidth, halfHeight, halfDepth) {}

    void setCenter(const VekPoint3F* center) {
        if (center)
            center_ = *center;
    }
    void setCenter(float x, float y, float z) { center_.set(x, y, z); }
    void setCenterX(float x) { center_.setX(x); }
    void setCenterY(float y) { center_.setY(y); }
    void setCenterZ(float z) { center_.setZ(z); }
    void setHalfSize(const VekSize3F* halfSize) {
        if (halfSize)
            halfSize_ = *halfSize;
    }
    void setHalfSize(float halfWidth, float halfHeight, float halfDepth) {
        halfSize_.set(halfWidth, halfHeight, halfDepth);
    }
    void setHalfWidth(float v) { halfSize_.setWidth(v); }
    void setHalfHeight(float v) { halfSize_.setHeight(v); }
    void setHalfDepth(float v) { halfSize_.setDepth(v); }
    // Full extents, stored halved.
    void setSize(const VekSize3F* size) {
        if (size)
            setSize(size->width(), size->height(), size->depth());
    }
    void setSize(float width, float height, float depth) {
        halfSize_.set(width * 0.5f, height * 0.5f, depth * 0.5f);
    }
    void setWidth(float v) { halfSize_.setWidth(v * 0.5f); }
    void setHeight(float v) { halfSize_.setHeight(v * 0.5f); }
    void setDepth(float v) { halfSize_.setDepth(v * 0.5f); }

    float centerX() const { return center_.x(); }
    float centerY() const { return center_.y(); }
    float centerZ() const { return center_.z(); }
    VekPoint3F center() const { return center_; }
    VekSize3F halfSize() const { return halfSize_; }
    float halfWidth() const { return halfSize_.width(); }
    float halfHeight() const { return halfSize_.height(); }
    float halfDepth() const { return halfSize_.depth(); }
    float width() const { return halfSize_.width() * 2.0f; }
    float height() const { return halfSize_.height() * 2.0f; }
    float depth() const { return halfSize_.depth() * 2.0f; }
    VekSize3F size() const { return VekSize3F(width(), height(), depth()); }

    // The twelve edges around the local origin: the centre is the caller's translation.
    void drawEdges() const;

private:
    VekPoint3F center_;
    VekSize3F halfSize_{0.5f, 0.5f, 0.5f};
};
