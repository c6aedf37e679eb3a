#pragma once

#include "anim/VekFrameAnimUpdater.h"
#include "core/VekPoint3F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekPoint3F and pushes its address.
// It jumps to the current key's values on Finished;
// otherwise each key holds, moves linearly or curves (Bezier) towards the next.
class VekPoint3FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekPoint3FFrameAnimUpdater();
    explicit VekPoint3FFrameAnimUpdater(uint16_t propertyId);
    ~VekPoint3FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekPoint3FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekPoint3F value_;
};
