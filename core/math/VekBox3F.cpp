/*
 * Builds a box from optional corners; a null corner stays at its default.
 */
#include "core/math/VekBox3F.h"

VekBox3F::VekBox3F(const VekPoint3F* minimum, const VekPoint3F* maximum) {
    if (minimum)
        minimum_ = *minimum;
    if (maximum)
        maximum_ = *maximum;
}
