#include "anim/VekPoint3FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekPoint3FFrameAnimUpdater::VekPoint3FFrameAnimUpdater() : VekFrameAnimUpdater(3) {
    resetValue();
}

VekPoint3FFrameAnimUpdater::VekPoint3FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekPoint3FFrameAnimUpdater::~VekPoint3FFrameAnimUpdater() = default;

void VekPoint3FFrameAnimUpdater::resetValue() {
    value_.setZero();
}

const void* VekPoint3FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekPoint3FFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[3] = {value_.x(), value_.y(), value_.z()};
    const int32_t status = stepChannels(scaledDt, channels, 3, false);
    value_.set(channels[0], channels[1], channels[2]);
    return status;
}

void VekPoint3FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[3] = {value_.x(), value_.y(), value_.z()};
    currentKeyChannels(channels, 3);
    value_.set(channels[0], channels[1], channels[2]);
    applyToTargets();
}

void VekPoint3FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[3] = {value_.x(), value_.y(), value_.z()};
    if (keyChannels(keyIndex, channels, 3)) {
        value_.set(channels[0], channels[1], channels[2]);
    }
}
