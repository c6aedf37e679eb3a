/*
 * Checks VekProgress, a clock that moves a position through a duration over a number of loops and
 * reports each move as None, Moved, Wrapped, Reversed or Finished. Flags choose the direction
 * (Backward), bouncing at the ends (PingPong), looping without a limit (Endless) and pausing
 * (Paused, IgnorePause). A parameterised table drives one clock per case through steps and checks
 * status, position and fraction after each. The plain tests cover loop counting after finishing,
 * finish and endAtPosition, the pause results, and copying.
 */
#include "anim/VekProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace S = VekProgressStatus;
namespace F = VekProgressFlag;

namespace {

// One advance: the time step, then the status, position and fraction expected right after it.
struct Step {
    float dt;
    int32_t status;
    float position;
    float fraction;
};

// The three leading fields after the name are the VekProgress constructor's arguments; start is
// set before the first step.
struct ClockCase {
    const char* name;
    uint16_t loops;
    uint8_t flags;
    float duration;
    float start;
    std::vector<Step> steps;
};

class VekProgressRun : public testing::TestWithParam<ClockCase> {};

// Steps run in order on the same clock, so each expectation depends on all the steps before it.
TEST_P(VekProgressRun, StepsReportStatusPositionAndFraction) {
    const ClockCase& c = GetParam();
    VekProgress clock(c.loops, c.flags, c.duration);
    clock.setPosition(c.start);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE(testing::Message() << c.name << " step " << i);
        EXPECT_EQ(clock.advance(s.dt), s.status);
        EXPECT_FLOAT_EQ(clock.position(), s.position);
        EXPECT_FLOAT_EQ(clock.fraction(), s.fraction);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, VekProgressRun,
    testing::Values(ClockCase{"zero duration, three loops",
                              3,
                              0,
                              0.0f,
                              0.0f,
                              {{0.1f, S::Moved, 0, 1},
                               {0.1f, S::Moved, 0, 1},
                               {0.1f, S::Finished, 0, 1},
                               {0.1f, S::None, 0, 1}}},
                    ClockCase{"one loop forward",
                              1,
                              0,
                              1.0f,
                              0.0f,
                              {{0.4f, S::Moved, 0.4f, 0.4f},
                               {0.4f, S::Moved, 0.8f, 0.8f},
                               {0.4f, S::Finished, 1, 1},
                               {0.4f, S::None, 1, 1}}},
                    ClockCase{"reaching the end exactly wraps",
                              2,
                              0,
                              1.0f,
                              0.5f,
                              {{0.5f, S::Wrapped, 0, 0}, {0.25f, S::Moved, 0.25f, 0.25f}}},
                    ClockCase{"overshoot carried into the next pass",
                              3,
                              0,
                              1.0f,
                              0.9f,
                              {{0.3f, S::Wrapped, 0.2f, 0.2f},
                               {2.5f, S::Wrapped, 0.7f, 0.7f},
                               {0.5f, S::Finished, 1, 1}}},
                    ClockCase{"backward reaching 0 exactly is inside",
                              1,
                              F::Backward,
                              1.0f,
                              0.5f,
                              {{0.5f, S::Moved, 0, 0},
                               {0.1f, S::Finished, 0, 0},
                               {0.1f, S::None, 0, 0},
                               {0.1f, S::None, 0, 0}}},
                    ClockCase{"backward wraps to the far end",
                              2,
                              F::Backward,
                              1.0f,
                              0.2f,
                              {{0.5f, S::Wrapped, 0.7f, 0.7f}}},
                    ClockCase{"ping-pong finishes at 0 and stays finished",
                              2,
                              F::PingPong,
                              2.0f,
                              1.5f,
                              {{1.0f, S::Reversed, 1.5f, 0.75f},
                               {2.0f, S::Finished, 0, 0},
                               {1.0f, S::None, 0, 0},
                               {5.0f, S::None, 0, 0}}},
                    ClockCase{"endless ping-pong never finishes",
                              1,
                              F::PingPong | F::Endless,
                              1.0f,
                              0.0f,
                              {{0.5f, S::Moved, 0.5f, 0.5f},
                               {0.75f, S::Reversed, 0.75f, 0.75f},
                               {1.0f, S::Reversed, 0.25f, 0.25f},
                               {0.5f, S::Moved, 0.75f, 0.75f}}},
                    ClockCase{"paused with ignore-pause still moves",
                              1,
                              F::Paused | F::IgnorePause,
                              1.0f,
                              0.0f,
                              {{0.5f, S::Moved, 0.5f, 0.5f}}},
                    ClockCase{
                        "paused does not move", 1, F::Paused, 1.0f, 0.0f, {{0.5f, S::None, 0, 0}}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::to_string(info.index); });

// 70000 steps is more than 65535, the largest uint16_t, the type the table uses for loop counts.
TEST(VekProgressTest, FinishedClockNeverCountsPastItsLoops) {
    // A clock that finished at 0 must not keep counting ends until the counter wraps and the
    // clock starts running again.
    VekProgress backward(1, F::Backward, 1.0f);
    backward.setPosition(0.5f);
    EXPECT_EQ(backward.advance(1.0f), S::Finished);
    EXPECT_EQ(backward.isFinished(), 1);
    for (int i = 0; i < 70000; ++i)
        ASSERT_EQ(backward.advance(0.1f), S::None);
    // The loop counter stays at the one loop it finished on.
    EXPECT_EQ(backward.currentLoop(), 1);

    // advanceByFraction has no finished test; the counter still must not wrap.
    VekProgress forward(1, 0, 1.0f);
    forward.finish();
    // Unlike advance, each call keeps returning Finished, but the clock must stay finished.
    for (int i = 0; i < 70000; ++i)
        ASSERT_EQ(forward.advanceByFraction(0.5f), S::Finished);
    EXPECT_EQ(forward.isFinished(), 1);
}

TEST(VekProgressTest, EndlessPingPongKeepsItsLoopCounter) {
    VekProgress clock(1, F::PingPong | F::Endless, 1.0f);
    // 50 steps of 0.3 cover 15 durations and many bounces, none of which finish the clock or count
    // a loop.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(clock.advance(0.3f), S::Finished);
    EXPECT_EQ(clock.currentLoop(), 0);
    EXPECT_EQ(clock.isFinished(), 0);
}

TEST(VekProgressTest, SetPositionToTheSamePlaceChangesNothingEvenWhenFinished) {
    VekProgress clock(1, 0, 1.0f);
    EXPECT_EQ(clock.advance(2.0f), S::Finished);
    // After advance(2.0) clamps to 1, setting 1 again is no move, so no extra end is counted.
    EXPECT_EQ(clock.setPosition(1.0f), S::None);
    EXPECT_EQ(clock.currentLoop(), 1);
}

TEST(VekProgressTest, FinishClearsEndlessAndEndAtPositionShortens) {
    VekProgress clock(2, F::Endless | F::Backward, 4.0f);
    // finish drops Endless, keeps the direction, and sets the loop to the full count of 2.
    clock.finish();
    EXPECT_EQ(clock.isEndless(), 0);
    EXPECT_EQ(clock.isFinished(), 1);
    EXPECT_EQ(clock.flags() & F::Backward, F::Backward);
    EXPECT_EQ(clock.currentLoop(), 2);

    VekProgress shortened(1, 0, 8.0f);
    // A quarter of 8 is position 2; endAtPosition makes that the new duration, so the fraction is
    // 1 and nothing remains.
    shortened.setFraction(0.25f);
    shortened.endAtPosition();
    EXPECT_FLOAT_EQ(shortened.duration(), 2.0f);
    EXPECT_FLOAT_EQ(shortened.position(), 2.0f);
    EXPECT_FLOAT_EQ(shortened.fraction(), 1.0f);
    EXPECT_FLOAT_EQ(shortened.remaining(), 0.0f);
}

TEST(VekProgressTest, PauseResumeReportWhetherTheBitChanged) {
    VekProgress clock;
    // 0 means the bit changed; a second pause finds it already set and returns 1.
    EXPECT_EQ(clock.pause(), 0);
    EXPECT_EQ(clock.pause(), 1);
    EXPECT_EQ(clock.isPaused(), 1);
    EXPECT_EQ(clock.advanceByFraction(0.5f), S::None);
    EXPECT_EQ(clock.resume(), 0);
    EXPECT_EQ(clock.resume(), 1);
    // The clock is already running, so nothing changes and 1 is returned.
    EXPECT_EQ(clock.setPaused(false), 1);
    clock.setFlags(F::Backward | F::Paused | F::PingPong);
    // Only Backward and Paused are cleared; PingPong stays.
    clock.clearDirectionAndPause();
    EXPECT_EQ(clock.flags(), F::PingPong);
    EXPECT_FLOAT_EQ(VekProgress::directionSign(F::Backward), -1.0f);
    EXPECT_FLOAT_EQ(VekProgress::directionSign(0), 1.0f);
}

TEST(VekProgressTest, CopyReplaysPositionThroughTheEndRule) {
    VekProgress source(3, F::PingPong, 2.0f);
    source.setPosition(1.5f);
    source.setCurrentLoop(1);
    // The copy gets position, fraction, current loop and loop count from the source but starts
    // with its own retain count of 1.
    VekProgress copy(source);
    EXPECT_FLOAT_EQ(copy.position(), 1.5f);
    EXPECT_FLOAT_EQ(copy.fraction(), 0.75f);
    EXPECT_EQ(copy.currentLoop(), 1);
    EXPECT_EQ(copy.loopCount(), 3);
    EXPECT_EQ(copy.retainCount(), 1);

    VekProgress raw;
    raw.copyFrom(&source);
    // A null source leaves the values already copied.
    raw.copyFrom(nullptr);
    EXPECT_FLOAT_EQ(raw.duration(), 2.0f);
    EXPECT_FLOAT_EQ(raw.position(), 1.5f);
    EXPECT_EQ(raw.flags(), F::PingPong);
}

} // namespace
