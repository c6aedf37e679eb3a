/*
 * The sphere tests compare squared distances with squared radii, which avoids a square root. Line
 * and segment tests are passed to VekMath.
 */
#include "core/math/VekSphereF.h"

#include "core/math/VekLine3F.h"
#include "core/math/VekMath.h"

VekSphereF::~VekSphereF() = default;

void VekSphereF::setRadius(float radius) {
    radius_ = radius;
}

void VekSphereF::setFromSphereF(const VekSphereF* s) {
    if (s) {
        center_ = s->center_;
        radius_ = s->radius_;
    } else {
        center_.setZero();
        radius_ = 0.0f;
    }
}

bool VekSphereF::containsPoint(const VekPoint3F* p) const {
    // The >= makes a point exactly on the surface count as contained.
    return p && squaredRadius() >= center_.squaredDistance(*p);
}

bool VekSphereF::intersectsSphere(const VekSphereF* s) const {
    if (!s)
        return false;
    // Radii 1 and 2 with centres 3 apart give 9 >= 9, so spheres that touch intersect.
    const float reach = radius_ + s->radius_;
    return reach * reach >= center_.squaredDistance(s->center_);
}

bool VekSphereF::intersectsLine(const VekLine3F* line) const {
    return line && VekMath::lineIntersectsSphere(*line, *this);
}

bool VekSphereF::intersectsSegment(const VekLine3F* line) const {
    return line && VekMath::segmentIntersectsSphere(*line, *this);
}

VekPoint3F VekSphereF::surfaceOffset(const VekPoint3F& direction) const {
    // Normalizing a local copy leaves the caller's direction unchanged.
    VekPoint3F offset = direction;
    return offset.normalize() * radius_;
}
