// The train part through the show's application over a small data folder: the rider carried by
// the train, the emitters following it, colours shaded at load time read back, leaving, and
// every missing item named once.
#include "ScenePartTestSupport.h"

#include "anim/VekProgress.h"
#include "core/math/VekPoint3F.h"
#include "demo/parts/train/Train.h"
#include "demo/parts/train/TrainSceneDelegate.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace PartFixture;

// Every item is written when left at its default; the missing-item test changes one field per
// case.
struct TrainData {
    bool sceneFile = true;
    bool camera = true;
    bool train = true;
    bool rider = true;
    // The pool's slot: its file, emptied, or naming a texture instead.
    enum class Slot { Pool, Empty, Texture } pool = Slot::Pool;
};

class TrainTest : public ScenePartTest {
protected:
    // Meshes and the smoke pool are written before the scene check, so a case without a scene file
    // still has every other resource in place.
    void writeTrain(const TrainData& d) {
        writeMesh("box", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
        // A square facing the camera, asking for shaded colours.
        writeMesh("panel", R"({"vertices_xyz": [-2,-2,0, 2,-2,0, 2,2,0, -2,2,0],
            "triangles": [0,1,2, 0,2,3], "face_normals_xyz": [0,0,1, 0,0,1]})");
        // The smoke pool holds at most 200 particles, each living 1 s, emitted at 20 a second.
        writeResource(Train::SmokeId,
                      R"({"max_num_particles": 200, "life_time": 1.0, "particles_per_sec": 20,
                          "update_freq": 30, "layer_1": {"blending": "alpha"}})");
        // The list's entry for the smoke id must already be present for replaceSlot to find it.
        if (d.pool == TrainData::Slot::Empty)
            replaceSlot(Train::SmokeId, "{}");
        // The smoke id's slot then names a texture, so the part gets a resource of another kind
        // and reports the particles as missing.
        if (d.pool == TrainData::Slot::Texture) {
            writeTexture("wall", texture(255, 255, 255, 255));
            replaceSlot(Train::SmokeId, R"({"type": "texture", "file_name": "wall"})");
        }
        if (!d.sceneFile)
            return;
        // This panel asks for colours with the integer 1. Its normals face +z, so it takes the
        // front shade of about 0.301 that the colour test reads back.
        std::vector<std::string> objects = {object(
            "panel", 0, "panel", R"("position": [0, 2, 0], "properties": {"gen_vcolors": 1})")};
        std::vector<std::string> actions;
        // Keys are in milliseconds: the train holds at z = 5 until 1 s, then runs to z = -5 by 3
        // s.
        if (d.train) {
            objects.push_back(
                object("train", TrainScene::TrainTag, "box", R"("position": [10, 0, 5])"));
            // Standing at (10, 0, 5) for a second, then running to (10, 0, -5) in two.
            actions.push_back(action("train_run", "position_xyz", "train",
                                     {{0, R"("float_values": [10, 0, 5])", false},
                                      {1000, R"("float_values": [10, 0, 5])"},
                                      {3000, R"("float_values": [10, 0, -5])"}}));
        }
        // The rider is written at the top level. The part is expected to move it under the train,
        // so the scene no longer finds it by tag.
        if (d.rider)
            objects.push_back(
                object("lamp", TrainScene::RiderTag, "box", R"("position": [3, 3, 3])"));
        // Without camera_1 the scene names only camera_2, so the part's lookup of camera_1 fails.
        const std::string cam = d.camera ? R"({"name": "camera_1", "position": [0, 2, 14],
            "fov_y": 60, "near_clip_plane": 0.1, "far_clip_plane": 50})"
                                         : camera("camera_2");
        writeResource(Train::SceneId, scene({cam}, objects, actions, 30.0f));
    }
    // The list's slot of the id holds the element given instead.
    void replaceSlot(int id, const std::string& element) {
        // Builds the exact text of the id's entry (type, folder and file name r<id>) and replaces
        // its first occurrence. If that text is absent, find returns npos and std::string::replace
        // throws std::out_of_range.
        std::string list = TempDir::readPath(dir.file("data/res.vrs"));
        const std::string item = std::string(R"({"type": ")") + kindOf(id) + R"(", "folder": ")" +
                                 folderOf(kindOf(id)) + R"(", "file_name": "r)" +
                                 std::to_string(id) + "\"}";
        list.replace(list.find(item), item.size(), element);
        dir.write("data/res.vrs", list);
    }
    // The switch comes 0.02 s after the part's event, and the part's first frame has no length.
    void showTrain() {
        startShow();
        runToPart(Train::ActivityId, 0.02);
        frame(0.0);
    }
    // Ends one run so that the next case in a loop can start, destroying the shared resource
    // manager after stop.
    void endRun() {
        stderrText();
        stop();
        VekResourceManager::destroyShared();
    }

    Train* train() { return dynamic_cast<Train*>(application->activityAt(Train::ActivityId)); }
    // With no clock this gives -1, which is below any target, so playUntil keeps stepping until
    // its frame cap.
    float sceneTime() {
        VekProgress* clock = train()->scene()->clock();
        return clock ? clock->position() : -1.0f;
    }
    // At most 2000 frames of 1/60 s (about 33 s), so a clock that never reaches the target cannot
    // hang the test.
    void playUntil(float seconds) {
        for (int i = 0; i < 2000 && sceneTime() < seconds; ++i)
            frame(1.0 / 60.0);
    }
    // Each emitter at the train's position plus its offset, in world axes.
    void expectEmittersOnTrain() {
        // Offsets are added in world axes, component by component, within 1e-5.
        const VekPoint3F* at = train()->train()->position();
        ASSERT_NE(at, nullptr);
        for (size_t i = 0; i < Train::EmitterCount; ++i) {
            ASSERT_NE(train()->emitter(i), nullptr) << i;
            const VekPoint3F expected = *at + Train::emitterOffsets()[i];
            const VekPoint3F* p = train()->emitter(i)->position();
            EXPECT_NEAR(p->x(), expected.x(), 1e-5f) << i;
            EXPECT_NEAR(p->y(), expected.y(), 1e-5f) << i;
            EXPECT_NEAR(p->z(), expected.z(), 1e-5f) << i;
        }
    }
};

TEST_F(TrainTest, TheRiderRidesOnTheTrainAndTheEmittersFollowIt) {
    writeTrain(TrainData());
    showTrain();
    ASSERT_NE(train(), nullptr);
    ASSERT_NE(train()->train(), nullptr);
    VekScene3D* scene = train()->scene();
    // The rider is reached only through the train's children.
    EXPECT_EQ(scene->findObjectByTag(TrainScene::RiderTag), nullptr);
    VekObject3D* rider = train()->train()->childWithTag(TrainScene::RiderTag);
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(rider->position()->isEqual(VekPoint3F(0.0f, 1.14f, -4.274f)));

    // A train at (10, 0, 5) puts the chimney's emitter at (10, 2.967, 1.896).
    frame(1.0 / 60.0);
    const VekPoint3F* chimney = train()->emitter(0)->position();
    EXPECT_NEAR(chimney->x(), 10.0f, 1e-5f);
    EXPECT_NEAR(chimney->y(), 2.967f, 1e-5f);
    EXPECT_NEAR(chimney->z(), 1.896f, 1e-5f);
    expectEmittersOnTrain();
    // And they go where it goes.
    playUntil(2.0f);
    // By 2 s of scene time the train has started its run towards -z and passed z = 1.
    EXPECT_LT(train()->train()->positionZ(), 1.0f);
    expectEmittersOnTrain();

    VekParticlesPool* pool = train()->pool();
    ASSERT_NE(pool, nullptr);
    // Both of the two low flag bits must be set.
    EXPECT_EQ(pool->flags() & 3, 3);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    EXPECT_GT(pool->aliveCount(), 0);
    EXPECT_FLOAT_EQ(train()->emitter(0)->rate(), Train::ChimneyRate);
    for (size_t i = 0; i < Train::EmitterCount; ++i) {
        EXPECT_TRUE(train()->emitter(i)->isEnabled()) << i;
        ASSERT_NE(train()->emitter(i)->velocityOffset(), nullptr) << i;
        EXPECT_TRUE(train()->emitter(i)->velocityOffset()->isEqual(Train::emitterVelocities()[i]))
            << i;
    }
    EXPECT_TRUE(linesOf(Train::ReportName).empty()) << stderrText();
}

// The panel covers the middle of the view, so all three sample points show the same shade: 0.301 *
// 255 ≈ 77.
TEST_F(TrainTest, ObjectsAskingForColoursAreShadedFromTheLight) {
    writeTrain(TrainData());
    showTrain();
    // Past the fade from black.
    play(1.0);
    // 0.38 grey, shaded by a face turned towards the viewer: 0.301.
    for (float f : {0.45f, 0.5f, 0.55f})
        EXPECT_TRUE(near(pixelAt(int(f * Width), int(f * Height)), 77, 77, 77)) << f;
}

// Leaving must both free the part and unregister its pool.
TEST_F(TrainTest, LeavingReleasesThePartAndItsPool) {
    writeTrain(TrainData());
    showTrain();
    ASSERT_NE(train(), nullptr);
    // Held here so that it can be asked about once the part is gone.
    VekParticlesPool* pool = train()->pool();
    ASSERT_NE(pool, nullptr);
    // The extra reference keeps the pool alive after the part lets it go; vekRelease below gives
    // it back.
    pool->retain();
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    play(0.5);
    // The next part's event removes the train along with its pool.
    runToPart(DemoActivityId::Slogans, 0.01);
    frame(0.0);
    EXPECT_EQ(application->activityAt(Train::ActivityId), nullptr);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    vekRelease(pool);
}

// Each case leaves out exactly one item. The report must hold exactly one line naming it, and the
// part keeps playing.
TEST_F(TrainTest, EachMissingItemIsNamedOnceAndThePartRunsOn) {
    struct Case {
        const char* item;
        void (*change)(TrainData&);
    };
    const Case cases[] = {
        {"scene 9", [](TrainData& d) { d.sceneFile = false; }},
        {"camera \"camera_1\"", [](TrainData& d) { d.camera = false; }},
        {"tag 551", [](TrainData& d) { d.train = false; }},
        {"tag 550", [](TrainData& d) { d.rider = false; }},
        {"particles 10", [](TrainData& d) { d.pool = TrainData::Slot::Empty; }},
        // The texture's reference is let go: the sanitizer's leak check sees it otherwise.
        {"particles 10", [](TrainData& d) { d.pool = TrainData::Slot::Texture; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Removed first so the previous case's scene file cannot stand in when this case writes
        // none.
        std::filesystem::remove(dir.file(resourceFile(Train::SceneId)));
        // The list is written fresh because replaceSlot may have altered it in the case before.
        writeList();
        TrainData data;
        c.change(data);
        writeTrain(data);
        showTrain();
        // 2.4 s in 0.02 s steps is past the train's 1 s hold, so the run covers scene time where
        // the lookups matter.
        play(2.4, 0.02);
        const std::vector<std::string> lines = linesOf(Train::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_EQ(lines[0], std::string("flutterine: part 11 (train): missing ") + c.item);
        endRun();
    }
}

} // namespace
