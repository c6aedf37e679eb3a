#include "anim/VekFrameAnimKeyInt32.h"

#include <cstring>
#include <new>

namespace {
uint16_t clampCount(uint32_t count) {
    return count > UINT16_MAX ? UINT16_MAX : uint16_t(count);
}
} // namespace

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(uint32_t count) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(uint32_t count, float time) : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
}

VekFrameAnimKeyInt32::VekFrameAnimKeyInt32(const int32_t* values, uint32_t count, float time)
    : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
    if (values && values_)
        std::memcpy(values_, values, sizeof(int32_t) * count_);
}

VekFrameAnimKeyInt32::~VekFrameAnimKeyInt32() {
    delete[] values_;
}

uint8_t VekFrameAnimKeyInt32::keyType() const {
    return 4;
}

void VekFrameAnimKeyInt32::setValueCount(uint16_t count) {
    if (count == count_ && values_)
        return;
    delete[] values_;
    values_ = count > 0 ? new (std::nothrow) int32_t[count]() : nullptr;
    count_ = values_ ? count : 0;
}

uint16_t VekFrameAnimKeyInt32::valueCount() const {
    return count_;
}

uint8_t VekFrameAnimKeyInt32::channelCount() const {
    return channelsOf(count_);
}

int32_t* VekFrameAnimKeyInt32::int32Values() const {
    return values_;
}

int32_t* VekFrameAnimKeyInt32::int32ValuePtr(uint32_t index) const {
    return index < count_ ? values_ + index : nullptr;
}

int32_t VekFrameAnimKeyInt32::int32Value() const {
    return count_ > 0 ? values_[0] : 0;
}

void VekFrameAnimKeyInt32::setInt32Value(int32_t value) {
    if (count_ > 0)
        values_[0] = value;
}

int32_t VekFrameAnimKeyInt32::int32ValueAt(uint32_t index) const {
    return values_[index];
}

void VekFrameAnimKeyInt32::setInt32ValueAt(uint32_t index, int32_t value) {
    values_[index] = value;
}
