#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one float and pushes its address.
// It jumps to the current key's values on Started and Finished;
// otherwise each key holds, moves linearly or curves (Bezier) towards the next.
class VekPoint1FFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekPoint1FFrameAnimUpdater();
    explicit VekPoint1FFrameAnimUpdater(uint16_t propertyId);
    ~VekPoint1FFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekPoint1FFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    float value_ = 0.0f;
};
