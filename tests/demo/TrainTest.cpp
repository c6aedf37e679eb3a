// The train part through the show's application over a small data folder: the rider carried by
// the train, the emitters following it, colours shaded at load time read back, leaving, and
// every missing item named once.
#include "TunnelTrainFixture.h"

#include "anim/VekProgress.h"
#include "core/math/VekPoint3F.h"
#include "demo/Train.h"
#include "demo/TrainSceneDelegate.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekScene3D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tag that playFrom and partStart are given to reach the train part.
constexpr uint32_t TrainTag = 1;

// Which items writeTrain puts in the data folder. Every switch is on by default, and each
// missing-item case turns off exactly one.
struct TrainData {
    bool sceneFile = true;
    bool camera = true;
    bool train = true;
    bool rider = true;
    bool pool = true;
};

class TrainTest : public TunnelTrainFixture {
protected:
    // Writes the list (slot 9 the scene, slot 10 the smoke particles), two meshes and the particle
    // file, then the scene built from the switches. With sceneFile off, the meshes and particle
    // file still exist but there is no scene file, so only the scene is missing.
    void writeTrain(const TrainData& d) {
        std::map<int, std::string> list = {
            {9, R"({"type": "scene", "folder": "scenes/", "file_name": "train"})"}};
        // Leaving slot 10 out of the list, while smoke.vpr is still written below, makes only the
        // list entry absent.
        if (d.pool)
            list[10] = R"({"type": "particles", "folder": "particles/", "file_name": "smoke"})";
        writeList(list);
        writeData("meshes/box.vms", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,1,0],
            "triangles": [0,1,2]})");
        // A square facing the camera, asking for shaded colours.
        writeData("meshes/panel.vms", R"({"vertices_xyz": [-2,-2,0, 2,-2,0, 2,2,0, -2,2,0],
            "triangles": [0,1,2, 0,2,3], "face_normals_xyz": [0,0,1, 0,0,1]})");
        writeData("particles/smoke.vpr",
                  R"({"max_num_particles": 200, "life_time": 1.0, "particles_per_sec": 20,
                      "update_freq": 30, "layer_1": {"blending": "alpha"}})");
        if (!d.sceneFile)
            return;
        // The panel sits at (0, 2, 0), level with the camera at (0, 2, 14). With a 60 degree view
        // at 14 units, the 4-unit square spans about 0.38 to 0.62 of the view's height, so the
        // colour test's samples at 0.45 to 0.55 land on it.
        std::string objects = R"({"name": "panel", "position": [0, 2, 0], "mesh_name": "panel",
            "properties": {"gen_vcolors": 1}})";
        if (d.train)
            objects += R"(,{"name": "train", "tag": 551, "position": [10, 0, 5],
                "mesh_name": "box"})";
        if (d.rider)
            objects += R"(,{"name": "lamp", "tag": 550, "position": [3, 3, 3],
                "mesh_name": "box"})";
        // Standing at (10, 0, 5) for a second, then running to (10, 0, -5) in two.
        const std::string run = d.train ? R"({"type": "position_xyz",
            "listeners": [{"name": "train"}], "frame_anim": {"frame_anim_keys": [
            {"time": 1000, "float_values": [10, 0, 5]},
            {"time": 2000, "float_values": [10, 0, 5], "interpolation": "linear"},
            {"time": 0, "float_values": [10, 0, -5]}]}})"
                                        : "";
        // Without the camera switch the scene still has a camera, but it is named camera_2, so
        // only camera_1 is reported missing.
        const std::string camera =
            d.camera ? R"({"name": "camera_1", "position": [0, 2, 14], "fov_y": 60,
                "near_clip_plane": 0.1, "far_clip_plane": 50})"
                     : R"({"name": "camera_2", "position": [0, 2, 14]})";
        // The scene runs 30000 ms once, longer than any test here plays.
        writeData("scenes/train.vsc", R"({"name": "train", "time": 30000, "loops": 1,
            "cameras": [)" + camera + R"(], "objects": [)" +
                                          objects + R"(], "actions": [)" + run + "]}");
    }

    // Null when no activity stands at Train::ActivityId or when it is not a Train; the tests
    // assert it before use.
    Train* train() { return dynamic_cast<Train*>(application->activityAt(Train::ActivityId)); }
    // Returns -1 when the scene has no clock, which keeps playUntil stepping up to its cap.
    float sceneTime() {
        VekProgress* clock = train()->scene()->clock();
        return clock ? clock->position() : -1.0f;
    }
    void playUntil(float seconds) {
        // At most 2000 steps of 1/60 s, about 33 s, so a scene time that never reaches the target
        // ends the loop instead of hanging.
        for (int i = 0; i < 2000 && sceneTime() < seconds; ++i)
            advance(1.0 / 60.0);
    }
    // Each emitter at the train's position plus its offset, in world axes.
    void expectEmittersOnTrain() {
        const VekPoint3F* at = train()->train()->position();
        ASSERT_NE(at, nullptr);
        for (size_t i = 0; i < Train::EmitterCount; ++i) {
            ASSERT_NE(train()->emitter(i), nullptr) << i;
            // Offset i belongs to emitter i; each axis is compared to within 1e-5.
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
    playFrom(TrainTag);
    ASSERT_NE(train(), nullptr);
    ASSERT_NE(train()->train(), nullptr);
    VekScene3D* scene = train()->scene();
    // The rider is not found by the scene's tag search after start-up; it is reached as the
    // train's child instead.
    EXPECT_EQ(scene->findObjectByTag(TrainScene::RiderTag), nullptr);
    VekObject3D* rider = train()->train()->childWithTag(TrainScene::RiderTag);
    ASSERT_NE(rider, nullptr);
    // The lamp was written at (3, 3, 3); its position is now this fixed seat on the train.
    EXPECT_TRUE(rider->position()->isEqual(VekPoint3F(0.0f, 1.14f, -4.274f)));

    // A train at (10, 0, 5) puts the chimney's emitter at (10, 2.967, 1.896).
    advance(1.0 / 60.0);
    const VekPoint3F* chimney = train()->emitter(0)->position();
    EXPECT_NEAR(chimney->x(), 10.0f, 1e-5f);
    EXPECT_NEAR(chimney->y(), 2.967f, 1e-5f);
    EXPECT_NEAR(chimney->z(), 1.896f, 1e-5f);
    expectEmittersOnTrain();
    // And they go where it goes.
    playUntil(2.0f);
    // The run keys hold z = 5 for the first second and move linearly to -5 by 3 s, so at 2 s z is
    // about 0, below 1.
    EXPECT_LT(train()->train()->positionZ(), 1.0f);
    expectEmittersOnTrain();

    VekParticlesPool* pool = train()->pool();
    ASSERT_NE(pool, nullptr);
    // Both low flag bits must be set.
    EXPECT_EQ(pool->flags() & 3, 3);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // At 20 particles a second with a one-second life, two seconds of running leave some alive.
    EXPECT_GT(pool->aliveCount(), 0);
    EXPECT_FLOAT_EQ(train()->emitter(0)->rate(), Train::ChimneyRate);
    for (size_t i = 0; i < Train::EmitterCount; ++i) {
        EXPECT_TRUE(train()->emitter(i)->isEnabled()) << i;
        ASSERT_NE(train()->emitter(i)->velocityOffset(), nullptr) << i;
        EXPECT_TRUE(train()->emitter(i)->velocityOffset()->isEqual(Train::emitterVelocities()[i]))
            << i;
    }
    // The complete data names nothing missing, and nothing else is printed.
    EXPECT_EQ(errors(), "");
}

TEST_F(TrainTest, ObjectsAskingForColoursAreShadedFromTheLight) {
    writeTrain(TrainData());
    playFrom(TrainTag);
    // Past the fade from black.
    frames(60);
    // 0.38 grey, shaded by a face turned towards the viewer: 0.301.
    for (float f : {0.45f, 0.5f, 0.55f}) {
        // 0.301 of 255 is about 76.8, hence 77 in each channel, within 2.
        const uint32_t p = pixelAt(f, f);
        EXPECT_NEAR(red(p), 77, 2) << f;
        EXPECT_NEAR(green(p), 77, 2) << f;
        EXPECT_NEAR(blue(p), 77, 2) << f;
    }
}

TEST_F(TrainTest, LeavingReleasesThePartAndItsPool) {
    writeTrain(TrainData());
    playFrom(TrainTag);
    ASSERT_NE(train(), nullptr);
    frames(30);
    // Moves the clock by the gap between part 3's start and the train's start, carrying the show
    // to part 3's switch.
    advance(partStart(3) - partStart(TrainTag));
    advance(0.0);
    EXPECT_EQ(application->activityAt(Train::ActivityId), nullptr);
    // The train's pool goes with the part, so no pool stays registered.
    EXPECT_TRUE(VekParticlesPool::registeredPools().empty());
}

TEST_F(TrainTest, EachMissingItemIsNamedOnceAndThePartRunsOn) {
    struct Case {
        const char* item;
        void (*change)(TrainData&);
    };
    // Captureless lambdas convert to the plain function pointers Case holds; each one turns off
    // one switch.
    const Case cases[] = {
        {"scene 9", [](TrainData& d) { d.sceneFile = false; }},
        {"camera \"camera_1\"", [](TrainData& d) { d.camera = false; }},
        {"object tag 551", [](TrainData& d) { d.train = false; }},
        {"object tag 550", [](TrainData& d) { d.rider = false; }},
        {"particles 10", [](TrainData& d) { d.pool = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared first so a file written by an earlier case, such as train.vsc when sceneFile is
        // off, cannot hide the missing item.
        std::filesystem::remove_all(dir.file("data"));
        TrainData data;
        c.change(data);
        writeTrain(data);
        playFrom(TrainTag);
        // 2.4 s of frames, past the train's run, shows that the part keeps running and prints
        // nothing further.
        frames(120, 0.02);
        stop();
        // The whole of stderr must equal one line, so the item is named exactly once.
        EXPECT_EQ(errors(),
                  std::string("flutterine: part 11 (train) is missing: ") + c.item + "\n");
    }
}

} // namespace
