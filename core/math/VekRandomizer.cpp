/*
 * Wraps std::rand and std::srand as the engine's random source and keeps one shared instance in a
 * file-level pointer. Every instance draws from the same C library state, so seeding any of them
 * reseeds all of them; seed_ only records the last seed given to that instance. Float draws scale
 * random() from [0, 1), and integer draws reduce rand() modulo the span. The shared instance is
 * swapped through setShared, createShared and destroyShared.
 */
#include "core/math/VekRandomizer.h"

#include "core/math/VekRange1F.h"
#include "core/math/VekRange1I.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

// Null until setShared or createShared stores an instance; shared() then returns null.
VekRandomizer* sharedRandomizer = nullptr;

uint32_t timeSeed() {
    // Seconds resolution: instances made within the same second get the same seed.
    return static_cast<uint32_t>(std::time(nullptr));
}

} // namespace

VekRandomizer::VekRandomizer() {
    setSeed(timeSeed());
}

VekRandomizer::VekRandomizer(uint32_t seed) {
    setSeed(seed);
}

void VekRandomizer::setSeed(uint32_t seed) {
    seed_ = seed;
    std::srand(seed);
}

void VekRandomizer::reseed() {
    setSeed(timeSeed());
}

float VekRandomizer::random() {
    // RAND_MAX / (RAND_MAX + 1) is below 1 but rounds to 1.0f; step back to the float below.
    const float value = static_cast<float>(std::rand() / (RAND_MAX + 1.0));
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

float VekRandomizer::random(float max) {
    return max > 0.0f ? random() * max : 0.0f;
}

float VekRandomizer::random(float min, float max) {
    // The negated test also sends NaN bounds to min.
    if (!(max > min))
        return min;
    const float value = min + random() * (max - min);
    // The sum can still round up onto max.
    return value < max ? value : std::nextafter(max, min);
}

float VekRandomizer::random(const VekRange1F* range) {
    return range ? random(range->min(), range->max()) : 0.0f;
}

int32_t VekRandomizer::randomInt(int32_t n) {
    // For example, n = 6 gives 0 to 5.
    return n < 1 ? 0 : std::rand() % n;
}

int32_t VekRandomizer::randomInt(int32_t min, int32_t max) {
    if (max <= min)
        return min;
    // The span of a wide range does not fit an int32_t.
    const int64_t span = static_cast<int64_t>(max) - min;
    // The result stays in [min, max), so narrowing back to int32_t is exact.
    return static_cast<int32_t>(min + std::rand() % span);
}

int32_t VekRandomizer::randomInt(const VekRange1I* range) {
    return range ? randomInt(range->min(), range->max()) : 0;
}

int32_t VekRandomizer::randomRaw() {
    return std::rand();
}

VekRandomizer* VekRandomizer::shared() {
    return sharedRandomizer;
}

void VekRandomizer::setShared(VekRandomizer* randomizer) {
    vekAssignRetained(sharedRandomizer, randomizer);
}

VekRandomizer* VekRandomizer::createShared(bool create, uint32_t seed) {
    // Any earlier instance is released first, even when create is false.
    destroyShared();
    if (create)
        sharedRandomizer = new (std::nothrow) VekRandomizer(seed);
    return sharedRandomizer;
}

void VekRandomizer::destroyShared() {
    vekReleaseAndClear(sharedRandomizer);
}
