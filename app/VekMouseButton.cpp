/*
 * Tracks one mouse button's press, position and drag. press records the press position, and move
 * measures the move delta from the last position and the drag delta from the press. For example,
 * press at (10,10) then move to (13,6) gives both deltas (3,-4), so isDraggedBeyond(4,4) returns
 * 1.
 */
#include "app/VekMouseButton.h"

#include <cstdlib>

void VekMouseButton::press(const VekPoint2I& position) {
    // A second press while held is ignored, so the press position stays where the drag began.
    if (pressed_)
        return;
    pressed_ = 1;
    previousPressed_ = 0;
    moveDelta_.setZero();
    position_ = position;
    dragDelta_.setZero();
    pressPosition_ = position;
}

void VekMouseButton::release() {
    // previousPressed_ keeps the state from before this event.
    previousPressed_ = pressed_;
    pressed_ = 0;
    moveDelta_.setZero();
    position_.setZero();
    dragDelta_.setZero();
    pressPosition_.setZero();
}

// After release, position and press position are zero, so deltas are measured from the origin.
void VekMouseButton::move(const VekPoint2I& position) {
    previousPressed_ = pressed_;
    moveDelta_.set(position.x() - position_.x(), position.y() - position_.y());
    position_ = position;
    dragDelta_.set(position.x() - pressPosition_.x(), position.y() - pressPosition_.y());
}

int32_t VekMouseButton::isDraggedBeyond(int32_t thresholdX, int32_t thresholdY) const {
    // 64-bit so that the most negative coordinate has an absolute value too.
    return (std::llabs(int64_t(dragDelta_.x())) >= thresholdX ||
            std::llabs(int64_t(dragDelta_.y())) >= thresholdY)
               ? 1
               : 0;
}
