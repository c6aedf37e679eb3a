#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

class VekFrameAnimKey;

// The body of the key-frame updaters of one integer (Int: int32_t or uint8_t), the first value of
// each key, pushed by address. It never interpolates: the value changes only when the controller
// reaches a new key, reverses, wraps, restarts or finishes, so every pushed value is one stored
// in a key. Instantiated in VekIntegerFrameAnimUpdater.cpp for both types.
template <class Int> class VekIntegerFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    int32_t step(float scaledDt) override;
    // Rewinds and pushes the current key's value.
    void restart() override;
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;

protected:
    explicit VekIntegerFrameAnimUpdater(uint16_t propertyId);

    Int value_ = 0;

private:
    // Takes the key's first value; a missing key or one without values leaves the value.
    void readKey(const VekFrameAnimKey* key);
};
