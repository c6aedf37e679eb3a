/*
 * Implements the integer frame-animation updaters. value_ changes only in readKey, which step,
 * restart and applyKey call with the controller's current or indexed key. step turns the
 * controller's status into the updater's, and restart also pushes the value to the targets at
 * once.
 */
#include "anim/VekIntegerFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"

#include <type_traits>

template <class Int>
VekIntegerFrameAnimUpdater<Int>::VekIntegerFrameAnimUpdater(uint16_t propertyId)
    : VekFrameAnimUpdater(propertyId) {}

template <class Int> const void* VekIntegerFrameAnimUpdater<Int>::value() const {
    return &value_;
}

template <class Int> void VekIntegerFrameAnimUpdater<Int>::readKey(const VekFrameAnimKey* key) {
    const Int* values = nullptr;
    if (key && key->valueCount() > 0) {
        // A uint8_t updater reads the key's byte array; the int32_t one reads its integer array.
        if constexpr (std::is_same_v<Int, uint8_t>)
            values = key->uint8Values();
        else
            values = key->int32Values();
    }
    if (values)
        value_ = values[0];
}

template <class Int> int32_t VekIntegerFrameAnimUpdater<Int>::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    const int32_t status = controller_->update(scaledDt);
    // Only statuses ordered above Moved take a new value from the key now current.
    if (status > VekProgressStatus::Moved) {
        readKey(controller_->currentKey());
        return status;
    }
    // Moved is reported as None; every other status passes through unchanged.
    return status == VekProgressStatus::Moved ? VekProgressStatus::None : status;
}

template <class Int> void VekIntegerFrameAnimUpdater<Int>::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    readKey(controller_->currentKey());
    // Pushed right away rather than left for a later step, which may report None.
    applyToTargets();
}

template <class Int> void VekIntegerFrameAnimUpdater<Int>::applyKey(uint32_t keyIndex) {
    // With no controller, readKey gets null and value_ is left as it was.
    readKey(controller_ ? controller_->keyAt(keyIndex) : nullptr);
}

template class VekIntegerFrameAnimUpdater<int32_t>;
template class VekIntegerFrameAnimUpdater<uint8_t>;
