/*
 * Base string defaults: type 255 and never split into lines.
 */
#include "core/text/VekString.h"

VekString::~VekString() = default;

uint8_t VekString::stringType() const {
    return 255;
}

uint8_t VekString::isSplit() const {
    return 0;
}
