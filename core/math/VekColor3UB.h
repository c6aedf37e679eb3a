/*
 * Declares a colour of three byte channels that starts as white, 255 in each. Float setters
 * convert on the way in with VekColor::byteFromFloat, and float getters convert on the way out
 * with VekColor::floatFromByte. A float written and read back is therefore quantised to a byte
 * step. Alpha setters do nothing and alpha reads are constant. The virtual isByteColor returns
 * true where VekColor3F returns false, so code holding either kind can tell them apart.
 */
#pragma once

#include "core/math/VekColor.h"

#include <cstdint>

class VekColor1F;
class VekColor1UB;
class VekColor2F;
class VekColor2UB;
class VekColor3F;
class VekColor4F;
class VekColor4UB;

// An RGB colour of three bytes. No alpha: it reads 255 and setters ignore it.
class VekColor3UB {
public:
    VekColor3UB() = default;
    VekColor3UB(uint8_t red, uint8_t green, uint8_t blue) : red_(red), green_(green), blue_(blue) {}
    VekColor3UB(const VekColor3UB&) = default;
    VekColor3UB& operator=(const VekColor3UB&) = default;
    virtual ~VekColor3UB() = default;

    // Null when memory is exhausted. The caller deletes it.
    VekColor3UB* clone() const;

    void setRed(float value) { red_ = VekColor::byteFromFloat(value); }
    void setGreen(float value) { green_ = VekColor::byteFromFloat(value); }
    void setBlue(float value) { blue_ = VekColor::byteFromFloat(value); }
    void setAlpha(float) {}
    // One conversion is shared by all three channels, so they end up with identical bytes.
    void setGrey(float value) { red_ = green_ = blue_ = VekColor::byteFromFloat(value); }
    void set(float red, float green, float blue) {
        setRed(red);
        setGreen(green);
        setBlue(blue);
    }
    // The fourth argument is alpha and is dropped, so this overload matches the four-channel
    // colours' signature.
    void set(float red, float green, float blue, float) { set(red, green, blue); }
    void setGreyAlpha(float grey, float) { setGrey(grey); }

    void setRedByte(uint8_t value) { red_ = value; }
    void setGreenByte(uint8_t value) { green_ = value; }
    void setBlueByte(uint8_t value) { blue_ = value; }
    void setAlphaByte(uint8_t) {}
    // Bytes are stored unchanged, with no float round trip.
    void setGreyByte(uint8_t value) { red_ = green_ = blue_ = value; }
    void setBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t) {
        setRGBBytes(red, green, blue);
    }
    void setRGBBytes(uint8_t red, uint8_t green, uint8_t blue) {
        red_ = red;
        green_ = green;
        blue_ = blue;
    }
    void setGreyAlphaBytes(uint8_t grey, uint8_t) { setGreyByte(grey); }

    // Null sources are ignored; the source's bytes are read.
    void setFromColor1F(const VekColor1F* c);
    void setFromColor1UB(const VekColor1UB* c);
    void setFromColor2F(const VekColor2F* c);
    void setFromColor2UB(const VekColor2UB* c);
    void setFromColor3F(const VekColor3F* c);
    void setFromColor3UB(const VekColor3UB* c);
    void setFromColor4F(const VekColor4F* c);
    void setFromColor4UB(const VekColor4UB* c);
    // Copies the bytes directly, so no precision is lost as it would be through the float setters.
    void copyFrom(const VekColor3UB& c) { setRGBBytes(c.red_, c.green_, c.blue_); }
    // The first count values (up to three) into red, green, blue.
    void setFromFloats(const float* values, int32_t count);
    // Bytes are copied as they are, the first count (up to three) into red, green, blue.
    void setFromBytes(const uint8_t* values, int32_t count);

    // Byte 0 in all three channels; alpha is not stored.
    void setBlack() { setGreyByte(0); }
    void setWhite() { setGreyByte(255); }

    float red() const { return VekColor::floatFromByte(red_); }
    float green() const { return VekColor::floatFromByte(green_); }
    float blue() const { return VekColor::floatFromByte(blue_); }
    float alpha() const { return 1.0f; }
    // One sum, then one division.
    float grey() const { return static_cast<float>(red_ + green_ + blue_) / 765.0f; }
    // 0 red, 1 green, 2 blue; 0.0 for any other index.
    float component(int32_t index) const;

    uint8_t redByte() const { return red_; }
    uint8_t greenByte() const { return green_; }
    uint8_t blueByte() const { return blue_; }
    uint8_t alphaByte() const { return 255; }
    // The sum is at most 765 and fits in the promoted unsigned arithmetic; integer division
    // truncates, so (255, 255, 254) sums to 764 and gives 254, not 254.67.
    uint8_t greyByte() const { return static_cast<uint8_t>((red_ + green_ + blue_) / 3u); }
    uint8_t componentByte(int32_t index) const;

    void applyGL() const;

    virtual int32_t elementCount() const { return 0; }
    // True for this byte type, while VekColor3F returns false.
    virtual bool isByteColor() const { return true; }
    virtual bool isMulti() const { return false; }

private:
    // The defaults of 255 make a default-built colour white, matching VekColor3F's default of 1.0
    // per channel.
    uint8_t red_ = 255;
    uint8_t green_ = 255;
    uint8_t blue_ = 255;
};
