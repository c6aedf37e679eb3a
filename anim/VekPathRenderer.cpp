/*
 * The base renderer has no dimensions or kind and offers bit operations on its flag byte.
 */
#include "anim/VekPathRenderer.h"

VekPathRenderer::~VekPathRenderer() = default;

uint8_t VekPathRenderer::dimensions() const {
    return 0;
}

uint8_t VekPathRenderer::pathKind() const {
    return 0;
}

int32_t VekPathRenderer::hasFlags(uint8_t mask) const {
    // Only when every bit of mask is set: flags 0101 with mask 0011 give 0.
    return (flags_ & mask) == mask ? 1 : 0;
}

void VekPathRenderer::setFlags(uint8_t mask) {
    flags_ |= mask;
}

void VekPathRenderer::clearFlags(uint8_t mask) {
    flags_ &= uint8_t(~mask);
}
