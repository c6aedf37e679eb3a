#pragma once

#include "core/text/VekCharFilter.h"

// Accepts the characters of signed decimal numbers: the digits, '-' and '.'. Each character is
// judged alone, so several points still pass; everything else, above 127 too, is refused.
class VekCharFilterFloatNumbers : public VekCharFilter {
public:
    VekCharFilterFloatNumbers() = default;
    ~VekCharFilterFloatNumbers() override;

    uint8_t accepts(uint16_t character) const override;

    VekCharFilterFloatNumbers* retain() {
        VekObject::retain();
        return this;
    }
};
