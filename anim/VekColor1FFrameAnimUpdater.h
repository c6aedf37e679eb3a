#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one float (a grey level or an alpha) and pushes its
// address. It jumps to the current key's values on Finished; otherwise each key holds, moves
// linearly or curves (Bezier) towards the next.
class VekColor1FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekColor1FFrameAnimUpdater();
    explicit VekColor1FFrameAnimUpdater(uint16_t propertyId);
    VekColor1FFrameAnimUpdater(uint16_t propertyId, uint32_t index);
    ~VekColor1FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekColor1FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    float value_ = 1.0f;
};
