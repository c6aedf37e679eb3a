#pragma once

#include "anim/VekIntegerFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one unsigned byte.
class VekPoint1UBFrameAnimUpdater : public VekIntegerFrameAnimUpdater<uint8_t> {
public:
    VekPoint1UBFrameAnimUpdater();
    explicit VekPoint1UBFrameAnimUpdater(uint16_t propertyId);

    void resetValue();
    VekPoint1UBFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
