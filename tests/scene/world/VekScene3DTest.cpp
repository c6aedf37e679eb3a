// Scenes: reading (keys, clock, actions, listeners, mesh frames, malformed files), the runtime
// (clock and actions, object lists), the writer's round trip, time lines from actions, and over
// real GL the order ranges and an action hiding an object.
#include "Object3DTestSupport.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekTimeLine.h"
#include "anim/VekTimePoint.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekPropertySet.h"
#include "core/text/VekUtils.h"
#include "render/VekDrawStyle.h"
#include "scene/mesh/VekMeshAnimFramer.h"
#include "scene/mesh/VekMeshFrameAnimUpdater.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"
#include "scene/world/VekScene3DDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Object3DTest;

// A key-frame animation of float keys: value, then milliseconds, then "linear" or "".
std::string floatAnim(std::initializer_list<std::pair<float, int>> keys, bool linear = true) {
    // Example: floatAnim({{3.0f, 100}}) gives {"frame_anim_keys": [{"time": 100, "float_values":
    // 3.000000, "interpolation": "linear"}]}; std::to_string writes six decimals.
    std::string text = R"({"frame_anim_keys": [)";
    bool first = true;
    for (const auto& [value, ms] : keys) {
        if (!first)
            text += ",";
        first = false;
        text += R"({"time": )" + std::to_string(ms) + R"(, "float_values": )" +
                std::to_string(value) + (linear ? R"(, "interpolation": "linear"})" : "}");
    }
    return text + "]}";
}

// A scene read from a document; fromJSON's result in *status.
VekScene3D* sceneOf(const std::string& text, VekScene3DDelegate* delegate = nullptr) {
    // The delegate is set before fromJSON so objectToAdd and cameraToAdd see every object and
    // camera as it is read; the caller receives the new scene's one reference.
    auto* scene = new VekScene3D;
    scene->setDelegate(delegate);
    Json json(text.c_str());
    // EXPECT rather than ASSERT: a bad document is recorded as a failure, but the scene is still
    // returned and the caller goes on.
    EXPECT_NE(json.root, nullptr) << text;
    EXPECT_EQ(scene->fromJSON(json.root), 0);
    return scene;
}

// Writes an unnamed unit quad mesh file "data/meshes/<name>.vms" below the program directory;
// loaded, it is named after its file.
void writeQuadMesh(const ProgramDirectory& dir, const std::string& name) {
    Ref<VekMesh> mesh(newQuad());
    const std::string path = dir.file("data/meshes/" + name + ".vms");
    // An empty file is first written through dir at that path, then saveFile writes the quad over
    // it.
    dir.write("data/meshes/" + name + ".vms", "");
    // A fatal failure inside this void helper ends only the helper, so the calling test continues.
    ASSERT_EQ(mesh->saveFile(path.c_str(), false), 0);
}

TEST(VekScene3DTest, ReadsCamerasObjectsAndPropertiesKeyByKey) {
    ProgramDirectory dir;
    writeQuadMesh(dir, "quad");
    const std::string text = R"({
        "vek_info": {"data_type": "VEKSCN", "version": "2.0"},
        "name": "garden",
        "cameras": [{"name": "camera_1", "hide": true, "position": [1, 2, 3], "position_x": 9,
                     "rotation": [0, 90, 0], "fov_y": 45, "near_clip_plane": 0.5,
                     "far_clip_plane": 50, "properties": {"k": 1}}],
        "objects": [
            {"name": "a", "tag": 7, "order": 2, "layer": 259, "position": [1, 2, 3],
             "position_y": 5, "scale": [2, 2, 2], "hide": true,
             "material": {"diffuse_color_rgb": [1, 0, 0]},
             "properties": {"blending": "additive", "depth_test": false}},
            {"name": "b", "order": -1, "hide": false, "rotation_z": 30,
             "material": {"diffuse_color_rgba": "#00FF00"}},
            {"name": "c", "mesh_name": "quad", "position": [1, 2], "material": 5},
            {"name": "d", "mesh_name": "missing"}],
        "properties": {"p": 1.5}
    })";
    // Read without a delegate: every object and camera is kept as read.
    Ref<VekScene3D> scene(sceneOf(text));
    EXPECT_STREQ(scene->name(), "garden");
    ASSERT_EQ(scene->cameraCount(), 1u);
    VekCamera* camera = scene->cameraAt(0);
    EXPECT_STREQ(camera->getName(), "camera_1");
    EXPECT_EQ(camera->getPositionX(), 9.0f) << "position_x overrides the array";
    EXPECT_EQ(camera->getRotationY(), 90.0f);
    EXPECT_EQ(camera->getFieldOfView(), 45.0f);
    EXPECT_EQ(camera->getNearPlane(), 0.5f);
    EXPECT_EQ(camera->getFarPlane(), 50.0f);
    EXPECT_EQ(camera->getProperties()->isIntEqual("k", 1), 1);
    EXPECT_NE(camera->getWorldFrustum(), nullptr);

    ASSERT_EQ(scene->objectCount(), 4u);
    // Orders are a 2, b -1, c and d 0, so the sorted list is b, c, d, a.
    EXPECT_STREQ(scene->objectAt(0)->name(), "b") << "one non-zero order sorts the objects";
    EXPECT_STREQ(scene->objectAt(3)->name(), "a");
    VekObject3D* a = scene->findObjectByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(scene->findObjectByTag(7), a);
    // "hide": true sets the disabled state, not the hidden one.
    EXPECT_TRUE(a->isDisabled());
    EXPECT_FALSE(a->isHidden());
    // 259 is 256 + 3, so keeping the low 8 bits leaves 3.
    EXPECT_EQ(a->layer(), 3) << "the low 8 bits";
    EXPECT_EQ(a->positionY(), 5.0f);
    EXPECT_EQ(a->scaleZ(), 2.0f);
    // diffuse_color_rgb gives an alpha of 1.
    EXPECT_TRUE(a->color()->isEqualRGBA(1, 0, 0, 1));
    EXPECT_EQ(a->blendMode(), VekBlendMode::Additive) << "object properties applied";
    EXPECT_TRUE(a->hasFlags(VekObject3DFlags::NoDepthTest));
    VekObject3D* b = scene->findObjectByName("b");
    EXPECT_FALSE(b->isDisabled());
    EXPECT_EQ(b->rotationZ(), 30.0f);
    // The string form "#00FF00" of diffuse_color_rgba reads as green with alpha 1.
    EXPECT_TRUE(b->color()->isEqualRGBA(0, 1, 0, 1));
    VekObject3D* c = scene->findObjectByName("c");
    EXPECT_EQ(c->position(), nullptr) << "a short array is ignored";
    // A material that is a number gives no color.
    EXPECT_EQ(c->color(), nullptr);
    ASSERT_NE(c->mesh(), nullptr);
    // Four vertices: the unit quad written by writeQuadMesh, found by its mesh_name.
    EXPECT_EQ(c->mesh()->vertexCount(), 4u);
    // A missing mesh file leaves the object in the scene without a mesh.
    EXPECT_EQ(scene->findObjectByName("d")->mesh(), nullptr);
    // Four objects less the disabled "a" gives 3 visible.
    EXPECT_EQ(scene->visibleObjectCount(), 3u);
    ASSERT_NE(scene->properties(), nullptr);
    EXPECT_NE(scene->properties()->find("p"), nullptr);
    EXPECT_EQ(scene->clock(), nullptr) << "neither time nor loops";
}

TEST(VekScene3DTest, ClockFollowsTimeAndLoops) {
    // Per case: whether a clock exists, its duration in seconds, its loop count and whether it is
    // endless.
    struct Case {
        const char* json;
        bool clock;
        float duration;
        uint16_t loops;
        bool endless;
    } cases[] = {
        {R"({"time": 2000, "loops": 0})", true, 2.0f, 1, true},
        {R"({"time": 1500, "loops": 3})", true, 1.5f, 3, false},
        {R"({"time": 500})", true, 0.5f, 1, false},
        {R"({"loops": 3})", true, 0.0f, 1, false},
        {R"({"time": "long", "loops": 2})", true, 0.0f, 1, false},
        {R"({"time": -40, "loops": -2})", true, 0.0f, 1, true},
        {R"({})", false, 0, 0, false},
    };
    // time is in milliseconds, 1500 giving 1.5 s. A duration of 0, from a missing, non-numeric or
    // negative time, comes with a loop count of 1 even when loops asks for 3; loops of 0 or below
    // make the clock endless; {} gives no clock.
    for (const Case& c : cases) {
        Ref<VekScene3D> scene(sceneOf(c.json));
        VekProgress* clock = scene->clock();
        ASSERT_EQ(clock != nullptr, c.clock) << c.json;
        if (!clock)
            continue;
        EXPECT_FLOAT_EQ(clock->duration(), c.duration) << c.json;
        EXPECT_EQ(clock->loopCount(), c.loops) << c.json;
        EXPECT_EQ(bool(clock->isEndless()), c.endless) << c.json;
        // Every loaded clock starts paused at position 0.
        EXPECT_TRUE(clock->isPaused()) << c.json;
        EXPECT_EQ(clock->position(), 0.0f) << c.json;
    }
}

// One object "box" and an action "slide" moving its x from 0 to 10 over 1 s, starting at
// 500 ms on a 4 s clock.
std::string slidingBox() {
    // A 4 s clock with one loop; the ramp is two keys of 1000 ms each, the first interpolating
    // from 0 toward the second's 10.
    return R"({"name": "stage", "time": 4000, "loops": 1,
               "objects": [{"name": "box"}],
               "actions": [{"type": "position_x", "name": "slide", "start_time": 500,
                            "listeners": [{"name": "box"}],
                            "frame_anim": )" +
           floatAnim({{0.0f, 1000}, {10.0f, 1000}}) + "}]}";
}

TEST(VekScene3DTest, ActionsWaitForTheClockAndCatchUpOnTheirFirstStep) {
    Ref<VekScene3D> scene(sceneOf(slidingBox()));
    VekObject3D* box = scene->findObjectByName("box");
    ASSERT_EQ(scene->actionCount(), 1u);
    VekScene3DAction* slide = scene->actionAt(0);
    EXPECT_EQ(slide->startTime(), 0.5f);
    EXPECT_EQ(box->positionX(), 0.0f) << "the reset pushed the first key";

    // The clock is paused, so even a full second leaves the action waiting.
    scene->update(nullptr, 1.0);
    EXPECT_EQ(slide->state(), VekScene3DActionState::Waiting) << "a loaded clock is paused";
    scene->clock()->resume();
    // Clock at 0.4 s, still before the 0.5 s start.
    scene->update(nullptr, 0.4);
    EXPECT_EQ(slide->state(), VekScene3DActionState::Waiting);
    // Clock at 0.6 s: the action starts, 0.1 s after its start time.
    scene->update(nullptr, 0.2);
    EXPECT_EQ(slide->state(), VekScene3DActionState::Running);
    EXPECT_EQ(box->positionX(), 0.0f) << "a started float animation shows its first key";
    // Clock at 0.8 s: the first running step adds the 0.1 s overshoot to the 0.2 s step, 0.3 s of
    // the 1 s ramp, so x = 0.3 × 10 = 3.
    scene->update(nullptr, 0.2);
    EXPECT_NEAR(box->positionX(), 3.0f, 1e-4) << "0.1 s caught up, then 0.2 s: not 0.4 s";
}

TEST(VekScene3DTest, AWrapRestartsTheActionsFromExactlyZeroAndTheEndStopsThem) {
    const std::string text = R"({"time": 1000, "loops": 2, "objects": [{"name": "box"}],
        "actions": [{"type": "position_x", "listeners": [{"name": "box"}],
                     "frame_anim": )" +
                             floatAnim({{0.0f, 1000}, {10.0f, 1000}}) + "}]}";
    // A one-second clock with two loops; the action starts at 0.
    Ref<VekScene3D> scene(sceneOf(text));
    VekObject3D* box = scene->findObjectByName("box");
    scene->clock()->resume();
    // 0.5 + 0.25 = 0.75 s into the ramp gives 7.5.
    scene->update(nullptr, 0.5);
    scene->update(nullptr, 0.25);
    EXPECT_NEAR(box->positionX(), 7.5f, 1e-4);
    scene->update(nullptr, 0.35); // wraps at 1 s
    // The clock lands on 0 exactly rather than 0.1: the time past the wrap is dropped, and the
    // restarted action shows its first key.
    EXPECT_EQ(scene->clock()->position(), 0.0f);
    EXPECT_NEAR(box->positionX(), 0.0f, 1e-4) << "restarted, first step of 0";
    // 0.25 s into the second loop gives 2.5.
    scene->update(nullptr, 0.25);
    EXPECT_NEAR(box->positionX(), 2.5f, 1e-4);
    scene->update(nullptr, 1.0); // runs to the end of the second loop
    EXPECT_TRUE(scene->clock()->isAtEnd());
    const float at = box->positionX();
    // Further updates after the end leave x where it stopped.
    scene->update(nullptr, 0.5);
    EXPECT_EQ(box->positionX(), at) << "a clock at its end runs no action";

    // No time key: the clock's duration is 0.
    Ref<VekScene3D> instant(sceneOf(R"({"loops": 1, "objects": [{"name": "box"}],
        "actions": [{"type": "position_x", "listeners": [{"name": "box"}],
                     "frame_anim": )" +
                                    floatAnim({{0.0f, 1000}, {10.0f, 1000}}) + "}]}"));
    instant->clock()->resume();
    instant->update(nullptr, 0.5);
    EXPECT_EQ(instant->actionAt(0)->state(), VekScene3DActionState::Waiting)
        << "a clock of duration 0 never runs its actions";
}

// Replaces every object named "box" by a copy of its own, as a part's delegate does.
struct Replacer : VekScene3DDelegate {
    // Each replacement made, in order; the vector holds plain pointers and takes no references.
    std::vector<VekObject3D*> made;
    // Returning null keeps the object as read; a returned object goes into the scene in its place,
    // carrying the reference from new.
    VekObject3D* objectToAdd(VekObject3D* object) override {
        if (!object->name() || std::string(object->name()) != "box")
            return nullptr;
        VekObject3D* copy = new VekObject3D;
        object->clone(0, 1, 0, copy);
        made.push_back(copy);
        return copy;
    }
    // Edits the camera in place and returns null, so the scene keeps this camera; the fov_y action
    // later sets 70 over the 10.
    VekCamera* cameraToAdd(VekCamera* camera) override {
        camera->setFieldOfView(10.0f);
        return nullptr;
    }
};

TEST(VekScene3DTest, ListenersBindToWhatTheDelegateStoredToCamerasAndToTheScene) {
    const std::string text = R"({"name": "stage", "time": 1000,
        "cameras": [{"name": "eye"}],
        "objects": [{"name": "box"}, {"name": "other"}],
        "actions": [
            {"type": "position_y", "frame_anim": )" +
                             floatAnim({{3.0f, 100}}) +
                             R"(, "listeners": [{"name": "box"}, {"name": "nobody"}, {}, 5]},
            {"type": "fov_y", "frame_anim": )" +
                             floatAnim({{70.0f, 100}}) +
                             R"(, "listeners": [{"name": "eye"}]},
            {"type": "property_float", "frame_anim": )" +
                             floatAnim({{2.0f, 100}}) + R"(, "listeners": [{"name": "stage"}]}]})";
    // Declared before the scene so it is destroyed after it, since the scene was given its
    // address.
    Replacer delegate;
    Ref<VekScene3D> scene(sceneOf(text, &delegate));
    ASSERT_EQ(delegate.made.size(), 1u);
    VekObject3D* box = scene->findObjectByName("box");
    // findObjectByName finds the copy: the listener "box" was bound to what the delegate stored,
    // not to the object read.
    EXPECT_EQ(box, delegate.made[0]);
    EXPECT_EQ(box->retainCount(), 1) << "the delegate's reference went to the scene";
    EXPECT_EQ(box->positionY(), 3.0f) << "the replacement is the target";
    const VekUpdater* onBox = scene->actionAt(0)->updater();
    EXPECT_EQ(onBox->targetCount(), 1u) << "unknown names and bad entries are skipped";
    // The camera keeps index 0 and takes the action's single key, 70.
    EXPECT_EQ(scene->cameraAt(0)->getFieldOfView(), 70.0f);
    EXPECT_EQ(scene->actionForTarget(scene.get(), 44), scene->actionAt(2));
    EXPECT_EQ(scene->actionForTarget(box, 44), nullptr);
    // actionForAnyTarget matches the camera through the fov_y action, its only action.
    EXPECT_EQ(scene->actionForAnyTarget(scene->cameraAt(0)), scene->actionAt(1));
}

TEST(VekScene3DTest, ActionsWithoutTypeAnimationOrKnownTypeAreDropped) {
    const std::string anim = floatAnim({{1.0f, 100}});
    // Of the eight actions, five are dropped: no type, the unknown "wobble", no frame_anim, a
    // numeric frame_anim, and a frame_anim naming a file that is not there. alpha, mesh_shape and
    // diffuse_color_rgb remain, in that order.
    const std::string text = R"({"objects": [{"name": "box"}], "actions": [
        {"frame_anim": )" + anim +
                             R"(},
        {"type": "wobble", "frame_anim": )" +
                             anim +
                             R"(},
        {"type": "position_x"},
        {"type": "position_x", "frame_anim": 12},
        {"type": "position_x", "frame_anim": "no_such_file"},
        {"type": "alpha", "name": "fade", "loops": true, "frame_anim": )" +
                             anim + R"(},
        {"type": "mesh_shape", "name": "open", "loops": 3, "frame_anim": )" +
                             anim + R"(},
        {"type": "diffuse_color_rgb", "loops": -4, "frame_anim": {"frame_anim_keys": [
            {"time": 100, "float_values": [1, 0, 0]}]}}]})";
    // A fresh program directory, so "no_such_file" is looked for where no animation file exists.
    ProgramDirectory dir;
    Ref<VekScene3D> scene(sceneOf(text));
    ASSERT_EQ(scene->actionCount(), 3u);
    const VekUpdater* fade = scene->actionAt(0)->updater();
    EXPECT_EQ(fade->propertyId(), uint16_t(VekAnimatedPropertyId::Alpha));
    EXPECT_EQ(fade->index(), 1u);
    auto* keyed = static_cast<const VekFrameAnimUpdater*>(fade);
    // "loops": true makes the controller endless.
    EXPECT_TRUE(keyed->controller()->isEndless());
    EXPECT_EQ(scene->findAction("fade", 14), scene->actionAt(0));
    EXPECT_EQ(scene->findAction("fade", 10), nullptr);
    const VekUpdater* shape = scene->actionAt(1)->updater();
    // For mesh_shape the updater's index is the hash of the action's name, "open".
    EXPECT_EQ(shape->index(), VekUtils::hashString("open"));
    // "loops": 3 passes through as the loop count.
    EXPECT_EQ(static_cast<const VekFrameAnimUpdater*>(shape)->controller()->loopCount(), 3u);
    EXPECT_STREQ(scene->actionAt(1)->name(), "open");
    EXPECT_EQ(scene->actionAt(2)->updater()->index(), 1u);
    EXPECT_TRUE(static_cast<const VekFrameAnimUpdater*>(scene->actionAt(2)->updater())
                    ->controller()
                    ->isEndless())
        << "a negative loop count is 0, endless";
}

TEST(VekScene3DTest, AnimationsAndMeshFramesNamedByTextAreReadFromTheAnimsFolder) {
    ProgramDirectory dir;
    writeQuadMesh(dir, "rock");
    // Keys of 100 ms each showing frame 0, then frame 1; the scene names this file "walk", without
    // folder or extension.
    dir.write("data/anims/walk.vms", R"({"frame_anim_keys": [
        {"time": 100, "frame_id": 0}, {"time": 100, "frame_id": 1}]})");
    // A frame list holding only frame 1, the rock mesh; the scene names it "walk_frames".
    dir.write("data/anims/walk_frames.vms",
              R"({"mesh_anim_frames": [{"frame_id": 1, "mesh_name": "rock"}]})");
    // Action 0 reads its frame list from that file, action 1 carries one inline, and action 2
    // names a list that does not exist and has no listeners.
    const std::string text = R"({"time": 1000, "objects": [{"name": "box"}], "actions": [
        {"type": "mesh", "frame_anim": "walk", "mesh_anim_frames": "walk_frames",
         "listeners": [{"name": "box"}]},
        {"type": "mesh", "frame_anim": "walk", "listeners": [{"name": "box"}],
         "mesh_anim_frames": [{"frame_id": 0, "mesh_name": "rock"}]},
        {"type": "mesh", "frame_anim": "walk", "mesh_anim_frames": "nothing"}]})";
    Ref<VekScene3D> scene(sceneOf(text));
    ASSERT_EQ(scene->actionCount(), 3u);
    auto* fromFile = static_cast<VekMeshFrameAnimUpdater*>(scene->actionAt(0)->updater());
    ASSERT_NE(fromFile->framer(), nullptr);
    EXPECT_NE(fromFile->framer()->meshAt(1), nullptr);
    auto* inline_ = static_cast<VekMeshFrameAnimUpdater*>(scene->actionAt(1)->updater());
    ASSERT_NE(inline_->framer(), nullptr);
    EXPECT_NE(inline_->framer()->meshAt(0), nullptr);
    // A missing frame list leaves the updater without a framer, but the action is kept: there are
    // still three.
    EXPECT_EQ(static_cast<VekMeshFrameAnimUpdater*>(scene->actionAt(2)->updater())->framer(),
              nullptr);

    VekObject3D* box = scene->findObjectByName("box");
    // Only the inline list has a frame 0, so the reset's mesh comes from it.
    EXPECT_EQ(box->mesh(), inline_->framer()->meshAt(0)) << "the reset pushed frame 0";
    scene->clock()->resume();
    // At 0.15 s the second key, frame 1, is current, and only the file's list has a frame 1.
    scene->update(nullptr, 0.15);
    EXPECT_EQ(box->mesh(), fromFile->framer()->meshAt(1)) << "frame 1 after 0.1 s";
}

// An object that asks to be removed from its scene.
struct Leaving : VekObject3D {
    // A return of 2 is what this test treats as a request to leave; updateObjects drops the
    // object.
    int32_t updateAndCull(VekObject*, VekLightingManager*, VekObjectRenderingManager*,
                          double) override {
        return 2;
    }
};
struct Counting : VekObject3D {
    // Counts each call and returns 1, to show that the object after a leaving one is still updated
    // in the same pass.
    int updates = 0;
    int32_t updateAndCull(VekObject*, VekLightingManager*, VekObjectRenderingManager*,
                          double) override {
        ++updates;
        return 1;
    }
};

TEST(VekScene3DTest, ObjectListOperations) {
    Ref<VekScene3D> scene(new VekScene3D);
    Ref<Leaving> leaving(new Leaving);
    Ref<Counting> counting(new Counting);
    Ref<VekObject3D> glow(new VekObject3D);
    Ref<VekObject3D> plain(new VekObject3D);
    glow->setBlendMode(VekBlendMode::Additive);
    glow->setName("glow_1");
    plain->setName("plain");
    scene->addObject(leaving.get());
    scene->addObject(counting.get());
    // A null object is ignored: only counting remains once the leaving one goes.
    scene->addObject(nullptr);
    scene->updateObjects(nullptr, nullptr, nullptr, 0.0);
    EXPECT_EQ(scene->objectCount(), 1u) << "the leaving object is dropped";
    // 1 is the test's own Ref: the scene released its reference when it dropped the object.
    EXPECT_EQ(leaving->retainCount(), 1);
    EXPECT_EQ(counting->updates, 1) << "the object after it is still updated";

    scene->addObject(glow.get());
    scene->insertObjectAt(plain.get(), 5); // past the end: ignored
    scene->addObject(plain.get());
    // The list now holds counting, glow and plain; glow is the only additive object.
    scene->configureAdditiveObjects(false, false, true);
    EXPECT_EQ(scene->objectAt(2), glow.get()) << "additive objects move to the end";
    // The additive object gets both depth flags; plain is left as it was.
    EXPECT_TRUE(glow->hasFlags(VekObject3DFlags::NoDepthWrite | VekObject3DFlags::NoDepthTest));
    EXPECT_EQ(plain->flags() & VekObject3DFlags::NoDepthTest, 0);
    // Removes glow, whose name starts with "glow_", leaving counting and plain.
    scene->removeObjectsWithNamePrefix("glow_");
    EXPECT_EQ(scene->objectCount(), 2u);
    // Back to the Ref's single reference.
    EXPECT_EQ(glow->retainCount(), 1);
    scene->removeAllObjects();
    EXPECT_EQ(counting->retainCount(), 1);

    Ref<VekCamera> eye(new VekCamera3D);
    eye->setName("eye");
    scene->addCamera(eye.get());
    // Added twice: the list holds two entries of the same camera.
    scene->addCamera(eye.get());
    EXPECT_EQ(scene->findCameraByName("eye"), eye.get());
    // Removes one entry of that name.
    scene->removeCameraByName("eye");
    EXPECT_EQ(scene->cameraCount(), 1u) << "the first of that name";
    // clear also lets go of the remaining camera entry.
    scene->clear();
    EXPECT_EQ(eye->retainCount(), 1);
}

TEST(VekScene3DTest, MalformedFilesGiveACodeOrASaneSceneNeverACrash) {
    struct Case {
        const char* what;
        const char* text; // null: no file
        int32_t result;
    } cases[] = {
        {"no file", nullptr, -3},
        {"empty file", "", -3},
        {"not JSON", "{\"objects\": [", -3},
        {"a number", "12", 0},
        {"cameras of wrong types", R"({"cameras": [5, null, "x", {"position": "far"}]})", 0},
        {"objects of wrong types", R"({"objects": [1, [], {"name": 5, "tag": "t",
            "order": 1e12, "position": [1, "a", 3], "scale": {}, "hide": 1,
            "material": {"diffuse_color_rgb": 7}, "properties": [1], "mesh_name": 3}]})",
         0},
        {"objects not an array", R"({"objects": {"name": "box"}})", 0},
        {"actions of wrong types", R"({"actions": [1, {"type": 5}, {"type": "hide",
            "frame_anim": {"frame_anim_keys": 3}, "listeners": "box", "start_time": "x"},
            {"type": "mesh", "frame_anim": {"frame_anim_keys": []},
             "mesh_anim_frames": [{"frame_id": 70000, "mesh_name": "x"},
                                  {"frame_id": -1, "mesh_name": "x"}]}]})",
         0},
        {"properties of wrong type", R"({"properties": [1, 2], "name": 4})", 0},
    };
    // One directory for all cases; each writes, or for "no file" only removes, the same case.vsc.
    ProgramDirectory dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("data/scenes/case.vsc");
        // Removing first means a case without text sees no file left by an earlier case.
        std::remove(path.c_str());
        if (c.text)
            dir.write("data/scenes/case.vsc", c.text);
        VekScene3D* scene = nullptr;
        // -3 for an absent, empty or unparsable file; any other JSON, even a bare number, loads as
        // a scene with 0.
        EXPECT_EQ(VekScene3D::load(path.c_str(), &scene), c.result) << c.what;
        if (!scene)
            continue;
        // fileName keeps only the last path component.
        EXPECT_STREQ(scene->fileName(), "case.vsc") << c.what;
        // Each loaded scene gets a running clock and one update, to show a half-read scene can
        // still run.
        if (scene->clock())
            scene->clock()->resume();
        scene->update(nullptr, 0.1);
        vekRelease(scene);
    }
    VekScene3D* scene = nullptr;
    // A null path or a null out-pointer gives -1; loadFile and fromJSON reject null the same way.
    EXPECT_EQ(VekScene3D::load(nullptr, &scene), -1);
    EXPECT_EQ(VekScene3D::load("x", nullptr), -1);
    Ref<VekScene3D> loaded(new VekScene3D);
    EXPECT_EQ(loaded->loadFile(nullptr), -1);
    EXPECT_EQ(loaded->fromJSON(nullptr), -1);
}

TEST(VekScene3DTest, WrittenScenesReadBackToTheSameScene) {
    ProgramDirectory dir;
    writeQuadMesh(dir, "rock");
    const std::string text = R"({"name": "stage", "time": 2500, "loops": 0,
        "cameras": [{"name": "eye", "position": [0, 1, 5], "fov_y": 50,
                     "near_clip_plane": 0.5, "far_clip_plane": 80, "properties": {"n": 2}}],
        "objects": [
            {"name": "box", "tag": 3, "order": 1, "layer": 2, "position": [1, 2, 3],
             "rotation": [0, 45, 0], "scale": [2, 2, 2], "mesh_name": "rock",
             "material": {"diffuse_color_rgba": [1, 0.5, 0.25, 1]},
             "properties": {"blending": "additive"}},
            {"name": "ghost", "hide": true, "order": -1}],
        "actions": [
            {"type": "position_x", "name": "slide", "start_time": 500, "loops": 2,
             "listeners": [{"name": "box"}, {"name": "eye"}, {"name": "stage"}],
             "frame_anim": )" +
                             floatAnim({{0.0f, 1000}, {10.0f, 1000}}) +
                             R"(},
            {"type": "hide", "loops": true, "listeners": [{"name": "ghost"}],
             "frame_anim": {"frame_anim_keys": [{"time": 250, "uint8_values": 1}]}}],
        "properties": {"mood": "calm"}})";
    Ref<VekScene3D> scene(sceneOf(text));
    const std::string first = dir.file("data/scenes/first.vsc");
    // Written empty first through dir, then save writes the scene over it.
    dir.write("data/scenes/first.vsc", "");
    ASSERT_EQ(scene->save(first.c_str(), true), 0);

    Ref<VekScene3D> again;
    // again.out() lets load store the new scene's reference in the Ref.
    ASSERT_EQ(VekScene3D::load(first.c_str(), again.out()), 0);
    Json written(scene->toJSON());
    Json rewritten(again->toJSON());
    // The printed JSON of both scenes is compared: every key the writer emits reads back to the
    // same value.
    EXPECT_EQ(written.print(), rewritten.print());
    EXPECT_NE(written.print().find(R"("mesh_name":"rock")"), std::string::npos)
        << "the mesh name goes out without the extension the reader adds";
    VekObject3D* box = again->findObjectByName("box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->mesh(), nullptr) << "the written mesh name loads";
    // Both scenes are alive and name the same path, so they share one mesh object.
    EXPECT_EQ(box->mesh(), scene->findObjectByName("box")->mesh()) << "shared by path";
    // The listeners box, eye and stage all bind again after the round trip.
    EXPECT_EQ(again->actionAt(0)->updater()->targetCount(), 3u);
    // "loops": 0 stays endless through the round trip.
    EXPECT_TRUE(again->clock()->isEndless());
    EXPECT_EQ(scene->save(nullptr, false), -1);
    // -2 when the file cannot be opened for writing, as in a folder that does not exist.
    EXPECT_EQ(scene->save(dir.file("no/such/dir/x.vsc").c_str(), false), -2);
}

TEST(VekScene3DTest, TimeLineTakesTheKeyPointsOfASceneAction) {
    // Keys: 500 ms with value 7, 250 ms with only a frame_id, 100 ms with value 9; the action
    // starts at 1000 ms.
    const std::string text = R"({"time": 5000, "objects": [{"name": "box"}], "actions": [
        {"type": "property_int32", "start_time": 1000, "listeners": [{"name": "box"}],
         "frame_anim": {"frame_anim_keys": [{"time": 500, "int32_values": 7},
                                            {"time": 250, "frame_id": 2},
                                            {"time": 100, "int32_values": 9}]}}]})";
    Ref<VekScene3D> scene(sceneOf(text));
    Ref<VekTimeLine> line(new VekTimeLine);
    // -1 for a null action, -2 for an action with no updater.
    EXPECT_EQ(line->addSceneActionPoints(nullptr), -1);
    Ref<VekScene3DAction> empty(new VekScene3DAction);
    EXPECT_EQ(line->addSceneActionPoints(empty.get()), -2);
    // Two points: only keys with int32 values become points, though the frame_id key's 250 ms
    // still counts toward the times after it.
    ASSERT_EQ(line->addSceneActionPoints(scene->actionAt(0)), 0);
    ASSERT_EQ(line->pointCount(), 2u);
    EXPECT_EQ(line->pointAt(0)->tag(), 7u);
    // The first key's time is the start time: 1000 ms = 1.0 s.
    EXPECT_DOUBLE_EQ(line->pointAt(0)->time(), 1.0);
    EXPECT_EQ(line->pointAt(1)->tag(), 9u);
    // 1.0 + 0.5 + 0.25 = 1.75 s: the durations of the two keys before it are added to the start.
    EXPECT_NEAR(line->pointAt(1)->time(), 1.75, 1e-6);
    // The time line's listener is the action's target, box.
    EXPECT_EQ(line->listener(), scene->findObjectByName("box"));
}

using VekScene3DDrawTest = SceneGLTest;

TEST_F(VekScene3DDrawTest, DrawOrderRangeWalksTheListUntilTheFirstObjectAboveTheRange) {
    struct Case {
        std::vector<int16_t> orders; // tag = position + 1
        bool sort;
        int32_t lo, hi;
        // Expected tags in ascending order, ties listed in ascending tag.
        std::vector<uint32_t> drawn;
    } cases[] = {
        {{1, -1, 0, 0}, true, 0, 0, {3, 4}},
        {{1, -1, 0, 0}, true, -1, 50, {2, 3, 4, 1}},
        {{0, 1, 0}, false, 0, 0, {1}},
        {{-1, -2}, false, 0, 0, {}},
    };
    // Case 1: after sorting, orders run -1 (tag 2), 0 (3), 0 (4), 1 (1), so range 0..0 skips tag
    // 2, draws 3 and 4 and stops at tag 1. Case 3: unsorted 0, 1, 0 draws only tag 1, because the
    // walk stops at tag 2 before reaching tag 3. Case 4: both orders lie below the range, so
    // nothing is drawn.
    for (const Case& c : cases) {
        Ref<VekScene3D> scene(new VekScene3D);
        Ref<VekMesh> mesh(newQuad());
        TagLog log;
        for (size_t i = 0; i < c.orders.size(); ++i) {
            Ref<VekObject3D> object(new VekObject3D);
            object->setMesh(mesh.get());
            object->setOrder(c.orders[i]);
            object->setTag(uint32_t(i + 1));
            // log.tags is compared below against the expected tags, in draw order.
            object->setDelegate(&log);
            scene->addObject(object.get());
        }
        // Only the sorted cases order the list first; the unsorted ones show that the walk follows
        // list position.
        if (c.sort)
            scene->sortObjectsByOrder();
        beginUpdate();
        // Objects are updated before drawing, as in a frame.
        scene->updateObjects(nullptr, nullptr, nullptr, 0.0);
        beginDraw();
        scene->drawOrderRange(c.lo, c.hi);
        // Drawn by ascending order; equal orders may come in either order.
        auto byOrder = [&c](uint32_t a, uint32_t b) { return c.orders[a - 1] < c.orders[b - 1]; };
        // Sorted cases must have drawn in non-decreasing order; unsorted ones are exempt.
        EXPECT_TRUE(std::is_sorted(log.tags.begin(), log.tags.end(), byOrder) || !c.sort);
        // Equal orders may come out either way, so ties are put in tag order before the exact
        // comparison; tags 3 and 4, both of order 0, compare by tag.
        if (c.sort)
            std::sort(log.tags.begin(), log.tags.end(), [&](uint32_t a, uint32_t b) {
                return byOrder(a, b) || (!byOrder(b, a) && a < b);
            });
        EXPECT_EQ(log.tags, c.drawn) << c.lo << ".." << c.hi;
    }
}

TEST_F(VekScene3DDrawTest, AnObjectHiddenByAnActionAtOneSecondIsGoneAfterIt) {
    ProgramDirectory dir;
    writeQuadMesh(dir, "quad");
    // The hide key of value 0 lasts 1000 ms, then the key of value 1 takes over; the value of 1
    // disables the card.
    Ref<VekScene3D> scene(sceneOf(R"({"time": 3000, "objects": [
            {"name": "card", "mesh_name": "quad", "material": {"diffuse_color_rgb": [1, 0, 0]}}],
        "actions": [{"type": "hide", "listeners": [{"name": "card"}],
            "frame_anim": {"frame_anim_keys": [{"time": 1000, "uint8_values": 0},
                                               {"time": 0, "uint8_values": 1}]}}]})"));
    scene->clock()->resume();
    // One frame: clear to black, advance the scene's clock and actions, update and draw the
    // objects, and read the centre pixel.
    auto runFrame = [&](double dt) {
        clear(0x000000);
        scene->update(nullptr, dt);
        beginUpdate();
        scene->updateObjects(nullptr, nullptr, nullptr, dt);
        beginDraw();
        scene->drawObjects();
        return centre();
    };
    // Times add up: 0.5 s, then 0.95 s, both within the first key, so the red card still shows.
    expectPixel(runFrame(0.5), 0xFF0000, "at 0.5 s");
    expectPixel(runFrame(0.45), 0xFF0000, "at 0.95 s");
    // At 1.05 s the second key has hidden the card, and the centre shows the black clear colour.
    expectPixel(runFrame(0.1), 0x000000, "at 1.05 s");
    EXPECT_TRUE(scene->findObjectByName("card")->isDisabled());
}

} // namespace
