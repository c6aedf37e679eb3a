#pragma once

#include <cstdint>

// A small seeded generator (PCG32) of the data generator's own: the same seed gives the same
// numbers on every machine and build, and each output kind holds one, so no kind's content
// depends on what another drew or on which thread ran it.
class DataGenRandom {
public:
    // Generators of one seed and different streams give unrelated sequences.
    explicit DataGenRandom(uint64_t seed, uint64_t stream = 0);

    uint32_t next();
    // In [0, 1).
    float uniform();
    // In [low, high); low when high <= low.
    float range(float low, float high);
    // In [0, n); 0 when n < 1.
    int32_t below(int32_t n);
    // True with probability p.
    bool chance(float p);
    // In [-1, 1): white noise.
    float noise() { return uniform() * 2.0f - 1.0f; }
    // A new generator seeded from this one, for a piece of work of its own.
    DataGenRandom split();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};
