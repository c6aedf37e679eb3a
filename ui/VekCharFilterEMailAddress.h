#pragma once

#include "core/text/VekCharFilter.h"

// Accepts the characters of an e-mail address: ASCII letters and digits, '-', '.', '@' and '_'.
// Only characters are judged, not the address's form; everything else, above 127 too, is refused.
class VekCharFilterEMailAddress : public VekCharFilter {
public:
    VekCharFilterEMailAddress() = default;
    ~VekCharFilterEMailAddress() override;

    uint8_t accepts(uint16_t character) const override;

    VekCharFilterEMailAddress* retain() {
        VekObject::retain();
        return this;
    }
};
