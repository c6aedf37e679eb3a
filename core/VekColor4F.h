/*
 * A plain colour value of four float channels. Each channel starts at zero and is read through its
 * own getter. Channels change only at construction or all together through set.
 */
#pragma once

// A colour of four float channels in [0, 1].
class VekColor4F {
public:
    VekColor4F() = default;
    VekColor4F(float red, float green, float blue, float alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    // Writes all four channels as given, with no clamping, so values outside [0, 1] are kept.
    void set(float red, float green, float blue, float alpha) {
        red_ = red;
        green_ = green;
        blue_ = blue;
        alpha_ = alpha;
    }
    float red() const { return red_; }
    float green() const { return green_; }
    float blue() const { return blue_; }
    float alpha() const { return alpha_; }

private:
    float red_ = 0.0f;
    float green_ = 0.0f;
    float blue_ = 0.0f;
    float alpha_ = 0.0f;
};
