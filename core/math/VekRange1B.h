#pragma once

#include <cstdint>

// A signed byte value kept between two bounds. Changing a bound does not move the value back
// inside; only the value operations limit it. A plain value.
class VekRange1B {
public:
    VekRange1B() = default;
    // max is raised to min when smaller; the value starts at min.
    VekRange1B(int8_t min, int8_t max) : min_(min), max_(max < min ? min : max), value_(min) {}
    // The bounds as given; the value is limited to them.
    VekRange1B(int8_t min, int8_t max, int8_t value) : min_(min), max_(max) { setValue(value); }

    // max is raised to min when smaller.
    void setMinMax(int8_t min, int8_t max) {
        min_ = min;
        max_ = max < min ? min : max;
    }
    // Both as given.
    void set(int8_t min, int8_t max) {
        min_ = min;
        max_ = max;
    }
    void setMin(int8_t min) { min_ = min; }
    void setMax(int8_t max) { max_ = max; }
    // Bounds and value.
    void setFromRange(const VekRange1B* r) {
        if (r)
            *this = *r;
    }

    int8_t min() const { return min_; }
    int8_t max() const { return max_; }
    // Wider than a byte: the full range -128..127 spans 255.
    int32_t length() const { return max_ - min_; }
    // Bounds included.
    bool contains(int8_t v) const { return min_ <= v && v <= max_; }

    // The bounds as given and a value drawn by the shared randomizer's randomInt(min, max), so
    // never max itself; min when max <= min or when no randomizer is shared.
    void setRandom(int8_t min, int8_t max);
    // A new value drawn the same way over the current bounds.
    void randomize();

    void setValue(int8_t v) { value_ = v < min_ ? min_ : (v > max_ ? max_ : v); }
    int8_t value() const { return value_; }

private:
    int8_t min_ = 0;
    int8_t max_ = 0;
    int8_t value_ = 0;
};
