#include "anim/VekColor1FFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater() : VekFrameAnimUpdater(0) {
    resetValue();
}

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekColor1FFrameAnimUpdater::VekColor1FFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekFrameAnimUpdater(propertyId, index) {
    resetValue();
}

VekColor1FFrameAnimUpdater::~VekColor1FFrameAnimUpdater() = default;

void VekColor1FFrameAnimUpdater::resetValue() {
    value_ = 1.0f;
}

const void* VekColor1FFrameAnimUpdater::value() const {
    return &value_;
}

int32_t VekColor1FFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[1] = {value_};
    const int32_t status = stepChannels(scaledDt, channels, 1, false);
    value_ = channels[0];
    return status;
}

void VekColor1FFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[1] = {value_};
    currentKeyChannels(channels, 1);
    value_ = channels[0];
    applyToTargets();
}

void VekColor1FFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    float channels[1] = {value_};
    if (keyChannels(keyIndex, channels, 1)) {
        value_ = channels[0];
    }
}
