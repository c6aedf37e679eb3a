#pragma once

#include "core/math/VekPoint3F.h"

class VekLine3F;

// A sphere by centre and radius: bounding and collision volumes, culling. A value type whose
// radius setter may be overridden.
class VekSphereF {
public:
    VekSphereF() = default;
    // A null centre is the origin.
    VekSphereF(const VekPoint3F* center, float radius) : center_(center), radius_(radius) {}
    VekSphereF(float x, float y, float z, float radius) : center_(x, y, z), radius_(radius) {}
    // Null gives the zero sphere.
    explicit VekSphereF(const VekSphereF* s) { setFromSphereF(s); }
    VekSphereF(const VekSphereF&) = default;
    VekSphereF& operator=(const VekSphereF&) = default;
    // Virtual, unlike the plain values: a subclass may be deleted through this type.
    virtual ~VekSphereF();

    virtual void setRadius(float radius);
    void setCenter(const VekPoint3F& center) { center_ = center; }
    void setCenter(float x, float y, float z) { center_.set(x, y, z); }
    void setCenterX(float x) { center_.setX(x); }
    void setCenterY(float y) { center_.setY(y); }
    void setCenterZ(float z) { center_.setZ(z); }
    // Null resets to the zero sphere.
    void setFromSphereF(const VekSphereF* s);

    const VekPoint3F* center() const { return &center_; }
    void center(float& x, float& y, float& z) const {
        x = center_.x();
        y = center_.y();
        z = center_.z();
    }
    float centerX() const { return center_.x(); }
    float centerY() const { return center_.y(); }
    float centerZ() const { return center_.z(); }
    float radius() const { return radius_; }
    float squaredRadius() const { return radius_ * radius_; }

    // The tests are false for null. Surfaces and touching count.
    bool containsPoint(const VekPoint3F* p) const;
    bool intersectsSphere(const VekSphereF* s) const;
    // Through the infinite line, or the segment only.
    bool intersectsLine(const VekLine3F* line) const;
    bool intersectsSegment(const VekLine3F* line) const;

    // The direction scaled to the radius, relative to the centre; zero for a zero direction.
    VekPoint3F surfaceOffset(const VekPoint3F& direction) const;

    // A wire sphere at the centre.
    void drawWire() const;

private:
    VekPoint3F center_;
    float radius_ = 0.0f;
};
