/*
 * Draws a cuboid's edges through the box routine, in the same corner order. The corners are placed
 * about the origin, using only the half size.
 */
#include "core/VekCuboid3F.h"

#include "core/VekBox3F.h"

VekCuboid3F::VekCuboid3F(const VekPoint3F* center, const VekSize3F* halfSize) {
    setCenter(center);
    setHalfSize(halfSize);
}

void VekCuboid3F::drawEdges() const {
    const float w = halfWidth(), h = halfHeight(), d = halfDepth();
    const float corners[24] = {-w, -h, -d, w, -h, -d, w, -h, d, -w, -h, d,
                               -w, h,  -d, w, h,  -d, w, h,  d, -w, h,  d};
    VekBox3F::drawCornerEdges(corners);
}
