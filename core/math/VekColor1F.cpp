/*
 * Implements cloning, conversion from every colour kind, GL output and the element interface of
 * the one-float grey. Each setFrom goes through VekColor::copyChannels, which passes the source's
 * four floats to set; set averages red, green and blue and drops alpha.
 */
#include "core/math/VekColor1F.h"

#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <new>

VekColor1F* VekColor1F::clone() const {
    return new (std::nothrow) VekColor1F(value_);
}

// From a VekColor2F of (0.3, 0.5), red, green and blue all read 0.3, so greyOf returns 0.3 exactly
// and the alpha 0.5 is dropped.
void VekColor1F::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannels(*this, c);
}
void VekColor1F::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannels(*this, c);
}

void VekColor1F::applyGL() const {
    glColor3f(value_, value_, value_);
}

// 255 is the only index a plain grey answers, and elementCount is 0.
const VekColor1F* VekColor1F::elementColor(uint8_t index) const {
    return index == 255 ? this : nullptr;
}

void VekColor1F::clearElement(uint8_t index) {
    if (index == 255)
        value_ = 0.0f;
}
