#include "anim/VekFrameAnimKeyFloat.h"

#include <cstring>
#include <new>

namespace {
uint16_t clampCount(uint32_t count) {
    return count > UINT16_MAX ? UINT16_MAX : uint16_t(count);
}
} // namespace

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(uint32_t count) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(uint32_t count, float time) : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(const float* values, uint32_t count, float time)
    : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
    if (values && values_)
        std::memcpy(values_, values, sizeof(float) * count_);
}

VekFrameAnimKeyFloat::~VekFrameAnimKeyFloat() {
    delete[] values_;
}

uint8_t VekFrameAnimKeyFloat::keyType() const {
    return 2;
}

void VekFrameAnimKeyFloat::setValueCount(uint16_t count) {
    if (count == count_ && values_)
        return;
    delete[] values_;
    values_ = count > 0 ? new (std::nothrow) float[count]() : nullptr;
    count_ = values_ ? count : 0;
}

uint16_t VekFrameAnimKeyFloat::valueCount() const {
    return count_;
}

uint8_t VekFrameAnimKeyFloat::channelCount() const {
    return channelsOf(count_);
}

float* VekFrameAnimKeyFloat::floatValues() const {
    return values_;
}

float* VekFrameAnimKeyFloat::floatValuePtr(uint32_t index) const {
    return index < count_ ? values_ + index : nullptr;
}

float VekFrameAnimKeyFloat::floatValue() const {
    return count_ > 0 ? values_[0] : 0.0f;
}

void VekFrameAnimKeyFloat::setFloatValue(float value) {
    if (count_ > 0)
        values_[0] = value;
}

float VekFrameAnimKeyFloat::floatValueAt(uint32_t index) const {
    return values_[index];
}

void VekFrameAnimKeyFloat::setFloatValueAt(uint32_t index, float value) {
    values_[index] = value;
}
