/*
 * Checks the updater classes that wrap a value tween, advance it on each pass and push the result
 * to their targets. The push carries a fixed property id, an index and a pointer into the
 * updater's own value. The tests cover speed derived from a duration in seconds, zero-length and
 * zero-second cases, restart and replaced tweens, the id and index of each class, and constructed
 * defaults. RecordingTarget keeps every push and ListenerProbe counts finish callbacks.
 */
#include "AnimTestSupport.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekColor3FUpdater.h"
#include "anim/VekColor4FUpdater.h"
#include "anim/VekColorMulti4FUpdater.h"
#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekPoint2FUpdater.h"
#include "anim/VekPoint3FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekQuaternion4FUpdater.h"
#include "anim/VekSize2FUpdater.h"
#include "anim/VekSize3FUpdater.h"
#include "core/math/VekColorMulti4F.h"

#include <cmath>

namespace {

using VekTweenUpdatersTest = WithActivity;

TEST_F(VekTweenUpdatersTest, SpeedMakesOnePassTakeTheRequestedSeconds) {
    auto* target = new RecordingTarget;
    auto* probe = new ListenerProbe;
    VekPoint1FUpdater* updater =
        VekPoint1FUpdater::createOnceNotify(1, target, probe, probeCallback(), 2.0f, 0.0f, 10.0f);
    ASSERT_NE(updater, nullptr);
    // A 0-to-10 run over 2 seconds gives a speed of 10 / 2 = 5 value units per second.
    EXPECT_FLOAT_EQ(updater->speed(), 5.0f);
    for (int i = 0; i < 4; ++i)
        pass(0.25);
    // Four passes of 0.25 s add up to 1 s, which is 5 units, with exactly one push per pass.
    EXPECT_FLOAT_EQ(target->last(), 5.0f);
    EXPECT_EQ(target->pushes.size(), 4u);
    // The pushed pointer is the updater's own value storage, not a copy.
    EXPECT_EQ(target->pushes.back().pointer, updater->value());
    for (int i = 0; i < 4; ++i)
        pass(0.25);
    EXPECT_FLOAT_EQ(target->last(), 10.0f);
    // The listener is called once, at the finish, and the updater then leaves the active list.
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
    vekRelease(probe);
}

TEST_F(VekTweenUpdatersTest, ZeroLengthOrZeroSecondsKeepSpeedOne) {
    auto* target = new RecordingTarget;
    // Equal ends have no distance to cover, so the speed stays 1 and the first pass pushes the end
    // value and finishes.
    VekColor1FUpdater* same = VekColor1FUpdater::createOnce(14, 1, target, 2.0f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(same->speed(), 1.0f);
    pass(0.01);
    ASSERT_EQ(target->pushes.size(), 1u);
    EXPECT_EQ(target->pushes[0].propertyId, 14u);
    EXPECT_EQ(target->pushes[0].index, 1u);
    EXPECT_FLOAT_EQ(target->last(), 0.5f);
    EXPECT_TRUE(manager->activeObjects().empty());

    // Zero seconds: the float runs its distance in value units per second.
    VekPoint1FUpdater* raw = VekPoint1FUpdater::createOnce(1, target, 0.0f, 0.0f, 3.0f);
    // With zero seconds the speed stays 1, so 2 s moves the value 2 of its 3 units.
    EXPECT_FLOAT_EQ(raw->speed(), 1.0f);
    pass(2.0);
    EXPECT_FLOAT_EQ(target->last(), 2.0f);
    raw->setDuration(4.0f);
    // A 3-unit distance over 4 s gives 0.75; a negative duration falls back to 1.
    EXPECT_FLOAT_EQ(raw->speed(), 0.75f);
    raw->setDuration(-1.0f);
    EXPECT_FLOAT_EQ(raw->speed(), 1.0f);
    vekRelease(target);
}

TEST_F(VekTweenUpdatersTest, RestartPushesTheStartAndKeepsTheLoopCounter) {
    auto* target = new RecordingTarget;
    // The run repeats twice from 0 to 1 over 1 s each, so 1.5 s lands halfway through the second
    // loop.
    VekPoint1FUpdater* updater = VekPoint1FUpdater::createRepeat(1, target, 2, 0, 1.0f, 0.0f, 1.0f);
    pass(1.5);
    EXPECT_FLOAT_EQ(target->last(), 0.5f);
    updater->restart();
    // restart pushes the start value at once.
    EXPECT_FLOAT_EQ(target->last(), 0.0f);
    pass(0.5);
    EXPECT_FLOAT_EQ(target->last(), 0.5f);
    pass(0.5);
    // The loop counter was kept, so a single further second ends the run; a reset counter would
    // have left another loop to go.
    EXPECT_FLOAT_EQ(target->last(), 1.0f);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
}

TEST_F(VekTweenUpdatersTest, SetTransitionReplacesTheTween) {
    auto* target = new RecordingTarget;
    VekPoint1FUpdater* updater = VekPoint1FUpdater::createOnce(1, target, 1.0f, 0.0f, 1.0f);
    pass(0.5);
    // The new tween runs two loops from 10 to 20 over 2 s, so speed = 10 / 2 = 5, and it starts at
    // 10 without waiting for a pass.
    updater->setTransition(2, 0, 2.0f, 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(updater->speed(), 5.0f);
    EXPECT_FLOAT_EQ(updater->tween()->value(), 10.0f);
    EXPECT_EQ(updater->tween()->progress()->loopCount(), 2);
    pass(1.0);
    // One second at speed 5 gives 10 + 5 = 15.
    EXPECT_FLOAT_EQ(target->last(), 15.0f);
    // refresh recomputes without pushing.
    updater->tween()->progress()->setPosition(5.0f);
    size_t before = target->pushes.size();
    updater->refresh();
    EXPECT_FLOAT_EQ(*static_cast<const float*>(updater->value()), 15.0f);
    EXPECT_EQ(target->pushes.size(), before);
    vekRelease(target);
}

TEST_F(VekTweenUpdatersTest, EveryClassPushesItsValueUnderItsPropertyId) {
    auto* target = new RecordingTarget;
    // The leading number is the index for the colour updaters and the property id for the point
    // updaters, as the table's index and id columns show.
    VekColor3FUpdater::createOnce(2, VekColor3F(0, 0, 0), VekColor3F(1, 0, 0), target, 1.0f);
    VekColor4FUpdater::createOnceNotify(3, VekColor4F(0, 0, 0, 0), VekColor4F(0, 0, 0, 1), target,
                                        nullptr, nullptr, 1.0f);
    VekColorMulti4F m0;
    VekColorMulti4F m1;
    m0.setElementCount(1);
    m0.setElement(0, 0, 0, 0, 1);
    m1.setElement(0, 1, 0, 0, 1);
    EXPECT_EQ(VekColorMulti4FUpdater::createOnceNotify(&m0, &m1, target, nullptr, nullptr, 1.0f),
              0);
    VekPoint2FUpdater::createOnce(20, VekPoint2F(0, 0), VekPoint2F(0, 4), target, 1.0f);
    VekPoint3FUpdater::createOnce(21, VekPoint3F(0, 0, 0), VekPoint3F(0, 0, 2), target, 1.0f);
    VekPoint3F axis(0, 0, 1);
    VekQuaternion4FUpdater::createOnce(&axis, target, 1.0f, 0.0f, 3.14159265f);
    VekSize2FUpdater::createOnce(VekSize2F(0, 0), VekSize2F(2, 2), target, 1.0f);
    VekSize3FUpdater::createRepeat(VekSize3F(0, 0, 0), VekSize3F(0, 0, 8), target, 1, 0, 1.0f);
    // None of the eight is in the active list at this point.
    EXPECT_EQ(manager->activeObjects().size(), 0u);
    pass(0.5);
    ASSERT_EQ(target->pushes.size(), 8u);
    struct Want {
        uint32_t id;
        uint32_t index;
        std::vector<float> values;
    };
    const float h = std::sqrt(0.5f);
    const std::vector<Want> want = {
        {10, 2, {0.5f, 0, 0}}, {11, 3, {0, 0, 0, 0.5f}}, {12, 0, {1, 1, 1, 1}}, {20, 0, {0, 2}},
        {21, 0, {0, 0, 1}},    {28, 0, {0, 0, h, h}},    {4, 0, {1, 1}},        {5, 0, {0, 0, 4}}};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].id);
        EXPECT_EQ(target->pushes[i].propertyId, want[i].id);
        EXPECT_EQ(target->pushes[i].index, want[i].index);
        ASSERT_EQ(target->pushes[i].values.size(), want[i].values.size());
        for (size_t j = 0; j < want[i].values.size(); ++j)
            EXPECT_NEAR(target->pushes[i].values[j], want[i].values[j], 1e-6f);
    }
    const auto* multi = static_cast<const VekColorMulti4F*>(target->pushes[2].pointer);
    // The pointer pushed for the multi colour reaches the per-element colours, not just the four
    // values.
    EXPECT_FLOAT_EQ(multi->elementColor(0)->red(), 0.5f);
    pass(0.5);
    // The second half-second finishes every updater, including the repeat with a single loop.
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
}

TEST_F(VekTweenUpdatersTest, ConstructedUpdatersHaveTheirDefaults) {
    VekColor1FUpdater grey;
    EXPECT_EQ(grey.propertyId(), 9);
    VekPoint1FUpdater point;
    EXPECT_EQ(point.propertyId(), 1);
    EXPECT_FLOAT_EQ(point.speed(), 1.0f);
    VekColor4F from(1, 1, 1, 1);
    // The 5 here comes back as index(), while the property id stays this class's 11.
    VekColor4FUpdater colour(5, &from, nullptr, 1, 0, 2.0f);
    EXPECT_EQ(colour.propertyId(), 11);
    EXPECT_EQ(colour.index(), 5u);
    EXPECT_EQ(colour.isPaused(), 0);
    colour.setPaused(true);
    EXPECT_EQ(colour.isPaused(), 1);
    // A paused updater's step reports None and moves nothing.
    EXPECT_EQ(colour.step(1.0f), VekProgressStatus::None);
    // Without a current activity the helpers register nothing.
    VekActivity::setCurrent(nullptr);
    EXPECT_EQ(VekSize2FUpdater::createOnce(VekSize2F(), VekSize2F(1, 1), nullptr, 1.0f), nullptr);
}

} // namespace
