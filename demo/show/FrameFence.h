#pragma once

#include "platform/VekGL.h"

#include <cstdint>

// Keeps the GL driver at most one frame behind the show. A software GL (llvmpipe) queues each
// flushed frame until its threads have drawn it, each with its binned commands and copies of its
// vertices in small heap blocks. Where the buffer swap does not wait for the drawing (an offscreen
// surface), a frame loop faster than the driver's threads stacks up dozens of frames: tens of
// megabytes, and the heap stays that size after the queue drains. At each frame's end the
// frame's fence is set and the one of the frame before waited for, so the driver draws one frame
// while the next is prepared. Owns at most one fence (the latest frame's). endFrame and release
// need the GL context the fence was made in; where the driver gives no fence there is nothing to
// wait for.
class FrameFence {
public:
    // Waits for a frame at most this long: a driver that never signals cannot stop the show.
    static constexpr uint64_t WaitNanoseconds = 1000000000ull;

    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    // The fence is not deleted here: the context may already be gone (release while it is not).
    ~FrameFence() = default;

    // Sets the fence of the frame just drawn, flushes, then waits for the frame before.
    void endFrame();
    // Deletes the pending fence without waiting; the next endFrame waits for nothing.
    void release();
    // Borrowed (owned here): the latest frame's fence, null before the first endFrame, after
    // release, or when the driver made none.
    GLsync pending() const { return pending_; }

private:
    GLsync pending_ = nullptr;
};
