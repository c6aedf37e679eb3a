#pragma once

#include "anim/VekFrameAnimValueKey.h"

#include <cstdint>

// A key carrying a small array of floats: one value per channel, three per channel for Bezier
// keys. Counts are 16-bit: longer requests are cut to the largest count.
class VekFrameAnimKeyFloat : public VekFrameAnimValueKey<float> {
public:
    VekFrameAnimKeyFloat() = default;
    // count zeroed values.
    explicit VekFrameAnimKeyFloat(uint32_t count);
    VekFrameAnimKeyFloat(uint32_t count, float time);
    // A copy of count values; null values give zeroes.
    VekFrameAnimKeyFloat(const float* values, uint32_t count, float time);

    uint8_t keyType() const override;
    float* floatValues() const override;
    float* floatValuePtr(uint32_t index) const override;
    float floatValue() const override;
    void setFloatValue(float value) override;
    float floatValueAt(uint32_t index) const override;
    void setFloatValueAt(uint32_t index, float value) override;
};
