/*
 * Builds the float key-frame updater, with property id 0 when none is given, and zeroes its
 * current value in both constructors.
 */
#include "anim/VekPoint1FFrameAnimUpdater.h"

VekPoint1FFrameAnimUpdater::VekPoint1FFrameAnimUpdater() : VekChannelFrameAnimUpdater(0, 0) {
    resetValue();
}

VekPoint1FFrameAnimUpdater::VekPoint1FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

void VekPoint1FFrameAnimUpdater::resetValue() {
    value_ = 0.0f;
}
