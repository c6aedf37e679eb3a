#pragma once

#include "core/math/VekColor.h"

#include <cstdint>
#include <string>

class VekColor1F;
class VekColor1UB;
class VekColor2F;
class VekColor2UB;
class VekColor3F;
class VekColor3UB;
class VekColor4F;

// An RGBA colour of four bytes: compact storage and the hexadecimal colour texts of data files.
class VekColor4UB {
public:
    VekColor4UB() = default;
    VekColor4UB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
    // See setFromHexString.
    explicit VekColor4UB(const char* hex) { setFromHexString(hex); }
    VekColor4UB(const VekColor4UB&) = default;
    VekColor4UB& operator=(const VekColor4UB&) = default;
    virtual ~VekColor4UB() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor4UB* clone() const;

    void setRed(float value) { red_ = VekColor::byteFromFloat(value); }
    void setGreen(float value) { green_ = VekColor::byteFromFloat(value); }
    void setBlue(float value) { blue_ = VekColor::byteFromFloat(value); }
    void setAlpha(float value) { alpha_ = VekColor::byteFromFloat(value); }
    void setGrey(float value) { red_ = green_ = blue_ = VekColor::byteFromFloat(value); }
    // Alpha kept.
    void set(float red, float green, float blue) {
        setRed(red);
        setGreen(green);
        setBlue(blue);
    }
    void set(float red, float green, float blue, float alpha) {
        set(red, green, blue);
        setAlpha(alpha);
    }
    void setGreyAlpha(float grey, float alpha) {
        setGrey(grey);
        setAlpha(alpha);
    }

    void setRedByte(uint8_t value) { red_ = value; }
    void setGreenByte(uint8_t value) { green_ = value; }
    void setBlueByte(uint8_t value) { blue_ = value; }
    void setAlphaByte(uint8_t value) { alpha_ = value; }
    void setGreyByte(uint8_t value) { red_ = green_ = blue_ = value; }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        setRGBBytes(red, green, blue);
        alpha_ = alpha;
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        red_ = red;
        green_ = green;
        blue_ = blue;
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t alpha) {
        setGreyByte(grey);
        alpha_ = alpha;
    }
    // 0xRRGGBBAA, red in the top byte.
    void setPacked(uint32_t rgba) {
        setBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
    }

    // Null sources are ignored; the source's bytes are read, a missing alpha gives 255.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor4UB& c) { setBytes(c.red_, c.green_, c.blue_, c.alpha_); }
    // The rules of VekColor4F::setFromFloats, each value turned into a byte.
    void setFromFloats(const float* values, int32_t count, bool alphaOnly = false);
    // The first count bytes (up to four) into red, green, blue, alpha.
    void setFromBytes(const uint8_t* values, int32_t count);

    void setBlack() { setBytes(0, 0, 0, 255); }
    void setWhite() { setBytes(255, 255, 255, 255); }

    float red() const { return VekColor::floatFromByte(red_); }
    float green() const { return VekColor::floatFromByte(green_); }
    float blue() const { return VekColor::floatFromByte(blue_); }
    float alpha() const { return VekColor::floatFromByte(alpha_); }
    // One sum, then one division.
    float grey() const { return static_cast<float>(red_ + green_ + blue_) / 765.0f; }
    // 0 red, 1 green, 2 blue, 3 alpha; 0.0 for any other index.
    float component(int32_t index) const;

    uint8_t redByte() const { return red_; }
    uint8_t greenByte() const { return green_; }
    uint8_t blueByte() const { return blue_; }
    uint8_t alphaByte() const { return alpha_; }
    uint8_t greyByte() const { return static_cast<uint8_t>((red_ + green_ + blue_) / 3u); }
    uint8_t componentByte(int32_t index) const;

    void applyGL() const;

    // "#RRGGBB", "RRGGBB", "0xRRGGBB", and the same with AA appended. Texts longer than seven
    // characters (prefix included) carry alpha, shorter ones are opaque. Null or empty gives
    // opaque black; fields the text does not hold become 0.
    void setFromHexString(const char* text);
    // The prefix (empty when null) and "RRGGBBAA" in upper case, at most 31 characters.
    std::string toString(const char* prefix) const;
    bool isEqual(const VekColor4UB& c) const {
        return red_ == c.red_ && green_ == c.green_ && blue_ == c.blue_ && alpha_ == c.alpha_;
    }

    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return true; }
    virtual bool isMulti() const { return false; }

private:
    uint8_t red_ = 255;
    uint8_t green_ = 255;
    uint8_t blue_ = 255;
    uint8_t alpha_ = 255;
};
