/*
 * Implements the float RGB colour's out-of-line members. Conversions from every other colour kind
 * forward to VekColor::copyChannels. Array loads copy by position. Extremes read all three
 * channels. The clamped operations compute new values and write all three through set. applyGL
 * hands the channels to OpenGL.
 */
#include "core/math/VekColor3F.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <cmath>
#include <new>

VekColor3F* VekColor3F::clone() const {
    // nothrow new returns null instead of throwing when allocation fails, which is why callers
    // must check clone's result.
    return new (std::nothrow) VekColor3F(*this);
}

void VekColor3F::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor3F::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannels(*this, c);
}

void VekColor3F::setFromFloats(const float* values, int32_t count) {
    if (!values)
        return;
    // A count below 1 changes nothing, and a count above 3 reads only three values; channels past
    // count keep their old values, so {0.2, 0.4} with count 2 sets red 0.2 and green 0.4 and
    // leaves blue alone.
    for (int32_t i = 0; i < count && i < 3; ++i)
        rgb_[i] = values[i];
}

void VekColor3F::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values)
        return;
    // Each byte goes through VekColor::floatFromByte, the same conversion the single-channel byte
    // setters use.
    for (int32_t i = 0; i < count && i < 3; ++i)
        rgb_[i] = VekColor::floatFromByte(values[i]);
}

float VekColor3F::maxAbsComponent() const {
    // Absolute values are compared, so (-2, 0.5, 1) gives 2.
    return std::fmax(std::fabs(rgb_[0]), std::fmax(std::fabs(rgb_[1]), std::fabs(rgb_[2])));
}

float VekColor3F::minComponent() const {
    // No absolute value here, so negative channels can be returned.
    return std::fmin(rgb_[0], std::fmin(rgb_[1], rgb_[2]));
}

float VekColor3F::maxComponent() const {
    return std::fmax(rgb_[0], std::fmax(rgb_[1], rgb_[2]));
}

void VekColor3F::mulClamped(float factor) {
    // Factor 1 skips the clamp entirely: a channel of 1.5 stays 1.5 with factor 1 but becomes 1.0
    // with factor 1.0001.
    if (factor != 1.0f)
        mulClamped(factor, factor, factor);
}

void VekColor3F::mulClamped(float red, float green, float blue) {
    set(VekColor::clampChannel(rgb_[0] * red, 0.0f, 1.0f),
        VekColor::clampChannel(rgb_[1] * green, 0.0f, 1.0f),
        VekColor::clampChannel(rgb_[2] * blue, 0.0f, 1.0f));
}

void VekColor3F::addClamped(float value) {
    // Unlike the multiply, there is no shortcut, so addClamped(0) still pulls every channel into
    // [0, 1].
    addClamped(value, value, value);
}

void VekColor3F::addClamped(float red, float green, float blue) {
    set(VekColor::clampChannel(rgb_[0] + red, 0.0f, 1.0f),
        VekColor::clampChannel(rgb_[1] + green, 0.0f, 1.0f),
        VekColor::clampChannel(rgb_[2] + blue, 0.0f, 1.0f));
}

void VekColor3F::subClamped(float value) {
    // Subtraction is addition of the negated value, so it gets the same [0, 1] limits.
    addClamped(-value, -value, -value);
}

void VekColor3F::clamp(float min, float max) {
    set(VekColor::clampChannel(rgb_[0], min, max), VekColor::clampChannel(rgb_[1], min, max),
        VekColor::clampChannel(rgb_[2], min, max));
}

void VekColor3F::invert() {
    set(1.0f - rgb_[0], 1.0f - rgb_[1], 1.0f - rgb_[2]);
}

void VekColor3F::applyGL() const {
    // glColor3 sets OpenGL's current alpha to 1, matching this type's alpha() of 1.
    glColor3f(rgb_[0], rgb_[1], rgb_[2]);
}
