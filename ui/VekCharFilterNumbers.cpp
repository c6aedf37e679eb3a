#include "ui/VekCharFilterNumbers.h"

VekCharFilterNumbers::~VekCharFilterNumbers() = default;

uint8_t VekCharFilterNumbers::accepts(uint16_t c) const {
    return (c >= '0' && c <= '9') || c == '-' ? 1 : 0;
}
