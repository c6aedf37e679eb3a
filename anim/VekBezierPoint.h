#pragma once

#include "core/math/VekPoint3F.h"

// One point of a Bezier path with its two control points, all zero when created.
struct VekBezierPoint {
    VekPoint3F point;
    // Used by the segment that ends at this point.
    VekPoint3F control1;
    // Used by the segment that starts at this point.
    VekPoint3F control2;
};
