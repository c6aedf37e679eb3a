/*
 * Draws the range's value from the shared randomizer, falling back to min when none is shared.
 */
#include "core/math/VekRange1B.h"

#include "core/math/VekRandomizer.h"

void VekRange1B::setRandom(int8_t min, int8_t max) {
    set(min, max);
    randomize();
}

void VekRange1B::randomize() {
    VekRandomizer* randomizer = VekRandomizer::shared();
    value_ = randomizer ? static_cast<int8_t>(randomizer->randomInt(min_, max_)) : min_;
}
