#include "app/VekObjectUpdateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> order;

// Updates a set number of times, then reports that it has finished.
class Countdown : public VekObject {
public:
    Countdown(std::string name, int lives) : name_(std::move(name)), lives_(lives) {}
    int32_t update(VekObject*, double) override {
        order.push_back(name_);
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
    EXPECT_EQ(manager->update(nullptr, 0.1), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager->activeObjects().size(), 1u);
    manager->update(nullptr, 0.1);
    EXPECT_TRUE(manager->activeObjects().empty());
    EXPECT_EQ(manager->update(nullptr, 0.1), 1);
    vekRelease(manager);
}

TEST(VekObjectUpdateManagerTest, DeferredChangesApplyRemovalsFirstThenAdditions) {
    auto* manager = new VekObjectUpdateManager;
    auto* object = new VekObject;
    manager->addObject(object, false);
    manager->addObject(object, false);
    EXPECT_EQ(object->retainCount(), 3);
    EXPECT_EQ(manager->indexOf(object), -1);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(manager->indexOf(object), 0);
    EXPECT_EQ(object->retainCount(), 2);

    // Removed and added again before one pass: still there afterwards.
    manager->removeObject(object, false);
    manager->addObject(object, false);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(manager->indexOf(object), 0);
    EXPECT_EQ(object->retainCount(), 2);

    // A deferred removal of an object that was never added only gives its hold back.
    auto* stranger = new VekObject;
    manager->removeObject(stranger, false);
    EXPECT_EQ(stranger->retainCount(), 2);
    manager->update(nullptr, 0.0);
    EXPECT_EQ(stranger->retainCount(), 1);

    manager->removeObject(object, true);
    EXPECT_EQ(object->retainCount(), 1);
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
    EXPECT_EQ(a->retainCount(), 4);
    vekRelease(manager);
    EXPECT_EQ(a->retainCount(), 1);
    vekRelease(a);
}

} // namespace
