/*
 * A whole number whose flag form is nonzero-ness, float form a plain conversion (large values
 * round), and text its decimal digits.
 */
#include "core/object/VekPropertyValueInt.h"

int32_t VekPropertyValueInt::type() const {
    return VekPropertyInt;
}

uint8_t VekPropertyValueInt::getBool() const {
    return value_ != 0 ? 1 : 0;
}

int32_t VekPropertyValueInt::getInt() const {
    return value_;
}

float VekPropertyValueInt::getFloat() const {
    return float(value_);
}

std::string VekPropertyValueInt::getString() const {
    return std::to_string(value_);
}
