#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one float (a grey level or an alpha), 1 until a
// key is shown.
class VekColor1FFrameAnimUpdater : public VekChannelFrameAnimUpdater<float> {
public:
    VekColor1FFrameAnimUpdater();
    explicit VekColor1FFrameAnimUpdater(uint16_t propertyId);
    VekColor1FFrameAnimUpdater(uint16_t propertyId, uint32_t index);

    void resetValue();
    VekColor1FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
