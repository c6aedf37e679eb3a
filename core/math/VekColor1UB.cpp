/*
 * Implements cloning, conversion and GL output of the one-byte grey. Conversions use
 * VekColor::copyChannelBytes, which passes the source's four bytes to setBytes. setRGBBytes then
 * averages the three colour bytes with integer division, and the alpha is dropped.
 */
#include "core/math/VekColor1UB.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <new>

VekColor1UB* VekColor1UB::clone() const {
    return new (std::nothrow) VekColor1UB(value_);
}

// A VekColor1F of 0.5 reads redByte 127 (127.5 truncated) in all three channels, so the mean stays
// 127.
void VekColor1UB::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor1UB::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannelBytes(*this, c);
}

void VekColor1UB::applyGL() const {
    // red() turns the byte back into value / 255, so 255 sends 1.0 to glColor3f.
    const float v = red();
    glColor3f(v, v, v);
}
