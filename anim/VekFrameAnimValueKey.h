#pragma once

#include "anim/VekFrameAnimKey.h"

#include <cstdint>

// The body of the keys that carry a small array of values of one type: one value per channel,
// three per channel for Bezier keys. Counts are 16-bit: longer requests are cut to the largest
// count. The float, byte and integer keys add their typed accessors on top. Instantiated in
// VekFrameAnimValueKey.cpp for the value types there are.
template <class T> class VekFrameAnimValueKey : public VekFrameAnimKey {
public:
    ~VekFrameAnimValueKey() override;

    void setValueCount(uint16_t count) override;
    uint16_t valueCount() const override;
    uint8_t channelCount() const override;

protected:
    VekFrameAnimValueKey() = default;
    // count zeroed values.
    VekFrameAnimValueKey(uint32_t count, float time);
    // A copy of count values; null values give zeroes.
    VekFrameAnimValueKey(const T* values, uint32_t count, float time);

    // The typed accessors' bodies: value i past the count is null; value 0 of an empty key
    // reads 0 and is not written.
    T* valuePtr(uint32_t index) const { return index < count_ ? values_ + index : nullptr; }
    T firstValue() const { return count_ > 0 ? values_[0] : T(0); }
    void setFirstValue(T value) {
        if (count_ > 0)
            values_[0] = value;
    }

    T* values_ = nullptr;
    uint16_t count_ = 0;
};
