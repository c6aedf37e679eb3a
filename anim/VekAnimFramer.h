#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekAnimFrame;

// An owning array of animation frames addressed by index; a slot may be empty. Subclasses decide
// what a frame is and create frames of their kind.
class VekAnimFramer : public VekObject {
public:
    VekAnimFramer() = default;
    // count empty slots (none when memory runs out).
    explicit VekAnimFramer(uint32_t count);
    ~VekAnimFramer() override;

    // Starts a new array of count empty slots; the frames held so far are deleted.
    virtual void init(uint32_t count);
    virtual void reset();
    // No slots: allocates count (0, -1 out of memory). With slots: 1 when already larger;
    // otherwise grows to count keeping the frames (2; -3 out of memory, frames deleted).
    virtual int32_t resize(uint32_t count);
    // Deletes every frame and the array.
    virtual void clear();
    // -1 without an array or past the count; 1 when the slot holds a frame, 0 when empty.
    virtual int32_t createFrameAt(uint32_t index);
    // -1 when out is null or already holds a frame; the base creates nothing and returns 0.
    virtual int32_t newFrame(VekAnimFrame** out);
    // An empty slot (or a new frame when create is set and the class makes frames) at index.
    virtual int32_t insertFrameAt(uint32_t index, bool create);
    // 1 without slots, -1 past the count, 2 after clearing the last slot, 0 when removed.
    virtual int32_t removeFrameAt(uint32_t index);
    virtual VekAnimFrame* frameAt(uint32_t index) const;
    virtual uint32_t frameCount() const;

protected:
    VekAnimFrame** frames_ = nullptr;
    uint32_t frameCount_ = 0;

private:
    // Deletes every frame and the array, leaving no slots.
    void deleteFrames();
};
