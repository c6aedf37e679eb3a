#pragma once

#include "core/text/VekCharFilter.h"

// Accepts the characters of unsigned decimal numbers: the digits and '.'. Each character is
// judged alone, so several points still pass; everything else, above 127 too, is refused.
class VekCharFilterUnsignedFloatNumbers : public VekCharFilter {
public:
    VekCharFilterUnsignedFloatNumbers() = default;
    ~VekCharFilterUnsignedFloatNumbers() override;

    uint8_t accepts(uint16_t character) const override;

    VekCharFilterUnsignedFloatNumbers* retain() {
        VekObject::retain();
        return this;
    }
};
