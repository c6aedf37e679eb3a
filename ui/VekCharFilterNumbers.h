#pragma once

#include "core/text/VekCharFilter.h"

// Accepts the characters of signed whole numbers: the digits and '-'. Each character is judged
// alone, so a sign in the middle still passes; everything else, above 127 too, is refused.
class VekCharFilterNumbers : public VekCharFilter {
public:
    VekCharFilterNumbers() = default;
    ~VekCharFilterNumbers() override;

    uint8_t accepts(uint16_t character) const override;

    VekCharFilterNumbers* retain() {
        VekObject::retain();
        return this;
    }
};
