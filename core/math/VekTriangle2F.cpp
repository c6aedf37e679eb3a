#include "core/math/VekTriangle2F.h"

bool VekTriangle2F::containsPoint(const VekPoint2F* p) const {
    if (!p)
        return false;
    // Barycentric weights scaled by D, twice the signed area; its sign is the winding.
    const float s = (p->x() - c_.x()) * (b_.y() - c_.y()) + (p->y() - c_.y()) * (c_.x() - b_.x());
    const float t = (c_.y() - a_.y()) * (p->x() - c_.x()) + (a_.x() - c_.x()) * (p->y() - c_.y());
    const float d = (a_.x() - c_.x()) * (b_.y() - c_.y()) + (a_.y() - c_.y()) * (c_.x() - b_.x());
    if (d < 0.0f)
        return s <= 0.0f && t <= 0.0f && s + t >= d;
    return s >= 0.0f && t >= 0.0f && s + t <= d;
}
