/*
 * Checks VekObjectUpdateManager: each pass calls update on the active objects in order and drops
 * those that return 2; additions and removals made with false are queued and applied at the next
 * pass, removals before additions; and updaters can be detached from their targets. Holds are
 * checked through retainCount, so each test releases its own references and then the manager.
 */
#include "app/VekObjectUpdateManager.h"

#include "anim/VekUpdater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of the objects in the order their update ran, cleared by each test that reads it.
std::vector<std::string> order;

// Updates a set number of times, then reports that it has finished.
class Countdown : public VekObject {
public:
    Countdown(std::string name, int lives) : name_(std::move(name)), lives_(lives) {}
    int32_t update(VekObject*, double) override {
        order.push_back(name_);
        // Returns 2 once its lives are used up and 1 before that, so a count of 1 finishes on the
        // first call.
        return --lives_ <= 0 ? 2 : 1;
    }

private:
    std::string name_;
    int lives_;
};

// Registers another object with deferral while the pass runs.
class Spawner : public VekObject {
public:
    Spawner(VekObjectUpdateManager* manager, VekObject* child) : manager_(manager), child_(child) {}
    int32_t update(VekObject*, double) override {
        order.push_back("spawner");
        if (child_) {
            // Both changes are queued in the middle of the pass; clearing child_ makes this happen
            // on the first call only.
            manager_->addObject(child_, false);
            manager_->removeObject(this, false);
            child_ = nullptr;
        }
        return 1;
    }

private:
    VekObjectUpdateManager* manager_;
    VekObject* child_;
};

TEST(VekObjectUpdateManagerTest, FinishedObjectsAreDroppedInThePassAndTheNextOneStillRuns) {
    order.clear();
    auto* manager = new VekObjectUpdateManager;
    auto* a = new Countdown("a", 1);
    auto* b = new Countdown("b", 2);
    manager->addObject(a, true);
    manager->addObject(b, true);
    manager->addObject(a, true); // already there
    vekRelease(a);
    vekRelease(b);
    // a finishes on this pass and is dropped at once; b, with two lives, is the one left.
    EXPECT_EQ(manager->update(nullptr, 0.1), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager->activeObjects().size(), 1u);
    manager->update(nullptr, 0.1);
    EXPECT_TRUE(manager->activeObjects().empty());
    // A pass over an empty list still returns 1.
    EXPECT_EQ(manager->update(nullptr, 0.1), 1);
    vekRelease(manager);
}

TEST(VekObjectUpdateManagerTest, DeferredChangesApplyRemovalsFirstThenAdditions) {
    auto* manager = new VekObjectUpdateManager;
    auto* object = new VekObject;
    manager->addObject(object, false);
    manager->addObject(object, false);
    // Each queued addition takes a hold, so 1 own plus 2 queued is 3; after the pass the
    // duplicate's hold is given back and one active hold remains, which makes 2.
    EXPECT_EQ(object->retainCount(), 3);
    EXPECT_EQ(manager->indexOf(object), -1);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(manager->indexOf(object), 0);
    EXPECT_EQ(object->retainCount(), 2);

    // Removed and added again before one pass: still there afterwards.
    manager->removeObject(object, false);
    manager->addObject(object, false);
    manager->update(nullptr, 0.0);
    // The removal is applied before the addition, so the object ends up active at index 0 with no
    // extra hold.
    EXPECT_EQ(manager->indexOf(object), 0);
    EXPECT_EQ(object->retainCount(), 2);

    // A deferred removal of an object that was never added only gives its hold back.
    auto* stranger = new VekObject;
    manager->removeObject(stranger, false);
    EXPECT_EQ(stranger->retainCount(), 2);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(stranger->retainCount(), 1);

    manager->removeObject(object, true);
    // An immediate removal gives the manager's hold back at once.
    EXPECT_EQ(object->retainCount(), 1);
    // Null objects are ignored by both calls.
    manager->removeObject(nullptr, true);
    manager->addObject(nullptr, false);
    EXPECT_EQ(manager->indexOf(nullptr), -1);
    vekRelease(stranger);
    vekRelease(object);
    vekRelease(manager);
}

TEST(VekObjectUpdateManagerTest, ObjectsAddedDuringThePassRunFromTheNextPass) {
    order.clear();
    auto* manager = new VekObjectUpdateManager;
    auto* child = new Countdown("child", 5);
    auto* spawner = new Spawner(manager, child);
    manager->addObject(spawner, true);
    vekRelease(spawner);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"spawner"}));
    manager->update(nullptr, 0.0);
    // The spawner removed itself; the child it added runs in its place.
    EXPECT_EQ(order, (std::vector<std::string>{"spawner", "child"}));
    vekRelease(child);
    vekRelease(manager);
}

TEST(VekObjectUpdateManagerTest, DestroyingTheManagerReleasesEveryList) {
    auto* manager = new VekObjectUpdateManager;
    auto* a = new VekObject;
    manager->addObject(a, true);
    manager->addObject(a, false);
    manager->removeObject(a, false);
    // The count is 1 own, 1 active, 1 queued addition and 1 queued removal.
    EXPECT_EQ(a->retainCount(), 4);
    vekRelease(manager);
    EXPECT_EQ(a->retainCount(), 1);
    vekRelease(a);
}

// An updater that never finishes on its own.
class Endless : public VekUpdater {
public:
    Endless(uint16_t propertyId, uint32_t index) : VekUpdater(propertyId, index) {}
    int32_t step(float) override { return 1; }
};

TEST(VekObjectUpdateManagerTest, DetachUpdatersClearsTargetsAndTheUpdaterEndsNextPass) {
    auto* manager = new VekObjectUpdateManager;
    VekObject a, b;
    auto* match = new Endless(11, 1);
    auto* otherIndex = new Endless(11, 2);
    auto* otherTarget = new Endless(11, 1);
    match->addTarget(&a);
    otherIndex->addTarget(&a);
    otherTarget->addTarget(&b);
    manager->addObject(new VekObject, true); // a plain object is never touched
    // The manager's hold is now the only one on this plain object, which sits at index 0.
    vekRelease(manager->activeObjects()[0]);
    for (VekUpdater* u : {match, otherIndex, otherTarget}) {
        manager->addObject(u, true);
        vekRelease(u);
    }
    // No updater has index 7, so nothing changes.
    manager->detachUpdaters(11, 7);
    manager->detachUpdatersFrom(11, 1, &a);
    EXPECT_EQ(match->targetCount(), 1u);
    // Detaching leaves the target slot in place and sets it to null.
    EXPECT_EQ(match->targetAt(0), nullptr);
    EXPECT_EQ(otherTarget->targetAt(0), &b);
    manager->detachUpdatersOfTypeFrom(11, &b);
    EXPECT_EQ(otherTarget->targetAt(0), nullptr);
    // The type-wide call ignores the index but still matches only the given target.
    EXPECT_EQ(otherIndex->targetAt(0), &a);
    EXPECT_EQ(manager->activeObjects().size(), 4u);
    manager->update(nullptr, 0.1);
    // Updaters whose only target was cleared end on this pass; the plain object and otherIndex
    // remain.
    EXPECT_EQ(manager->activeObjects().size(), 2u);
    EXPECT_EQ(manager->indexOf(otherIndex), 1);
    manager->detachUpdaters(11, 2);
    manager->update(nullptr, 0.1);
    EXPECT_EQ(manager->activeObjects().size(), 1u);
    vekRelease(manager);
}

TEST(VekObjectUpdateManagerTest, DetachTargetSchedulesUpdatersLeftWithOneTarget) {
    auto* manager = new VekObjectUpdateManager;
    VekObject a, b, c;
    auto* three = new Endless(1, 0);
    auto* two = new Endless(1, 0);
    for (VekObject* t : {&a, &b, &c})
        three->addTarget(t);
    two->addTarget(&a);
    two->addTarget(&b);
    manager->addObject(three, true);
    manager->addObject(two, true);
    manager->detachTarget(nullptr, true);
    // With true, two is left with one target and is taken out at the next pass, while three keeps
    // two targets and stays.
    manager->detachTarget(&a, true);
    EXPECT_EQ(three->targetCount(), 2u);
    EXPECT_EQ(two->targetCount(), 1u);
    manager->update(nullptr, 0.1);
    EXPECT_EQ(manager->indexOf(three), 0);
    EXPECT_EQ(manager->indexOf(two), -1);
    // Only the test's own hold remains, so the manager released its hold.
    EXPECT_EQ(two->retainCount(), 1);
    manager->detachTarget(&c, false);
    // With false, three keeps running even though only b is left.
    manager->update(nullptr, 0.1);
    EXPECT_EQ(manager->indexOf(three), 0);
    vekRelease(two);
    vekRelease(three);
    vekRelease(manager);
}

} // namespace
