#pragma once

#include "anim/VekIntegerFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one signed 32-bit integer.
class VekPoint1IFrameAnimUpdater : public VekIntegerFrameAnimUpdater<int32_t> {
public:
    VekPoint1IFrameAnimUpdater();
    explicit VekPoint1IFrameAnimUpdater(uint16_t propertyId);

    void resetValue();
    VekPoint1IFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
