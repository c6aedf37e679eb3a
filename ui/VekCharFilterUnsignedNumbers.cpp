#include "ui/VekCharFilterUnsignedNumbers.h"

VekCharFilterUnsignedNumbers::~VekCharFilterUnsignedNumbers() = default;

uint8_t VekCharFilterUnsignedNumbers::accepts(uint16_t c) const {
    return (c >= '0' && c <= '9') ? 1 : 0;
}
