#pragma once

#include "anim/VekFrameAnimUpdater.h"
#include "core/VekColor3F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekColor3F and pushes its address.
// It jumps to the current key's values on Finished;
// otherwise each key holds, moves linearly or curves (Bezier) towards the next.
class VekColor3FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekColor3FFrameAnimUpdater();
    explicit VekColor3FFrameAnimUpdater(uint16_t propertyId);
    VekColor3FFrameAnimUpdater(uint16_t propertyId, uint32_t index);
    ~VekColor3FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekColor3FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekColor3F value_;
};
