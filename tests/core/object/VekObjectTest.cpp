/*
 * Checks reference counting and weak references on the base object. retain and release only change
 * the count, while vekRelease also deletes an object whose count falls below one. Each object has
 * one weak block; its count covers the object plus each holder, and the block's object pointer is
 * cleared when the object dies. vekAssignRetained and vekReleaseAndClear keep a retained pointer
 * field balanced.
 */
#include "core/object/VekObject.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions so tests can tell when an object really died.
class Probe : public VekObject {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    // Counts deaths through the pointer, which must outlive the probe.
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

TEST(VekObjectTest, ReferenceCountingFollowsRetainAndRelease) {
    int deaths = 0;
    auto* object = new Probe(&deaths);
    EXPECT_EQ(object->retainCount(), 1);
    EXPECT_EQ(object->retain(), object);
    object->retain();
    EXPECT_EQ(object->release(), 2);
    EXPECT_EQ(object->release(), 1);
    // release never deletes: the holder that sees a count below one does.
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(deaths, 0);
    delete object;
    EXPECT_EQ(deaths, 1);

    auto* other = new Probe(&deaths);
    other->retain();
    // The count goes from 2 to 1, so there is no deletion yet; the next vekRelease takes it below
    // one and deletes the object.
    vekRelease(other);
    EXPECT_EQ(deaths, 1);
    vekRelease(other);
    EXPECT_EQ(deaths, 2);
    vekRelease(nullptr);
}

TEST(VekObjectTest, DefaultsOfTheVirtualOperations) {
    VekObject object;
    // By default update returns 1, kind is Plain, description is empty, and setAnimatedProperty
    // accepts a null value.
    EXPECT_EQ(object.update(nullptr, 0.5), 1);
    EXPECT_EQ(object.kind(), VekObjectKind::Plain);
    EXPECT_TRUE(object.description(0, 1).empty());
    float value = 1.0f;
    object.setAnimatedProperty(nullptr, 2, 0, &value);
    object.setAnimatedProperty(nullptr, 2, 0, nullptr);
}

TEST(VekObjectTest, WeakBlockIsSharedAndOutlivesTheObjectWhileHeld) {
    auto* object = new VekObject;
    VekWeakReference* block = object->weakReference();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(object->weakReference(), block);
    EXPECT_EQ(block->count, 1);
    EXPECT_EQ(block->object, object);

    VekWeakHolder holder(object);
    EXPECT_EQ(block->count, 2);
    EXPECT_EQ(holder.get(), object);

    vekRelease(object);
    // The holder still owns the block; it reads the object as gone.
    EXPECT_EQ(holder.block(), block);
    EXPECT_EQ(block->count, 1);
    EXPECT_EQ(block->object, nullptr);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_TRUE(holder.isEmpty());
}

TEST(VekObjectTest, WeakHoldersCopyMoveAndReassign) {
    auto* a = new VekObject;
    auto* b = new VekObject;
    {
        VekWeakHolder first(a);
        VekWeakHolder copy(first);
        // The object and two holders give 3. Moving transfers a reference without changing the
        // count. Rebinding moved to b drops a to 2, and self-assignment leaves it at 2.
        EXPECT_EQ(a->weakReference()->count, 3);
        VekWeakHolder moved(std::move(copy));
        EXPECT_TRUE(copy.isEmpty());
        EXPECT_EQ(a->weakReference()->count, 3);
        moved = VekWeakHolder(b);
        EXPECT_EQ(a->weakReference()->count, 2);
        EXPECT_EQ(moved.get(), b);
        first = first;
        EXPECT_EQ(a->weakReference()->count, 2);
        first.set(nullptr);
        EXPECT_EQ(a->weakReference()->count, 1);
    }
    EXPECT_EQ(b->weakReference()->count, 1);
    vekRelease(a);
    vekRelease(b);
}

TEST(VekObjectTest, AssignRetainedSwapsReferences) {
    auto* a = new VekObject;
    auto* b = new VekObject;
    VekObject* field = nullptr;
    // Assigning retains the new object and releases the old one; assigning the same object again
    // leaves the count unchanged.
    vekAssignRetained(field, a);
    EXPECT_EQ(a->retainCount(), 2);
    vekAssignRetained(field, a);
    EXPECT_EQ(a->retainCount(), 2);
    vekAssignRetained(field, b);
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(b->retainCount(), 2);
    vekReleaseAndClear(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(b->retainCount(), 1);
    vekRelease(a);
    vekRelease(b);
}

} // namespace
