/*
 * Builds a cuboid from optional centre and half-size pointers, keeping the default for any null
 * one.
 */
#include "core/math/VekCuboid3F.h"

VekCuboid3F::VekCuboid3F(const VekPoint3F* center, const VekSize3F* halfSize) {
    setCenter(center);
    setHalfSize(halfSize);
}
