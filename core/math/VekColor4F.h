#pragma once

#include "core/math/VekBaseColor4F.h"
#include "core/math/VekColor.h"
#include "core/math/VekColor3F.h"

#include <cstdint>
#include <string>

class VekColor1F;
class VekColor1UB;
class VekColor2F;
class VekColor2UB;
class VekColor3UB;
class VekColor4UB;

// The engine's working colour: four float channels, normally in [0, 1] but never clamped except
// by the clamped operations. Copying a VekColor4F copies its channels only; the virtual table
// carries the element interface that VekColorMulti4F extends, where index 255 names the colour
// itself.
class VekColor4F : public VekBaseColor4F {
public:
    VekColor4F() = default;
    VekColor4F(float red, float green, float blue, float alpha)
        : VekBaseColor4F(red, green, blue, alpha) {}
    // White when null; only the main colour of a multi-element source.
    explicit VekColor4F(const VekColor4F* c) {
        if (c)
            copyFrom(*c);
    }
    // Alpha 1; white when null.
    explicit VekColor4F(const VekColor3F* c) {
        if (c)
            set(c->red(), c->green(), c->blue(), 1.0f);
    }
    // 0xRRGGBBAA.
    explicit VekColor4F(uint32_t rgba) { setPacked(rgba); }
    VekColor4F(const VekColor4F&) = default;
    VekColor4F& operator=(const VekColor4F&) = default;
    virtual ~VekColor4F() = default;

    // Copies the channels; null is ignored.
    virtual void setFromColor4F(const VekColor4F* c);
    // A heap copy; null when memory is exhausted. The caller deletes it.
    virtual VekColor4F* clone() const;
    // Index 255 is this colour; a plain colour has no other elements to set.
    virtual void setElement(uint8_t index, float red, float green, float blue, float alpha);
    virtual void setElementColor(uint8_t index, const VekColor4F* c);
    virtual const VekColor4F* elementColor(uint8_t index) const;
    // 255 makes this colour opaque black.
    virtual void clearElement(uint8_t index);
    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return false; }
    virtual bool isMulti() const { return false; }

    void setRed(float value) { red_ = value; }
    void setGreen(float value) { green_ = value; }
    void setBlue(float value) { blue_ = value; }
    VekColor4F& setAlpha(float value) {
        alpha_ = value;
        return *this;
    }
    // Red, green and blue; alpha kept.
    VekColor4F& setGrey(float value) {
        set(value, value, value);
        return *this;
    }
    // Alpha kept.
    void set(float red, float green, float blue) {
        red_ = red;
        green_ = green;
        blue_ = blue;
    }
    VekColor4F& set(float red, float green, float blue, float alpha) {
        set(red, green, blue);
        alpha_ = alpha;
        return *this;
    }
    void setGreyAlpha(float grey, float alpha) { set(grey, grey, grey, alpha); }

    void setRedByte(uint8_t value) { red_ = VekColor::floatFromByte(value); }
    void setGreenByte(uint8_t value) { green_ = VekColor::floatFromByte(value); }
    void setBlueByte(uint8_t value) { blue_ = VekColor::floatFromByte(value); }
    void setAlphaByte(uint8_t value) { alpha_ = VekColor::floatFromByte(value); }
    void setGreyByte(uint8_t value) { setGrey(VekColor::floatFromByte(value)); }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        setRGBBytes(red, green, blue);
        setAlphaByte(alpha);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        set(VekColor::floatFromByte(red), VekColor::floatFromByte(green),
            VekColor::floatFromByte(blue));
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t alpha) {
        setGreyByte(grey);
        setAlphaByte(alpha);
    }
    // 0xRRGGBBAA, red in the top byte.
    void setPacked(uint32_t rgba) {
        setBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
    }

    // Null sources are ignored; a source without alpha gives 1.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4UB(const VekColor4UB* c);
    // The channels only, whatever kind c is.
    void copyFrom(const VekColor4F& c) { set(c.red_, c.green_, c.blue_, c.alpha_); }
    // Count 4: RGBA; 3: RGB with alpha 1; 1: a grey with alpha 1, or white with that alpha when
    // alphaOnly is set. Null values and other counts are ignored.
    void setFromFloats(const float* values, int32_t count, bool alphaOnly = false);
    // The first count bytes (up to four) into red, green, blue, alpha.
    void setFromBytes(const uint8_t* values, int32_t count);

    void setBlack() { set(0.0f, 0.0f, 0.0f, 1.0f); }
    void setWhite() { set(1.0f, 1.0f, 1.0f, 1.0f); }
    void setMidGrey() { set(0.5f, 0.5f, 0.5f, 1.0f); }

    float red() const { return red_; }
    float green() const { return green_; }
    float blue() const { return blue_; }
    float alpha() const { return alpha_; }
    float grey() const { return (red_ + green_ + blue_) / 3.0f; }
    // 0 red, 1 green, 2 blue, 3 alpha; 0.0 for any other index.
    float component(int32_t index) const;

    uint8_t redByte() const { return VekColor::byteFromFloat(red_); }
    uint8_t greenByte() const { return VekColor::byteFromFloat(green_); }
    uint8_t blueByte() const { return VekColor::byteFromFloat(blue_); }
    uint8_t alphaByte() const { return VekColor::byteFromFloat(alpha_); }
    uint8_t greyByte() const { return VekColor::byteFromFloat(grey()); }
    uint8_t componentByte(int32_t index) const;

    // glColor4f with the four channels.
    void applyGL() const;
    // Alpha scaled by an opacity below 1; 1 or more draws the colour as it is.
    void applyGLWithOpacity(float opacity) const;
    // Red, green and blue times alpha when alpha is below 1; alpha itself is kept.
    void premultiplyAlpha();
    float maxAbsComponent() const;
    VekColor3F toColor3F() const { return VekColor3F(red_, green_, blue_); }
    // "#RRGGBB", "RRGGBBAA", "0xRRGGBBAA" and the like; see VekColor4UB::setFromHexString.
    void setFromHexString(const char* text);
    // The prefix (empty when null) and the channels' bytes as eight hex digits.
    std::string toString(const char* prefix) const;

    // t <= 0 copies from, t >= 1 copies to (both through setFromColor4F), otherwise every channel
    // moves from from towards to. Null colours are ignored.
    void setLerp(float t, const VekColor4F* from, const VekColor4F* to);
    // The same, but between the ends only red, green and blue move; alpha is kept.
    void setLerpRGB(float t, const VekColor4F* from, const VekColor4F* to);

    // Adds all four channels; results above 1 are lowered to 1, there is no lower limit.
    void addClamped(const VekColor4F* c);
    // The same for red, green and blue.
    void addRGBClamped(const VekColor4F* c);
    // Adds value to red, green and blue, each lowered to 1 when above it.
    void addClamped(float value);
    // Multiplies red, green and blue, each limited to [0, 1].
    void mulClamped(float factor);
    // All four channels limited to [min, max].
    void clamp(float min, float max);

    // Exact comparisons; false for null.
    bool isEqual(const VekColor4F* c) const;
    // Red, green, blue equal and alpha exactly 1.
    bool isEqualToColor3F(const VekColor3F* c) const;
    bool isEqualRGBA(float red, float green, float blue, float alpha) const {
        return red_ == red && green_ == green && blue_ == blue && alpha_ == alpha;
    }
    bool isEqualRGB(float red, float green, float blue) const {
        return red_ == red && green_ == green && blue_ == blue;
    }

    // setFromFloats on a plain array of four; out is unchanged when values is null or the count
    // unknown. Returns out (null when out is null).
    static float* floatsToRGBA(float* out, const float* values, int32_t count, bool alphaOnly);
    static void storeRGBA(float* out, float red, float green, float blue, float alpha);
    // Null out or colour are ignored.
    static void storeRGB(float* out, const VekColor3F* c);
};
