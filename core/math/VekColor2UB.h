#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1F;
class VekColor1UB;
class VekColor2F;
class VekColor3F;
class VekColor3UB;
class VekColor4F;
class VekColor4UB;

// A grey colour with alpha, one byte each. Red, green, blue and grey all name the grey.
class VekColor2UB {
public:
    VekColor2UB() = default;
    VekColor2UB(uint8_t grey, uint8_t alpha) : grey_(grey), alpha_(alpha) {}
    VekColor2UB(const VekColor2UB&) = default;
    VekColor2UB& operator=(const VekColor2UB&) = default;
    virtual ~VekColor2UB() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor2UB* clone() const;

    void setRed(float value) { setGrey(value); }
    void setGreen(float value) { setGrey(value); }
    void setBlue(float value) { setGrey(value); }
    void setAlpha(float value) { alpha_ = VekColor::byteFromFloat(value); }
    void setGrey(float value) { grey_ = VekColor::byteFromFloat(value); }
    // The byte of the mean, alpha kept; equal channels are taken as they are.
    void set(float red, float green, float blue) { setGrey(VekColor::greyOf(red, green, blue)); }
    void set(float red, float green, float blue, float alpha) {
        set(red, green, blue);
        setAlpha(alpha);
    }
    void setGreyAlpha(float grey, float alpha) {
        setGrey(grey);
        setAlpha(alpha);
    }

    void setRedByte(uint8_t value) { grey_ = value; }
    void setGreenByte(uint8_t value) { grey_ = value; }
    void setBlueByte(uint8_t value) { grey_ = value; }
    void setAlphaByte(uint8_t value) { alpha_ = value; }
    void setGreyByte(uint8_t value) { grey_ = value; }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        setRGBBytes(red, green, blue);
        alpha_ = alpha;
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        grey_ = static_cast<uint8_t>((red + green + blue) / 3u);
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t alpha) {
        grey_ = grey;
        alpha_ = alpha;
    }

    // Null sources are ignored; the source's bytes are read and averaged.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor2UB& c) { setGreyAlphaBytes(c.grey_, c.alpha_); }
    // The grey, then the alpha when count is 2 or more.
    void setFromFloats(const float* values, int32_t count);
    void setFromBytes(const uint8_t* values, int32_t count);

    void setBlack() { setGreyAlphaBytes(0, 255); }
    void setWhite() { setGreyAlphaBytes(255, 255); }

    float red() const { return VekColor::floatFromByte(grey_); }
    float green() const { return red(); }
    float blue() const { return red(); }
    float alpha() const { return VekColor::floatFromByte(alpha_); }
    float grey() const { return red(); }
    // 0 the grey, 1 the alpha; 0.0 for any other index.
    float component(int32_t index) const;

    uint8_t redByte() const { return grey_; }
    uint8_t greenByte() const { return grey_; }
    uint8_t blueByte() const { return grey_; }
    uint8_t alphaByte() const { return alpha_; }
    uint8_t greyByte() const { return grey_; }
    uint8_t componentByte(int32_t index) const;

    void applyGL() const;

    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return true; }
    virtual bool isMulti() const { return false; }

private:
    uint8_t grey_ = 255;
    uint8_t alpha_ = 255;
};
