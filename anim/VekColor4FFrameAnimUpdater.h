#pragma once

#include "anim/VekFrameAnimUpdater.h"
#include "core/VekColor4F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekColor4F and pushes its address.
// It jumps to the current key's values on Finished;
// otherwise each key holds, moves linearly or curves (Bezier) towards the next.
class VekColor4FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekColor4FFrameAnimUpdater();
    explicit VekColor4FFrameAnimUpdater(uint16_t propertyId);
    VekColor4FFrameAnimUpdater(uint16_t propertyId, uint32_t index);
    ~VekColor4FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekColor4FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekColor4F value_;
};
