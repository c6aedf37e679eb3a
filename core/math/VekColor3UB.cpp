/*
 * Implements the byte RGB colour's out-of-line members. Conversions from other colour kinds
 * forward to VekColor::copyChannelBytes. Array loads write channels through a table of member
 * pointers. Index reads go through one switch that component reuses. applyGL converts to floats
 * for OpenGL.
 */
#include "core/math/VekColor3UB.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include <new>

VekColor3UB* VekColor3UB::clone() const {
    // nothrow new gives null on allocation failure instead of throwing.
    return new (std::nothrow) VekColor3UB(*this);
}

void VekColor3UB::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor3UB::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannelBytes(*this, c);
}

void VekColor3UB::setFromFloats(const float* values, int32_t count) {
    if (!values)
        return;
    // The pointer table lets one loop fill red, green and blue by position; the loop stops at
    // count or three, whichever is smaller.
    uint8_t* channels[] = {&red_, &green_, &blue_};
    for (int32_t i = 0; i < count && i < 3; ++i)
        *channels[i] = VekColor::byteFromFloat(values[i]);
}

void VekColor3UB::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values)
        return;
    uint8_t* channels[] = {&red_, &green_, &blue_};
    for (int32_t i = 0; i < count && i < 3; ++i)
        *channels[i] = values[i];
}

float VekColor3UB::component(int32_t index) const {
    // Reuses componentByte so the index rules live in one switch; the byte is converted the same
    // way red() converts red_.
    return VekColor::floatFromByte(componentByte(index));
}

uint8_t VekColor3UB::componentByte(int32_t index) const {
    switch (index) {
    case 0:
        return red_;
    case 1:
        return green_;
    case 2:
        return blue_;
    default:
        return 0;
    }
}

void VekColor3UB::applyGL() const {
    // The float getters convert each byte before the call, and glColor3 sets OpenGL's current
    // alpha to 1.
    glColor3f(red(), green(), blue());
}
