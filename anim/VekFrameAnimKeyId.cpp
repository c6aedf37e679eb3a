/*
 * A key holding one frame id and its time: it reports a fixed type code and a single value, and
 * the id can be replaced in place.
 */
#include "anim/VekFrameAnimKeyId.h"

VekFrameAnimKeyId::VekFrameAnimKeyId(uint32_t frameId, float time)
    : VekFrameAnimKey(time), frameId_(frameId) {}

VekFrameAnimKeyId::~VekFrameAnimKeyId() = default;

uint8_t VekFrameAnimKeyId::keyType() const {
    return 1;
}

uint32_t VekFrameAnimKeyId::frameId() const {
    return frameId_;
}

void VekFrameAnimKeyId::setFrameId(uint32_t frameId) {
    frameId_ = frameId;
}

uint16_t VekFrameAnimKeyId::valueCount() const {
    return 1;
}
