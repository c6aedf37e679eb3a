#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1F;
class VekColor1UB;
class VekColor2F;
class VekColor2UB;
class VekColor3UB;
class VekColor4F;
class VekColor4UB;

// An RGB colour of three floats, used by lights and the colour tweens. No alpha: it reads 1 and
// setters ignore it.
class VekColor3F {
public:
    VekColor3F() = default;
    VekColor3F(float red, float green, float blue) : rgb_{red, green, blue} {}
    // White when null.
    explicit VekColor3F(const VekColor3F* c) {
        if (c)
            copyFrom(*c);
    }
    VekColor3F(const VekColor3F&) = default;
    VekColor3F& operator=(const VekColor3F&) = default;
    virtual ~VekColor3F() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor3F* clone() const;

    void setRed(float value) { rgb_[0] = value; }
    void setGreen(float value) { rgb_[1] = value; }
    void setBlue(float value) { rgb_[2] = value; }
    void setAlpha(float) {}
    void setGrey(float value) { set(value, value, value); }
    void set(float red, float green, float blue) {
        rgb_[0] = red;
        rgb_[1] = green;
        rgb_[2] = blue;
    }
    void set(float red, float green, float blue, float) { set(red, green, blue); }
    void setGreyAlpha(float grey, float) { setGrey(grey); }

    void setRedByte(uint8_t value) { rgb_[0] = VekColor::floatFromByte(value); }
    void setGreenByte(uint8_t value) { rgb_[1] = VekColor::floatFromByte(value); }
    void setBlueByte(uint8_t value) { rgb_[2] = VekColor::floatFromByte(value); }
    void setAlphaByte(uint8_t) {}
    void setGreyByte(uint8_t value) { setGrey(VekColor::floatFromByte(value)); }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t) {
        setRGBBytes(red, green, blue);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        set(VekColor::floatFromByte(red), VekColor::floatFromByte(green),
            VekColor::floatFromByte(blue));
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t) { setGreyByte(grey); }
    // 0xRRGGBB; the top byte is ignored.
    void setPacked(uint32_t rgb) {
        setRGBBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                    static_cast<uint8_t>(rgb));
    }

    // Null sources are ignored.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor3F& c) { set(c.rgb_[0], c.rgb_[1], c.rgb_[2]); }
    // The first count values (up to three) into red, green, blue.
    void setFromFloats(const float* values, int32_t count);
    void setFromBytes(const uint8_t* values, int32_t count);

    void setBlack() { setGrey(0.0f); }
    void setWhite() { setGrey(1.0f); }

    float red() const { return rgb_[0]; }
    float green() const { return rgb_[1]; }
    float blue() const { return rgb_[2]; }
    float alpha() const { return 1.0f; }
    float grey() const { return (rgb_[0] + rgb_[1] + rgb_[2]) / 3.0f; }
    // 0 red, 1 green, 2 blue; 0.0 for any other index.
    float component(int32_t index) const { return index >= 0 && index < 3 ? rgb_[index] : 0.0f; }
    // Red, green and blue in this order.
    const float* components() const { return rgb_; }

    uint8_t redByte() const { return VekColor::byteFromFloat(rgb_[0]); }
    uint8_t greenByte() const { return VekColor::byteFromFloat(rgb_[1]); }
    uint8_t blueByte() const { return VekColor::byteFromFloat(rgb_[2]); }
    uint8_t alphaByte() const { return 255; }
    uint8_t greyByte() const { return VekColor::byteFromFloat(grey()); }
    uint8_t componentByte(int32_t index) const {
        return index >= 0 && index < 3 ? VekColor::byteFromFloat(rgb_[index]) : 0;
    }

    float maxAbsComponent() const;
    float minComponent() const;
    float maxComponent() const;

    // Each channel is limited to [0, 1] after the operation.
    void mulClamped(float factor);
    void mulClamped(float red, float green, float blue);
    void addClamped(float value);
    void addClamped(float red, float green, float blue);
    void subClamped(float value);
    // Each channel limited to [min, max]; below min gives min, above max gives max.
    void clamp(float min, float max);
    // Each channel becomes 1 - channel.
    void invert();
    // Not clamped.
    VekColor3F operator*(float factor) const {
        return VekColor3F(rgb_[0] * factor, rgb_[1] * factor, rgb_[2] * factor);
    }

    void applyGL() const;

    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return false; }
    virtual bool isMulti() const { return false; }

private:
    float rgb_[3] = {1.0f, 1.0f, 1.0f};
};
