// Part 4 played through the show: the layers' jitter around their anchors, the scene's stretch,
// the paper, and scenes that lack what the part looks up.
#include "ScenePartTestSupport.h"

#include "demo/parts/live_sketch/LiveSketch.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace PartFixture;

// What a fixture scene leaves out.
struct LiveSketchLacks {
    bool scene = false;
    bool camera = false;
    int layer = -1;
    bool stretch = false;
};

class LiveSketchTest : public ScenePartTest {
protected:
    // Twelve black square layers at depth 0.25: layer 0 at the centre, layer 1 at (1, -0.5), the
    // others small, out in the top row. The stretch holds `stretch` for a second, then 0.
    void writeSketch(float stretch, const LiveSketchLacks& lacks = {}) {
        std::filesystem::remove(dir.file(resourceFile(LiveSketch::SceneId)));
        if (lacks.scene)
            return;
        writeMesh("square", quadMesh(0, 0, 1, 1, 0, Black));
        std::vector<std::string> objects;
        for (int i = 0; i < 12; ++i) {
            if (i == lacks.layer)
                continue;
            const float x = i == 0 ? 0.0f : i == 1 ? 1.0f : -1.5f + 0.25f * float(i);
            const float y = i == 0 ? 0.0f : i == 1 ? -0.5f : 1.2f;
            const float size = i < 2 ? 1.0f : 0.1f;
            const std::string name = "layer_" + std::to_string(i);
            objects.push_back(object(
                name.c_str(), 100 + i, "square",
                R"("position": [)" + number(x) + ", " + number(y) + R"(, 0.25], "scale": [)" +
                    number(size) + ", " + number(size) +
                    R"(, 1], "properties": {"face_visibility": "front_back", "depth_test": "false"})"));
        }
        std::vector<std::string> actions;
        if (!lacks.stretch)
            actions.push_back(action("layer_scale_x", "property_float", "sketch",
                                     {{0, R"("float_values": [)" + number(stretch) + "]", false},
                                      {1000, R"("float_values": [0])", false}}));
        const std::string text =
            scene(lacks.camera ? std::vector<std::string>{} : std::vector{camera()}, objects,
                  actions, 21.0f);
        // Named, so that the stretch's listener finds the scene.
        writeResource(LiveSketch::SceneId, R"({"name": "sketch", )" + text.substr(1));
    }

    LiveSketch* part() const {
        return dynamic_cast<LiveSketch*>(application->activityAt(DemoActivityId::LiveSketch));
    }
    void playToSketch() {
        startShow();
        runToPart(DemoActivityId::LiveSketch, 0.02);
        frame(0.02);
    }
};

TEST_F(LiveSketchTest, JittersEveryLayerAroundItsAnchorByTheScenesStretch) {
    writeSketch(1.25f);
    playToSketch();
    LiveSketch* sketch = part();
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->anchor(0).x(), 0.0f);
    EXPECT_EQ(sketch->anchor(0).y(), 0.0f);
    EXPECT_EQ(sketch->anchor(1).x(), 1.0f);
    EXPECT_EQ(sketch->anchor(1).y(), -0.5f);

    // At 0.05 s a frame every frame jitters: the timer starts again from 0 each time.
    std::vector<float> previous;
    for (int n = 0; n < 8; ++n) {
        frame(0.05);
        SCOPED_TRACE(n);
        EXPECT_EQ(sketch->jitterTimer(), 0.0);
        EXPECT_FLOAT_EQ(sketch->layerScaleX(), 1.25f);
        std::vector<float> now;
        for (uint32_t i = 0; i < 12; ++i) {
            const VekObject3D* layer = sketch->layer(i);
            ASSERT_NE(layer, nullptr);
            const VekPoint2F anchor = sketch->anchor(i);
            EXPECT_LE(std::fabs(layer->positionX() - anchor.x()), 0.14f) << i;
            EXPECT_LE(std::fabs(layer->positionY() - anchor.y()), 0.1f) << i;
            EXPECT_EQ(layer->positionZ(), 0.25f);
            EXPECT_EQ(std::fabs(layer->scaleY()), 1.0f);
            EXPECT_EQ(layer->scaleZ(), 1.0f);
            const float stretch = std::fabs(layer->scaleX()) / 1.25f;
            EXPECT_GE(stretch, 1.3f - 1e-5f) << i;
            EXPECT_LE(stretch, 1.7f + 1e-5f) << i;
            now.push_back(layer->positionX());
        }
        EXPECT_NE(now, previous);
        previous = now;
    }

    // Shorter frames wait for 0.03 s to gather.
    frame(0.01);
    frame(0.01);
    EXPECT_EQ(previous[5], sketch->layer(5)->positionX());
    EXPECT_NEAR(sketch->jitterTimer(), 0.02, 1e-9);
    frame(0.011);
    EXPECT_EQ(sketch->jitterTimer(), 0.0);

    // Once the scene's stretch is 0 the layers collapse along x.
    play(0.6, 0.1);
    EXPECT_EQ(sketch->layerScaleX(), 0.0f);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(sketch->layer(i)->scaleX(), 0.0f) << i;
    EXPECT_TRUE(linesOf(LiveSketch::ReportName).empty()) << stderrText();
}

TEST_F(LiveSketchTest, LayersAreDrawnOverGreyPaper) {
    writeSketch(1.0f);
    playToSketch();
    // Past the fade from black.
    play(1.0);
    // Away from every layer the paper shows; the big layer covers the centre however it moves.
    EXPECT_TRUE(near(pixelAt(8, displayHeight - 8), 204, 204, 204));
    EXPECT_TRUE(near(pixelAt(displayWidth - 8, displayHeight - 8), 204, 204, 204));
    EXPECT_TRUE(near(pixelAt(displayWidth / 2, displayHeight / 2), 0, 0, 0));
}

TEST_F(LiveSketchTest, WhatTheSceneLacksIsSkippedAndNamedOnce) {
    const struct {
        const char* name;
        LiveSketchLacks lacks;
        const char* message;
    } cases[] = {
        {"no scene", {true}, "scene 18"},
        {"no camera", {false, true}, "camera \"camera_1\""},
        {"no layer 105", {false, false, 5}, "tag 105"},
        {"no stretch", {false, false, -1, true}, "action \"layer_scale_x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSketch(1.0f, c.lacks);
        playToSketch();
        play(0.2, 0.02);
        const std::vector<std::string> lines = linesOf(LiveSketch::ReportName);
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(std::string("missing ") + c.message), std::string::npos)
            << lines[0];
        LiveSketch* sketch = part();
        ASSERT_NE(sketch, nullptr);
        // A layer that is there still boils; the missing one is left out.
        if (c.lacks.layer >= 0) {
            EXPECT_EQ(sketch->layer(uint32_t(c.lacks.layer)), nullptr);
            EXPECT_GE(std::fabs(sketch->layer(4)->scaleX()), 1.3f);
        }
        if (c.lacks.stretch) {
            EXPECT_EQ(sketch->layerScaleX(), 1.0f);
        }
        stop();
    }
}

} // namespace
