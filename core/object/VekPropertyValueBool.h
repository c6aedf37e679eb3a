/*
 * Declares the flag value; the constructor reduces any integer to 0 or 1 once, so every getter can
 * answer directly from the stored byte.
 */
#pragma once

#include "core/object/VekPropertyValue.h"

// A flag, stored as 1 for any non-zero input.
class VekPropertyValueBool : public VekPropertyValue {
public:
    explicit VekPropertyValueBool(int32_t value) : value_(value != 0 ? 1 : 0) {}

    int32_t type() const override;
    uint8_t getBool() const override;
    int32_t getInt() const override;
    float getFloat() const override;
    std::string getString() const override;

private:
    uint8_t value_;
};
