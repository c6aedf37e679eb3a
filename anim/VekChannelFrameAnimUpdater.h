#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

// The body of the key-frame updaters whose value is made of float channels, taken from the first
// floats of each key. Each key holds, moves linearly or curves (Bezier) towards the next; the
// value jumps to the current key's on Finished, and on Started too when JumpsOnStart is set.
// Pushes the value's address. Instantiated in VekChannelFrameAnimUpdater.cpp for the value types
// there are.
template <class Value, bool JumpsOnStart = false>
class VekChannelFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

protected:
    VekChannelFrameAnimUpdater(uint16_t propertyId, uint32_t index);

    Value value_{};
};
