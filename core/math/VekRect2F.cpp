/*
 * Implements the VekRect2F operations that need more than a field access: point containment, the
 * margin test, growing to a point, centring and inset or outset. Rectangle containment,
 * intersection and union are passed to VekRectOps, which VekRect2I uses as well. Point tests count
 * the edges as inside.
 */
#include "core/math/VekRect2F.h"

#include "core/math/VekRectOps.h"

#include "core/math/VekInsets.h"
#include "core/math/VekMargins.h"

#include <new>

VekRect2F* VekRect2F::clone() const {
    return new (std::nothrow) VekRect2F(*this);
}

bool VekRect2F::containsPoint(float px, float py) const {
    return x() <= px && px <= maxX() && y() <= py && py <= maxY();
}

bool VekRect2F::containsPoint(const VekPoint2F* p) const {
    return p && containsPoint(p->x(), p->y());
}

bool VekRect2F::containsPointWithMargins(const VekPoint2F* p, const VekMargins* margins) const {
    if (!p)
        return false;
    if (!margins)
        return containsPoint(p);
    // Each margin widens only its own side. For the rectangle (0, 0, 10, 10) with a left margin of
    // 2, a point at x = -2 is inside.
    return x() - margins->left() <= p->x() && p->x() <= maxX() + margins->right() &&
           y() - margins->top() <= p->y() && p->y() <= maxY() + margins->bottom();
}

bool VekRect2F::containsRect(const VekRect2F* r) const {
    return VekRectOps::containsRect(*this, r);
}

bool VekRect2F::intersects(const VekRect2F* r) const {
    return VekRectOps::intersects(*this, r);
}

int32_t VekRect2F::setIntersection(const VekRect2F* a, const VekRect2F* b) {
    return VekRectOps::setIntersection(*this, a, b);
}

int32_t VekRect2F::setUnion(const VekRect2F* a, const VekRect2F* b) {
    return VekRectOps::setUnion(*this, a, b);
}

int32_t VekRect2F::extendToPoint(float px, float py) {
    int32_t changed = 0;
    // Each axis is checked on its own, and an axis the point already spans is left alone. For (0,
    // 0, 10, 10) and the point (-5, 20), x becomes -5 with width 15, and height becomes 20.
    if (px < x()) {
        // The far edge stays where it is.
        size_.addWidth(x() - px);
        origin_.setX(px);
        changed = 1;
    } else if (px > maxX()) {
        size_.setWidth(px - x());
        changed = 1;
    }
    if (py < y()) {
        size_.addHeight(y() - py);
        origin_.setY(py);
        changed = 1;
    } else if (py > maxY()) {
        size_.setHeight(py - y());
        changed = 1;
    }
    return changed;
}

int32_t VekRect2F::extendToPoint(const VekPoint2F* p) {
    if (!p)
        return -1;
    return extendToPoint(p->x(), p->y());
}

void VekRect2F::centerIn(const VekRect2F* r) {
    if (!r)
        return;
    float cx = r->x();
    float cy = r->y();
    // The equality test only skips adding zero. For r = (0, 0, 100, 50) and a size of 20 by 10,
    // the origin becomes (40, 20).
    if (r->width() != width())
        cx += (r->width() - width()) * 0.5f;
    if (r->height() != height())
        cy += (r->height() - height()) * 0.5f;
    origin_.set(cx, cy);
}

void VekRect2F::outset(const VekInsets* insets) {
    if (insets)
        outset(insets->left(), insets->right(), insets->top(), insets->bottom());
}

// For (0, 0, 10, 10) outset by 1 on each side, the result is (-1, -1, 12, 12).
void VekRect2F::outset(float left, float right, float top, float bottom) {
    set(x() - left, y() - top, width() + left + right, height() + top + bottom);
}

void VekRect2F::inset(const VekInsets* insets) {
    if (insets)
        inset(insets->left(), insets->right(), insets->top(), insets->bottom());
}

// Nothing clamps the size: insets larger than the rectangle leave a negative width or height.
void VekRect2F::inset(float left, float right, float top, float bottom) {
    set(x() + left, y() + top, width() - (left + right), height() - (top + bottom));
}
