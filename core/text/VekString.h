#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Common base of the engine's string objects.
class VekString : public VekObject {
public:
    VekString() = default;
    ~VekString() override;

    // 255 for the base, 1 for 16-bit strings.
    virtual uint8_t stringType() const;
    // 1 for a string split into lines.
    virtual uint8_t isSplit() const;
};
