/*
 * Measures a 2D segment through its end points and crosses two lines given in slope-intercept
 * form.
 */
#include "core/math/VekLine2F.h"

namespace {

float slope(const VekPoint2F& a, const VekPoint2F& b) {
    const float dx = b.x() - a.x();
    return dx == 0.0f ? 1e10f : (b.y() - a.y()) / dx;
}

} // namespace

float VekLine2F::deltaX() const {
    return start_.distanceX(end_);
}

float VekLine2F::deltaY() const {
    return start_.distanceY(end_);
}

float VekLine2F::length() const {
    return start_.distance(end_);
}

void VekLine2F::intersection(const VekLine2F* other, VekPoint2F* out) const {
    if (!other || !out)
        return;
    const float m1 = slope(start_, end_);
    const float m2 = slope(other->start_, other->end_);
    const float c1 = start_.y() - m1 * start_.x();
    const float c2 = other->start_.y() - m2 * other->start_.x();
    // Solves m1 x + c1 = m2 x + c2. For y = x and y = -x + 2, m1 is 1, m2 is -1, c1 is 0 and c2 is
    // 2, giving (1, 1).
    out->set((c1 - c2) / (m2 - m1), (m2 * c1 - m1 * c2) / (m2 - m1));
}
