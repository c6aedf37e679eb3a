#include "anim/VekFrameAnimKeyUint8.h"

#include <cstring>
#include <new>

namespace {
uint16_t clampCount(uint32_t count) {
    return count > UINT16_MAX ? UINT16_MAX : uint16_t(count);
}
} // namespace

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(uint32_t count) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(uint32_t count, float time) : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyUint8::VekFrameAnimKeyUint8(const uint8_t* values, uint32_t count, float time)
    : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
    if (values && values_)
        std::memcpy(values_, values, sizeof(uint8_t) * count_);
}

VekFrameAnimKeyUint8::~VekFrameAnimKeyUint8() {
    delete[] values_;
}

uint8_t VekFrameAnimKeyUint8::keyType() const {
    return 3;
}

void VekFrameAnimKeyUint8::setValueCount(uint16_t count) {
    if (count == count_ && values_)
        return;
    delete[] values_;
    values_ = count > 0 ? new (std::nothrow) uint8_t[count]() : nullptr;
    count_ = values_ ? count : 0;
}

uint16_t VekFrameAnimKeyUint8::valueCount() const {
    return count_;
}

uint8_t VekFrameAnimKeyUint8::channelCount() const {
    return channelsOf(count_);
}

uint8_t* VekFrameAnimKeyUint8::uint8Values() const {
    return values_;
}

uint8_t* VekFrameAnimKeyUint8::uint8ValuePtr(uint32_t index) const {
    return index < count_ ? values_ + index : nullptr;
}

uint8_t VekFrameAnimKeyUint8::uint8Value() const {
    return count_ > 0 ? values_[0] : 0;
}

void VekFrameAnimKeyUint8::setUint8Value(uint8_t value) {
    if (count_ > 0)
        values_[0] = value;
}

uint8_t VekFrameAnimKeyUint8::uint8ValueAt(uint32_t index) const {
    return values_[index];
}

void VekFrameAnimKeyUint8::setUint8ValueAt(uint32_t index, uint8_t value) {
    values_[index] = value;
}
