// Part 5 played through the show: stems, heads on their tips, the scene's values, bursts, the
// particle system's place in the particles' list, and scenes that lack what the part looks up.
#include "PartFixture.h"

#include "demo/BillboardMesh.h"
#include "demo/Garden.h"
#include "demo/PlantsMesh.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekScene3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Index of the garden part among the application's activities, as passed to playTo and activityAt.
constexpr int32_t GardenId = 11;

// What a fixture leaves out or changes.
struct Fixture {
    // How many of the four points go into the heads mesh, from 0 to 4.
    int heads = 4;
    bool camera = true;
    // Tag of an object to leave out of the scene; 0 matches none of the listed tags.
    int lacksTag = 0;
    // Name of an action to leave out; the empty name keeps all four.
    const char* lacksAction = "";
    // Whether the resource list carries the burst particle system.
    bool pool = true;
    bool flowerTexture = true;
    // The flower_particles value written for the burst count.
    int bursts = 3;
};

class GardenTest : public PartFixture {
protected:
    // Four roots of size 1 in a row at z = 0, heads on the first `heads` of the same points, two
    // blossoms; the camera 2 units in front. plant_height 0.5, flower_size 0.3, wind 0.02;
    // flower_particles gives `bursts` at 0.2 s.
    void writeGarden(const Fixture& f) {
        const char* points[] = {"-0.3, 1, 0", "-0.1, 1, 0", "0.1, 1, 0", "0.3, 1, 0"};
        // Writes the first n points as a JSON vertex list; n = 0 gives an empty list.
        auto pointsMesh = [&](int n) {
            std::string list;
            for (int i = 0; i < n; ++i)
                list += std::string(i ? ", " : "") + points[i];
            return R"({"vertices_xyz": [)" + list + "]}";
        };
        writeData("meshes/roots.vms", pointsMesh(4));
        writeData("meshes/heads.vms", pointsMesh(f.heads));
        writeData("meshes/blossoms.vms", pointsMesh(2));
        writeData("meshes/piece.vms",
                  R"({"vertices_xyz": [0, 0, 0, 0.1, 0, 0, 0, 0.1, 0], "triangles": [0, 1, 2]})");

        struct Object {
            int tag;
            const char* text;
        };
        // Tags 450 to 452 are the garden's own objects; 153 to 155 are extra pieces that share one
        // triangle mesh.
        const Object objects[] = {
            {450, R"({"name": "plants", "tag": 450, "mesh_name": "roots",
                      "properties": {"face_visibility": "front_back"}})"},
            {451, R"({"name": "heads", "tag": 451, "mesh_name": "heads"})"},
            {452, R"({"name": "blossoms", "tag": 452, "mesh_name": "blossoms"})"},
            {153, R"({"name": "torso", "tag": 153, "mesh_name": "piece"})"},
            {154, R"({"name": "left", "tag": 154, "mesh_name": "piece"})"},
            {155, R"({"name": "right", "tag": 155, "mesh_name": "piece"})"},
        };
        std::string list;
        for (const Object& object : objects)
            if (object.tag != f.lacksTag)
                list += std::string(list.empty() ? "" : ", ") + object.text;

        // A float property action with a single key at time 0, heard by the listener named garden.
        auto floatAction = [](const char* name, float value) {
            return std::string(R"({"type": "property_float", "name": ")") + name +
                   R"(", "frame_anim": {"frame_anim_keys": [{"time": 0, "float_values": [)" +
                   std::to_string(value) +
                   R"(]}]}, "listeners": [{"name": "garden"}], "start_time": 0})";
        };
        const std::string actions[] = {
            floatAction("plant_height", 0.5f),
            floatAction("flower_size", 0.3f),
            floatAction("wind", 0.02f),
            R"({"type": "property_int32", "name": "flower_particles", "frame_anim":
                {"frame_anim_keys": [{"time": 200, "int32_values": [0]},
                                     {"time": 0, "int32_values": [)" +
                std::to_string(f.bursts) +
                R"(]}]}, "listeners": [{"name": "garden"}], "start_time": 0})",
        };
        std::string actionList;
        // The quotes around the name stop partial matches, so dropping "wind" cannot also drop
        // another action whose name merely contains it.
        for (const std::string& action : actions)
            if (action.find(std::string("\"") + f.lacksAction + "\"") == std::string::npos ||
                !*f.lacksAction)
                actionList += std::string(actionList.empty() ? "" : ", ") + action;

        // Leaving out the camera gives an empty cameras array rather than removing the field.
        const std::string camera =
            f.camera ? R"({"name": "camera_1", "position": [0, 0.5, 2], "fov_y": 40})" : "";
        writeData("scenes/garden.vsc",
                  R"({"name": "garden", "cameras": [)" + camera + R"(], "objects": [)" + list +
                      R"(], "time": 20700, "loops": 1, "actions": [)" + actionList + "]}");
        writeData("particles/bursts.vpr",
                  R"({"max_num_particles": 200, "life_time": 1, "particles_per_sec": 300,
                      "update_freq": 50, "spread": 0.03, "shape_type": "plane_billboard",
                      "layer_1": {"size_keys": [0.02], "size_key_times": [0]}})");
        writeTexture("flower", 0xFF0000FF);
        writeTexture("blossom", 0xFFFFFFFF);
        // Scene and blossom texture are always listed; the flower texture and particle system
        // depend on the fixture.
        std::map<uint32_t, std::string> slots = {
            {Garden::SceneId, entry("scene", "scenes/", "garden")},
            {Garden::BlossomTextureId, entry("texture", "textures/", "blossom")}};
        if (f.flowerTexture)
            slots[Garden::FlowerTextureId] = entry("texture", "textures/", "flower");
        if (f.pool)
            slots[Garden::BurstParticlesId] = entry("particles", "particles/", "bursts");
        writeList(slots);
    }

    Garden* part() const { return static_cast<Garden*>(application->activityAt(GardenId)); }

    // Head r as the part must have placed it: on the tip of stem r, shifted by the tip sway.
    static void expectOnTip(const Garden* garden, uint32_t r) {
        const PlantsMesh* plants = garden->plants();
        const VekPoint3F root = plants->rootsMesh()->vertices()[r];
        const VekPoint3F tip = plants->tipOffset(r);
        const VekPoint3F head = garden->flowerHeads()->sourceMesh()->vertices()[r];
        EXPECT_FLOAT_EQ(head.x(), root.x() + tip.x() + plants->topSway()) << r;
        EXPECT_FLOAT_EQ(head.y(), tip.y()) << r;
        EXPECT_FLOAT_EQ(head.z(), root.z() + tip.z()) << r;
    }
};

TEST_F(GardenTest, HeadsRideOnTheSwayingTipsOfTheGrownStems) {
    writeGarden({});
    playTo(GardenId);
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    ASSERT_NE(garden->plants(), nullptr);
    ASSERT_NE(garden->flowerHeads(), nullptr);
    // The blossoms were turned to the camera on the first frame and let go.
    EXPECT_EQ(garden->fixedBillboards(), nullptr);

    std::vector<float> sways;
    // Ten frames of 0.1 s; the scene's constant keys must reach the part on every frame.
    for (int frame = 0; frame < 10; ++frame) {
        frames(1, 0.1);
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(garden->plants()->height(), 0.5f);
        EXPECT_FLOAT_EQ(garden->flowerHeads()->size(), 0.3f);
        EXPECT_FLOAT_EQ(garden->wind(), 0.02f);
        // The plants' wind swings 0.045 about the scene's.
        EXPECT_LE(std::fabs(garden->plants()->wind() - 0.02f), 0.045f + 1e-6f);
        for (uint32_t r = 0; r < 4; ++r)
            expectOnTip(garden, r);
        sways.push_back(garden->plants()->topSway());
        // The tip of a stem of size 1 stands at the height.
        EXPECT_NEAR(garden->plants()->tipOffset(2).y(), 0.5f, 1e-6);
    }
    // The first and last sway values differ, so the tips really move over the frames.
    EXPECT_NE(sways.front(), sways.back());

    // The middle heads' squares, textured red, cover the centre of the view, which looks
    // straight at the tips' height.
    const uint32_t centre = pixel(Width / 2, Height / 2);
    EXPECT_GE(centre >> 24, 190u) << std::hex << centre;
    EXPECT_LE((centre >> 16) & 0xFF, 10u) << std::hex << centre;
    EXPECT_LE((centre >> 8) & 0xFF, 10u) << std::hex << centre;
    // The garden part reported nothing missing.
    EXPECT_EQ(errors.find("garden"), std::string::npos) << errors;
}

TEST_F(GardenTest, EachCountOfFlowerParticlesIsABurstOfATenthOfASecond) {
    writeGarden({});
    VekRandomizer::createShared(true, 3);
    playTo(GardenId);
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    ASSERT_NE(garden->flowerEmitter(), nullptr);
    VekParticlesEmiterPoint* emitter = garden->flowerEmitter();
    // Before the count arrives, the emitter is off and the pool has no live particles.
    EXPECT_FALSE(emitter->isEnabled());
    EXPECT_EQ(garden->flowerPool()->aliveCount(), 0);

    // The count arrives at 0.2 s of scene time: three bursts, one after another.
    frames(10, 0.02);
    EXPECT_EQ(garden->emissionsLeft(), 3);
    EXPECT_TRUE(emitter->isEnabled());
    std::vector<int32_t> left;
    // Twenty-five frames give 0.5 s, enough for three bursts of 0.1 s.
    for (int frame = 0; frame < 25; ++frame) {
        frames(1, 0.02);
        left.push_back(garden->emissionsLeft());
        if (garden->emissionsLeft() > 0) {
            // From one of the heads, never the last.
            bool onHead = false;
            // Only heads 0 to 2 are accepted as the emitter's place. The x tolerance of 0.05
            // allows for spread, while z must match exactly.
            for (uint32_t r = 0; r < 3; ++r) {
                const VekPoint3F head = garden->flowerHeads()->sourceMesh()->vertices()[r];
                const VekPoint3F* at = emitter->position();
                onHead = onHead || (std::fabs(at->x() - head.x()) < 0.05f &&
                                    std::fabs(at->z() - head.z()) < 1e-6f);
            }
            EXPECT_TRUE(onHead) << frame;
        }
    }
    EXPECT_GT(garden->flowerPool()->aliveCount(), 0);
    // Each burst lasts 0.1 s: the count falls by one about every five frames of 0.02 s.
    EXPECT_EQ(left.back(), 0);
    EXPECT_FALSE(emitter->isEnabled());
    int changes = 0;
    // Every change must be a drop of exactly one, so the three changes run 3 → 2 → 1 → 0.
    for (size_t i = 1; i < left.size(); ++i) {
        if (left[i] != left[i - 1]) {
            EXPECT_EQ(left[i], left[i - 1] - 1);
            ++changes;
        }
    }
    EXPECT_EQ(changes, 3);
    // From the first 2 to the first 0 is two bursts, 2 × 5 frames = 10 frames, allowing 2 frames
    // either way.
    const auto firstDrop = std::find(left.begin(), left.end(), 2) - left.begin();
    const auto lastDrop = std::find(left.begin(), left.end(), 0) - left.begin();
    EXPECT_NEAR(double(lastDrop - firstDrop), 10.0, 2.0);
}

TEST_F(GardenTest, HeadsAreOnlyPlacedWhereThereAreBothHeadAndRoot) {
    // Two heads over four roots, then none: placeFlowerHeads must report how many heads it placed.
    for (int heads : {2, 0}) {
        SCOPED_TRACE(heads);
        Fixture f;
        f.heads = heads;
        writeGarden(f);
        playTo(GardenId);
        Garden* garden = part();
        ASSERT_NE(garden, nullptr);
        EXPECT_EQ(Garden::placeFlowerHeads(garden->plants(), garden->flowerHeads()),
                  uint32_t(heads));
        // Thirty frames of 0.02 s (0.6 s) run well past every burst.
        frames(30, 0.02);
        for (uint32_t r = 0; r < uint32_t(heads); ++r)
            expectOnTip(garden, r);
        // The bursts came and went; without a head none fired.
        EXPECT_EQ(garden->flowerEmitter()->isEnabled(), false);
        if (heads == 0) {
            EXPECT_EQ(garden->flowerPool()->aliveCount(), 0);
        }
        // Stops the application so the next pass starts from freshly written data.
        stop();
    }
}

TEST_F(GardenTest, TheBurstsLeaveTheParticlesListWhileThePartIsAway) {
    writeGarden({});
    playTo(GardenId);
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    VekParticlesPool* pool = garden->flowerPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // Deactivating removes the pool from the particles' registry, and activating adds the same
    // pool back.
    EXPECT_EQ(garden->deactivate(), 0);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    EXPECT_EQ(garden->activate(false), 0);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // The rest stays as it was: nothing is looked up again.
    EXPECT_EQ(garden->flowerPool(), pool);
}

TEST_F(GardenTest, WhatTheDataLacksIsSkippedAndNamedOnce) {
    const struct {
        const char* name;
        Fixture fixture;
        bool listed;
        const char* message;
    } cases[] = {
        {"no scene", {}, false, "scene 12"},
        {"no camera", {4, false}, true, "camera \"camera_1\""},
        {"no roots", {4, true, 450}, true, "tag 450"},
        {"no heads", {4, true, 451}, true, "tag 451"},
        {"no blossoms", {4, true, 452}, true, "tag 452"},
        {"no height", {4, true, 0, "plant_height"}, true, "action \"plant_height\""},
        {"no size", {4, true, 0, "flower_size"}, true, "action \"flower_size\""},
        {"no wind", {4, true, 0, "wind"}, true, "action \"wind\""},
        {"no bursts", {4, true, 0, "flower_particles"}, true, "action \"flower_particles\""},
        {"no particles", {4, true, 0, "", false}, true, "particle system 15"},
        {"no flower texture", {4, true, 0, "", true, false}, true, "texture 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeGarden(c.fixture);
        if (!c.listed)
            writeList({});
        playTo(GardenId);
        frames(20, 0.02);
        // Each case must produce this exact line once; the search after it allows no second report
        // from part 5.
        const std::string line = std::string("part 5 (garden): missing ") + c.message;
        const size_t at = errors.find(line);
        EXPECT_NE(at, std::string::npos) << errors;
        EXPECT_EQ(errors.find("part 5", at + line.size()), std::string::npos) << errors;
        stop();
    }
}

} // namespace
