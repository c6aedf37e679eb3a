/*
 * Declares the one-byte grey, the byte counterpart of VekColor1F. Float setters go through
 * VekColor::byteFromFloat and float getters through floatFromByte, while byte setters and getters
 * read or write value_ directly. Alpha always reads 255 or 1.0 and every alpha setter is a no-op.
 * Conversions from the other kinds read their bytes, so a byte copied from another byte grey stays
 * exact.
 */
#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1F;
class VekColor2F;
class VekColor2UB;
class VekColor3F;
class VekColor3UB;
class VekColor4F;
class VekColor4UB;

// A grey colour of one byte. Red, green, blue and grey all name that byte; there is no alpha (it
// reads 255 and setters ignore it).
class VekColor1UB {
public:
    VekColor1UB() = default;
    explicit VekColor1UB(uint8_t value) : value_(value) {}
    VekColor1UB(const VekColor1UB&) = default;
    VekColor1UB& operator=(const VekColor1UB&) = default;
    virtual ~VekColor1UB() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor1UB* clone() const;

    void setRed(float value) { setGrey(value); }
    void setGreen(float value) { setGrey(value); }
    void setBlue(float value) { setGrey(value); }
    void setAlpha(float) {}
    // Out-of-range floats wrap rather than clamp: 1.0 gives 255, but 2.0 gives 510 mod 256, which
    // is 254, so callers clamp first when they need to.
    void setGrey(float value) { value_ = VekColor::byteFromFloat(value); }
    // The byte of the mean; equal channels are taken as they are.
    void set(float red, float green, float blue) { setGrey(VekColor::greyOf(red, green, blue)); }
    void set(float red, float green, float blue, float) { set(red, green, blue); }
    void setGreyAlpha(float grey, float) { setGrey(grey); }

    void setRedByte(uint8_t value) { value_ = value; }
    void setGreenByte(uint8_t value) { value_ = value; }
    void setBlueByte(uint8_t value) { value_ = value; }
    void setAlphaByte(uint8_t) {}
    void setGreyByte(uint8_t value) { value_ = value; }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t) {
        setRGBBytes(red, green, blue);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        // The division truncates: bytes 1, 1 and 2 sum to 4 and give 1. The sum is at most 765,
        // and after dividing by 3 it is at most 255, so it fits the byte.
        value_ = static_cast<uint8_t>((red + green + blue) / 3u);
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t) { value_ = grey; }

    // Null sources are ignored; the source's bytes are read and averaged.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    void copyFrom(const VekColor1UB& c) { value_ = c.value_; }
    // Only values[0] is used; a null array or a count below 1 leaves the grey alone.
    void setFromFloats(const float* values, int32_t count) {
        if (values && count > 0)
            setGrey(values[0]);
    }
    void setFromBytes(const uint8_t* values, int32_t count) {
        if (values && count > 0)
            value_ = values[0];
    }

    void setBlack() { value_ = 0; }
    void setWhite() { value_ = 255; }

    // 255 reads 1.0 and 128 about 0.502.
    float red() const { return VekColor::floatFromByte(value_); }
    float green() const { return red(); }
    float blue() const { return red(); }
    float alpha() const { return 1.0f; }
    float grey() const { return red(); }
    // Index 0 is the grey; any other index, 1 included, reads 0 because there is no alpha
    // component.
    float component(int32_t index) const { return index == 0 ? red() : 0.0f; }

    uint8_t value() const { return value_; }
    uint8_t redByte() const { return value_; }
    uint8_t greenByte() const { return value_; }
    uint8_t blueByte() const { return value_; }
    uint8_t alphaByte() const { return 255; }
    uint8_t greyByte() const { return value_; }
    uint8_t componentByte(int32_t index) const { return index == 0 ? value_ : 0; }

    void applyGL() const;

    // No elements and not multi; isByteColor returns true for this byte kind.
    virtual int32_t elementCount() const { return 0; }
    virtual bool isByteColor() const { return true; }
    virtual bool isMulti() const { return false; }

private:
    // Starts white, matching the float kinds' default of 1.0.
    uint8_t value_ = 255;
};
