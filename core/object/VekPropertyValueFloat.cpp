#include "core/object/VekPropertyValueFloat.h"

#include <cmath>
#include <cstdint>

int32_t VekPropertyValueFloat::type() const {
    return VekPropertyFloat;
}

uint8_t VekPropertyValueFloat::getBool() const {
    return value_ != 0.0f ? 1 : 0;
}

int32_t VekPropertyValueFloat::getInt() const {
    // Out of range the conversion would be undefined.
    if (std::isnan(value_))
        return 0;
    if (value_ >= 2147483647.0f)
        return INT32_MAX;
    if (value_ <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value_);
}

float VekPropertyValueFloat::getFloat() const {
    return value_;
}

std::string VekPropertyValueFloat::getString() const {
    // "%f", however many digits a huge float needs.
    return std::to_string(value_);
}
