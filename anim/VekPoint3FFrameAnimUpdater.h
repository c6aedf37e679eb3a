#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"
#include "core/math/VekPoint3F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekPoint3F.
class VekPoint3FFrameAnimUpdater : public VekChannelFrameAnimUpdater<VekPoint3F> {
public:
    VekPoint3FFrameAnimUpdater();
    explicit VekPoint3FFrameAnimUpdater(uint16_t propertyId);

    void resetValue();
    VekPoint3FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
