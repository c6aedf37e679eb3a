/*
 * Implements the out-of-line parts of the grey-with-alpha byte colour. Conversions use
 * VekColor::copyChannelBytes, which passes the source's four bytes to setBytes. setBytes averages
 * red, green and blue into grey_ with integer division and stores the alpha byte unchanged, so a
 * source without alpha gives 255.
 */
#include "core/math/VekColor2UB.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <new>

VekColor2UB* VekColor2UB::clone() const {
    return new (std::nothrow) VekColor2UB(grey_, alpha_);
}

void VekColor2UB::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor2UB::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannelBytes(*this, c);
}

void VekColor2UB::setFromFloats(const float* values, int32_t count) {
    if (!values || count < 1)
        return;
    // Floats are truncated to bytes, not rounded: {0.5, 1.0} becomes grey 127 and alpha 255.
    setGrey(values[0]);
    if (count >= 2)
        setAlpha(values[1]);
}

void VekColor2UB::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values || count < 1)
        return;
    // Bytes are stored as given; a count of 1 keeps the current alpha.
    grey_ = values[0];
    if (count >= 2)
        alpha_ = values[1];
}

float VekColor2UB::component(int32_t index) const {
    // Indices 0 and 1 go through floatFromByte, so an alpha of 255 reads 1.0; any other index
    // gives 0.0.
    return index == 0 ? grey() : (index == 1 ? alpha() : 0.0f);
}

uint8_t VekColor2UB::componentByte(int32_t index) const {
    return index == 0 ? grey_ : (index == 1 ? alpha_ : 0);
}

void VekColor2UB::applyGL() const {
    // Both channels are converted to floats first, so grey 0 and alpha 128 send (0, 0, 0, about
    // 0.502).
    const float g = grey();
    glColor4f(g, g, g, alpha());
}
