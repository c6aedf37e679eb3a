#pragma once

#include "core/object/VekPropertyValue.h"

class VekPropertyValueFloat : public VekPropertyValue {
public:
    explicit VekPropertyValueFloat(float value) : value_(value) {}

    int32_t type() const override;
    uint8_t getBool() const override;
    // Truncated toward zero; saturated at the 32-bit range (NaN gives 0).
    int32_t getInt() const override;
    float getFloat() const override;
    std::string getString() const override;

private:
    float value_;
};
