/*
 * Checks the base updater's lifecycle under the activity used by the fixture. It covers one-shot
 * calls run on the next pass, targets that die and get pruned, cancelling by property id, index
 * and target, and pausing with ping-pong wraps. It also covers the order of the end event, the
 * listener and chained updaters at the finish, chains without a current activity, and the codes
 * returned by target removal. Each pass(seconds) runs one round of updates, and manager exposes
 * the active list.
 */
#include "AnimTestSupport.h"

#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/object/VekEvent.h"

namespace {

using VekUpdaterTest = WithActivity;

TEST_F(VekUpdaterTest, OneShotCallRunsOnTheNextPassAndIsDropped) {
    auto* probe = new ListenerProbe;
    VekUpdater* updater = VekUpdater::createOneShotCall(probe, probeCallback());
    ASSERT_NE(updater, nullptr);
    // The only reference left is the one the activity holds; the updater is dropped after it runs.
    EXPECT_EQ(updater->retainCount(), 1);
    EXPECT_EQ(probe->calls, 0);
    pass(0.016);
    EXPECT_EQ(probe->calls, 1);
    // The one-shot call arrives with code 0 and the updater itself.
    EXPECT_EQ(probe->lastCode, 0u);
    EXPECT_EQ(probe->lastUpdater, updater);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(probe);
}

TEST_F(VekUpdaterTest, OneShotWhoseTargetDiedEndsWithoutCallingTheListener) {
    auto* probe = new ListenerProbe;
    auto* target = new RecordingTarget;
    VekUpdater::createOneShot(target, probe, probeCallback());
    // The target dies before the first pass, so the one-shot ends without calling the listener.
    vekRelease(target);
    pass(0.016);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(probe);
}

TEST_F(VekUpdaterTest, DeadTargetIsPrunedAndTheOtherKeepsReceiving) {
    auto* a = new RecordingTarget;
    auto* b = new RecordingTarget;
    VekUpdater* updater = VekPoint1FUpdater::createOnce(1, a, 1.0f, 0.0f, 1.0f);
    updater->addTarget(b);
    updater->addTarget(b);
    updater->addTarget(nullptr);
    // Adding the same target twice and adding null both leave two targets.
    EXPECT_EQ(updater->targetCount(), 2u);
    pass(0.25);
    EXPECT_FLOAT_EQ(b->last(), 0.25f);
    vekRelease(a);
    pass(0.25);
    // The dead target is pruned during the next pass, while b keeps getting values (0.25 then
    // 0.5).
    EXPECT_EQ(updater->targetCount(), 1u);
    EXPECT_EQ(updater->targetAt(0), b);
    EXPECT_FLOAT_EQ(b->last(), 0.5f);
    vekRelease(b);
}

TEST_F(VekUpdaterTest, CancelledAnimationsEndSilently) {
    auto* a = new RecordingTarget;
    auto* b = new RecordingTarget;
    auto* probe = new ListenerProbe;
    VekUpdater* updater =
        VekPoint1FUpdater::createOnceNotify(7, a, probe, probeCallback(), 1.0f, 0.0f, 1.0f);
    updater->addTarget(b);
    updater->setIndex(3);
    pass(0.1);
    // The index does not match (4 against 3), so nothing is cancelled and a gets a second push.
    VekUpdater::cancelPropertyAnimations(7, 4, b);
    pass(0.1);
    EXPECT_EQ(a->pushes.size(), 2u);
    // Property 7, index 3 and target b all match, so the whole updater stops: neither target gets
    // a third push and the listener is never called.
    VekUpdater::cancelPropertyAnimations(7, 3, b);
    pass(0.1);
    EXPECT_EQ(a->pushes.size(), 2u);
    EXPECT_EQ(b->pushes.size(), 2u);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(a);
    vekRelease(b);
    vekRelease(probe);
}

TEST_F(VekUpdaterTest, PausedStepsPushNothingAndWrapsKeepRunning) {
    auto* target = new RecordingTarget;
    VekUpdater* updater =
        VekPoint1FUpdater::createRepeat(1, target, 2, VekProgressFlag::PingPong, 1.0f, 0.0f, 2.0f);
    updater->setPaused(true);
    EXPECT_EQ(updater->isPaused(), 1);
    pass(0.5);
    EXPECT_TRUE(target->pushes.empty());
    // While paused the updater stays in the active list but pushes nothing.
    EXPECT_EQ(manager->indexOf(updater), 0);
    updater->setPaused(false);
    // 1.5 s is 3 units: 2 out to the far end, then 1 back, which gives 1.0.
    pass(1.5);
    // Reversed at the far end: pushed, still running.
    EXPECT_FLOAT_EQ(target->last(), 1.0f);
    EXPECT_EQ(manager->indexOf(updater), 0);
    pass(1.0);
    // Two more units bring it back to 0, where the second loop ends the run.
    EXPECT_FLOAT_EQ(target->last(), 0.0f);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
}

TEST_F(VekUpdaterTest, FinishingSendsEndEventThenListenerThenStartsTheChain) {
    auto* target = new RecordingTarget;
    auto* probe = new ListenerProbe;
    std::vector<int> order;
    target->onPush = [&](const Push& p) { order.push_back(int(p.propertyId)); };
    VekUpdater* first =
        VekPoint1FUpdater::createOnceNotify(1, target, probe, probeCallback(), 0.5f, 0.0f, 1.0f);
    // The end event is pushed to the target as property 41 at index 9, with a payload of 1.
    first->setEndEvent(41, 9)->setPayloadUInt8(1);
    auto* second = new VekPoint1FUpdater(0.5f, 5.0f, 6.0f);
    second->addTarget(target);
    // first keeps its own reference to second, so the test's reference can be released below; the
    // null link is ignored.
    first->addNextUpdater(second);
    first->addNextUpdater(nullptr);
    // The user value reaches the chained updater as well.
    first->setUserValueRecursive(42);
    EXPECT_EQ(second->userValue(), 42);
    vekRelease(second);

    pass(1.0);
    // The final value push (id 1) comes before the end event (id 41), and then the listener runs.
    ASSERT_EQ(order, (std::vector<int>{1, 41}));
    EXPECT_EQ(target->pushes[1].index, 9u);
    EXPECT_EQ(target->pushes[1].values.at(0), 1.0f);
    EXPECT_EQ(probe->calls, 1);
    // The chain runs from the next pass on and outlives the first updater.
    EXPECT_EQ(manager->indexOf(first), -1);
    pass(0.25);
    // second starts a pass later and runs 5 to 6 over 0.5 s, so 0.25 s gives 5.5.
    EXPECT_FLOAT_EQ(target->last(), 5.5f);
    pass(0.25);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
    vekRelease(probe);
}

TEST_F(VekUpdaterTest, ChainWithoutCurrentActivityIsDroppedCleanly) {
    auto* target = new RecordingTarget;
    auto* first = new VekUpdater(1);
    auto* second = new VekUpdater(2);
    first->addNextUpdater(second);
    VekActivity::setCurrent(nullptr);
    // With no current activity, the finished update returns 2 and cannot start the chain; first
    // still holds its reference to second.
    EXPECT_EQ(first->update(nullptr, 0.1), 2);
    EXPECT_EQ(second->retainCount(), 2);
    vekRelease(first);
    EXPECT_EQ(second->retainCount(), 1);
    vekRelease(second);
    EXPECT_EQ(VekUpdater::createOneShot(target), nullptr);
    vekRelease(target);
}

TEST(VekUpdaterRemoveTest, RemoveAndClearReportWhatTheyDid) {
    VekUpdater updater;
    RecordingTarget a, b;
    // Clearing an empty list reports 0 and removing null reports -1.
    EXPECT_EQ(updater.clearTargets(false), 0);
    updater.addTarget(&a);
    updater.addTarget(&b);
    EXPECT_EQ(updater.removeTarget(nullptr, false), -1);
    EXPECT_EQ(updater.removeTarget(&a, false), 1);
    // With false the target stays counted; only the true call for b drops the count to 1.
    EXPECT_EQ(updater.targetCount(), 2u);
    EXPECT_EQ(updater.removeTarget(&a, true), 0);
    EXPECT_EQ(updater.removeTarget(&b, true), 1);
    EXPECT_EQ(updater.targetCount(), 1u);
    EXPECT_EQ(updater.kind(), VekObjectKind::Updater);
    EXPECT_EQ(updater.value(), nullptr);
}

} // namespace
