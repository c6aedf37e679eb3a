#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1F;
class VekColor1UB;
class VekColor2UB;
class VekColor3F;
class VekColor3UB;
class VekColor4F;
class VekColor4UB;

// A grey colour with alpha, two float channels. Red, green, blue and grey all name the grey.
class VekColor2F {
public:
    VekColor2F() = default;
    VekColor2F(float grey, float alpha) : grey_(grey), alpha_(alpha) {}
    VekColor2F(const VekColor2F&) = default;
    VekColor2F& operator=(const VekColor2F&) = default;
    virtual ~VekColor2F() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor2F* clone() const;

    void setRed(float value) { grey_ = value; }
    void setGreen(float value) { grey_ = value; }
    void setBlue(float value) { grey_ = value; }
    void setAlpha(float value) { alpha_ = value; }
    void setGrey(float value) { grey_ = value; }
    // The mean of the three, alpha kept; equal channels are taken as they are.
    void set(float red, float green, float blue) { grey_ = VekColor::greyOf(red, green, blue); }
    void set(float red, float green, float blue, float alpha) {
        set(red, green, blue);
        alpha_ = alpha;
    }
    void setGreyAlpha(float grey, float alpha) {
        grey_ = grey;
        alpha_ = alpha;
    }

    void setRedByte(uint8_t value) { grey_ = VekColor::floatFromByte(value); }
    void setGreenByte(uint8_t value) { grey_ = VekColor::floatFromByte(value); }
    void setBlueByte(uint8_t value) { grey_ = VekColor::floatFromByte(value); }
    void setAlphaByte(uint8_t value) { alpha_ = VekColor::floatFromByte(value); }
    void setGreyByte(uint8_t value) { grey_ = VekColor::floatFromByte(value); }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        setRGBBytes(red, green, blue);
        setAlphaByte(alpha);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        grey_ = static_cast<float>(red + green + blue) / 765.0f;
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t alpha) {
        setGreyByte(grey);
        setAlphaByte(alpha);
    }

    // Null sources are ignored; colour sources are averaged, a missing alpha reads 1.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor2F& c) { setGreyAlpha(c.grey_, c.alpha_); }
    // The grey, then the alpha when count is 2 or more.
    void setFromFloats(const float* values, int32_t count);
    void setFromBytes(const uint8_t* values, int32_t count);

    void setBlack() { setGreyAlpha(0.0f, 1.0f); }
    void setWhite() { setGreyAlpha(1.0f, 1.0f); }

    float red() const { return grey_; }
    float green() const { return grey_; }
    float blue() const { return grey_; }
    float alpha() const { return alpha_; }
    float grey() const { return grey_; }
    // 0 the grey, 1 the alpha; 0.0 for any other index.
    float component(int32_t index) const;

    uint8_t redByte() const { return VekColor::byteFromFloat(grey_); }
    uint8_t greenByte() const { return redByte(); }
    uint8_t blueByte() const { return redByte(); }
    uint8_t alphaByte() const { return VekColor::byteFromFloat(alpha_); }
    uint8_t greyByte() const { return redByte(); }
    uint8_t componentByte(int32_t index) const;

    // glColor4f(g, g, g, a).
    void applyGL() const;

    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return false; }
    virtual bool isMulti() const { return false; }

private:
    float grey_ = 1.0f;
    float alpha_ = 1.0f;
};
