/*
 * Builds key-frame updaters for colours with alpha, defaulting to property 11 and index 0, each
 * starting at white.
 */
#include "anim/VekColor4FFrameAnimUpdater.h"

#include "anim/VekProgress.h"

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater() : VekChannelFrameAnimUpdater(11, 0) {
    resetValue();
}

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekChannelFrameAnimUpdater(propertyId, index) {
    resetValue();
}

void VekColor4FFrameAnimUpdater::resetValue() {
    value_.setWhite();
}

int32_t VekColor4FFrameAnimUpdater::step(float scaledDt) {
    // Without a controller the unchanged value is pushed on every update.
    if (!controller_)
        return VekProgressStatus::Moved;
    // With a controller, the base class does the stepping and its status is returned unchanged.
    return VekChannelFrameAnimUpdater::step(scaledDt);
}
