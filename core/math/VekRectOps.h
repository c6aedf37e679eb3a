#pragma once

#include <algorithm>
#include <cstdint>

// The rectangle algorithms shared by the float and the integer rectangle. R needs x(), y(),
// maxX(), maxY(), set(x, y, width, height) and setZero(). Edges are inclusive: rectangles that
// only touch intersect.
namespace VekRectOps {

template <class R> bool containsRect(const R& outer, const R* r) {
    return r && r->x() >= outer.x() && r->maxX() <= outer.maxX() && r->y() >= outer.y() &&
           r->maxY() <= outer.maxY();
}

template <class R> bool intersects(const R& a, const R* r) {
    if (!r)
        return false;
    return !(r->y() > a.maxY() || a.y() > r->maxY() || r->x() > a.maxX() || a.x() > r->maxX());
}

// For a missing argument: -1 when both are missing (out becomes zero), else 1 with out a copy of
// the one given.
template <class R> int32_t oneOrNone(R& out, const R* a, const R* b) {
    if (!a && !b) {
        out.setZero();
        return -1;
    }
    out = a ? *a : *b;
    return 1;
}

template <class R> int32_t setIntersection(R& out, const R* a, const R* b) {
    if (!a || !b)
        return oneOrNone(out, a, b);
    if (!intersects(*a, b)) {
        out.setZero();
        return 0;
    }
    // a or b may be out itself: read everything before writing.
    const auto left = std::max(a->x(), b->x());
    const auto top = std::max(a->y(), b->y());
    const auto right = std::min(a->maxX(), b->maxX());
    const auto bottom = std::min(a->maxY(), b->maxY());
    out.set(left, top, right - left, bottom - top);
    return 1;
}

template <class R> int32_t setUnion(R& out, const R* a, const R* b) {
    if (!a || !b)
        return oneOrNone(out, a, b);
    const auto left = std::min(a->x(), b->x());
    const auto top = std::min(a->y(), b->y());
    const auto right = std::max(a->maxX(), b->maxX());
    const auto bottom = std::max(a->maxY(), b->maxY());
    out.set(left, top, right - left, bottom - top);
    return 0;
}

} // namespace VekRectOps
