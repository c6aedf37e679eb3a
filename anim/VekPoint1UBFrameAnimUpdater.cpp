/*
 * Builds the unsigned-byte key-frame updater, with property id 0 when none is given, and zeroes
 * its value in both constructors.
 */
#include "anim/VekPoint1UBFrameAnimUpdater.h"

VekPoint1UBFrameAnimUpdater::VekPoint1UBFrameAnimUpdater() : VekIntegerFrameAnimUpdater(0) {
    resetValue();
}

VekPoint1UBFrameAnimUpdater::VekPoint1UBFrameAnimUpdater(uint16_t propertyId)
    : VekIntegerFrameAnimUpdater(propertyId) {
    resetValue();
}

void VekPoint1UBFrameAnimUpdater::resetValue() {
    value_ = 0;
}
