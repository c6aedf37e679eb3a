// The shape-weight updaters, the mesh updater base and scene actions.
#include "../anim/AnimTestSupport.h"
#include "SceneTestSupport.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "core/text/VekUtils.h"
#include "scene/mesh/VekMeshShapeWeightFrameAnimUpdater.h"
#include "scene/mesh/VekMeshShapeWeightUpdater.h"
#include "scene/mesh/VekMeshUpdater.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/world/VekScene3DAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using SceneTest::stripMesh;

// Stands for an object with a shaped mesh: shape weights go to the mesh by name hash.
class ShapedTarget : public VekObject {
public:
    // Builds a one-vertex source mesh with a single shape named "open" whose vertex is at x=2. It
    // then wraps the source in a shaped mesh, so the tween test can see a weight of 0.5 place the
    // vertex at x=1.
    ShapedTarget() {
        source = stripMesh(1);
        source->createShapes(1);
        source->shapeAt(0)->setName("open");
        source->shapeAt(0)->allocateVertices(1);
        source->shapeAt(0)->vertices()[0].set(2, 0, 0);
        mesh = new VekShapedMesh(VekMeshCopyMask::All);
        mesh->setSourceMesh(source);
    }
    // Drops the two references this target took in its constructor.
    ~ShapedTarget() override {
        vekRelease(mesh);
        vekRelease(source);
    }
    // Only shape-weight pushes that carry a value reach the mesh, with the index used as the
    // shape's name hash. Every other property is ignored.
    void setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t index,
                             const void* value) override {
        if (propertyId == uint32_t(VekAnimatedPropertyId::MeshShapeWeight) && value)
            mesh->setShapeWeightByHash(index, *static_cast<const float*>(value));
    }
    // Returns -1 when no pair has this name, so a missing shape is not mistaken for a weight of 0.
    float weight(const char* name) const {
        const VekShapedMesh::Pair* pair = mesh->findPairByName(name);
        return pair ? pair->weight : -1.0f;
    }
    VekMesh* source;
    VekShapedMesh* mesh;
};

class VekShapeWeightUpdaterTest : public WithActivity {};

TEST_F(VekShapeWeightUpdaterTest, TweensTheWeightOfOneShape) {
    const uint32_t open = VekUtils::hashString("open");
    ShapedTarget target;
    ListenerProbe probe;
    VekMeshShapeWeightUpdater* updater = VekMeshShapeWeightUpdater::createOnceNotify(
        open, &target, &probe, probeCallback(), 2.0f, 0.0f, 1.0f);
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->propertyId(), 37);
    EXPECT_EQ(updater->index(), open);
    pass(0.5);
    pass(0.5);
    EXPECT_FLOAT_EQ(target.weight("open"), 0.5f);
    EXPECT_FLOAT_EQ(target.mesh->vertices()[0].x(), 1.0f);
    pass(0.5);
    pass(0.5);
    EXPECT_FLOAT_EQ(target.weight("open"), 1.0f);
    EXPECT_EQ(probe.calls, 1) << "finished after two seconds";
    EXPECT_EQ(manager->indexOf(updater), -1);

    // A target without the shape changes nothing and the tween still runs to its end.
    RecordingTarget plain;
    // Repeat count 2 with PingPong over one second means four half-second passes cover out and
    // back, so the last value pushed is the start value 0. Each push carries the name hash as its
    // index.
    VekMeshShapeWeightUpdater::createRepeat(open, &plain, 2, VekProgressFlag::PingPong, 1.0f, 0.0f,
                                            1.0f);
    for (int i = 0; i < 4; ++i)
        pass(0.5);
    EXPECT_FLOAT_EQ(plain.last(), 0.0f) << "there and back";
    EXPECT_EQ(plain.pushes.back().index, open);
    // The returned updater is not released here because the manager keeps its own reference, even
    // with no target.
    EXPECT_NE(VekMeshShapeWeightUpdater::createOnce(open, nullptr, 1, 0, 1), nullptr)
        << "held by the manager";
}

TEST_F(VekShapeWeightUpdaterTest, ConstructedTweens) {
    VekMeshShapeWeightUpdater still;
    EXPECT_EQ(still.propertyId(), 37);
    EXPECT_EQ(still.index(), 0u);
    EXPECT_FLOAT_EQ(still.speed(), 1.0f);
    // Speed: the tween's length over the seconds asked for.
    VekMeshShapeWeightUpdater tween(5, 4.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(tween.speed(), 0.5f);
    RecordingTarget target;
    tween.addTarget(&target);
    // One second at speed 0.5 moves the value from 0 to 0.5.
    tween.update(nullptr, 1.0);
    EXPECT_FLOAT_EQ(target.last(), 0.5f);
    // Restart pushes the start value at once, without waiting for an update.
    tween.restart();
    EXPECT_FLOAT_EQ(target.last(), 0.0f);
    // A zero-second tween falls back to speed 1 rather than dividing by zero.
    VekMeshShapeWeightUpdater unmeasured(5, 0.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(unmeasured.speed(), 1.0f);
}

// A two-key float animation whose first key interpolates linearly from 0 towards 1.
TEST(VekShapeWeightFrameAnimUpdaterTest, FollowsTheKeys) {
    auto* anim = new VekFrameAnim(2);
    const float from = 0.0f, to = 1.0f;
    auto* first = new VekFrameAnimKeyFloat(&from, 1, 1.0f);
    first->setInterpolation(VekKeyInterpolation::Linear);
    anim->setKeyAt(0, first);
    anim->setKeyAt(1, new VekFrameAnimKeyFloat(&to, 1, 1.0f));

    const uint32_t open = VekUtils::hashString("open");
    VekMeshShapeWeightFrameAnimUpdater updater(open);
    EXPECT_EQ(updater.propertyId(), 37);
    EXPECT_EQ(updater.index(), open);
    EXPECT_EQ(updater.weight(), 0.0f);
    ShapedTarget target;
    updater.addTarget(&target);
    updater.setFrameAnim(anim);
    // The updater must hold its own reference to the animation, since the test drops its reference
    // before the updates run.
    vekRelease(anim);
    // Two quarter-second steps bring the weight to the halfway value 0.5.
    updater.update(nullptr, 0.25);
    updater.update(nullptr, 0.25);
    EXPECT_FLOAT_EQ(target.weight("open"), 0.5f);
    updater.resetWeight();
    EXPECT_EQ(updater.weight(), 0.0f);
    // With two arguments the first becomes the property id, as the 44 shows.
    VekMeshShapeWeightFrameAnimUpdater other(44, 3);
    EXPECT_EQ(other.propertyId(), 44);
}

TEST(VekMeshUpdaterTest, DrivesNoMeshOfItsOwn) {
    VekMeshUpdater updater;
    EXPECT_EQ(updater.propertyId(), 16);
    EXPECT_EQ(updater.mesh(), nullptr);
    // `setMeshPropertyId` puts back 16 after the id was changed to 3.
    updater.setPropertyId(3);
    updater.setMeshPropertyId();
    EXPECT_EQ(updater.propertyId(), 16);
    // Releasing with no mesh held must not fail.
    updater.releaseMeshNow();
}

// A float tween from 0 to 10 over one second.
VekPoint1FUpdater* tenPerSecond() {
    return new VekPoint1FUpdater(1.0f, 0.0f, 10.0f);
}

TEST(VekScene3DActionTest, StartsWhenTheClockPassesItsStartTime) {
    RecordingTarget target;
    Held<VekPoint1FUpdater> updater(tenPerSecond());
    updater->addTarget(&target);
    Held<VekScene3DAction> action(new VekScene3DAction("fade", 4, updater.get()));
    // The action retains the updater, so the count is 2.
    EXPECT_EQ(updater->retainCount(), 2);
    EXPECT_STREQ(action->name(), "fade");
    EXPECT_EQ(action->id(), 4u);
    action->setStartTime(0.5f);

    // Before its start time of 0.5 the action stays waiting, pushes nothing and returns 0.
    EXPECT_EQ(action->update(nullptr, 0.1f, 0.4f), 0);
    EXPECT_EQ(action->state(), VekScene3DActionState::Waiting);
    EXPECT_TRUE(target.pushes.empty());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A comparison with NaN is always false, so the start time never counts as reached.
    EXPECT_EQ(action->update(nullptr, 0.1f, nan), 0) << "a NaN clock never starts it";
    // Started in the middle of a frame: the first step is the time since the start.
    EXPECT_EQ(action->update(nullptr, 0.1f, 0.6f), 1);
    EXPECT_EQ(action->state(), VekScene3DActionState::Running);
    EXPECT_NEAR(target.last(), 1.0f, 1e-5f);
    EXPECT_EQ(action->update(nullptr, 0.5f, 1.1f), 1);
    EXPECT_NEAR(target.last(), 6.0f, 1e-5f);
    // The last half second passes the one-second end, clamping the value at 10. The return of 2
    // signals that the updater finished.
    EXPECT_EQ(action->update(nullptr, 0.5f, 1.6f), 2);
    EXPECT_EQ(action->state(), VekScene3DActionState::Finished);
    EXPECT_FLOAT_EQ(target.last(), 10.0f);
    const size_t pushes = target.pushes.size();
    EXPECT_EQ(action->update(nullptr, 0.5f, 2.1f), 0);
    EXPECT_EQ(target.pushes.size(), pushes) << "a finished action does nothing";

    // After a reset it runs again from the start of its animation.
    action->reset();
    EXPECT_EQ(action->state(), VekScene3DActionState::Waiting);
    EXPECT_FLOAT_EQ(target.last(), 0.0f);
    EXPECT_EQ(action->update(nullptr, 0.1f, 0.5f), 1) << "start time reached exactly";
    EXPECT_FLOAT_EQ(target.last(), 0.0f) << "a first step of 0";
    // A step of 0.2 at 10 per second gives 2.
    EXPECT_EQ(action->update(nullptr, 0.2f, 0.7f), 1);
    EXPECT_NEAR(target.last(), 2.0f, 1e-5f);
}

TEST(VekScene3DActionTest, WithoutUpdaterNothingHappens) {
    Held<VekScene3DAction> action(new VekScene3DAction(7));
    // Without an updater the clock cannot start the action, so it stays waiting and returns 0.
    EXPECT_EQ(action->update(nullptr, 0.1f, 5.0f), 0);
    EXPECT_EQ(action->state(), VekScene3DActionState::Waiting);
    action->reset();
    action->setName(nullptr);
    EXPECT_EQ(action->name(), nullptr);
    action->setName("a");
    action->setName(nullptr);
    EXPECT_STREQ(action->name(), "a") << "null is ignored";

    Held<VekPoint1FUpdater> first(tenPerSecond());
    Held<VekPoint1FUpdater> second(tenPerSecond());
    action->setUpdater(first.get());
    // Setting the same updater twice retains it only once.
    action->setUpdater(first.get());
    EXPECT_EQ(first->retainCount(), 2);
    // Replacing the updater releases the old one.
    action->setUpdater(second.get());
    EXPECT_EQ(first->retainCount(), 1);
    EXPECT_EQ(action->updater(), second.get());
    // Destroying the action releases its updater, leaving only the test's reference.
    vekReleaseAndClear(action.object);
    EXPECT_EQ(second->retainCount(), 1);
}

// Lets go of an action when its updater finishes, as an owner removing it from its scene would.
class ReleasingListener : public VekObject {
public:
    // Frees the action from inside its own update call and clears the pointer.
    void finished(uint32_t, VekUpdater*) { vekReleaseAndClear(action); }
    VekScene3DAction* action = nullptr;
};

TEST(VekScene3DActionTest, AnActionReleasedByItsListenerEndsItsStepSafely) {
    ReleasingListener listener;
    VekPoint1FUpdater* updater = tenPerSecond();
    updater->setListener(&listener, static_cast<VekUpdaterCallback>(&ReleasingListener::finished));
    // Once the test's reference is released below, the action holds the only reference to the
    // updater.
    listener.action = new VekScene3DAction(updater);
    vekRelease(updater);
    // A two-second step overruns the one-second tween, so the action finishes in one call. It must
    // still return 2 after its listener has released it.
    EXPECT_EQ(listener.action->update(nullptr, 2.0f, 2.0f), 2);
    EXPECT_EQ(listener.action, nullptr);
}

} // namespace
