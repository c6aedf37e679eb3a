#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekRange1F;
class VekRange1I;

// The engine's random numbers, drawn from the C library's generator. Its state is process-wide,
// so every randomizer shares one sequence and the last seeding wins. One shared instance serves
// particles, scenes and effects.
class VekRandomizer : public VekObject {
public:
    // Seeded with the current time.
    VekRandomizer();
    explicit VekRandomizer(uint32_t seed);

    void setSeed(uint32_t seed);
    // Seeds with the current time.
    void reseed();
    uint32_t seed() const { return seed_; }

    // In [0, 1): never exactly 1, so callers may scale it to a half-open range.
    float random();
    // In [0, max); 0 when max is not positive.
    float random(float max);
    // In [min, max); min when max <= min.
    float random(float min, float max);
    // Over the range's bounds; 0 for null.
    float random(const VekRange1F* range);
    // In [0, n); 0 when n < 1.
    int32_t randomInt(int32_t n);
    // In [min, max); min when max <= min.
    int32_t randomInt(int32_t min, int32_t max);
    // Over the range's bounds; 0 for null.
    int32_t randomInt(const VekRange1I* range);
    // The generator's own number, 0 to RAND_MAX.
    int32_t randomRaw();

    // The shared instance, or null.
    static VekRandomizer* shared();
    // Retains the given instance (null leaves none) and releases the one shared before.
    static void setShared(VekRandomizer* randomizer);
    // Releases the shared instance and, when create is set, shares a new one seeded with seed.
    // Returns the new instance, or null when none was asked for or memory is exhausted.
    static VekRandomizer* createShared(bool create, uint32_t seed);
    // Releases the shared instance and clears the pointer.
    static void destroyShared();

private:
    uint32_t seed_ = 0;
};
