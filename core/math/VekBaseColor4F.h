#pragma once

// The four float channels of VekColor4F, red, green, blue, alpha in this order, as a plain record
// without a virtual table.
class VekBaseColor4F {
public:
    VekBaseColor4F() = default;
    VekBaseColor4F(float red, float green, float blue, float alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

protected:
    float red_ = 1.0f;
    float green_ = 1.0f;
    float blue_ = 1.0f;
    float alpha_ = 1.0f;
};
