#pragma once

#include "core/math/VekPoint2I.h"

#include <cstdint>

// One tracked pointer or touch point: whether it is down, where it is, where it went down and how
// far it moved at the last move and since the press. Positions are integer display pixels. Deltas
// are worked out in 64 bits and saturate at the 32-bit range, so extreme positions cannot
// overflow. A new point has every field 0.
class VekTouchPoint {
public:
    // Nothing when already down.
    void press(const VekPoint2I& p);
    // Counts whether the point is down or not.
    void move(const VekPoint2I& p);
    void release(const VekPoint2I& p);
    // 1 when the drag has gone at least dx across or dy down (either sign), else 0.
    int32_t dragExceeds(int32_t dx, int32_t dy) const;
    // The next event reads was-down as 0 again.
    void reset() { down_ = wasDown_ = 0; }

    const VekPoint2I& position() const { return position_; }
    int32_t positionX() const { return position_.x(); }
    int32_t positionY() const { return position_.y(); }
    const VekPoint2I& moveDelta() const { return moveDelta_; }
    int32_t moveDeltaX() const { return moveDelta_.x(); }
    int32_t moveDeltaY() const { return moveDelta_.y(); }
    const VekPoint2I& dragDelta() const { return dragDelta_; }
    int32_t dragDeltaX() const { return dragDelta_.x(); }
    int32_t dragDeltaY() const { return dragDelta_.y(); }
    uint8_t isDown() const { return down_; }
    uint8_t justPressed() const { return down_ && !wasDown_ ? 1 : 0; }
    uint8_t justReleased() const { return !down_ && wasDown_ ? 1 : 0; }

private:
    VekPoint2I position_;
    VekPoint2I moveDelta_;
    VekPoint2I lastPosition_;
    VekPoint2I dragDelta_;
    VekPoint2I pressPosition_;
    uint8_t down_ = 0;
    uint8_t wasDown_ = 0;
};
