#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one signed 32-bit integer and pushes its address.
// It never interpolates: the value changes only when the controller reaches a new key, reverses,
// wraps, restarts or finishes, so every pushed value is one stored in a key.
class VekPoint1IFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekPoint1IFrameAnimUpdater();
    explicit VekPoint1IFrameAnimUpdater(uint16_t propertyId);
    ~VekPoint1IFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekPoint1IFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The current key's first value; false when the key lacks one.
    bool readCurrentKey();

    int32_t value_ = 0;
};
