/*
 * Builds the 2D point key-frame updater, with property id 2 when none is given, and sets its point
 * to zero in both constructors.
 */
#include "anim/VekPoint2FFrameAnimUpdater.h"

VekPoint2FFrameAnimUpdater::VekPoint2FFrameAnimUpdater() : VekChannelFrameAnimUpdater(2, 0) {
    resetValue();
}

VekPoint2FFrameAnimUpdater::VekPoint2FFrameAnimUpdater(uint16_t propertyId)
    : VekChannelFrameAnimUpdater(propertyId, 0) {
    resetValue();
}

void VekPoint2FFrameAnimUpdater::resetValue() {
    value_.setZero();
}
