#include "core/VekPropertyValueFloat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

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
    // "%f" of a huge float has about 40 digits; a sized first pass keeps it whole.
    int length = std::snprintf(nullptr, 0, "%f", double(value_));
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", double(value_));
    return text;
}
