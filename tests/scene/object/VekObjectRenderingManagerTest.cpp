/*
 * Google Test cases for VekObjectRenderingManager: added objects go into per-layer buckets by
 * layer number, each layer's sort mode picks an order or depth comparator, and a one-shot sort
 * switches itself off after running. With a GL context, a scene update collects in-view objects
 * into the manager, which sorts them by camera distance and draws them in that order. Retain
 * counts show when the manager takes and drops references to objects.
 */
#include "Object3DTestSupport.h"

#include "core/object/VekWeakReference.h"
#include "scene/object/VekObjectRenderingManager.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Object3DTest;

using Manager = VekObjectRenderingManager;

// The returned object carries one reference, which the caller's Ref takes over, as the retain
// counts below show.
VekObject3D* tagged(uint32_t tag, int16_t order, float depth, uint8_t layer = 0) {
    auto* object = new VekObject3D;
    object->setTag(tag);
    object->setOrder(order);
    object->setSortDepth(depth);
    object->setLayer(layer);
    return object;
}

// Tags in the layer's current object order, so sorting results can be compared as lists.
std::vector<uint32_t> tagsOf(const Manager::Layer* layer) {
    std::vector<uint32_t> tags;
    for (const VekObject3D* object : layer->objects)
        tags.push_back(object->tag());
    return tags;
}

TEST(VekObjectRenderingManagerTest, ObjectsGoToTheBucketOfTheirLayerAndPastTheCountToTheLast) {
    Ref<Manager> manager(new Manager(2));
    Ref<VekObject3D> a(tagged(1, 0, 0, 0));
    Ref<VekObject3D> b(tagged(2, 0, 0, 1));
    // Layer 200 is past the manager's two layers, so c lands in the last bucket with b.
    Ref<VekObject3D> c(tagged(3, 0, 0, 200));
    manager->addObject(a.get());
    manager->addObject(b.get());
    manager->addObject(c.get());
    manager->addObject(nullptr);
    EXPECT_EQ(manager->layerAt(2), nullptr);
    EXPECT_EQ(manager->objectCount(manager->layerAt(0)), 1u);
    EXPECT_EQ(tagsOf(manager->layerAt(1)), (std::vector<uint32_t>{2, 3}));
    // The test's Ref plus the manager's reference; clearAll drops the manager's.
    EXPECT_EQ(c->retainCount(), 2);
    manager->clearAll();
    EXPECT_EQ(c->retainCount(), 1);
    // Even a count of 0 yields one layer.
    EXPECT_EQ(Ref<Manager>(new Manager(0))->layerCount(), 1) << "at least one layer";
}

// Orders 5, −3, 0 and depths 2, 9, 1: by order ascending gives 2,3,1; by depth ascending gives
// 3,1,2; descending reverses each.
TEST(VekObjectRenderingManagerTest, SortModesChooseTheComparatorAndSortOnceSortsOnce) {
    struct Case {
        bool byDepth, descending;
        std::vector<uint32_t> expected;
    } cases[] = {
        {false, false, {2, 3, 1}},
        {false, true, {1, 3, 2}},
        {true, false, {3, 1, 2}},
        {true, true, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        Ref<Manager> manager(new Manager);
        Ref<VekObject3D> a(tagged(1, 5, 2.0f));
        Ref<VekObject3D> b(tagged(2, -3, 9.0f));
        Ref<VekObject3D> d(tagged(3, 0, 1.0f));
        Manager::Layer* layer = manager->layerAt(0);
        for (VekObject3D* object : {a.get(), b.get(), d.get()})
            manager->addObject(object);
        // Sorting is off by default, so objects stay in insertion order.
        manager->sortAll();
        EXPECT_EQ(tagsOf(layer), (std::vector<uint32_t>{1, 2, 3})) << "sorting is off";
        // The last argument makes the sort run once; requestSort then turns it on for the next
        // sortAll.
        manager->setSortMode(layer, c.byDepth, c.descending, true);
        manager->requestSort(layer);
        manager->sortAll();
        EXPECT_EQ(tagsOf(layer), c.expected);
        EXPECT_FALSE(manager->isSortEnabled(layer)) << "once";
        manager->clearLayer(layer);
    }
}

TEST(VekObjectRenderingManagerTest, SortingWithoutAComparatorKeepsTheCollectionOrder) {
    Ref<Manager> manager(new Manager);
    Ref<VekObject3D> a(tagged(1, 5, 0));
    Ref<VekObject3D> b(tagged(2, -3, 0));
    Manager::Layer* layer = manager->layerAt(0);
    manager->addObject(a.get());
    manager->addObject(b.get());
    // Enabling sorting without setting a mode leaves no comparator, so the order stays as
    // collected; a null layer is ignored.
    manager->setSortEnabled(layer, true);
    manager->sortLayer(layer);
    manager->sortLayer(nullptr);
    EXPECT_EQ(tagsOf(layer), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(manager->isSortEnabled(layer)) << "not once: stays on";
}

using VekObjectRenderingManagerGLTest = SceneGLTest;

TEST_F(VekObjectRenderingManagerGLTest, CollectsInViewObjectsSortsByCameraDistanceAndDraws) {
    Ref<Manager> manager(new Manager(2));
    Ref<VekScene3D> scene(new VekScene3D);
    Ref<VekMesh> mesh(newQuad());
    TagLog log;
    Ref<VekObject3D> hiddenParent(new VekObject3D);
    hiddenParent->setMesh(mesh.get());
    hiddenParent->hide();
    hiddenParent->setTag(9);
    hiddenParent->setDelegate(&log);
    const float depths[] = {-3.0f, 1.0f, -1.0f};
    for (uint32_t i = 0; i < 3; ++i) {
        // Three children in layer 1 at Z −3, 1 and −1; the hidden parent itself would go to layer
        // 0.
        Ref<VekObject3D> object(tagged(i + 1, 0, 0.0f, 1));
        object->setMesh(mesh.get());
        object->setPositionXYZ(0, 0, depths[i]);
        object->setDelegate(&log);
        hiddenParent->addChild(object.get());
    }
    Ref<VekObject3D> outside(tagged(4, 0, 0.0f, 1));
    outside->setMesh(mesh.get());
    outside->setPositionXYZ(50, 0, 0);
    // Placed at X 50 and given a collider; the count below shows it is not collected.
    outside->setCollider(1);
    hiddenParent->addChild(outside.get());
    scene->addObject(hiddenParent.get());

    Manager::Layer* layer = manager->layerAt(1);
    // Sort by depth, descending, and keep sorting on rather than once.
    manager->setSortMode(layer, true, true, false);
    manager->setDepthFromCamera(layer, true);
    manager->requestSort(layer);
    beginUpdate();
    // Updating the scene with the manager collects each object into the bucket of its layer.
    scene->updateObjects(nullptr, nullptr, manager.get(), 0.0);
    EXPECT_EQ(manager->objectCount(manager->layerAt(0)), 0u) << "the hidden parent is left out";
    EXPECT_EQ(manager->objectCount(layer), 3u) << "its children in view are collected";
    manager->sortAll();
    // Z −3, −1, 1 gives tags 1, 3, 2.
    EXPECT_EQ(tagsOf(layer), (std::vector<uint32_t>{1, 3, 2})) << "farthest first";
    beginDraw();
    manager->renderAll();
    EXPECT_EQ(log.tags, (std::vector<uint32_t>{1, 3, 2}));

    // A child let go by its parent is not drawn; the manager drops its last reference.
    VekWeakHolder watch(hiddenParent->childAt(0));
    hiddenParent->removeChildAt(0);
    // The weak holder still sees the child because the manager holds a reference.
    EXPECT_NE(watch.get(), nullptr) << "the manager still holds it";
    log.tags.clear();
    // Rendering skips the removed child and drops the manager's last reference to it.
    manager->renderAll();
    EXPECT_EQ(log.tags, (std::vector<uint32_t>{3, 2}));
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(manager->objectCount(layer), 2u);
    manager->clearAll();

    hiddenParent->disable();
    beginUpdate();
    // A disabled parent is not updated, so none of its children reach the manager.
    hiddenParent->updateWithRenderingManager(nullptr, manager.get(), 0.0);
    EXPECT_EQ(manager->objectCount(layer), 0u) << "a disabled parent's children are not updated";
}

} // namespace
