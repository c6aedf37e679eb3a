#pragma once

#include "anim/VekFrameAnimUpdater.h"

#include <cstdint>

class VekTextureAnimFrame;
class VekTextureAnimFramer;

// Plays texture-atlas frames: a key-frame animation whose keys name frame ids (slots of its
// framer) and which pushes the current frame to its targets, by default as property 39
// (TextureFrame), whenever the controller reaches a new key, reverses, wraps, restarts or
// finishes. Holds one reference to its framer; the current frame is a plain pointer into that
// framer, so it is dropped whenever the framer changes. A key naming an empty or missing slot
// makes the current frame null, which targets ignore.
class VekTextureFrameAnimUpdater : public VekFrameAnimUpdater {
public:
    VekTextureFrameAnimUpdater();
    explicit VekTextureFrameAnimUpdater(uint16_t propertyId);
    ~VekTextureFrameAnimUpdater() override;

    // 0 without a controller or framer, or while the controller stays inside its key; otherwise
    // the controller's status with the current frame updated.
    int32_t step(float scaledDt) override;
    // Rewinds and pushes the frame of the current key.
    void restart() override;
    // The current frame itself (borrowed from the framer), not a pointer to it.
    const void* value() const override;
    void applyKey(uint32_t keyIndex) override;
    // Borrowed (the framer owns it); null before the first key or for an empty slot.
    virtual VekTextureAnimFrame* currentFrame() const;
    virtual void clearCurrentFrame();

    // 1 when it already is the framer; otherwise releases the old one, keeps a reference to the
    // new one (null leaves none), 0.
    int32_t setFramer(VekTextureAnimFramer* framer);
    // A new empty framer in place of the old: 0, or -1 when memory is short (no framer then).
    int32_t createFramer();
    void releaseFramer();
    void releaseFramerAndFrame();
    // Borrowed (the updater holds one reference); null without one.
    VekTextureAnimFramer* framer() const { return framer_; }

    VekTextureFrameAnimUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The frame in the slot the frame id names; null for an empty slot or one out of range.
    VekTextureAnimFrame* frameForId(uint32_t frameId) const;

    VekTextureAnimFramer* framer_ = nullptr;
    VekTextureAnimFrame* currentFrame_ = nullptr;
};
