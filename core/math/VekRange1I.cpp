/*
 * Fills the range's value from the shared randomizer's integer draw, or with min when none is
 * shared.
 */
#include "core/math/VekRange1I.h"

#include "core/math/VekRandomizer.h"

void VekRange1I::setRandom(int32_t min, int32_t max) {
    set(min, max);
    randomize();
}

void VekRange1I::randomize() {
    VekRandomizer* randomizer = VekRandomizer::shared();
    value_ = randomizer ? randomizer->randomInt(min_, max_) : min_;
}
