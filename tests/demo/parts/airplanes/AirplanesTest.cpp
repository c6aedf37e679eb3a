// Part 13 through the show: background, shadows squashed onto y = 0 and the flying objects by
// their order, the shaded object's shadow in its flat grey, the emitter driven by the
// placeholder's actions and paused by the scene, the pool registered only while the part shows,
// and missing data named once.
#include "ScenePartTestSupport.h"

#include "demo/parts/airplanes/Airplanes.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace PartFixture;

// What a fixture leaves out or changes.
struct Greetings {
    bool camera = true;
    bool shaded = true;
    bool shadedMesh = true;
    bool overlay = true;
    bool overlayMesh = true;
    bool placeholder = true;
    // Writes "hide": true on the placeholder in the file. The test of the emitter expects it to
    // start disabled.
    bool placeholderHidden = true;
    bool moves = true;
    bool hides = true;
    bool pauses = true;
    bool pool = true;
    // Adds "layer_2" to the pool. Without it the pool has no second layer, as
    // APoolWithOneLayerRunsClean checks.
    bool poolShadowLayer = true;
};

// A flat square of 2 x 2 in the x-z plane facing up, in one colour or (rgba null) in none, with
// face normals when asked.
std::string flatSquare(const float* rgba, bool faceNormals, float half = 1.0f) {
    // With half = 1 the corners are (-1,0,1), (1,0,1), (1,0,-1) and (-1,0,-1). Triangles 0,1,2 and
    // 0,2,3 cover the square, and each of their two face normals points up +y.
    const std::string h = number(half);
    std::string text = R"({"vertices_xyz": [-)" + h + ",0," + h + ", " + h + ",0," + h + ", " + h +
                       ",0,-" + h + ", -" + h + ",0,-" + h +
                       R"(], "triangles": [0, 1, 2, 0, 2, 3])";
    if (faceNormals)
        text += R"(, "face_normals_xyz": [0,1,0, 0,1,0])";
    if (rgba) {
        text += R"(, "vertex_colors": [{"format": "float", "components": "rgb", "values": [)";
        // Four vertices of three components make 12 values. "i || k" is false only for the very
        // first value, so every value but that one is preceded by a comma.
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) {
                text += i || k ? "," : "";
                text += number(rgba[k]);
            }
        text += "]}]";
    }
    return text + "}";
}

class AirplanesTest : public ScenePartTest {
protected:
    // The camera looks down at 45 degrees on a green ground (order -1) from (0, 8, 8): squares 2
    // units up at x = -3 (tag 500, order 0), 0 (order 5) and 3 (order 60) appear 35 pixels
    // above their shadows.
    void writeGreetings(const Greetings& g) {
        // As bytes, 0.3 and 0.5 become about 77 and 128, the ground colour the first test looks
        // for.
        const float ground[3] = {0.3f, 0.5f, 0.3f};
        const float red[3] = {1.0f, 0.0f, 0.0f};
        const float blue[3] = {0.0f, 0.0f, 1.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        writeMesh("ground", flatSquare(ground, false, 15.0f));
        writeMesh("shaded", flatSquare(nullptr, true));
        writeMesh("red", flatSquare(red, false));
        writeMesh("blue", flatSquare(blue, false));
        // The overlay quad is textured with a fully transparent 2 x 2 texture, so it covers
        // nothing on screen.
        writeMesh("overlay", quadMesh(0, 0, 1, 0.5625f, 0, white, "clear"));
        writeTexture("clear", texture(0, 0, 0, 0));
        // Every drawn object is written with both faces visible.
        const std::string both = R"("face_visibility": "front_back")";
        std::vector<std::string> objects = {
            object("ground", 0, "ground",
                   R"("order": -1, "properties": {"depth_mask": false, )" + both + "}"),
            object("never", 0, "blue",
                   R"("order": 60, "position": [3, 2, 0], "properties": {)" + both + "}"),
            object("only_shadow", 0, "red",
                   R"("order": 5, "position": [0, 2, 0], "properties": {)" + both + "}"),
        };
        // A null mesh name keeps the object in the scene but gives it no mesh, which is the
        // shadedMesh case.
        if (g.shaded)
            objects.push_back(object("shaded", Airplanes::ShadedTag,
                                     g.shadedMesh ? "shaded" : nullptr,
                                     R"("position": [-3, 2, 0], "properties": {)" + both + "}"));
        if (g.overlay)
            objects.push_back(
                object("overlay", Airplanes::OverlayTag, g.overlayMesh ? "overlay" : nullptr,
                       R"("properties": {"depth_test": false, "depth_mask": false})"));
        // The placeholder has no mesh. Only its position and the actions on it matter.
        if (g.placeholder)
            objects.push_back(object("emiter_1", 0, nullptr,
                                     std::string(R"("position": [1, 2, 3])") +
                                         (g.placeholderHidden ? R"(, "hide": true)" : "")));
        std::vector<std::string> actions;
        // x runs from 1 at 0 ms to 5 at 2000 ms. At 1.5 s that is 1 + 4 × 0.75 = 4, the value the
        // emitter test checks.
        if (g.moves)
            actions.push_back(action(
                "emiter_1_action", "position_xyz", "emiter_1",
                {{0, R"("float_values": [1, 2, 3])"}, {2000, R"("float_values": [5, 2, 3])"}}));
        // Three keys: 1 at 0 ms, 0 at 1000 ms, 1 again at 3000 ms.
        if (g.hides)
            actions.push_back(action("emiter_1_action", "hide", "emiter_1",
                                     {{0, R"("uint8_values": [1])", false},
                                      {1000, R"("uint8_values": [0])", false},
                                      {3000, R"("uint8_values": [1])", false}}));
        // Targets the scene itself, named "greetings". The property is 0 until 1 s, 1 from 1 s to
        // 2 s, then 0 again.
        if (g.pauses)
            actions.push_back(action("pause_particles", "property_int32", "greetings",
                                     {{0, R"("int32_values": [0])", false},
                                      {1000, R"("int32_values": [1])", false},
                                      {2000, R"("int32_values": [0])", false}}));
        // Without the camera flag the camera is written as "camera_2", so the part's lookup of
        // "camera_1" fails.
        std::string text = scene({camera(g.camera ? "camera_1" : "camera_2")}, objects, actions);
        // Index 1 is just after the opening brace. This gives the scene the name the pause action
        // is aimed at.
        text.insert(1, R"("name": "greetings", )");
        // Looking down at 45 degrees.
        const std::string from = R"("position": [0, 0, 5])";
        // Replaces the first "position": [0, 0, 5] in the text, which the test takes to be the
        // camera's.
        text.replace(text.find(from), from.size(),
                     R"("position": [0, 8, 8], "rotation": [-45, 0, 0])");
        writeResource(Airplanes::SceneId, text);
        // A pool of at most 60 particles that live 2 s and are made at 30 per second. It gets a
        // second alpha layer only when poolShadowLayer is set.
        if (g.pool)
            writeResource(Airplanes::ParticlesId,
                          std::string(R"({"max_num_particles": 60, "life_time": 2, )"
                                      R"("particles_per_sec": 30, "update_freq": 25, )"
                                      R"("spread": 0.2, "layer_1": {"blending": "alpha"})") +
                              (g.poolShadowLayer ? R"(, "layer_2": {"blending": "alpha"})" : "") +
                              "}");
    }
    // Null when the activity is missing or is not an Airplanes.
    Airplanes* airplanes() const {
        return dynamic_cast<Airplanes*>(application->activityAt(DemoActivityId::Airplanes));
    }
    // The assertion comes after playing, so it checks that the part still exists once the given
    // seconds have run.
    void playPart(const Greetings& g, double seconds) {
        writeGreetings(g);
        startShow();
        runToPart(DemoActivityId::Airplanes, 0.0);
        play(seconds);
        ASSERT_NE(airplanes(), nullptr);
    }
};

TEST_F(AirplanesTest, OrdersChooseBetweenBackgroundShadowsAndFlyingObjects) {
    playPart(Greetings(), 0.5);
    // 0.3 and 0.5 of 255 rounded.
    const int ground[3] = {77, 128, 77};
    const auto isGround = [&](int x, int y) {
        return near(pixelAt(x, y), ground[0], ground[1], ground[2], 3);
    };
    // Tag 500, order 0: drawn lit from above (0.9 shaded by its upward face), its shadow flat
    // in the material's 0.62.
    EXPECT_TRUE(near(pixelAt(85, 55), 229, 229, 229, 3));
    // 0.62 × 255 is about 158 for its shadow.
    EXPECT_TRUE(near(pixelAt(94, 90), 158, 158, 158, 3));
    // Order 5: only its shadow, in its own colours.
    EXPECT_TRUE(isGround(160, 55));
    // The red square's shadow keeps its vertex colour, pure red.
    EXPECT_TRUE(near(pixelAt(160, 90), 255, 0, 0));
    // Order 60: neither.
    EXPECT_TRUE(isGround(235, 55));
    EXPECT_TRUE(isGround(226, 90));
    // A full data set gives no report lines.
    EXPECT_TRUE(linesOf(Airplanes::ReportName).empty()) << stderrText();
}

TEST_F(AirplanesTest, TheSceneMovesShowsAndPausesTheEmitterNotThePlaceholder) {
    playPart(Greetings(), 0.5);
    // At 0.5 s into the part, before the hide and pause keys at 1 s.
    VekParticlesEmiterPoint* emitter = airplanes()->emitter();
    VekParticlesPool* pool = airplanes()->pool();
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(pool, nullptr);
    VekObject3D* placeholder = airplanes()->scene()->findObjectByName("emiter_1");
    ASSERT_NE(placeholder, nullptr);
    // Hidden in the file: the emitter starts disabled; the pool emits (pause 0).
    EXPECT_FALSE(emitter->isEnabled());
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Emitting);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));

    // At 1.5 s the hide value is 0 and the pause value is 1.
    play(1.0); // 1.5 s: shown, paused
    EXPECT_TRUE(emitter->isEnabled());
    // The hide action shows the emitter while the placeholder stays disabled.
    EXPECT_TRUE(placeholder->isDisabled());
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Paused);
    EXPECT_NEAR(emitter->position()->x(), 4.0f, 0.15f);
    // Only the emitter follows the position action. The placeholder keeps x = 1 from the file.
    EXPECT_FLOAT_EQ(placeholder->position()->x(), 1.0f);

    // Past 2 s the pause value is back to 0.
    play(1.0); // 2.5 s: emitting again, with particles from the emitter
    EXPECT_EQ(pool->state(), VekParticlesPoolState::Emitting);
    // Another 0.4 s gives the emitter time to put live particles into the pool.
    play(0.4);
    EXPECT_GT(pool->aliveCount(), 0);
    // At 2.9 s the position action is past its last key at 2000 ms, so x holds at 5.
    EXPECT_NEAR(emitter->position()->x(), 5.0f, 1e-4);
    // The normal pass left the billboards on and the shadows off.
    ASSERT_NE(pool->layer(0), nullptr);
    ASSERT_NE(pool->layer(1), nullptr);
    EXPECT_FALSE(pool->layer(0)->isDisabled());
    EXPECT_TRUE(pool->layer(1)->isDisabled());
    EXPECT_TRUE(linesOf(Airplanes::ReportName).empty()) << stderrText();

    // Once the part has ended the pool is no longer stepped or drawn.
    pool->retain();
    runToPart(DemoActivityId::EndScroller, 0.0);
    frame(0.05);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    vekRelease(pool);
}

// The placeholder is not hidden here, so nothing in the file disables the emitter at the start.
// After 2.5 s it has emitted.
TEST_F(AirplanesTest, APoolWithOneLayerRunsClean) {
    Greetings g;
    g.poolShadowLayer = false;
    g.placeholderHidden = false;
    playPart(g, 2.5);
    ASSERT_NE(airplanes()->pool(), nullptr);
    // Without "layer_2" the second layer is null, and the part must still run and report nothing.
    EXPECT_EQ(airplanes()->pool()->layer(1), nullptr);
    EXPECT_GT(airplanes()->pool()->aliveCount(), 0);
    EXPECT_FALSE(airplanes()->pool()->layer(0)->isDisabled());
    EXPECT_TRUE(linesOf(Airplanes::ReportName).empty()) << stderrText();
}

TEST_F(AirplanesTest, MissingDataRunsCleanAndIsNamedOnce) {
    struct Case {
        // Member pointer to the one flag to clear. A null pointer instead means the scene file is
        // removed after it is written.
        bool Greetings::*lacks;
        const char* named;
    };
    const Case cases[] = {
        {nullptr, "missing scene 16"},
        {&Greetings::camera, "missing camera \"camera_1\""},
        {&Greetings::shaded, "missing tag 500"},
        {&Greetings::shadedMesh, "missing the colour layer of tag 500"},
        {&Greetings::overlay, "missing tag 400"},
        {&Greetings::overlayMesh, "missing the mesh of tag 400"},
        {&Greetings::placeholder, "missing object \"emiter_1\""},
        {&Greetings::moves, "missing action \"emiter_1_action\" (position_xyz)"},
        {&Greetings::hides, "missing action \"emiter_1_action\" (hide)"},
        {&Greetings::pauses, "missing action \"pause_particles\""},
        {&Greetings::pool, "missing particles 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Removes the previous case's resources, so each case has only what it writes.
        for (int id : {Airplanes::SceneId, Airplanes::ParticlesId})
            std::filesystem::remove(dir.file(resourceFile(id)));
        Greetings g;
        // The placeholder starts shown in every case.
        g.placeholderHidden = false;
        if (c.lacks)
            g.*c.lacks = false;
        writeGreetings(g);
        // Only in the first case: the whole scene goes and the pool stays, which must give
        // "missing scene 16".
        if (!c.lacks)
            std::filesystem::remove(dir.file(resourceFile(Airplanes::SceneId)));
        startShow();
        runToPart(DemoActivityId::Airplanes, 0.0);
        play(1.5);
        const std::vector<std::string> lines = linesOf(Airplanes::ReportName);
        // Exactly one line per case. The problem is named once, not again on every frame.
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        // Stops the show before the next case starts it again.
        stop();
    }
}

} // namespace
