/*
 * Fills the four sides from differences between two rectangles' edges, zeroing them on null input,
 * and makes heap copies with nothrow new.
 */
#include "core/math/VekInsets.h"

#include "core/math/VekRect2F.h"

#include <new>

void VekInsets::setFromRects(const VekRect2F* outer, const VekRect2F* inner) {
    if (!outer || !inner) {
        setZero();
        return;
    }
    set(inner->x() - outer->x(), outer->maxX() - inner->maxX(), inner->y() - outer->y(),
        outer->maxY() - inner->maxY());
}

VekInsets* VekInsets::clone() const {
    return new (std::nothrow) VekInsets(*this);
}
