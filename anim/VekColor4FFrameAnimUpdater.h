#pragma once

#include "anim/VekChannelFrameAnimUpdater.h"
#include "core/math/VekColor4F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekColor4F. Without a controller it pushes
// the unchanged value on every update.
class VekColor4FFrameAnimUpdater : public VekChannelFrameAnimUpdater<VekColor4F> {
public:
    VekColor4FFrameAnimUpdater();
    explicit VekColor4FFrameAnimUpdater(uint16_t propertyId);
    VekColor4FFrameAnimUpdater(uint16_t propertyId, uint32_t index);

    int32_t step(float scaledDt) override;

    void resetValue();
    VekColor4FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }
};
