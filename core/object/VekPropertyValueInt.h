/*
 * Declares the whole-number property value, holding the 32-bit integer as given with no range
 * checks or normalization.
 */
#pragma once

#include "core/object/VekPropertyValue.h"

class VekPropertyValueInt : public VekPropertyValue {
public:
    explicit VekPropertyValueInt(int32_t value) : value_(value) {}

    int32_t type() const override;
    uint8_t getBool() const override;
    int32_t getInt() const override;
    float getFloat() const override;
    std::string getString() const override;

private:
    int32_t value_;
};
