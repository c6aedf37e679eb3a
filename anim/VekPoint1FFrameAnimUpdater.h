#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one float; it jumps to the current key on
// Started as well.
class VekPoint1FFrameAnimUpdater : public VekChannelFrameAnimUpdater<float, true> {
public:
    VekPoint1FFrameAnimUpdater();
    explicit VekPoint1FFrameAnimUpdater(uint16_t propertyId);

    void resetValue();
    VekPoint1FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
