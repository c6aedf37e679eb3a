#pragma once

#include "anim/VekFrameAnimValueKey.h"

#include <cstdint>

// A key carrying a small array of bytes: one value per channel, three per channel for Bezier
// keys. Counts are 16-bit: longer requests are cut to the largest count.
class VekFrameAnimKeyUint8 : public VekFrameAnimValueKey<uint8_t> {
public:
    VekFrameAnimKeyUint8() = default;
    // count zeroed values.
    explicit VekFrameAnimKeyUint8(uint32_t count);
    VekFrameAnimKeyUint8(uint32_t count, float time);
    // A copy of count values; null values give zeroes.
    VekFrameAnimKeyUint8(const uint8_t* values, uint32_t count, float time);

    uint8_t keyType() const override;
    uint8_t* uint8Values() const override;
    uint8_t* uint8ValuePtr(uint32_t index) const override;
    uint8_t uint8Value() const override;
    void setUint8Value(uint8_t value) override;
    uint8_t uint8ValueAt(uint32_t index) const override;
    void setUint8ValueAt(uint32_t index, uint8_t value) override;
};
