/*
 * Tests VekFrameAnimController, which moves through an animation's keys by elapsed time. Each
 * update(dt) returns one status for the latest transition it made, and the controller tracks the
 * current key, the time spent in it, the loop number and the progress within the key. Loop count,
 * endless play, ping-pong, backward play and a first..last key range change how a pass ends.
 * makeAnim gives key i the float value i. The controller retains its animation, so tests drop
 * their own reference once it is attached.
 */
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace S = VekProgressStatus;

namespace {

// One float key per time, valued by its index.
VekFrameAnim* makeAnim(std::initializer_list<float> times) {
    auto* anim = new VekFrameAnim(uint32_t(times.size()));
    uint32_t i = 0;
    for (float time : times) {
        const float value = float(i);
        anim->setKeyAt(i++, new VekFrameAnimKeyFloat(&value, 1, time));
    }
    return anim;
}

// One update: the step, the status it should return, and the key and the time in that key expected
// afterwards.
struct Expect {
    float dt;
    int32_t status;
    uint32_t key;
    float elapsed;
};

void run(VekFrameAnimController& controller, std::initializer_list<Expect> steps) {
    int i = 0;
    for (const Expect& e : steps) {
        // Numbers each step so that a failure names the step.
        SCOPED_TRACE(i++);
        EXPECT_EQ(controller.update(e.dt), e.status);
        EXPECT_EQ(controller.currentKeyIndex(), e.key);
        EXPECT_NEAR(controller.elapsedInKey(), e.elapsed, 1e-6f);
    }
}

TEST(VekFrameAnimControllerTest, OneLoopForwardFinishesOnTheLastKey) {
    VekFrameAnim* anim = makeAnim({0.5f, 1.0f});
    VekFrameAnimController controller(anim);
    vekRelease(anim);
    // The keys last 0.5 and 1.0. After 0.3 + 0.3 = 0.6 the controller is 0.1 into key 1. Another
    // 0.95 passes the end at 1.05, so time stops at 1.0 on the last key and later updates return
    // None.
    run(controller, {{0.3f, S::Started, 0, 0.3f},
                     {0.3f, S::NextKey, 1, 0.1f},
                     {0.95f, S::Finished, 1, 1.0f},
                     {0.5f, S::None, 1, 1.0f}});
    EXPECT_EQ(controller.currentLoop(), 0u);
    EXPECT_EQ(controller.isStopped(), 1);
}

TEST(VekFrameAnimControllerTest, SecondPassWrapsOrReverses) {
    VekFrameAnim* anim = makeAnim({0.5f, 1.0f});
    VekFrameAnimController wrap(anim);
    wrap.setLoopCount(2);
    // 0.3 + 1.3 = 1.6 passes the 1.5 s pass by 0.1, which wraps into key 0 of loop 1.
    run(wrap, {{0.3f, S::Started, 0, 0.3f}, {1.3f, S::Wrapped, 0, 0.1f}});
    EXPECT_EQ(wrap.currentLoop(), 1u);

    VekFrameAnimController pingPong(anim);
    pingPong.setLoopCount(2);
    pingPong.setPingPong();
    // Ping-pong turns at the end instead, running 0.1 back into key 1. The next step gives 1.05,
    // which passes key 1's 1.0 and leaves 0.05 in key 0. Then 0.65 ends the run at key 0.
    run(pingPong, {{0.3f, S::Started, 0, 0.3f},
                   {1.3f, S::Reversed, 1, 0.1f},
                   {0.95f, S::NextKey, 0, 0.05f},
                   {0.6f, S::Finished, 0, 0.0f}});
    EXPECT_EQ(pingPong.isBackward(), 1);
    vekRelease(anim);
}

TEST(VekFrameAnimControllerTest, AttachedBackwardStartsOnTheLastKeyOfItsLastLoop) {
    VekFrameAnim* anim = makeAnim({0.5f, 1.0f});
    VekFrameAnimController controller;
    controller.playBackward();
    controller.setLoopCount(2);
    // Direction and loop count are already set, so attaching places the controller on the last key
    // and on loop 1, the last of two.
    controller.setFrameAnim(anim);
    EXPECT_EQ(controller.currentKeyIndex(), 1u);
    EXPECT_EQ(controller.currentLoop(), 1u);
    run(controller, {{0.1f, S::NextKey, 0, 0.1f}, {0.4f, S::Finished, 0, 0.0f}});
    vekRelease(anim);
}

TEST(VekFrameAnimControllerTest, EndlessWrapsKeepTheLoopCounterAtZero) {
    VekFrameAnim* anim = makeAnim({0.5f, 0.5f});
    VekFrameAnimController controller(anim);
    controller.setEndless();
    controller.update(0.1f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controller.update(1.0f), S::Wrapped);
        EXPECT_EQ(controller.currentLoop(), 0u);
    }
    vekRelease(anim);
}

TEST(VekFrameAnimControllerTest, ZeroLengthKeysAreCompleteAndNeverHang) {
    // A last key of time 0 must not make the key progress NaN (which switches it off for good).
    VekFrameAnim* anim = makeAnim({1.0f, 0.0f});
    VekFrameAnimController controller(anim);
    controller.clampProgress();
    // 1.5 runs through key 0 into the zero-length last key, which counts as complete: the status
    // is Finished and the progress is 1.
    EXPECT_EQ(controller.update(1.5f), S::Finished);
    EXPECT_EQ(controller.keyProgress(), 1.0f);
    vekRelease(anim);

    // Endless or ping-pong over keys without length (or without keys) ends every update.
    for (VekFrameAnim* zero : {makeAnim({0.0f, 0.0f, 0.0f}), makeAnim({})}) {
        for (uint8_t pingPong : {0, 1}) {
            VekFrameAnimController endless(zero);
            endless.setEndless();
            endless.clampProgress();
            if (pingPong)
                endless.setPingPong();
            for (int i = 0; i < 3; ++i)
                EXPECT_GT(endless.update(0.016f), S::None);
            EXPECT_FALSE(std::isnan(endless.keyProgress()));
            EXPECT_GE(endless.keyProgress(), 0.0f);
        }
        vekRelease(zero);
    }

    // A step so large that subtracting a key's time no longer changes the elapsed time.
    VekFrameAnim* tiny = makeAnim({0.001f, 0.001f});
    VekFrameAnimController huge(tiny);
    huge.setEndless();
    // At 1.7e9 neighbouring floats are 128 apart, so subtracting 0.001 leaves the value unchanged,
    // and the update still has to return.
    EXPECT_GT(huge.update(1.7e9f), S::None);
    vekRelease(tiny);
}

TEST(VekFrameAnimControllerTest, OneLongStepReportsItsLastTransition) {
    VekFrameAnim* anim = makeAnim({0.5f, 0.5f, 0.5f});
    VekFrameAnimController controller(anim);
    controller.setLoopCount(3);
    controller.update(0.0f);
    // Through keys 1 and 2, then the end of the pass, into key 0 again.
    EXPECT_EQ(controller.update(1.6f), S::Wrapped);
    EXPECT_EQ(controller.currentKeyIndex(), 0u);
    // Across a wrap and into key 1.
    EXPECT_EQ(controller.update(2.0f), S::NextKey);
    // 0.1 + 2.0 = 2.1; taking away one 1.5 s pass leaves 0.6, which is 0.1 into key 1 of loop 2.
    EXPECT_EQ(controller.currentKeyIndex(), 1u);
    EXPECT_EQ(controller.currentLoop(), 2u);
    vekRelease(anim);
}

TEST(VekFrameAnimControllerTest, RangeBoundsPullTheCurrentKeyIn) {
    VekFrameAnim* anim = makeAnim({1.0f, 1.0f, 1.0f, 1.0f});
    VekFrameAnimController controller(anim);
    controller.clampProgress();
    controller.setCurrentKey(3);
    // Lowering the last key below the current one pulls the current key to 2, placed at its end.
    EXPECT_EQ(controller.setLastKey(2), 0);
    EXPECT_EQ(controller.currentKeyIndex(), 2u);
    EXPECT_EQ(controller.keyProgress(), 1.0f);
    // Refused: a first key past the last one, and later a last key before the first.
    EXPECT_EQ(controller.setFirstKey(3), -1);
    EXPECT_EQ(controller.setFirstKey(1), 0);
    EXPECT_EQ(controller.setLastKey(0), -1);
    // Going forward from the range's last key, the next key is the range's first, 1. Going
    // backward from key 1, it is the range's last, 2.
    EXPECT_EQ(controller.nextKeyIndex(), 1u);
    controller.playBackward();
    controller.setCurrentKey(1);
    EXPECT_EQ(controller.nextKeyIndex(), 2u);
    EXPECT_FLOAT_EQ(controller.nextKey()->floatValue(), 2.0f);
    // Backwards, the end is the first key of the range.
    controller.stopAtEnd();
    EXPECT_EQ(controller.currentKeyIndex(), 1u);
    EXPECT_EQ(controller.isStopped(), 1);
    controller.stopAtStart();
    EXPECT_EQ(controller.currentKeyIndex(), 2u);
    // Backward, the start is key 2, with its elapsed time equal to its full 1.0 s.
    EXPECT_FLOAT_EQ(controller.elapsedInKey(), 1.0f);
    vekRelease(anim);
}

TEST(VekFrameAnimControllerTest, LoopCountChangesAndAccessorsWithoutAnimation) {
    VekFrameAnimController controller;
    EXPECT_EQ(controller.update(1.0f), S::None);
    EXPECT_EQ(controller.currentKey(), nullptr);
    EXPECT_EQ(controller.currentKeyFloatValues(), nullptr);
    EXPECT_EQ(controller.keyCount(), 0u);
    controller.setLoopCount(5);
    controller.setFrameAnim(nullptr);
    // Without an animation, toLastKey leaves the loop at 0.
    controller.toLastKey();
    EXPECT_EQ(controller.currentLoop(), 0u);

    VekFrameAnim* anim = makeAnim({1.0f});
    controller.setFrameAnim(anim);
    EXPECT_EQ(anim->retainCount(), 2);
    controller.toLastKey();
    // Loops are counted from 0, so the last of 5 is 4. Lowering the count to 3 pulls the loop to
    // 2, and a count of 0 means endless play.
    EXPECT_EQ(controller.currentLoop(), 4u);
    controller.setLoopCount(3);
    EXPECT_EQ(controller.currentLoop(), 2u);
    controller.setLoopCount(0);
    EXPECT_EQ(controller.currentLoop(), 0u);
    EXPECT_EQ(controller.isEndless(), 1);
    controller.setFrameAnim(nullptr);
    EXPECT_EQ(anim->retainCount(), 1);
    vekRelease(anim);
}

} // namespace
