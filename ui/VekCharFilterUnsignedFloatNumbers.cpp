#include "ui/VekCharFilterUnsignedFloatNumbers.h"

VekCharFilterUnsignedFloatNumbers::~VekCharFilterUnsignedFloatNumbers() = default;

uint8_t VekCharFilterUnsignedFloatNumbers::accepts(uint16_t c) const {
    return (c >= '0' && c <= '9') || c == '.' ? 1 : 0;
}
