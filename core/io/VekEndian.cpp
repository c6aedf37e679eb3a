/*
 * Reverses a float's four bytes using the header's in-place swap.
 */
#include "core/io/VekEndian.h"

float VekEndian::swapFloat(float value) {
    swapInPlace(value);
    return value;
}
