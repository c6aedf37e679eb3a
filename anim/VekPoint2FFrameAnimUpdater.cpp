#include "anim/VekPoint2FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekPoint2FFrameAnimUpdater::VekPoint2FFrameAnimUpdater() : VekFrameAnimUpdater(2) {
    resetValue();
}

VekPoint2FFrameAnimUpdater::VekPoint2FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekPoint2FFrameAnimUpdater::~VekPoint2FFrameAnimUpdater() = default;

void VekPoint2FFrameAnimUpdater::resetValue() {
    value_.setZero();
}

const void* VekPoint2FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekPoint2FFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[2] = {value_.x(), value_.y()};
    const int32_t status = stepChannels(scaledDt, channels, 2, true);
    value_.set(channels[0], channels[1]);
    return status;
}

void VekPoint2FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[2] = {value_.x(), value_.y()};
    currentKeyChannels(channels, 2);
    value_.set(channels[0], channels[1]);
    applyToTargets();
}

void VekPoint2FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[2] = {value_.x(), value_.y()};
    if (keyChannels(keyIndex, channels, 2)) {
        value_.set(channels[0], channels[1]);
    }
}
