/*
 * Reduces an alignment word to one horizontal and one vertical bit by returning the first bit that
 * is set in a fixed scan order.
 */
#include "render/VekTextAlignment.h"

#include <initializer_list>

namespace VekTextAlignment {

uint8_t horizontalFlag(uint32_t flags, uint8_t defaultFlag) {
    // The scan order decides the result, not the bit values: Right | Centre gives Centre.
    for (uint32_t bit : {Left, Centre, Right})
        if (flags & bit)
            return uint8_t(bit);
    return defaultFlag;
}

uint8_t verticalFlag(uint32_t flags, uint8_t defaultFlag) {
    for (uint32_t bit : {Top, Bottom, Middle, Baseline, HalfBaseline})
        if (flags & bit)
            return uint8_t(bit);
    return defaultFlag;
}

} // namespace VekTextAlignment
