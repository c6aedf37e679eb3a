/*
 * Builds the signed 32-bit integer key-frame updater, with property id 0 when none is given, and
 * zeroes its value in both constructors.
 */
#include "anim/VekPoint1IFrameAnimUpdater.h"

VekPoint1IFrameAnimUpdater::VekPoint1IFrameAnimUpdater() : VekIntegerFrameAnimUpdater(0) {
    resetValue();
}

VekPoint1IFrameAnimUpdater::VekPoint1IFrameAnimUpdater(uint16_t propertyId)
    : VekIntegerFrameAnimUpdater(propertyId) {
    resetValue();
}

void VekPoint1IFrameAnimUpdater::resetValue() {
    value_ = 0;
}
