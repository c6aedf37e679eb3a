/*
 * The base filter's defaults: nothing to free, and every character accepted.
 */
#include "core/text/VekCharFilter.h"

VekCharFilter::~VekCharFilter() = default;

uint8_t VekCharFilter::accepts(uint16_t) const {
    return 1;
}
