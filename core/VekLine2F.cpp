/*
 * Measures 2D segments and intersects them as infinite lines of the form y = m·x + c.
 */
#include "core/VekLine2F.h"

#include <cmath>

namespace {

float slope(const VekPoint2F& a, const VekPoint2F& b) {
    const float dx = b.x() - a.x();
    // A vertical segment gets the large slope 1e10 instead of a division by zero.
    return dx == 0.0f ? 1e10f : (b.y() - a.y()) / dx;
}

} // namespace

float VekLine2F::deltaX() const {
    return std::fabs(end_.x() - start_.x());
}

float VekLine2F::deltaY() const {
    return std::fabs(end_.y() - start_.y());
}

float VekLine2F::length() const {
    return std::hypot(end_.x() - start_.x(), end_.y() - start_.y());
}

void VekLine2F::intersection(const VekLine2F* other, VekPoint2F* out) const {
    if (!other || !out)
        return;
    const float m1 = slope(start_, end_);
    const float m2 = slope(other->start_, other->end_);
    const float c1 = start_.y() - m1 * start_.x();
    const float c2 = other->start_.y() - m2 * other->start_.x();
    // Example: (0,0)-(2,2) gives m1 1, c1 0; (0,2)-(2,0) gives m2 -1, c2 2; x = -2/-2 = 1, y =
    // -2/-2 = 1.
    out->set((c1 - c2) / (m2 - m1), (m2 * c1 - m1 * c2) / (m2 - m1));
}
