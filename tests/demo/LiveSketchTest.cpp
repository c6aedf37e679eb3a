// Part 4 played through the show: the layers' jitter around their anchors, the scene's stretch,
// the paper, and scenes that lack what the part looks up.
#include "PartFixture.h"

#include "demo/LiveSketch.h"
#include "scene/VekObject3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Index of the live sketch part among the application's activities.
constexpr int32_t LiveSketchId = 16;

// What a fixture scene leaves out.
struct Lacks {
    bool camera = false;
    // Index of a layer to leave out; -1 keeps all twelve.
    int layer = -1;
    bool action = false;
};

class LiveSketchTest : public PartFixture {
protected:
    // A scene of twelve square layers: layer 0 a large black one at the centre, layer 1 at
    // (1, -0.5), the others spread out; its stretch holds `stretch` for a second, then 0.
    void writeScene(float stretch, const Lacks& lacks = {}) {
        writeData("meshes/square.vms",
                  R"({"vertices_xyz": [-0.5, -0.5, 0, 0.5, -0.5, 0, 0.5, 0.5, 0, -0.5, 0.5, 0],
                      "triangles": [0, 1, 2, 0, 2, 3]})");
        std::string objects;
        for (int i = 0; i < 12; ++i) {
            if (i == lacks.layer)
                continue;
            // Layers 2 to 11 sit at x = -1.5 + 0.25·i on y = 0.8, e.g. layer 2 at x = -1.0 and
            // layer 11 at x = 1.25.
            const float x = i == 0 ? 0.0f : i == 1 ? 1.0f : -1.5f + 0.25f * float(i);
            const float y = i == 0 ? 0.0f : i == 1 ? -0.5f : 0.8f;
            const float size = i == 0 ? 1.2f : 0.1f;
            // Tags run from 100 + i, so leaving out layer 5 removes tag 105.
            objects += std::string(objects.empty() ? "" : ",") + R"({"name": "layer_)" +
                       std::to_string(i) + R"(", "tag": )" + std::to_string(100 + i) +
                       R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                       R"(, 0.25], "scale": [)" + std::to_string(size) + ", " +
                       std::to_string(size) +
                       R"(, 1], "material": {"diffuse_color_rgba": [0, 0, 0, 1]},
                       "properties": {"face_visibility": "front_back", "depth_test": "false"},
                       "mesh_name": "square"})";
        }
        const std::string camera =
            lacks.camera ? "" : R"({"name": "camera_1", "position": [0, 0, 5], "fov_y": 45})";
        const std::string action = lacks.action
                                       ? ""
                                       : R"({"type": "property_float", "name": "layer_scale_x",
                              "frame_anim": {"frame_anim_keys": [
                                {"time": 1000, "float_values": [)" +
                                             std::to_string(stretch) + R"(]},
                                {"time": 0, "float_values": [0]}]},
                              "listeners": [{"name": "sketch"}], "start_time": 0})";
        writeData("scenes/sketch.vsc",
                  R"({"name": "sketch", "cameras": [)" + camera + R"(], "objects": [)" + objects +
                      R"(], "time": 21000, "loops": 1, "actions": [)" + action + "]}");
        // The resource list names only the scene.
        writeList({{LiveSketch::SceneId, entry("scene", "scenes/", "sketch")}});
    }

    LiveSketch* part() const {
        return static_cast<LiveSketch*>(application->activityAt(LiveSketchId));
    }
};

TEST_F(LiveSketchTest, JittersEveryLayerAroundItsAnchorByTheScenesStretch) {
    writeScene(1.25f);
    playTo(LiveSketchId);
    LiveSketch* sketch = part();
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->anchor(0).x(), 0.0f);
    EXPECT_EQ(sketch->anchor(0).y(), 0.0f);
    EXPECT_EQ(sketch->anchor(1).x(), 1.0f);
    EXPECT_EQ(sketch->anchor(1).y(), -0.5f);

    // At 0.05 s a frame every frame jitters: the timer starts again from 0 each time.
    std::vector<float> previous;
    // Each 0.05 s frame meets the 0.03 s wait by itself, so the timer resets on every frame.
    for (int frame = 0; frame < 8; ++frame) {
        frames(1, 0.05);
        SCOPED_TRACE(frame);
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
            // fabs lets the scale's sign vary; only the sizes are fixed.
            EXPECT_EQ(std::fabs(layer->scaleY()), 1.0f);
            EXPECT_EQ(layer->scaleZ(), 1.0f);
            // The x scale is the scene's 1.25 times a factor from 1.3 to 1.7, with float slack at
            // both ends.
            const float stretch = std::fabs(layer->scaleX()) / 1.25f;
            EXPECT_GE(stretch, 1.3f - 1e-5f) << i;
            EXPECT_LE(stretch, 1.7f + 1e-5f) << i;
            now.push_back(layer->positionX());
        }
        // Layer x positions must change on every frame. On the first frame they are compared with
        // an empty list.
        EXPECT_NE(now, previous);
        previous = now;
    }

    // Shorter frames wait for 0.03 s to gather.
    frames(1, 0.01);
    frames(1, 0.01);
    EXPECT_EQ(previous[5], sketch->layer(5)->positionX());
    EXPECT_NEAR(sketch->jitterTimer(), 0.02, 1e-9);
    // 0.01 + 0.01 + 0.011 = 0.031 s passes the 0.03 s wait, so a jitter runs and the timer resets.
    frames(1, 0.011);
    EXPECT_EQ(sketch->jitterTimer(), 0.0);

    // Once the scene's stretch is 0 the layers collapse along x.
    frames(6, 0.1);
    EXPECT_EQ(sketch->layerScaleX(), 0.0f);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(sketch->layer(i)->scaleX(), 0.0f) << i;
    EXPECT_EQ(errors.find("live sketch"), std::string::npos) << errors;
}

TEST_F(LiveSketchTest, LayersAreDrawnOverGreyPaper) {
    writeScene(1.0f);
    playTo(LiveSketchId);
    frames(3, 0.05);
    // Away from every layer the paper shows; the big layer covers the centre however it moves.
    EXPECT_TRUE(isGrey(pixel(8, 8), 204)) << std::hex << pixel(8, 8);
    EXPECT_TRUE(isGrey(pixel(Width - 8, 8), 204)) << std::hex << pixel(Width - 8, 8);
    EXPECT_TRUE(isGrey(pixel(Width / 2, Height / 2), 0))
        << std::hex << pixel(Width / 2, Height / 2);
}

TEST_F(LiveSketchTest, WhatTheSceneLacksIsSkippedAndNamedOnce) {
    const struct {
        const char* name;
        bool listed;
        Lacks lacks;
        const char* message;
    } cases[] = {
        {"no scene", false, {}, "scene 18"},
        {"no camera", true, {true, -1, false}, "camera \"camera_1\""},
        {"no layer 105", true, {false, 5, false}, "tag 105"},
        {"no stretch", true, {false, -1, true}, "action \"layer_scale_x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeScene(1.0f, c.lacks);
        if (!c.listed)
            writeList({});
        playTo(LiveSketchId);
        frames(5, 0.02);
        const std::string line = std::string("part 4 (live sketch): missing ") + c.message;
        const size_t at = errors.find(line);
        EXPECT_NE(at, std::string::npos) << errors;
        EXPECT_EQ(errors.find("live sketch", at + line.size()), std::string::npos) << errors;
        // The part may be absent, e.g. when the scene is not listed at all.
        if (LiveSketch* sketch = part()) {
            // A layer that is there still boils; the missing one is left out.
            if (c.lacks.layer >= 0) {
                EXPECT_EQ(sketch->layer(uint32_t(c.lacks.layer)), nullptr);
                // Layer 4 is still present and stretched at least 1.3 times the scene's 1.0.
                EXPECT_GE(std::fabs(sketch->layer(4)->scaleX()), 1.3f);
            }
            if (c.lacks.action) {
                // Without the action, the stretch stays at 1.0.
                EXPECT_EQ(sketch->layerScaleX(), 1.0f);
            }
        }
        stop();
    }
}

} // namespace
