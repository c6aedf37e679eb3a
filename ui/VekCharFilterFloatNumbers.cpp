#include "ui/VekCharFilterFloatNumbers.h"

VekCharFilterFloatNumbers::~VekCharFilterFloatNumbers() = default;

uint8_t VekCharFilterFloatNumbers::accepts(uint16_t c) const {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' ? 1 : 0;
}
