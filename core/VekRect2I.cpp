/*
 * Integer rectangle tests and set operations. x() to maxX() and y() to maxY() are treated as
 * closed ranges, so rectangles that only share an edge intersect and a point on the border is
 * contained.
 */
#include "core/VekRect2I.h"

#include <algorithm>

bool VekRect2I::containsPoint(const VekPoint2I* p) const {
    return p && x() <= p->x() && p->x() <= maxX() && y() <= p->y() && p->y() <= maxY();
}

bool VekRect2I::containsRect(const VekRect2I* r) const {
    return r && r->x() >= x() && r->maxX() <= maxX() && r->y() >= y() && r->maxY() <= maxY();
}

bool VekRect2I::intersects(const VekRect2I* r) const {
    if (!r)
        return false;
    return !(r->y() > maxY() || y() > r->maxY() || r->x() > maxX() || x() > r->maxX());
}

// Returns -1 when both are null, giving zero; 1 when one is null, copying the other; 0 when
// disjoint, giving zero; 1 otherwise.
int32_t VekRect2I::setIntersection(const VekRect2I* a, const VekRect2I* b) {
    if (!a && !b) {
        setZero();
        return -1;
    }
    if (!a || !b) {
        *this = a ? *a : *b;
        return 1;
    }
    if (!a->intersects(b)) {
        setZero();
        return 0;
    }
    // a or b may be this rectangle: read everything before writing.
    const int32_t left = std::max(a->x(), b->x());
    const int32_t top = std::max(a->y(), b->y());
    // Example: a spanning x 0 to 10 and b spanning 5 to 20 give left 5, right 10, so the width
    // passed is 5.
    const int32_t right = std::min(a->maxX(), b->maxX());
    const int32_t bottom = std::min(a->maxY(), b->maxY());
    set(left, top, right - left, bottom - top);
    return 1;
}

// Unlike setIntersection, two given rectangles return 0. Disjoint ones give a rectangle that also
// covers the gap between them.
int32_t VekRect2I::setUnion(const VekRect2I* a, const VekRect2I* b) {
    if (!a && !b) {
        setZero();
        return -1;
    }
    if (!a || !b) {
        *this = a ? *a : *b;
        return 1;
    }
    const int32_t left = std::min(a->x(), b->x());
    const int32_t top = std::min(a->y(), b->y());
    const int32_t right = std::max(a->maxX(), b->maxX());
    const int32_t bottom = std::max(a->maxY(), b->maxY());
    set(left, top, right - left, bottom - top);
    return 0;
}
