/*
 * Resets the frame clock and the pointer-hide count together.
 */
#include "app/VekCoreClock.h"

#include "app/VekMouseState.h"

void VekCoreClock::reset() {
    timeSeconds_ = 0.0;
    timeMilliseconds_ = 0;
    VekMouseState::resetPointerHideCount();
}
