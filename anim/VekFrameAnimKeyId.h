#pragma once

#include "anim/VekFrameAnimKey.h"

// A key that shows one frame (of a texture atlas or a mesh animation) for its time.
class VekFrameAnimKeyId : public VekFrameAnimKey {
public:
    VekFrameAnimKeyId() = default;
    VekFrameAnimKeyId(uint32_t frameId, float time);
    ~VekFrameAnimKeyId() override;

    uint8_t keyType() const override;
    uint32_t frameId() const override;
    void setFrameId(uint32_t frameId) override;
    // The frame id is the key's one value.
    uint16_t valueCount() const override;

private:
    uint32_t frameId_ = 0;
};
