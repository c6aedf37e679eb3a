#include "anim/VekColor4FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater() : VekFrameAnimUpdater(11) {
    resetValue();
}

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekColor4FFrameAnimUpdater::VekColor4FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekFrameAnimUpdater(propertyId, index) {
    resetValue();
}

VekColor4FFrameAnimUpdater::~VekColor4FFrameAnimUpdater() = default;

void VekColor4FFrameAnimUpdater::resetValue() {
    value_.setWhite();
}

const void* VekColor4FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekColor4FFrameAnimUpdater::step(float scaledDt) {
    // Without a controller the unchanged value is pushed on every update.
    if (!controller_)
        return VekProgressStatus::Moved;
    float channels[4] = {value_.red(), value_.green(), value_.blue(), value_.alpha()};
    const int32_t status = stepChannels(scaledDt, channels, 4, false);
    value_.set(channels[0], channels[1], channels[2], channels[3]);
    return status;
}

void VekColor4FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[4] = {value_.red(), value_.green(), value_.blue(), value_.alpha()};
    currentKeyChannels(channels, 4);
    value_.set(channels[0], channels[1], channels[2], channels[3]);
    applyToTargets();
}

void VekColor4FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[4] = {value_.red(), value_.green(), value_.blue(), value_.alpha()};
    if (keyChannels(keyIndex, channels, 4)) {
        value_.set(channels[0], channels[1], channels[2], channels[3]);
    }
}
