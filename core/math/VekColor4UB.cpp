/*
 * Holds an RGBA colour as four bytes and fills it from other colour kinds, float or byte arrays
 * and hexadecimal texts. It reads channels back by index, sends the colour to GL and prints it as
 * hex. Float input and output pass through VekColor's byte and float helpers, so every channel is
 * stored at byte precision.
 */
#include "core/math/VekColor4UB.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"

#include <cstdio>
#include <cstring>
#include <new>

// Uses nothrow new, so a failed allocation yields null instead of throwing.
VekColor4UB* VekColor4UB::clone() const {
    return new (std::nothrow) VekColor4UB(*this);
}

// All eight overloads forward to VekColor::copyChannelBytes with this colour as the target.
void VekColor4UB::setFromColor1F(const VekColor1F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor1UB(const VekColor1UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor2F(const VekColor2F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor2UB(const VekColor2UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor3F(const VekColor3F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor3UB(const VekColor3UB* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor4F(const VekColor4F* c) {
    VekColor::copyChannelBytes(*this, c);
}
void VekColor4UB::setFromColor4UB(const VekColor4UB* c) {
    VekColor::copyChannelBytes(*this, c);
}

void VekColor4UB::setFromFloats(const float* values, int32_t count, bool alphaOnly) {
    // Counts 1, 3 and 4 set all four channels; any other leaves the colour as it is.
    if (!values || (count != 1 && count != 3 && count != 4))
        return;
    // Zeroed so that set never reads an indeterminate value, whatever floatsToRGBA leaves
    // unwritten.
    float rgba[4] = {};
    // The count and alphaOnly rules are VekColor4F's; set then turns each float into a byte.
    VekColor4F::floatsToRGBA(rgba, values, count, alphaOnly);
    set(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void VekColor4UB::setFromBytes(const uint8_t* values, int32_t count) {
    if (!values)
        return;
    // The pointer table lets one loop fill the channels in order. For example, count 2 sets red
    // and green and keeps blue and alpha, and a count of zero or less writes nothing.
    uint8_t* channels[] = {&red_, &green_, &blue_, &alpha_};
    for (int32_t i = 0; i < count && i < 4; ++i)
        *channels[i] = values[i];
}

float VekColor4UB::component(int32_t index) const {
    return VekColor::floatFromByte(componentByte(index));
}

uint8_t VekColor4UB::componentByte(int32_t index) const {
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
        // An out-of-range index gives 0, which cannot be told apart from a zero channel.
        return 0;
    }
}

void VekColor4UB::applyGL() const {
    // Changes the current GL colour, so a GL context must be current.
    glColor4f(red(), green(), blue(), alpha());
}

void VekColor4UB::setFromHexString(const char* text) {
    if (!text || !*text) {
        setBytes(0, 0, 0, 255);
        return;
    }
    // The length includes any prefix. "#RRGGBB" (7 characters) is read as opaque. "0x" followed by
    // six digits is 8 characters, so it takes the four-field path, and its absent alpha becomes 0.
    const size_t length = std::strlen(text);
    const char* digits = text;
    if (digits[0] == '#')
        digits += 1;
    else if (length > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits += 2;
    // Read into full-width fields: a byte cannot hold what %X stores, and a short text leaves
    // the fields it lacks at 0 rather than at whatever was there.
    unsigned int fields[4] = {0, 0, 0, 255};
    // Alpha is reset to 0 here, so an eight-or-more-character text without an alpha pair gets
    // alpha 0.
    if (length > 7) {
        fields[3] = 0;
        // Each %2X takes at most two hex digits, and the scan stops at the first non-hex
        // character. The fields after that keep their start values, for example "#FF80" gives 255,
        // 128, 0.
        std::sscanf(digits, "%2X%2X%2X%2X", &fields[0], &fields[1], &fields[2], &fields[3]);
    } else {
        std::sscanf(digits, "%2X%2X%2X", &fields[0], &fields[1], &fields[2]);
    }
    // The casts lose nothing, because two hex digits never exceed 255.
    setBytes(static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]),
             static_cast<uint8_t>(fields[2]), static_cast<uint8_t>(fields[3]));
}

std::string VekColor4UB::toString(const char* prefix) const {
    // 32 bytes hold 31 characters: the 8 digits leave 23 for the prefix. snprintf cuts anything
    // longer, digits included.
    char text[32];
    // Each byte is promoted to int, so %02X prints exactly two upper-case digits. For example, red
    // 10 prints as "0A".
    std::snprintf(text, sizeof text, "%s%02X%02X%02X%02X", prefix ? prefix : "", red_, green_,
                  blue_, alpha_);
    return text;
}
