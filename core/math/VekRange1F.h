#pragma once

// A float value kept between two bounds. Changing a bound does not move the value back inside;
// only the value operations limit it. A plain value.
class VekRange1F {
public:
    VekRange1F() = default;
    // max is raised to min when smaller; the value starts at min.
    VekRange1F(float min, float max) : min_(min), max_(max < min ? min : max), value_(min) {}
    // The bounds as given; the value is limited to them.
    VekRange1F(float min, float max, float value) : min_(min), max_(max) { setValue(value); }

    // max is raised to min when smaller.
    void setMinMax(float min, float max) {
        min_ = min;
        max_ = max < min ? min : max;
    }
    // Both as given.
    void set(float min, float max) {
        min_ = min;
        max_ = max;
    }
    void setMin(float min) { min_ = min; }
    void setMax(float max) { max_ = max; }
    // Bounds and value.
    void setFromRange(const VekRange1F* r) {
        if (r)
            *this = *r;
    }

    float min() const { return min_; }
    float max() const { return max_; }
    float length() const { return max_ - min_; }
    // Bounds included; false for NaN.
    bool contains(float v) const { return min_ <= v && v <= max_; }
    float clamp(float v) const { return v < min_ ? min_ : (v > max_ ? max_ : v); }
    // t is not clamped.
    float lerp(float t) const { return min_ + (max_ - min_) * t; }

    // The bounds as given and a value drawn by the shared randomizer's random(min, max), in [min,
    // max); min when max <= min or when no randomizer is shared.
    void setRandom(float min, float max);
    // A new value drawn the same way over the current bounds.
    void randomize();

    void setValue(float v) { value_ = clamp(v); }
    float value() const { return value_; }

private:
    float min_ = 0.0f;
    float max_ = 0.0f;
    float value_ = 0.0f;
};
