#pragma once

#include <cstdint>

// An integer value kept between two bounds. Changing a bound does not move the value back
// inside; only the value operations limit it. A plain value.
class VekRange1I {
public:
    VekRange1I() = default;
    // max is raised to min when smaller; the value starts at min.
    VekRange1I(int32_t min, int32_t max) : min_(min), max_(max < min ? min : max), value_(min) {}
    // The bounds as given; the value is limited to them.
    VekRange1I(int32_t min, int32_t max, int32_t value) : min_(min), max_(max) { setValue(value); }

    // max is raised to min when smaller.
    void setMinMax(int32_t min, int32_t max) {
        min_ = min;
        max_ = max < min ? min : max;
    }
    // Both as given.
    void set(int32_t min, int32_t max) {
        min_ = min;
        max_ = max;
    }
    void setMin(int32_t min) { min_ = min; }
    void setMax(int32_t max) { max_ = max; }
    // Bounds and value.
    void setFromRange(const VekRange1I* r) {
        if (r)
            *this = *r;
    }

    int32_t min() const { return min_; }
    int32_t max() const { return max_; }
    int32_t length() const { return max_ - min_; }
    // Bounds included.
    bool contains(int32_t v) const { return min_ <= v && v <= max_; }

    // The bounds as given and a value drawn by the shared randomizer's randomInt(min, max), so
    // never max itself; min when max <= min or when no randomizer is shared.
    void setRandom(int32_t min, int32_t max);
    // A new value drawn the same way over the current bounds.
    void randomize();

    void setValue(int32_t v) { value_ = v < min_ ? min_ : (v > max_ ? max_ : v); }
    int32_t value() const { return value_; }

private:
    int32_t min_ = 0;
    int32_t max_ = 0;
    int32_t value_ = 0;
};
