/*
 * The byte form of the value-key body: constructors forward the count, values and time to it,
 * keyType reports a fixed code, and the accessors either use the base's checked helpers or index
 * the array directly.
 */
#include "anim/VekFrameAnimKeyUint8.h"

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(uint32_t count) : VekFrameAnimValueKey(count, 0.0f) {}

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(uint32_t count, float time)
    : VekFrameAnimValueKey(count, time) {}

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(const uint8_t* values, uint32_t count, float time)
    : VekFrameAnimValueKey(values, count, time) {}

uint8_t VekFrameAnimKeyUint8::keyType() const {
    return 3;
}

uint8_t* VekFrameAnimKeyUint8::uint8Values() const {
    return values_;
}

uint8_t* VekFrameAnimKeyUint8::uint8ValuePtr(uint32_t index) const {
    return valuePtr(index);
}

uint8_t VekFrameAnimKeyUint8::uint8Value() const {
    return firstValue();
}

void VekFrameAnimKeyUint8::setUint8Value(uint8_t value) {
    setFirstValue(value);
}

// Unlike uint8ValuePtr, the index is not checked here: it must be below valueCount().
uint8_t VekFrameAnimKeyUint8::uint8ValueAt(uint32_t index) const {
    return values_[index];
}

// The same rule holds: index below valueCount(), and an empty key has no array.
void VekFrameAnimKeyUint8::setUint8ValueAt(uint32_t index, uint8_t value) {
    values_[index] = value;
}
