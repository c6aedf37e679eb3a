/*
 * Sets the range's value by a draw from the shared randomizer, or to min without one.
 */
#include "core/math/VekRange1F.h"

#include "core/math/VekRandomizer.h"

void VekRange1F::setRandom(float min, float max) {
    set(min, max);
    randomize();
}

void VekRange1F::randomize() {
    VekRandomizer* randomizer = VekRandomizer::shared();
    value_ = randomizer ? randomizer->random(min_, max_) : min_;
}
