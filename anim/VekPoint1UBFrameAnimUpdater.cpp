#include "anim/VekPoint1UBFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

VekPoint1UBFrameAnimUpdater::VekPoint1UBFrameAnimUpdater() : VekFrameAnimUpdater(0) {
    resetValue();
}

VekPoint1UBFrameAnimUpdater::VekPoint1UBFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {
    resetValue();
}

VekPoint1UBFrameAnimUpdater::~VekPoint1UBFrameAnimUpdater() = default;

void VekPoint1UBFrameAnimUpdater::resetValue() {
    value_ = 0;
}

const void* VekPoint1UBFrameAnimUpdater::value() const {
    return &value_;
}

bool VekPoint1UBFrameAnimUpdater::readCurrentKey() {
    const VekFrameAnimKey* key = controller_ ? controller_->currentKey() : nullptr;
    const auto* values = key && key->valueCount() > 0 ? key->uint8Values() : nullptr;
    if (!values)
        return false;
    value_ = values[0];
    return true;
}

int32_t VekPoint1UBFrameAnimUpdater::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    const int32_t status = controller_->update(scaledDt);
    if (status > VekProgressStatus::Moved) {
        readCurrentKey();
        return status;
    }
    return status == VekProgressStatus::Moved ? VekProgressStatus::None : status;
}

void VekPoint1UBFrameAnimUpdater::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    readCurrentKey();
    applyToTargets();
}

void VekPoint1UBFrameAnimUpdater::applyKey(uint32_t keyIndex) {
    const VekFrameAnimKey* key = controller_ ? controller_->keyAt(keyIndex) : nullptr;
    const auto* values = key && key->valueCount() > 0 ? key->uint8Values() : nullptr;
    if (values)
        value_ = values[0];
}
