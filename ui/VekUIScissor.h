#pragma once

#include "core/math/VekRect2I.h"

class VekRect2F;

// The scissor state a view tree draws under, set lazily. drawTree says which clip each view's
// drawing wants (want); just before GL draws, prepare applies it. A draw whose bounds are known
// keeps the box GL has when the bounds lie inside both that box and the wanted clip: both cut
// nothing from it, so the pixels are the same and the driver is spared a state change. A draw of
// unknown extent gets the wanted state exactly. Boxes are GL window pixels (y up), as glScissor
// takes them. GL thread only. The state remembers only what it set itself: begin forgets it, end
// switches the test off; whatever changes the scissor in between must restore it (as a render
// target's begin and end do).
class VekUIScissor {
public:
    // At the start of a tree's drawing: GL's scissor state is unknown.
    static void begin();
    // The clip the next draws want: the test on with the box, or off.
    static void want(bool on, const VekRect2I& box);
    // Before a draw of the given bounds in window pixels, null when unknown. Nothing outside
    // begin and end.
    static void prepare(const VekRect2I* bounds);
    // The test off; the state is unknown again until begin.
    static void end();

    // A rectangle in display units (y down, from the top of the camera's viewport) as the
    // window pixels it may touch, rounded outwards; false when not finite.
    static bool windowBounds(const VekRect2F& rect, VekRect2I* bounds);

private:
    static void apply();

    static inline bool active_ = false;
    static inline bool wantOn_ = false;
    static inline VekRect2I wantBox_;
    // Whether glOn_ is what GL has; glBox_ is known whenever the test is on.
    static inline bool known_ = false;
    static inline bool glOn_ = false;
    static inline bool boxKnown_ = false;
    static inline VekRect2I glBox_;
};
