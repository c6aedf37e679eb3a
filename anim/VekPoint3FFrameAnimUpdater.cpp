/*
 * Builds the 3D point key-frame updater, with property id 3 when none is given, and sets its point
 * to zero in both constructors.
 */
#include "anim/VekPoint3FFrameAnimUpdater.h"

VekPoint3FFrameAnimUpdater::VekPoint3FFrameAnimUpdater() : VekChannelFrameAnimUpdater(3, 0) {
    resetValue();
}

VekPoint3FFrameAnimUpdater::VekPoint3FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

void VekPoint3FFrameAnimUpdater::resetValue() {
    value_.setZero();
}
