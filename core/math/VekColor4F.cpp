/*
 * Implements the float RGBA colour. The virtual element members answer only for index 255, the
 * colour itself. Conversions from other colour kinds go through VekColor::copyChannels. Array
 * loads, OpenGL output, premultiplication, hex text through VekColor4UB, interpolation, clamped
 * adds and exact equality follow. setFromFloats fills a local array with the static floatsToRGBA
 * and then writes it back through set.
 */
#include "core/math/VekColor4F.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <cmath>
#include <new>

namespace {

// Caps only from above: a sum of -0.3 stays -0.3, and NaN passes through because the comparison is
// false.
float lowerToOne(float v) {
    return v > 1.0f ? 1.0f : v;
}

} // namespace

void VekColor4F::setFromColor4F(const VekColor4F* c) {
    // Uses the non-virtual copyFrom, so only the four channels of c are read.
    if (c)
        copyFrom(*c);
}

VekColor4F* VekColor4F::clone() const {
    return new (std::nothrow) VekColor4F(*this);
}

void VekColor4F::setElement(uint8_t index, float red, float green, float blue, float alpha) {
    // Indices 0 to 254 are ignored without any signal.
    if (index == 255)
        set(red, green, blue, alpha);
}

void VekColor4F::setElementColor(uint8_t index, const VekColor4F* c) {
    if (index == 255)
        setFromColor4F(c);
}

const VekColor4F* VekColor4F::elementColor(uint8_t index) const {
    // Any index other than 255 gives null, so callers must check the result.
    return index == 255 ? this : nullptr;
}

void VekColor4F::clearElement(uint8_t index) {
    // setBlack also sets alpha to 1, so clearing gives opaque black, not transparent.
    if (index == 255)
        setBlack();
}

void VekColor4F::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor4F::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannels(*this, c);
}

void VekColor4F::setFromFloats(const float* values, int32_t count, bool alphaOnly) {
    // Starting from the current channels means a null array or an unknown count writes the old
    // colour back unchanged. With count 3 and {0.1, 0.2, 0.3}, alpha is overwritten with 1.
    float rgba[4] = {red_, green_, blue_, alpha_};
    floatsToRGBA(rgba, values, count, alphaOnly);
    set(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void VekColor4F::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values)
        return;
    // Unlike setFromFloats, a count of 3 leaves alpha as it was instead of setting it to 1.
    float* channels[] = {&red_, &green_, &blue_, &alpha_};
    for (int32_t i = 0; i < count && i < 4; ++i)
        *channels[i] = VekColor::floatFromByte(values[i]);
}

float VekColor4F::component(int32_t index) const {
    switch (index) {
    case 0:
        return red_;
    case 1:
        return green_;
    case 2:
        return blue_;
    case 3:
        return alpha_;
    default:
        return 0.0f;
    }
}

uint8_t VekColor4F::componentByte(int32_t index) const {
    // The range check comes first so an invalid index returns 0 without converting component's
    // 0.0.
    return index >= 0 && index < 4 ? VekColor::byteFromFloat(component(index)) : 0;
}

void VekColor4F::applyGL() const {
    glColor4f(red_, green_, blue_, alpha_);
}

void VekColor4F::applyGLWithOpacity(float opacity) const {
    // Opacity 0.5 with alpha 0.8 draws alpha 0.4; any opacity of 1 or more leaves alpha as it is.
    glColor4f(red_, green_, blue_, opacity < 1.0f ? alpha_ * opacity : alpha_);
}

void VekColor4F::premultiplyAlpha() {
    // Zero alpha sets red, green and blue to exactly 0. Alpha 0.5 with red 0.8 gives red 0.4.
    // Alpha of 1 or more leaves the colour untouched.
    if (alpha_ == 0.0f)
        set(0.0f, 0.0f, 0.0f);
    else if (alpha_ < 1.0f)
        set(red_ * alpha_, green_ * alpha_, blue_ * alpha_);
}

float VekColor4F::maxAbsComponent() const {
    return std::fmax(std::fmax(std::fabs(red_), std::fabs(green_)),
                     std::fmax(std::fabs(blue_), std::fabs(alpha_)));
}

void VekColor4F::setFromHexString(const char* text) {
    VekColor4UB bytes;
    // Parsing happens in a byte colour, so the resulting channels are whatever VekColor4UB holds
    // after parsing, converted back to float byte steps.
    bytes.setFromHexString(text);
    setFromColor4UB(&bytes);
}

std::string VekColor4F::toString(const char* prefix) const {
    // Each channel is rounded to a byte first, so the text shows the byte values, not the exact
    // floats.
    return VekColor4UB(redByte(), greenByte(), blueByte(), alphaByte()).toString(prefix);
}

void VekColor4F::setLerp(float t, const VekColor4F* from, const VekColor4F* to) {
    // The ends are tested before the null check: with t 0 only from is read, and a null from then
    // leaves the colour alone. With t 0.25 and red 0 to 1, red becomes 0.25.
    if (t <= 0.0f) {
        setFromColor4F(from);
    } else if (t >= 1.0f) {
        setFromColor4F(to);
    } else if (from && to) {
        set(from->red_ + (to->red_ - from->red_) * t,
            from->green_ + (to->green_ - from->green_) * t,
            from->blue_ + (to->blue_ - from->blue_) * t,
            from->alpha_ + (to->alpha_ - from->alpha_) * t);
    }
}

void VekColor4F::setLerpRGB(float t, const VekColor4F* from, const VekColor4F* to) {
    // Alpha is copied only at the ends, through setFromColor4F; between them the three-argument
    // set keeps this colour's alpha.
    if (t <= 0.0f) {
        setFromColor4F(from);
    } else if (t >= 1.0f) {
        setFromColor4F(to);
    } else if (from && to) {
        set(from->red_ + (to->red_ - from->red_) * t,
            from->green_ + (to->green_ - from->green_) * t,
            from->blue_ + (to->blue_ - from->blue_) * t);
    }
}

void VekColor4F::addClamped(const VekColor4F* c) {
    // Each sum is capped at 1 by lowerToOne: 0.7 plus 0.5 gives 1, but 0.2 plus -0.5 stays -0.3.
    if (c)
        set(lowerToOne(red_ + c->red_), lowerToOne(green_ + c->green_),
            lowerToOne(blue_ + c->blue_), lowerToOne(alpha_ + c->alpha_));
}

void VekColor4F::addRGBClamped(const VekColor4F* c) {
    if (c)
        set(lowerToOne(red_ + c->red_), lowerToOne(green_ + c->green_),
            lowerToOne(blue_ + c->blue_));
}

void VekColor4F::addClamped(float value) {
    // Zero is skipped, so channels above 1 survive addClamped(0) here, unlike
    // VekColor3F::addClamped. Alpha is never changed.
    if (value != 0.0f)
        set(lowerToOne(red_ + value), lowerToOne(green_ + value), lowerToOne(blue_ + value));
}

void VekColor4F::mulClamped(float factor) {
    // Factor 1 skips the clamp, and alpha is left as it is.
    if (factor != 1.0f)
        set(VekColor::clampChannel(red_ * factor, 0.0f, 1.0f),
            VekColor::clampChannel(green_ * factor, 0.0f, 1.0f),
            VekColor::clampChannel(blue_ * factor, 0.0f, 1.0f));
}

void VekColor4F::clamp(float min, float max) {
    set(VekColor::clampChannel(red_, min, max), VekColor::clampChannel(green_, min, max),
        VekColor::clampChannel(blue_, min, max), VekColor::clampChannel(alpha_, min, max));
}

bool VekColor4F::isEqual(const VekColor4F* c) const {
    // Floats are compared with ==, so a NaN channel never matches.
    return c && isEqualRGBA(c->red_, c->green_, c->blue_, c->alpha_);
}

bool VekColor4F::isEqualToColor3F(const VekColor3F* c) const {
    // The VekColor3F's implicit alpha is taken as exactly 1, so a colour with alpha 0.99 never
    // matches.
    return c && isEqualRGBA(c->red(), c->green(), c->blue(), 1.0f);
}

float* VekColor4F::floatsToRGBA(float* out, const float* values, int32_t count, bool alphaOnly) {
    if (!out || !values)
        return out;
    // Counts 2, 0 and anything above 4 fall to default and leave out unchanged.
    switch (count) {
    case 4:
        storeRGBA(out, values[0], values[1], values[2], values[3]);
        break;
    case 3:
        storeRGBA(out, values[0], values[1], values[2], 1.0f);
        break;
    case 1:
        // alphaOnly matters only for count 1: {0.5} gives (1, 1, 1, 0.5) with it, and (0.5, 0.5,
        // 0.5, 1) without it.
        if (alphaOnly)
            storeRGBA(out, 1.0f, 1.0f, 1.0f, values[0]);
        else
            storeRGBA(out, values[0], values[0], values[0], 1.0f);
        break;
    default:
        break;
    }
    return out;
}

void VekColor4F::storeRGBA(float* out, float red, float green, float blue, float alpha) {
    if (!out)
        return;
    out[0] = red;
    out[1] = green;
    out[2] = blue;
    out[3] = alpha;
}

// Writes only out[0] to out[2]; out[3] keeps whatever it held.
void VekColor4F::storeRGB(float* out, const VekColor3F* c) {
    if (!out || !c)
        return;
    out[0] = c->red();
    out[1] = c->green();
    out[2] = c->blue();
}
