/*
 * Builds key-frame updaters for RGB colours, defaulting to property 10 and index 0, and every
 * constructor starts the value at white through resetValue.
 */
#include "anim/VekColor3FFrameAnimUpdater.h"

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater() : VekChannelFrameAnimUpdater(10, 0) {
    resetValue();
}

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekChannelFrameAnimUpdater(propertyId, index) {
    resetValue();
}

void VekColor3FFrameAnimUpdater::resetValue() {
    value_.setWhite();
}
