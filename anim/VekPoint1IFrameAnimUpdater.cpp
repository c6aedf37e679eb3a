#include "anim/VekPoint1IFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekPoint1IFrameAnimUpdater::VekPoint1IFrameAnimUpdater() : VekFrameAnimUpdater(0) {
    resetValue();
}

VekPoint1IFrameAnimUpdater::VekPoint1IFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekPoint1IFrameAnimUpdater::~VekPoint1IFrameAnimUpdater() = default;

void VekPoint1IFrameAnimUpdater::resetValue() {
    value_ = 0;
}

const void* VekPoint1IFrameAnimUpdater::value() const {
    return &value_;
}

bool VekPoint1IFrameAnimUpdater::readCurrentKey() {
    const VekFrameAnimKey* key = controller_ ? controller_->currentKey() : nullptr;
    const auto* values = key && key->valueCount() > 0 ? key->int32Values() : nullptr;
    if (!values)
        return false;
    value_ = values[0];
    return true;
}

int32_t VekPoint1IFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    const int32_t status = controller_->update(scaledDt);
    if (status > VekProgressStatus::Moved) {
        readCurrentKey();
        return status;
    }
    return status == VekProgressStatus::Moved ? VekProgressStatus::None : status;
}

void VekPoint1IFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    readCurrentKey();
    applyToTargets();
}

void VekPoint1IFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    const VekFrameAnimKey* key = controller_ ? controller_->keyAt(keyIndex) : nullptr;
    const auto* values = key && key->valueCount() > 0 ? key->int32Values() : nullptr;
    if (values)
        value_ = values[0];
}
