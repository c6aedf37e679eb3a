#pragma once

#include "anim/VekFrameAnimValueKey.h"

#include <cstdint>

// A key carrying a small array of signed 32-bit integers: one value per channel, three per channel
// for Bezier keys. Counts are 16-bit: longer requests are cut to the largest count.
class VekFrameAnimKeyInt32 : public VekFrameAnimValueKey<int32_t> {
public:
    VekFrameAnimKeyInt32() = default;
    // count zeroed values.
    explicit VekFrameAnimKeyInt32(uint32_t count);
    VekFrameAnimKeyInt32(uint32_t count, float time);
    // A copy of count values; null values give zeroes.
    VekFrameAnimKeyInt32(const int32_t* values, uint32_t count, float time);

    uint8_t keyType() const override;
    int32_t* int32Values() const override;
    int32_t* int32ValuePtr(uint32_t index) const override;
    int32_t int32Value() const override;
    void setInt32Value(int32_t value) override;
    int32_t int32ValueAt(uint32_t index) const override;
    void setInt32ValueAt(uint32_t index, int32_t value) override;
};
