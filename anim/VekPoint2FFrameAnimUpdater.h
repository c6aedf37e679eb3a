#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"
#include "core/math/VekPoint2F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekPoint2F; it jumps to the current key on
// Started as well.
class VekPoint2FFrameAnimUpdater : public VekChannelFrameAnimUpdater<VekPoint2F, true> {
public:
    VekPoint2FFrameAnimUpdater();
    explicit VekPoint2FFrameAnimUpdater(uint16_t propertyId);

    void resetValue();
    VekPoint2FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
