/*
 * A flag's other forms are 0 or 1: 1.0f for true, and the text "0" or "1" through its integer.
 */
#include "core/object/VekPropertyValueBool.h"

int32_t VekPropertyValueBool::type() const {
    return VekPropertyBool;
}

uint8_t VekPropertyValueBool::getBool() const {
    return value_;
}

int32_t VekPropertyValueBool::getInt() const {
    return value_;
}

float VekPropertyValueBool::getFloat() const {
    return value_ ? 1.0f : 0.0f;
}

std::string VekPropertyValueBool::getString() const {
    return std::to_string(int(value_));
}
