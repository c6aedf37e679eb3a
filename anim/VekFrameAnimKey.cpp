/*
 * Provides the key base that carries no payload. The constructor stores the time through setTime,
 * so negative times become 0. Every payload reader answers 0, 0.0 or null, and every setter does
 * nothing. channelsOf is the one shared rule that subclasses call to turn their value count into a
 * channel count.
 */
#include "anim/VekFrameAnimKey.h"

VekFrameAnimKey::VekFrameAnimKey(float time) {
    setTime(time);
}

VekFrameAnimKey::~VekFrameAnimKey() = default;

uint8_t VekFrameAnimKey::keyType() const {
    return 0;
}

uint32_t VekFrameAnimKey::frameId() const {
    return 0;
}

void VekFrameAnimKey::setFrameId(uint32_t) {}

void VekFrameAnimKey::setValueCount(uint16_t) {}

uint16_t VekFrameAnimKey::valueCount() const {
    return 0;
}

uint8_t VekFrameAnimKey::channelCount() const {
    return 0;
}

// Bezier keeps whole thirds: 9 values give 3 channels, and 10 also give 3. The result is cut to a
// byte. Unknown interpolations give 0.
uint8_t VekFrameAnimKey::channelsOf(uint16_t count) const {
    switch (interpolation_) {
    case VekKeyInterpolation::Hold:
    case VekKeyInterpolation::Linear:
        return uint8_t(count);
    case VekKeyInterpolation::Bezier:
        return uint8_t(count / 3);
    default:
        return 0;
    }
}

float* VekFrameAnimKey::floatValues() const {
    return nullptr;
}
float* VekFrameAnimKey::floatValuePtr(uint32_t) const {
    return nullptr;
}
float VekFrameAnimKey::floatValue() const {
    return 0.0f;
}
void VekFrameAnimKey::setFloatValue(float) {}
float VekFrameAnimKey::floatValueAt(uint32_t) const {
    return 0.0f;
}
void VekFrameAnimKey::setFloatValueAt(uint32_t, float) {}

uint8_t* VekFrameAnimKey::uint8Values() const {
    return nullptr;
}
uint8_t* VekFrameAnimKey::uint8ValuePtr(uint32_t) const {
    return nullptr;
}
uint8_t VekFrameAnimKey::uint8Value() const {
    return 0;
}
void VekFrameAnimKey::setUint8Value(uint8_t) {}
uint8_t VekFrameAnimKey::uint8ValueAt(uint32_t) const {
    return 0;
}
void VekFrameAnimKey::setUint8ValueAt(uint32_t, uint8_t) {}

int32_t* VekFrameAnimKey::int32Values() const {
    return nullptr;
}
int32_t* VekFrameAnimKey::int32ValuePtr(uint32_t) const {
    return nullptr;
}
int32_t VekFrameAnimKey::int32Value() const {
    return 0;
}
void VekFrameAnimKey::setInt32Value(int32_t) {}
int32_t VekFrameAnimKey::int32ValueAt(uint32_t) const {
    return 0;
}
void VekFrameAnimKey::setInt32ValueAt(uint32_t, int32_t) {}
