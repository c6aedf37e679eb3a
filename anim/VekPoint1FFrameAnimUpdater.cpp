#include "anim/VekPoint1FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekPoint1FFrameAnimUpdater::VekPoint1FFrameAnimUpdater() : VekFrameAnimUpdater(0) {
    resetValue();
}

VekPoint1FFrameAnimUpdater::VekPoint1FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekPoint1FFrameAnimUpdater::~VekPoint1FFrameAnimUpdater() = default;

void VekPoint1FFrameAnimUpdater::resetValue() {
    value_ = 0.0f;
}

const void* VekPoint1FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekPoint1FFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[1] = {value_};
    const int32_t status = stepChannels(scaledDt, channels, 1, true);
    value_ = channels[0];
    return status;
}

void VekPoint1FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[1] = {value_};
    currentKeyChannels(channels, 1);
    value_ = channels[0];
    applyToTargets();
}

void VekPoint1FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[1] = {value_};
    if (keyChannels(keyIndex, channels, 1)) {
        value_ = channels[0];
    }
}
