/*
 * Implements VekRect2I's point test directly and passes rectangle containment, intersection and
 * union to VekRectOps, the helpers VekRect2F also uses, so both types follow the same rules.
 */
#include "core/math/VekRect2I.h"

#include "core/math/VekRectOps.h"

bool VekRect2I::containsPoint(const VekPoint2I* p) const {
    // Edges count as inside, so a 1 by 1 rectangle at the origin contains (1, 1).
    return p && x() <= p->x() && p->x() <= maxX() && y() <= p->y() && p->y() <= maxY();
}

bool VekRect2I::containsRect(const VekRect2I* r) const {
    return VekRectOps::containsRect(*this, r);
}

bool VekRect2I::intersects(const VekRect2I* r) const {
    return VekRectOps::intersects(*this, r);
}

int32_t VekRect2I::setIntersection(const VekRect2I* a, const VekRect2I* b) {
    return VekRectOps::setIntersection(*this, a, b);
}

int32_t VekRect2I::setUnion(const VekRect2I* a, const VekRect2I* b) {
    return VekRectOps::setUnion(*this, a, b);
}
