/*
 * Builds grey-level updaters whose value starts at 1 rather than at the zero the base gives it.
 */
#include "anim/VekColor1FFrameAnimUpdater.h"

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater() : VekChannelFrameAnimUpdater(0, 0) {
    resetValue();
}

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekChannelFrameAnimUpdater(propertyId, index) {
    resetValue();
}

void VekColor1FFrameAnimUpdater::resetValue() {
    // Sets only the value; the controller and its keys are left as they are.
    value_ = 1.0f;
}
