/*
 * Base answers: type VekPropertyNone and zero or empty from every getter, which copyTo and toJSON
 * skip by that type.
 */
#include "core/object/VekPropertyValue.h"

VekPropertyValue::~VekPropertyValue() = default;

int32_t VekPropertyValue::type() const {
    return VekPropertyNone;
}

uint8_t VekPropertyValue::getBool() const {
    return 0;
}

int32_t VekPropertyValue::getInt() const {
    return 0;
}

float VekPropertyValue::getFloat() const {
    return 0.0f;
}

std::string VekPropertyValue::getString() const {
    return std::string();
}
