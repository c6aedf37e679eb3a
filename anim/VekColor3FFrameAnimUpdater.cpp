#include "anim/VekColor3FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater() : VekFrameAnimUpdater(10) {
    resetValue();
}

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekColor3FFrameAnimUpdater::VekColor3FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekFrameAnimUpdater(propertyId, index) {
    resetValue();
}

VekColor3FFrameAnimUpdater::~VekColor3FFrameAnimUpdater() = default;

void VekColor3FFrameAnimUpdater::resetValue() {
    value_.setWhite();
}

const void* VekColor3FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekColor3FFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[3] = {value_.red(), value_.green(), value_.blue()};
    const int32_t status = stepChannels(scaledDt, channels, 3, false);
    value_.set(channels[0], channels[1], channels[2]);
    return status;
}

void VekColor3FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[3] = {value_.red(), value_.green(), value_.blue()};
    currentKeyChannels(channels, 3);
    value_.set(channels[0], channels[1], channels[2]);
    applyToTargets();
}

void VekColor3FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[3] = {value_.red(), value_.green(), value_.blue()};
    if (keyChannels(keyIndex, channels, 3)) {
        value_.set(channels[0], channels[1], channels[2]);
    }
}
