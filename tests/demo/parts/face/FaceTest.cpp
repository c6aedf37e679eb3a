// Part 8 (face) played through the show's application over small fixtures: the grey background,
// the counter-turn, the overlay over everything, the emitters and their pool, and missing data.
#include "ScenePartTestSupport.h"

#include "demo/parts/face/Face.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PartFixture;

// Half see-through blue.
const float Glass[4] = {0, 0, 1, 0.5f};

// The scene's pieces, each left out by a missing-data case.
struct FaceFixture {
    bool scene = true;
    bool pool = true;
    bool camera = true;
    bool turning = true;
    bool inner = true;
    bool overlay = true;
    std::vector<std::string> emitters;
    std::vector<std::string> actions;
};

class FaceTest : public ScenePartTest {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        // A red square on the left; the inner one far off to the right, green; an overlay over
        // the left half only, so the right half shows the background.
        writeMesh("turning", quadMesh(0, 0, 1, 1, 0, Red));
        writeMesh("inner", quadMesh(0, 0, 0.2f, 0.2f, 0, Green));
        writeMesh("overlay", quadMesh(0, 0, 0.5f, 0.5625f, 0, Glass));
    }
    void write(const FaceFixture& s) {
        if (s.pool)
            writePool();
        if (!s.scene)
            return;
        std::vector<std::string> objects;
        if (s.turning)
            objects.push_back(
                object("turner", Face::TurningTag, "turning", R"("position": [-1.2, 0, 0])"));
        if (s.inner)
            objects.push_back(
                object("inner", Face::CounterTurningTag, "inner", R"("position": [0, 2.5, 0])"));
        if (s.overlay)
            objects.push_back(
                object("veil", Face::OverlayTag, "overlay",
                       R"("properties": {"depth_test": false, "depth_mask": false})"));
        objects.insert(objects.end(), s.emitters.begin(), s.emitters.end());
        std::vector<std::string> actions = s.actions;
        if (s.turning)
            actions.push_back(
                action("turn", "rotation_y", "turner", {{0, R"("float_values": 50)", false}}));
        writeResource(
            20, scene(s.camera ? std::vector<std::string>{camera()} : std::vector<std::string>{},
                      objects, actions));
    }
    // A pool of a few long-lived particles of one small layer.
    void writePool() {
        writeResource(Face::PoolId,
                      R"({"max_num_particles": 200, "life_time": 3, "particles_per_sec": 30,)"
                      R"( "update_freq": 30, "spread": 0.2, "layer_1": {"blending": "additive",)"
                      R"( "size_keys": [0.05], "size_key_times": [0]}})");
    }
    Face* face() const {
        return dynamic_cast<Face*>(application->activityAt(DemoActivityId::Face));
    }
};

TEST_F(FaceTest, GreyBehindTheSceneTheInnerObjectTurnsBackAndTheOverlayIsDrawnLast) {
    write({});
    startShow();
    runToPart(DemoActivityId::Face, 0.03);
    play(0.2);
    ASSERT_NE(face(), nullptr);
    EXPECT_TRUE(linesOf(Face::ReportName).empty());

    VekObject3D* turning = face()->turningObject();
    VekObject3D* inner = face()->counterTurningObject();
    ASSERT_NE(turning, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(turning->rotationY(), 50.0f);
    EXPECT_FLOAT_EQ(inner->rotationY(), -30.0f);
    // The inner object is the turning one's child now, and out of the scene's top level.
    EXPECT_EQ(turning->childWithTag(Face::CounterTurningTag), inner);
    EXPECT_EQ(face()->scene()->findObjectByTag(Face::CounterTurningTag), nullptr);
    EXPECT_EQ(face()->scene()->findObjectByTag(Face::OverlayTag), nullptr);
    EXPECT_FLOAT_EQ(inner->worldMatrix()->getTranslation().y(), 2.5f);

    // Right half: the background alone; top left: the overlay over the background; the red
    // square's middle: the overlay over it.
    EXPECT_TRUE(near(pixelAt(280, 20), 127, 127, 127));
    EXPECT_TRUE(near(pixelAt(20, 20), 63, 63, 191, 3));
    EXPECT_TRUE(near(pixelAt(101, 90), 127, 0, 128, 3));
}

TEST_F(FaceTest, EmittersFollowTheirPlaceholdersActionsAndHideAndTheirPoolShowsOnlyWithThePart) {
    FaceFixture s;
    s.emitters = {object("emiter_1", 0, nullptr, R"("position": [0.3, 0.1, 0])"),
                  object("emiter_2", 0, nullptr, R"("position": [1, 1, 1])"),
                  object("emiter_3", 0, nullptr, R"("position": [2, 0, 0])"),
                  object("emiter_4", 0, nullptr, R"("position": [-2, -0.5, 0.5])"),
                  object("emiter_7", 0, nullptr, R"("position": [1, 2, 3])")};
    s.actions = {
        action("emiter_1_action", "position_y", "emiter_1", {{0, R"("float_values": 0.7)", false}}),
        action("emiter_2_action", "position_xyz", "emiter_2",
               {{0, R"("float_values": [-0.5, 0.4, 0.2])", false}}),
        // Only a hide action: no emitter.
        action("emiter_3_action", "hide", "emiter_3", {{0, R"("uint8_values": 0)", false}}),
        action("emiter_4_action", "position_y", "emiter_4",
               {{0, R"("float_values": -0.2)", false}}),
        action("emiter_4_action", "hide", "emiter_4",
               {{0, R"("uint8_values": 0)", false}, {1000, R"("uint8_values": 1)", false}}),
        // An action without its placeholder, and a number past six.
        action("emiter_5_action", "position_y", "turner", {{0, R"("float_values": 1)", false}}),
        action("emiter_7_action", "position_y", "emiter_7", {{0, R"("float_values": 1)", false}}),
    };
    write(s);
    startShow();
    runToPart(DemoActivityId::Face, 0.03);
    play(0.5);
    Face* part = face();
    ASSERT_NE(part, nullptr);
    for (int n : {3, 5, 6, 7})
        EXPECT_EQ(part->emitter(n), nullptr) << n;
    VekParticlesEmiterPoint* first = part->emitter(1);
    VekParticlesEmiterPoint* second = part->emitter(2);
    VekParticlesEmiterPoint* fourth = part->emitter(4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(fourth, nullptr);
    // y from its action, x and z copied from the placeholder.
    EXPECT_FLOAT_EQ(first->position()->x(), 0.3f);
    EXPECT_FLOAT_EQ(first->position()->y(), 0.7f);
    EXPECT_FLOAT_EQ(second->position()->x(), -0.5f);
    EXPECT_FLOAT_EQ(second->position()->y(), 0.4f);
    EXPECT_FLOAT_EQ(second->position()->z(), 0.2f);
    EXPECT_FLOAT_EQ(fourth->position()->x(), -2.0f);
    EXPECT_FLOAT_EQ(fourth->position()->y(), -0.2f);
    EXPECT_TRUE(fourth->isEnabled());
    ASSERT_NE(part->pool(), nullptr);
    EXPECT_EQ(first->pool(), part->pool());
    EXPECT_TRUE(VekParticlesPool::isRegistered(part->pool()));

    play(0.7);
    EXPECT_FALSE(fourth->isEnabled());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_GT(part->pool()->aliveCount(), 0);
    EXPECT_TRUE(linesOf(Face::ReportName).empty());

    // The part moves on: its pool leaves the particle system.
    VekParticlesPool* pool = part->pool();
    pool->retain();
    runToPart(DemoActivityId::Arrows, 0.01);
    frame(0.02);
    EXPECT_EQ(application->activityAt(DemoActivityId::Face), nullptr);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    vekRelease(pool);
}

// Each case leaves one piece out.
struct FaceMissingCase {
    const char* name;
    bool FaceFixture::*piece;
    const char* missing;
};

const FaceMissingCase FaceMissingCases[] = {
    {"scene", &FaceFixture::scene, "scene 20"},
    {"camera", &FaceFixture::camera, "camera \"camera_1\""},
    {"turning", &FaceFixture::turning, "tag 150"},
    {"inner", &FaceFixture::inner, "tag 151"},
    {"overlay", &FaceFixture::overlay, "tag 154"},
    {"pool", &FaceFixture::pool, "particle system 21"},
};

class FaceMissingTest : public FaceTest, public ::testing::WithParamInterface<FaceMissingCase> {};

TEST_P(FaceMissingTest, RunsCleanAndNamesWhatIsMissingOnce) {
    const FaceMissingCase& c = GetParam();
    FaceFixture s;
    s.*c.piece = false;
    s.emitters = {object("emiter_1", 0, nullptr, R"("position": [0.3, 0.1, 0])")};
    s.actions = {action("emiter_1_action", "position_y", "emiter_1",
                        {{0, R"("float_values": 0.7)", false}})};
    write(s);
    startShow();
    runToPart(DemoActivityId::Face, 0.03);
    play(0.3);
    ASSERT_NE(face(), nullptr);
    const std::vector<std::string> lines = linesOf(Face::ReportName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.missing), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Face, FaceMissingTest, ::testing::ValuesIn(FaceMissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
