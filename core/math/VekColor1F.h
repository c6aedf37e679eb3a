#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1UB;
class VekColor2F;
class VekColor2UB;
class VekColor3F;
class VekColor3UB;
class VekColor4F;
class VekColor4UB;

// A grey colour of one float channel. Red, green, blue and grey all name that channel; there is
// no alpha (it reads 1 and setters ignore it). The virtual table carries the element interface
// that multi-element colours extend: index 255 is the colour itself.
class VekColor1F {
public:
    VekColor1F() = default;
    explicit VekColor1F(float value) : value_(value) {}
    VekColor1F(const VekColor1F&) = default;
    VekColor1F& operator=(const VekColor1F&) = default;
    virtual ~VekColor1F() = default;

    // A heap copy, elements included for a multi-element grey; null when memory is exhausted.
    // The caller deletes it.
    virtual VekColor1F* clone() const;

    void setRed(float value) { value_ = value; }
    void setGreen(float value) { value_ = value; }
    void setBlue(float value) { value_ = value; }
    void setAlpha(float) {}
    void setGrey(float value) { value_ = value; }
    // The mean of the three (VekColor::greyOf).
    void set(float red, float green, float blue) { value_ = VekColor::greyOf(red, green, blue); }
    void set(float red, float green, float blue, float) { set(red, green, blue); }
    void setGreyAlpha(float grey, float) { value_ = grey; }

    void setRedByte(uint8_t value) { value_ = VekColor::floatFromByte(value); }
    void setGreenByte(uint8_t value) { value_ = VekColor::floatFromByte(value); }
    void setBlueByte(uint8_t value) { value_ = VekColor::floatFromByte(value); }
    void setAlphaByte(uint8_t) {}
    void setGreyByte(uint8_t value) { value_ = VekColor::floatFromByte(value); }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t) {
        setRGBBytes(red, green, blue);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        value_ = static_cast<float>(red + green + blue) / 765.0f;
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t) { setGreyByte(grey); }

    // Null sources are ignored; colour sources are averaged.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor1F& c) { value_ = c.value_; }
    // Takes the first value; null or a count below 1 is ignored.
    void setFromFloats(const float* values, int32_t count) {
        if (values && count > 0)
            value_ = values[0];
    }
    void setFromBytes(const uint8_t* values, int32_t count) {
        if (values && count > 0)
            value_ = VekColor::floatFromByte(values[0]);
    }

    void setBlack() { value_ = 0.0f; }
    void setWhite() { value_ = 1.0f; }

    float value() const { return value_; }
    float red() const { return value_; }
    float green() const { return value_; }
    float blue() const { return value_; }
    float alpha() const { return 1.0f; }
    float grey() const { return value_; }
    // 0 is the grey; 0.0 for any other index.
    float component(int32_t index) const { return index == 0 ? value_ : 0.0f; }

    uint8_t redByte() const { return VekColor::byteFromFloat(value_); }
    uint8_t greenByte() const { return redByte(); }
    uint8_t blueByte() const { return redByte(); }
    uint8_t alphaByte() const { return 255; }
    uint8_t greyByte() const { return redByte(); }
    uint8_t componentByte(int32_t index) const { return index == 0 ? redByte() : 0; }

    // glColor3f with the grey in all three.
    void applyGL() const;

    // This colour for 255, null for any other index (a plain colour has no elements).
    virtual const VekColor1F* elementColor(uint8_t index) const;
    // 255 sets the grey to 0; other indices do nothing.
    virtual void clearElement(uint8_t index);
    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return false; }
    virtual bool isMulti() const { return false; }

private:
    float value_ = 1.0f;
};
