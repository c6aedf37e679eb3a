#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"
#include "core/math/VekColor3F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekColor3F.
class VekColor3FFrameAnimUpdater : public VekChannelFrameAnimUpdater<VekColor3F> {
public:
    VekColor3FFrameAnimUpdater();
    explicit VekColor3FFrameAnimUpdater(uint16_t propertyId);
    VekColor3FFrameAnimUpdater(uint16_t propertyId, uint32_t index);

    void resetValue();
    VekColor3FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
