/*
 * Holds a 64-bit linear congruential state and turns each old state into a 32-bit output by an
 * xorshift and a rotation. Floats, bounded integers and coin flips are all derived from next(),
 * and split() draws four outputs to seed a child generator.
 */
#include "DataGenRandom.h"

// The increment must be odd for the full period, hence the or with 1; the shift drops stream's top
// bit.
DataGenRandom::DataGenRandom(uint64_t seed, uint64_t stream) : increment_((stream << 1) | 1) {
    next();
    state_ += seed;
    next();
}

uint32_t DataGenRandom::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const uint32_t shifted = uint32_t(((old >> 18) ^ old) >> 27);
    // The top five bits pick a rotation of 0 to 31.
    const uint32_t rotation = uint32_t(old >> 59);
    // The & 31 keeps the left shift below 32 when rotation is 0.
    return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

float DataGenRandom::uniform() {
    // 24 bits: every value is exact in a float and below 1.
    return float(next() >> 8) * (1.0f / 16777216.0f);
}

float DataGenRandom::range(float low, float high) {
    // Also returns low when the bounds are equal.
    return high <= low ? low : low + (high - low) * uniform();
}

int32_t DataGenRandom::below(int32_t n) {
    // Multiply and shift maps 32 bits onto [0, n): next() = 2^31 with n = 10 gives 5.
    return n < 1 ? 0 : int32_t((uint64_t(next()) * uint64_t(n)) >> 32);
}

bool DataGenRandom::chance(float p) {
    return uniform() < p;
}

DataGenRandom DataGenRandom::split() {
    const uint64_t seed = (uint64_t(next()) << 32) | next();
    const uint64_t stream = (uint64_t(next()) << 32) | next();
    return DataGenRandom(seed, stream);
}
