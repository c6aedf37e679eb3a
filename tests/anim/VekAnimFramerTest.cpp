/*
 * Exercises VekAnimFramer, an ordered list of frame slots that may be empty, through resize,
 * create, insert, remove, clear and init. CountingFramer builds numbered CountedFrame objects. The
 * shared liveFrames counter is reset at the start of each test and shows when the framer deletes
 * the frames it holds.
 */
#include "anim/VekAnimFramer.h"
#include "anim/VekAnimFrame.h"

#include <gtest/gtest.h>

namespace {

// Counts live frames so that every deletion is seen.
int liveFrames = 0;
// Construction and destruction move liveFrames, so its value is the number of frames still alive.
class CountedFrame : public VekAnimFrame {
public:
    explicit CountedFrame(int id) : id(id) { ++liveFrames; }
    ~CountedFrame() override { --liveFrames; }
    int id;
};

// A framer that makes counted frames.
class CountingFramer : public VekAnimFramer {
public:
    // The base call rejects a null out with -1 before anything is allocated.
    int32_t newFrame(VekAnimFrame** out) override {
        if (VekAnimFramer::newFrame(out) < 0)
            return -1;
        *out = new CountedFrame(next++);
        return 0;
    }
    // Numbering from 100 tells inserts apart: the first frame made is 100 and the next is 101.
    int next = 100;
};

// Gives -1 for an empty slot and for an index past the end, where frameAt returns null. The cast
// assumes every stored frame came from CountingFramer.
int idAt(const VekAnimFramer& framer, uint32_t i) {
    auto* frame = static_cast<CountedFrame*>(framer.frameAt(i));
    return frame ? frame->id : -1;
}

TEST(VekAnimFramerTest, ResizeGrowsButNeverShrinks) {
    VekAnimFramer framer;
    EXPECT_EQ(framer.resize(3), 0);
    // A smaller size returns 1 and keeps 3 slots. Growing returns 2, and index 5 is then still out
    // of range.
    EXPECT_EQ(framer.resize(2), 1);
    EXPECT_EQ(framer.frameCount(), 3u);
    EXPECT_EQ(framer.resize(5), 2);
    EXPECT_EQ(framer.frameCount(), 5u);
    EXPECT_EQ(framer.frameAt(5), nullptr);
    EXPECT_EQ(framer.createFrameAt(1), 0);
    EXPECT_EQ(framer.createFrameAt(5), -1);
}

TEST(VekAnimFramerTest, InsertAndRemoveKeepTheOrder) {
    liveFrames = 0;
    {
        CountingFramer framer;
        // Into nothing at 1: two empty slots, then the new one inserted at 1.
        EXPECT_EQ(framer.insertFrameAt(1, true), 0);
        EXPECT_EQ(framer.frameCount(), 3u);
        EXPECT_EQ(idAt(framer, 1), 100);
        // [e, 100, e] becomes [101, e, 100, e], and the empty insert at 2 then pushes 100 to slot
        // 3.
        EXPECT_EQ(framer.insertFrameAt(0, true), 0);
        EXPECT_EQ(framer.insertFrameAt(2, false), 0);
        // 101, empty, empty, 100, empty
        ASSERT_EQ(framer.frameCount(), 5u);
        EXPECT_EQ(idAt(framer, 0), 101);
        EXPECT_EQ(idAt(framer, 2), -1);
        EXPECT_EQ(idAt(framer, 3), 100);
        // createFrameAt returns 1 when the slot already holds a frame.
        EXPECT_EQ(framer.createFrameAt(3), 1);

        // Removing slot 0 deletes frame 101 and shifts 100 from slot 3 to slot 2.
        EXPECT_EQ(framer.removeFrameAt(0), 0);
        EXPECT_EQ(liveFrames, 1);
        EXPECT_EQ(idAt(framer, 2), 100);
        EXPECT_EQ(framer.removeFrameAt(9), -1);
        framer.clear();
        EXPECT_EQ(liveFrames, 0);
        EXPECT_EQ(framer.removeFrameAt(0), 1);

        // As with the first insert, an empty list is padded up to the index first, so inserting at
        // 0 yields the frame plus one empty slot.
        framer.insertFrameAt(0, true);
        EXPECT_EQ(framer.frameCount(), 2u);
        framer.removeFrameAt(1);
        EXPECT_EQ(framer.removeFrameAt(0), 2);
        EXPECT_EQ(framer.frameCount(), 0u);
        // Left in place so that the end of the scope shows the destructor deleting it.
        framer.insertFrameAt(2, true);
    }
    EXPECT_EQ(liveFrames, 0);

    VekAnimFramer plain;
    VekAnimFrame* out = nullptr;
    EXPECT_EQ(plain.newFrame(&out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(plain.newFrame(nullptr), -1);
}

} // namespace

namespace {

TEST(VekAnimFramerInitTest, InitAgainFreesTheFramesItHeld) {
    liveFrames = 0;
    {
        CountingFramer framer;
        framer.insertFrameAt(0, true);
        framer.insertFrameAt(1, true);
        EXPECT_EQ(liveFrames, 2);
        framer.init(4);
        EXPECT_EQ(liveFrames, 0);
        EXPECT_EQ(framer.frameCount(), 4u);
        EXPECT_EQ(framer.frameAt(0), nullptr);
    }
    EXPECT_EQ(liveFrames, 0);
}

} // namespace
