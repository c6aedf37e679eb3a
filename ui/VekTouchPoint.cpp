/*
 * Keeps one touch point in step with press, move and release events. Press records where the point
 * went down. Move works out the step since the last position and the drag since the press. Release
 * sets every field to 0 except the position and the down flags. Every difference goes through a
 * 64-bit subtraction clamped to the int32 range.
 */
#include "ui/VekTouchPoint.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Example: a = 2147483647 and b = -1 give 2147483648 in 64 bits, which clamps to 2147483647
// instead of wrapping to a negative value.
int32_t saturatingDifference(int32_t a, int32_t b) {
    const int64_t d = int64_t(a) - int64_t(b);
    return int32_t(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

VekPoint2I difference(const VekPoint2I& a, const VekPoint2I& b) {
    return VekPoint2I(saturatingDifference(a.x(), b.x()), saturatingDifference(a.y(), b.y()));
}

} // namespace

void VekTouchPoint::press(const VekPoint2I& p) {
    if (down_)
        return;
    position_ = p;
    // down_ is 0 here, so justPressed reads 1 until the next event.
    wasDown_ = down_;
    down_ = 1;
    moveDelta_.setZero();
    lastPosition_ = p;
    dragDelta_.setZero();
    pressPosition_ = p;
}

void VekTouchPoint::move(const VekPoint2I& p) {
    // Move does not check down_: after a release, lastPosition_ and pressPosition_ are zero, so
    // both deltas are measured from the origin.
    wasDown_ = down_;
    moveDelta_ = difference(p, lastPosition_);
    lastPosition_ = p;
    dragDelta_ = difference(p, pressPosition_);
    position_ = p;
}

void VekTouchPoint::release(const VekPoint2I& p) {
    position_ = p;
    wasDown_ = down_;
    down_ = 0;
    moveDelta_.setZero();
    lastPosition_.setZero();
    dragDelta_.setZero();
    pressPosition_.setZero();
}

int32_t VekTouchPoint::dragExceeds(int32_t dx, int32_t dy) const {
    // llabs widens to 64 bits, so a saturated INT32_MIN delta does not overflow; dx or dy of 0
    // always gives 1.
    return std::llabs(dragDelta_.x()) >= dx || std::llabs(dragDelta_.y()) >= dy ? 1 : 0;
}
