/*
 * Implements the out-of-line parts of the grey-with-alpha float colour. Conversions pass through
 * VekColor::copyChannels into set(r, g, b, a), which averages the three colour channels into grey_
 * and takes the alpha as it is. A source without alpha, such as a VekColor1F, therefore makes this
 * colour opaque.
 */
#include "core/math/VekColor2F.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <new>

VekColor2F* VekColor2F::clone() const {
    return new (std::nothrow) VekColor2F(grey_, alpha_);
}

void VekColor2F::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor2F::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannels(*this, c);
}

void VekColor2F::setFromFloats(const float* values, int32_t count) {
    if (!values || count < 1)
        return;
    // A count of 1 changes only the grey: {0.2} applied to (0.9, 0.5) gives (0.2, 0.5).
    grey_ = values[0];
    if (count >= 2)
        alpha_ = values[1];
}

void VekColor2F::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values || count < 1)
        return;
    // Each byte is divided by 255, so {51, 255} becomes grey 0.2 and alpha 1.0.
    setGreyByte(values[0]);
    if (count >= 2)
        setAlphaByte(values[1]);
}

float VekColor2F::component(int32_t index) const {
    return index == 0 ? grey_ : (index == 1 ? alpha_ : 0.0f);
}

uint8_t VekColor2F::componentByte(int32_t index) const {
    // Bytes come from byteFromFloat and are truncated, not rounded, so an alpha of 0.5 reads 127.
    return index == 0 ? greyByte() : (index == 1 ? alphaByte() : 0);
}

void VekColor2F::applyGL() const {
    glColor4f(grey_, grey_, grey_, alpha_);
}
