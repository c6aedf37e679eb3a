/*
 * A text's flag is whether it is non-empty; both number forms are its byte length, so "12" reads
 * as int 2.
 */
#include "core/object/VekPropertyValueString.h"

int32_t VekPropertyValueString::type() const {
    return VekPropertyString;
}

uint8_t VekPropertyValueString::getBool() const {
    return value_.empty() ? 0 : 1;
}

int32_t VekPropertyValueString::getInt() const {
    return int32_t(value_.size());
}

float VekPropertyValueString::getFloat() const {
    return float(value_.size());
}

std::string VekPropertyValueString::getString() const {
    return value_;
}
