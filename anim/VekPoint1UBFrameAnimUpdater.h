#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

// Turns the keys of a key-frame animation into one unsigned byte and pushes its address.
// It never interpolates: the value changes only when the controller reaches a new key, reverses,
// wraps, restarts or finishes, so every pushed value is one stored in a key.
class VekPoint1UBFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekPoint1UBFrameAnimUpdater();
    explicit VekPoint1UBFrameAnimUpdater(uint16_t propertyId);
    ~VekPoint1UBFrameAnimUpdater() override;

    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

    void resetValue();
    VekPoint1UBFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The current key's first value; false when the key lacks one.
    bool readCurrentKey();

    uint8_t value_ = 0;
};
