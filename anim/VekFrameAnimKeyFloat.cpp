/*
 * Provides the float key (type 2). Storage, counting and time handling come from the value-key
 * base. Each float accessor here forwards to the array or to the base's index and first-value
 * helpers. The count-only constructor starts with time 0.
 */
#include "anim/VekFrameAnimKeyFloat.h"

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(uint32_t count) : VekFrameAnimValueKey(count, 0.0f) {}

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(uint32_t count, float time)
    : VekFrameAnimValueKey(count, time) {}

VekFrameAnimKeyFloat::VekFrameAnimKeyFloat(const float* values, uint32_t count, float time)
    : VekFrameAnimValueKey(values, count, time) {}

uint8_t VekFrameAnimKeyFloat::keyType() const {
    return 2;
}

float* VekFrameAnimKeyFloat::floatValues() const {
    return values_;
}

float* VekFrameAnimKeyFloat::floatValuePtr(uint32_t index) const {
    return valuePtr(index);
}

float VekFrameAnimKeyFloat::floatValue() const {
    return firstValue();
}

void VekFrameAnimKeyFloat::setFloatValue(float value) {
    setFirstValue(value);
}

float VekFrameAnimKeyFloat::floatValueAt(uint32_t index) const {
    return values_[index];
}

void VekFrameAnimKeyFloat::setFloatValueAt(uint32_t index, float value) {
    values_[index] = value;
}
