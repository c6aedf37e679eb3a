#pragma once

#include "anim/VekFrameAnimUpdater.h"
#include "core/VekPoint2F.h"

#include <cstdint>

// Turns the keys of a key-frame animation into a VekPoint2F and pushes its address.
// It jumps to the current key's values on Started and Finished;
// otherwise each key holds, moves linearly or curves (Bezier) towards the next.
class VekPoint2FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekPoint2FFrameAnimUpdater();
    explicit VekPoint2FFrameAnimUpdater(uint16_t propertyId);
    ~VekPoint2FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekPoint2FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekPoint2F value_;
};
