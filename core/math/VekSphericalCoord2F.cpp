/*
 * Converts between longitude/latitude and 3D points and measures great-circle distance, handing
 * each job to VekMath.
 */
#include "core/math/VekSphericalCoord2F.h"

#include "core/math/VekMath.h"

void VekSphericalCoord2F::setFromPoint3F(const VekPoint3F* p) {
    if (p)
        VekMath::pointToSpherical(*p, *this);
}

VekPoint3F VekSphericalCoord2F::toPoint3F() const {
    VekPoint3F p;
    // No radius is given, so the result lies on the unit sphere.
    VekMath::sphericalToUnitPoint(*this, p);
    return p;
}

VekPoint3F VekSphericalCoord2F::toPoint3F(float radius) const {
    VekPoint3F p;
    VekMath::sphericalToPoint(*this, p, radius);
    return p;
}

float VekSphericalCoord2F::distanceTo(const VekSphericalCoord2F* other, float radius) const {
    return other ? VekMath::greatCircleDistance(*this, *other, radius) : 0.0f;
}

float VekSphericalCoord2F::distanceTo(float longitude, float latitude, float radius) const {
    // Wraps the raw angles in a temporary coordinate so both overloads share one distance routine.
    return VekMath::greatCircleDistance(*this, VekSphericalCoord2F(longitude, latitude), radius);
}
