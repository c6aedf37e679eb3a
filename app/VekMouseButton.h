/*
 * Stores the state of one pointer button: its press position, current position, movement deltas
 * and two pressed flags. Press, release and move calls update it, and readers query positions,
 * deltas and the current and previous flags, whose pair gives the press and release edges.
 */
#pragma once

#include "core/math/VekPoint2I.h"

#include <cstdint>

// One pointer button: where it went down, where it is and how far it moved.
class VekMouseButton {
public:
    void press(const VekPoint2I& position);
    void release();
    void move(const VekPoint2I& position);

    const VekPoint2I& moveDelta() const { return moveDelta_; }
    const VekPoint2I& dragDelta() const { return dragDelta_; }
    const VekPoint2I& position() const { return position_; }
    const VekPoint2I& pressPosition() const { return pressPosition_; }
    int32_t moveDeltaX() const { return moveDelta_.x(); }
    int32_t moveDeltaY() const { return moveDelta_.y(); }
    int32_t dragDeltaX() const { return dragDelta_.x(); }
    int32_t dragDeltaY() const { return dragDelta_.y(); }

    int8_t isPressed() const { return pressed_; }
    // Both edge tests compare the current flag with the previous one, so each holds only for
    // exactly 1 against 0. Any other flag value makes both false.
    bool wasJustPressed() const { return pressed_ == 1 && previousPressed_ == 0; }
    bool wasJustReleased() const { return pressed_ == 0 && previousPressed_ == 1; }
    int32_t isDraggedBeyond(int32_t thresholdX, int32_t thresholdY) const;
    // Forgets the pressed state without touching the positions.
    void clearPressed() {
        pressed_ = 0;
        // Zeroing the previous flag too means that no edge is reported after the clear.
        previousPressed_ = 0;
    }

private:
    VekPoint2I moveDelta_;
    VekPoint2I position_;
    VekPoint2I dragDelta_;
    VekPoint2I pressPosition_;
    int8_t pressed_ = 0;
    int8_t previousPressed_ = 0;
};
