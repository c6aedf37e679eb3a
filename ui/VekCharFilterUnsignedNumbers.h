#pragma once

#include "core/text/VekCharFilter.h"

// Accepts the digits only: unsigned whole numbers. Everything else, above 127 too, is refused.
class VekCharFilterUnsignedNumbers : public VekCharFilter {
public:
    VekCharFilterUnsignedNumbers() = default;
    ~VekCharFilterUnsignedNumbers() override;

    uint8_t accepts(uint16_t character) const override;

    VekCharFilterUnsignedNumbers* retain() {
        VekObject::retain();
        return this;
    }
};
