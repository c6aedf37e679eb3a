/*
 * Fills margins from edge differences between inner and outer rectangles, using the same
 * subtractions as VekInsets, and makes heap copies that give null instead of throwing.
 */
#include "core/math/VekMargins.h"

#include "core/math/VekRect2F.h"

#include <new>

void VekMargins::setFromRects(const VekRect2F* inner, const VekRect2F* outer) {
    if (!inner || !outer) {
        setZero();
        return;
    }
    set(inner->x() - outer->x(), outer->maxX() - inner->maxX(), inner->y() - outer->y(),
        outer->maxY() - inner->maxY());
}

VekMargins* VekMargins::clone() const {
    return new (std::nothrow) VekMargins(*this);
}
