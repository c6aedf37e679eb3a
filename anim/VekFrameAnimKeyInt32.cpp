/*
 * The int32 form of the value-key body: constructors forward the count, values and time to it,
 * keyType reports a fixed code, and the accessors either use the base's checked helpers or index
 * the array directly.
 */
#include "anim/VekFrameAnimKeyInt32.h"

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(uint32_t count) : VekFrameAnimValueKey(count, 0.0f) {}

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(uint32_t count, float time)
    : VekFrameAnimValueKey(count, time) {}

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(const int32_t* values, uint32_t count, float time)
    : VekFrameAnimValueKey(values, count, time) {}

uint8_t VekFrameAnimKeyInt32::keyType() const {
    return 4;
}

int32_t* VekFrameAnimKeyInt32::int32Values() const {
    return values_;
}

int32_t* VekFrameAnimKeyInt32::int32ValuePtr(uint32_t index) const {
    return valuePtr(index);
}

int32_t VekFrameAnimKeyInt32::int32Value() const {
    return firstValue();
}

void VekFrameAnimKeyInt32::setInt32Value(int32_t value) {
    setFirstValue(value);
}

// Unlike int32ValuePtr, the index is not checked here: it must be below valueCount().
int32_t VekFrameAnimKeyInt32::int32ValueAt(uint32_t index) const {
    return values_[index];
}

// The same rule holds: index below valueCount(), and an empty key has no array.
void VekFrameAnimKeyInt32::setInt32ValueAt(uint32_t index, int32_t value) {
    values_[index] = value;
}
