/*
 * Checks the value tweens on their own, with no activity. Each pairs a from and a to value with a
 * progress clock whose duration is the distance between the ends. advance moves the clock by value
 * units and reports Moved, Reversed, Finished or None. The tests cover ping-pong, shortening the
 * way, retargeting while keeping the fraction, colour channels with equal ends that are never
 * written, throwaway clocks, holding and restarting, multi-colour elements, null ends and copying.
 * The channels overloads flatten each value type into a float list so one template can compare
 * every channel.
 */
#include "anim/VekColor1FTrans.h"
#include "anim/VekColor3FTrans.h"
#include "anim/VekColor4FTrans.h"
#include "anim/VekColorMulti4FTrans.h"
#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint2FTrans.h"
#include "anim/VekPoint3FTrans.h"
#include "anim/VekProgress.h"
#include "anim/VekSize2FTrans.h"
#include "anim/VekSize3FTrans.h"

#include <gtest/gtest.h>

#include <vector>

namespace S = VekProgressStatus;

namespace {

TEST(VekValueTweensTest, FloatTweenRunsItsDistanceInValueUnits) {
    // The arguments are one loop, no flags, 2 to 6, so the duration is the 4-unit distance.
    VekPoint1FTrans tween(1, 0, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(tween.duration(), 4.0f);
    EXPECT_EQ(tween.advance(1.0f), S::Moved);
    EXPECT_FLOAT_EQ(tween.value(), 3.0f);
    EXPECT_EQ(tween.advance(3.0f), S::Finished);
    EXPECT_FLOAT_EQ(tween.value(), 6.0f);
    // After finishing, advance reports None and the value stays at the end.
    EXPECT_EQ(tween.advance(1.0f), S::None);
    EXPECT_FLOAT_EQ(tween.value(), 6.0f);
}

TEST(VekValueTweensTest, PingPongRunsBackAndFinishesAtTheStart) {
    VekPoint1FTrans tween(2, VekProgressFlag::PingPong, 0.0f, 4.0f);
    // Five units is 4 out to the end plus 1 back, which gives 3 and the Reversed status.
    EXPECT_EQ(tween.advance(5.0f), S::Reversed);
    EXPECT_FLOAT_EQ(tween.value(), 3.0f);
    EXPECT_EQ(tween.advance(1.0f), S::Moved);
    EXPECT_FLOAT_EQ(tween.value(), 2.0f);
    // Four more units would pass the start by 2, so the tween stops at 0 and finishes.
    EXPECT_EQ(tween.advance(4.0f), S::Finished);
    EXPECT_FLOAT_EQ(tween.value(), 0.0f);
    EXPECT_EQ(tween.advance(1.0f), S::None);
}

TEST(VekValueTweensTest, EndAtPositionShortensTheWayAndRestartRunsIt) {
    VekPoint1FTrans tween(1, 0, 0.0f, 8.0f);
    tween.setFraction(0.25f);
    // A quarter of 8 is 2, so the end becomes 2, the duration 2 and the fraction 1.
    tween.endAtPosition();
    EXPECT_FLOAT_EQ(tween.to(), 2.0f);
    EXPECT_FLOAT_EQ(tween.duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween.progress()->fraction(), 1.0f);
    tween.restart();
    EXPECT_FLOAT_EQ(tween.value(), 0.0f);
    EXPECT_EQ(tween.advance(1.0f), S::Moved);
    EXPECT_FLOAT_EQ(tween.value(), 1.0f);
}

TEST(VekValueTweensTest, SetFromToKeepsTheFraction) {
    VekPoint1FTrans point(1, 0, 0.0f, 4.0f);
    point.setFraction(0.5f);
    // The fraction stays at 0.5, so the new ends 10 to 20 give 15 and a duration of 10.
    point.setFromTo(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(point.value(), 15.0f);
    EXPECT_FLOAT_EQ(point.progress()->fraction(), 0.5f);
    EXPECT_FLOAT_EQ(point.duration(), 10.0f);

    // Equal new ends: the grey jumps to the start; its apply would leave it alone.
    VekColor1FTrans grey(1, 0, 0.0f, 1.0f);
    grey.setFraction(0.5f);
    grey.setFromTo(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(grey.value(), 0.25f);
}

TEST(VekValueTweensTest, ColourTweensWriteOnlyTheChannelsThatDiffer) {
    VekColor3F from(1, 0, 0);
    VekColor3F to(0, 0, 1);
    // Red and blue each change by 1, and the duration is 1, not the 1.414 a straight-line distance
    // would give; green has equal ends, so its set value is kept.
    VekColor3FTrans tween(&from, &to, 1, 0);
    EXPECT_FLOAT_EQ(tween.duration(), 1.0f);
    tween.setGreen(0.7f);
    tween.advance(0.25f);
    // A quarter of the way gives red 1 - 0.25 and blue 0 + 0.25.
    EXPECT_FLOAT_EQ(tween.red(), 0.75f);
    EXPECT_FLOAT_EQ(tween.green(), 0.7f);
    EXPECT_FLOAT_EQ(tween.blue(), 0.25f);

    VekColor4F a(0, 0, 0, 1);
    VekColor4F b(0, 0, 0, 0);
    VekColor4FTrans fade(&a, &b, 1, 0);
    // Only alpha differs between the ends, so red keeps 0.3 and alpha is halfway at 0.5.
    fade.setRed(0.3f);
    fade.setFraction(0.5f);
    EXPECT_FLOAT_EQ(fade.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(fade.red(), 0.3f);

    // Equal grey ends never write, so the grey set from outside stays.
    VekColor1FTrans grey(1, 0, 0.5f, 0.5f);
    grey.setGrey(0.9f);
    // Equal ends finish at once and leave the outside value 0.9 unwritten.
    EXPECT_EQ(grey.advance(1.0f), S::Finished);
    EXPECT_FLOAT_EQ(grey.value(), 0.9f);
}

TEST(VekValueTweensTest, PointAndSizeTweensMoveAlongTheDelta) {
    VekPoint2F p0(0, 0);
    VekPoint2F p1(3, 4);
    VekPoint2FTrans point(&p0, &p1);
    // The 3-4-5 triangle gives a duration of 5, and halfway is (1.5, 2).
    EXPECT_FLOAT_EQ(point.duration(), 5.0f);
    point.setFraction(0.5f);
    EXPECT_TRUE(point.isEqual(1.5f, 2.0f));

    VekSize3F s0(1, 1, 1);
    VekSize3F s1(3, 1, 1);
    VekSize3FTrans size(&s0, &s1, 1, 0);
    // Only the width changes, from 1 to 3, so the duration and the x delta are both 2.
    EXPECT_FLOAT_EQ(size.duration(), 2.0f);
    size.advance(1.0f);
    EXPECT_FLOAT_EQ(size.width(), 2.0f);
    EXPECT_FLOAT_EQ(size.delta()->x(), 2.0f);

    VekSize2F z0(0, 0);
    VekSize2F z1(6, 8);
    VekSize2FTrans size2(&z0, &z1, 1, 0);
    size2.finish();
    EXPECT_TRUE(size2.isEqual(z1));
    EXPECT_EQ(size2.progress()->isFinished(), 1);
}

TEST(VekValueTweensTest, ValueAtPositionUsesACopyOfTheClock) {
    VekPoint3F a(0, 0, 0);
    VekPoint3F b(2, 0, 0);
    VekPoint3FTrans tween(&a, &b, 1, 0);
    tween.advance(0.5f);
    // Position 5 is beyond the 2-unit duration and is clamped to the end.
    VekPoint3F beyond = tween.valueAtPosition(5.0f);
    EXPECT_TRUE(beyond.isEqual(b));
    VekPoint3F ahead = tween.valueAfterAdvance(1.0f);
    EXPECT_FLOAT_EQ(ahead.x(), 1.5f);
    // Both look-ahead calls use a copy of the clock, so the tween stays at position 0.5 in loop 0.
    EXPECT_FLOAT_EQ(tween.x(), 0.5f);
    EXPECT_FLOAT_EQ(tween.progress()->position(), 0.5f);
    EXPECT_EQ(tween.progress()->currentLoop(), 0);
}

TEST(VekValueTweensTest, HoldAndRestartFromToRewindTheClock) {
    VekPoint3F a(0, 0, 0);
    VekPoint3F b(10, 0, 0);
    VekPoint3FTrans moved(&a, &b, 1, 0);
    moved.advance(4.0f);
    // Holding at 4 makes 4 both ends, so the duration is 0.
    moved.holdValue(nullptr);
    EXPECT_FLOAT_EQ(moved.duration(), 0.0f);
    EXPECT_FLOAT_EQ(moved.from()->x(), 4.0f);
    // The rewind counted the one loop of the zero-length clock.
    EXPECT_EQ(moved.progress()->isFinished(), 1);
    EXPECT_EQ(moved.advance(1.0f), S::None);
    EXPECT_FLOAT_EQ(moved.x(), 4.0f);

    VekColor4F c0(0, 0, 0, 1);
    VekColor4F c1(1, 1, 1, 1);
    VekColor4FTrans colour(&c0, &c1, 2, 0);
    colour.setFraction(0.7f);
    colour.progress()->setCurrentLoop(1);
    const float start[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float end[4] = {0.6f, 0.2f, 0.2f, 1.0f};
    // Red goes from 0.2 to 0.6 and the other channels are equal, so the duration is 0.4, and the
    // clock returns to position 0 in loop 0.
    colour.restartFromTo(start, end);
    EXPECT_FLOAT_EQ(colour.progress()->position(), 0.0f);
    EXPECT_EQ(colour.progress()->currentLoop(), 0);
    EXPECT_FLOAT_EQ(colour.red(), 0.2f);
    EXPECT_FLOAT_EQ(colour.duration(), 0.4f);
}

TEST(VekValueTweensTest, MultiColourTweensElementsAndJumpsWithoutThem) {
    VekColorMulti4F plainFrom;
    plainFrom.set(0, 0, 0, 1);
    VekColorMulti4F plainTo;
    plainTo.set(1, 0.5f, 0, 1);
    VekColorMulti4FTrans plain(&plainFrom, &plainTo, 1, 0);
    // With no elements the duration is 0, so the first advance finishes and jumps to the to
    // colour.
    EXPECT_FLOAT_EQ(plain.duration(), 0.0f);
    EXPECT_EQ(plain.advance(0.1f), S::Finished);
    EXPECT_FLOAT_EQ(plain.red(), 1.0f);
    EXPECT_FLOAT_EQ(plain.green(), 0.5f);

    VekColorMulti4F from;
    from.set(0, 0, 0, 1);
    from.setElement(0, 0, 0, 0, 1);
    from.setElement(1, 1, 1, 1, 1);
    VekColorMulti4F to;
    to.set(1, 1, 1, 1);
    to.setElement(0, 0.5f, 0, 0, 1);
    VekColorMulti4FTrans tween(&from, &to, 1, 0);
    ASSERT_EQ(tween.elementCount(), 2);
    // The duration 0.5 is element 0's red change, not the base colour's change of 1.
    EXPECT_FLOAT_EQ(tween.duration(), 0.5f);
    tween.advance(0.25f);
    // 0.25 of 0.5 is halfway, so the base red is 0.5 and element 0's red is 0.25.
    EXPECT_FLOAT_EQ(tween.red(), 0.5f);
    EXPECT_FLOAT_EQ(tween.elementColor(0)->red(), 0.25f);
    // Only in from: left as the start copy made it.
    EXPECT_FLOAT_EQ(tween.elementColor(1)->red(), 1.0f);

    // New ends without elements must not keep the old element difference as the duration.
    tween.setFromTo(&plainFrom, &plainTo);
    // Ends without elements bring the duration back to 0.
    EXPECT_FLOAT_EQ(tween.duration(), 0.0f);
}

std::vector<float> channels(const VekPoint2F& p) {
    return {p.x(), p.y()};
}
std::vector<float> channels(const VekPoint3F& p) {
    return {p.x(), p.y(), p.z()};
}
std::vector<float> channels(const VekSize2F& s) {
    return {s.width(), s.height()};
}
std::vector<float> channels(const VekSize3F& s) {
    return {s.width(), s.height(), s.depth()};
}
std::vector<float> channels(const VekColor3F& c) {
    return {c.red(), c.green(), c.blue()};
}
std::vector<float> channels(const VekColor4F& c) {
    return {c.red(), c.green(), c.blue(), c.alpha()};
}

// Halfway, at the end and back at the start, every channel shows its own ends' values.
template <class Trans, class Value> void expectChannelsFollowTheirEnds(Value from, Value to) {
    Trans tween(&from, &to, 1, 0);
    const std::vector<float> a = channels(from);
    const std::vector<float> b = channels(to);
    tween.setFraction(0.5f);
    // The tween is read through its value type, so these are the live channels.
    const std::vector<float> half = channels(static_cast<const Value&>(tween));
    ASSERT_EQ(half.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_FLOAT_EQ(half[i], (a[i] + b[i]) / 2.0f) << "channel " << i;
    tween.toEnd();
    // At either end the values are compared exactly, not within a tolerance.
    EXPECT_EQ(channels(static_cast<const Value&>(tween)), b);
    tween.restart();
    EXPECT_EQ(channels(static_cast<const Value&>(tween)), a);
}

TEST(VekValueTweensTest, EveryChannelFollowsItsOwnEnds) {
    // Different ends in every channel, so one channel read or written for another shows.
    expectChannelsFollowTheirEnds<VekPoint2FTrans>(VekPoint2F(1, 2), VekPoint2F(5, 10));
    expectChannelsFollowTheirEnds<VekPoint3FTrans>(VekPoint3F(1, 2, 3), VekPoint3F(5, 10, 19));
    expectChannelsFollowTheirEnds<VekSize2FTrans>(VekSize2F(1, 2), VekSize2F(5, 10));
    expectChannelsFollowTheirEnds<VekSize3FTrans>(VekSize3F(1, 2, 3), VekSize3F(5, 10, 19));
    expectChannelsFollowTheirEnds<VekColor3FTrans>(VekColor3F(0, 0.25f, 1),
                                                   VekColor3F(1, 0.75f, 0));
    expectChannelsFollowTheirEnds<VekColor4FTrans>(VekColor4F(0, 0.25f, 1, 0.5f),
                                                   VekColor4F(1, 0.75f, 0, 1));
}

TEST(VekValueTweensTest, NullEndsStartFromTheValueOrKeepTheEnd) {
    VekSize2F a(0, 0);
    VekSize2F b(10, 0);
    VekSize2FTrans tween(&a, &b, 1, 0);
    tween.setFraction(0.5f);
    const VekSize2F c(5, 20);
    // A null from starts from the current value (5, 0), and the y change of 20 sets the duration;
    // the kept fraction 0.5 gives (5, 10).
    tween.setFromTo(nullptr, &c);
    EXPECT_TRUE(tween.from()->isEqual(VekSize2F(5, 0)));
    EXPECT_FLOAT_EQ(tween.duration(), 20.0f);
    EXPECT_TRUE(tween.isEqual(VekSize2F(5, 10)));
    // A null to keeps (5, 20), so the delta from (0, 0) is (5, 20) and halfway is (2.5, 10).
    tween.setFromTo(&a, nullptr);
    EXPECT_TRUE(tween.to()->isEqual(c));
    EXPECT_FLOAT_EQ(tween.delta()->y(), 20.0f);
    EXPECT_TRUE(tween.isEqual(VekSize2F(2.5f, 10)));
}

TEST(VekValueTweensTest, CopyFromTakesEndsValueAndClock) {
    VekPoint2F a(0, 0);
    VekPoint2F b(4, 0);
    VekPoint2FTrans source(&a, &b, 3, VekProgressFlag::PingPong);
    source.advance(1.0f);
    VekPoint2FTrans copy;
    copy.copyFrom(&source);
    // A null source leaves the copy unchanged.
    copy.copyFrom(nullptr);
    EXPECT_FLOAT_EQ(copy.x(), 1.0f);
    EXPECT_FLOAT_EQ(copy.to()->x(), 4.0f);
    EXPECT_FLOAT_EQ(copy.delta()->x(), 4.0f);
    EXPECT_EQ(copy.progress()->loopCount(), 3);
    // The copied clock carries on from 1 in the same direction, reaching 2.
    EXPECT_EQ(copy.advance(1.0f), S::Moved);
    EXPECT_FLOAT_EQ(copy.x(), 2.0f);
}

} // namespace
