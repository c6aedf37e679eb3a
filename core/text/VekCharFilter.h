#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Decides, one 16-bit character at a time, whether a character may enter a text. The base
// filter lets everything through; subclasses test their own character sets.
class VekCharFilter : public VekObject {
public:
    VekCharFilter() = default;
    ~VekCharFilter() override;

    // 1 to accept the character, 0 to refuse it. Looks at the character alone.
    virtual uint8_t accepts(uint16_t character) const;

    VekCharFilter* retain() {
        VekObject::retain();
        return this;
    }
};
