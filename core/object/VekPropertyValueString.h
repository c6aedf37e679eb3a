#pragma once

#include "core/object/VekPropertyValue.h"

// A text; its number forms are its length in bytes.
class VekPropertyValueString : public VekPropertyValue {
public:
    // A null text gives an empty string.
    explicit VekPropertyValueString(const char* text) : value_(text ? text : "") {}

    int32_t type() const override;
    uint8_t getBool() const override;
    int32_t getInt() const override;
    float getFloat() const override;
    std::string getString() const override;

private:
    std::string value_;
};
