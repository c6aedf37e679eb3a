// Part 5 played through the show: stems, heads on their tips, the scene's values, bursts,
// butterflies, the particle system's place in the particles' list, and data that lacks what
// the part looks up.
#include "ScenePartTestSupport.h"

#include "core/math/VekRandomizer.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/garden/BillboardMesh.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/garden/PlantsMesh.h"
#include "platform/VekGL.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace PartFixture;

// What a fixture leaves out or changes.
struct Fixture {
    // Number of head points, taken from the front of the same four positions the roots use; the
    // tests below also try 2 and 0, so heads never outnumber roots.
    int heads = 4;
    bool camera = true;
    // Tag of the one object left out of the scene; 0 keeps them all, provided no added object
    // carries tag 0.
    int lacksTag = 0;
    // Name of the one action left out; the empty string keeps every action because the filter
    // below lets all through when it is empty.
    const char* lacksAction = "";
    bool particles = true;
    bool flowerTexture = true;
    // Count the flower_particles action switches to at 200 ms, after starting at 0.
    int bursts = 3;
};

// Builds the garden's resources from a Fixture and checks where the part puts its flower heads,
// using the part's plants and heads meshes as the reference.
class GardenTest : public ScenePartTest {
protected:
    // Four roots of size 1 in a row at z = 0, heads on the first `heads` of the same points, two
    // blossoms, a butterfly shown from 0.1 s; the camera 2 units in front at the tips' height.
    // plant_height 0.5, flower_size 0.3, wind 0.02; flower_particles gives `bursts` at 0.2 s.
    void writeGarden(const Fixture& f) {
        // Several fixtures are written in one test, so these three files are removed first;
        // otherwise a case with particles or flowerTexture off would still find the file an
        // earlier case wrote. The blossom texture needs no removal because every fixture rewrites
        // it.
        for (uint32_t id : {Garden::SceneId, Garden::FlowerTextureId, Garden::BurstParticlesId})
            std::filesystem::remove(dir.file(resourceFile(int(id))));
        const char* points[] = {"-0.3, 1, 0", "-0.1, 1, 0", "0.1, 1, 0", "0.3, 1, 0"};
        // Mesh text of the first n points; n = 2 gives the two leftmost positions, n = 0 an empty
        // vertex list.
        auto pointsMesh = [&](int n) {
            std::vector<std::string> list(points, points + n);
            return R"({"vertices_xyz": [)" + join(list) + "]}";
        };
        writeMesh("roots", pointsMesh(4));
        writeMesh("heads", pointsMesh(f.heads));
        writeMesh("blossoms", pointsMesh(2));
        // One small triangle, used as the mesh of all three butterfly templates.
        writeMesh("piece",
                  R"({"vertices_xyz": [0, 0, 0, 0.1, 0, 0, 0, 0.1, 0], "triangles": [0, 1, 2]})");

        std::vector<std::string> objects;
        // Drops exactly the object whose tag equals lacksTag, so each missing-tag case removes one
        // object.
        auto add = [&](int tag, const std::string& text) {
            if (tag != f.lacksTag)
                objects.push_back(text);
        };
        add(Garden::RootsTag, object("plants", Garden::RootsTag, "roots",
                                     R"("properties": {"face_visibility": "front_back"})"));
        add(Garden::HeadsTag, object("heads", Garden::HeadsTag, "heads"));
        add(Garden::BlossomsTag, object("blossoms", Garden::BlossomsTag, "blossoms"));
        add(ButterflyObject3D::TorsoTemplateTag,
            object("torso", ButterflyObject3D::TorsoTemplateTag, "piece"));
        add(ButterflyObject3D::LeftWingTemplateTag,
            object("left", ButterflyObject3D::LeftWingTemplateTag, "piece"));
        add(ButterflyObject3D::RightWingTemplateTag,
            object("right", ButterflyObject3D::RightWingTemplateTag, "piece"));
        // No mesh of its own, and hidden in the data as well as by butterfly_hide at 0 ms.
        add(Garden::ButterflyTag, object("butterfly", Garden::ButterflyTag, nullptr,
                                         R"("hide": true, "position": [0, 0.7, 0])"));

        // A property_float action on the object named garden, holding one value from time 0
        // onwards.
        auto value = [](const char* name, float v) {
            return action(name, "property_float", "garden",
                          {{0, R"("float_values": [)" + number(v) + "]", false}});
        };
        std::vector<std::string> actions;
        // An action is kept when its text lacks the name in quotes, or when nothing is to be
        // dropped; the quotes mean "wind" matches only a whole quoted name, not text that merely
        // contains it.
        for (const std::string& a :
             {value("plant_height", 0.5f), value("flower_size", 0.3f), value("wind", 0.02f),
              action("flower_particles", "property_int32", "garden",
                     {{0, R"("int32_values": [0])", false},
                      {200, R"("int32_values": [)" + std::to_string(f.bursts) + "]", false}})})
            if (a.find(std::string("\"") + f.lacksAction + "\"") == std::string::npos ||
                !*f.lacksAction)
                actions.push_back(a);
        // Hidden at 0 ms and shown at 100 ms, which the butterfly test relies on when it checks
        // after 0.2 s.
        actions.push_back(
            action("butterfly_hide", "hide", "butterfly",
                   {{0, R"("uint8_values": [1])", false}, {100, R"("uint8_values": [0])", false}}));
        // Drifts 0.2 along x over five seconds at the same height it starts at.
        actions.push_back(action(
            "butterfly_path", "position_xyz", "butterfly",
            {{0, R"("float_values": [0, 0.7, 0])"}, {5000, R"("float_values": [0.2, 0.7, 0])"}},
            100));

        // Two units in front, level with the tips: stems of size 1 at plant_height 0.5 put their
        // tips at y 0.5.
        const std::string camera =
            R"({"name": "camera_1", "position": [0, 0.5, 2], "fov_y": 40, "near_clip_plane": 0.1,)"
            R"( "far_clip_plane": 50})";
        const std::string text = scene(f.camera ? std::vector{camera} : std::vector<std::string>{},
                                       objects, actions, 20.7f);
        // Drops the scene text's opening brace and puts a name field in its place, so the property
        // actions aimed at "garden" find the scene itself.
        writeResource(Garden::SceneId, R"({"name": "garden", )" + text.substr(1));
        if (f.particles)
            writeResource(Garden::BurstParticlesId,
                          R"({"max_num_particles": 200, "life_time": 1, "particles_per_sec": 300,
                              "update_freq": 50, "spread": 0.03, "shape_type": "plane_billboard",
                              "layer_1": {"size_keys": [0.02], "size_key_times": [0]}})");
        // Solid red, which the centre-pixel check in the first test looks for.
        if (f.flowerTexture)
            writeResource(Garden::FlowerTextureId, texture(255, 0, 0, 255));
        writeResource(Garden::BlossomTextureId, texture(255, 255, 255, 255));
    }

    // Null whenever the garden is not the current activity, for example after stop().
    Garden* part() const {
        return dynamic_cast<Garden*>(application->activityAt(DemoActivityId::Garden));
    }
    // The extra frame makes sure the part has run at least one update before a test looks at it.
    void playToGarden() {
        startShow();
        runToPart(DemoActivityId::Garden, 0.02);
        frame(0.02);
    }

    // Head r as the part must have placed it: on the tip of stem r, shifted by the tip sway.
    static void expectOnTip(const Garden* garden, uint32_t r) {
        // Only x carries the sway; y is compared with the tip offset alone, without the root's y
        // of 1.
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
    playToGarden();
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    ASSERT_NE(garden->plants(), nullptr);
    ASSERT_NE(garden->flowerHeads(), nullptr);
    // The blossoms were turned to the camera on the first frame and let go.
    EXPECT_EQ(garden->fixedBillboards(), nullptr);

    // One sway value per 0.1 s frame, collected to show the sway moves over time.
    std::vector<float> sways;
    for (int n = 0; n < 10; ++n) {
        frame(0.1);
        SCOPED_TRACE(n);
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
    // Ten frames apart, the first and last sways must differ, so the stems really swing.
    EXPECT_NE(sways.front(), sways.back());

    // The middle heads' squares, textured red, cover the centre of the view, which looks
    // straight at the tips' height.
    const uint32_t centre = pixelAt(displayWidth / 2, displayHeight / 2);
    // The centre must be mostly red with almost no green or blue: the red head texture covers it
    // with little grey showing through.
    EXPECT_GE(channel(centre, 0), 190) << std::hex << centre;
    EXPECT_LE(channel(centre, 1), 10) << std::hex << centre;
    EXPECT_LE(channel(centre, 2), 10) << std::hex << centre;
    EXPECT_TRUE(linesOf(Garden::ReportName).empty()) << stderrText();
}

// The heads are drawn from their picture's full size only; the blossoms, always far smaller than
// theirs, keep its mipmaps.
TEST_F(GardenTest, HeadsSampleTheirPictureWithoutMipmaps) {
    writeGarden({});
    playToGarden();
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    // Each object's mesh texture with the minifying filter GL must report for it.
    const struct {
        uint32_t tag;
        GLint minFilter;
    } Cases[] = {{Garden::HeadsTag, GL_LINEAR}, {Garden::BlossomsTag, GL_LINEAR_MIPMAP_NEAREST}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.tag);
        const VekObject3D* object = garden->scene()->findObjectByTag(c.tag);
        VekTexture* texture = object && object->mesh() ? object->mesh()->textureAt(0) : nullptr;
        ASSERT_NE(texture, nullptr);
        // Mipmaps are built exactly when the expected filter is not plain GL_LINEAR.
        EXPECT_EQ(texture->buildsMipmaps(), c.minFilter != GL_LINEAR);
        // Binding makes the texture current, so the following query reads its own filter.
        ASSERT_EQ(texture->bind(), 0);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, c.minFilter);
    }
}

TEST_F(GardenTest, ButterfliesWearTheTemplatesAndGlow) {
    writeGarden({});
    playToGarden();
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    // The templates are used up: none is left findable in the scene.
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag})
        EXPECT_EQ(garden->scene()->findObjectByTag(tag), nullptr) << tag;
    auto* butterfly =
        dynamic_cast<ButterflyObject3D*>(garden->scene()->findObjectByTag(Garden::ButterflyTag));
    ASSERT_NE(butterfly, nullptr);
    ASSERT_NE(butterfly->leftWing(), nullptr);
    ASSERT_NE(butterfly->rightWing(), nullptr);
    // The body is drawn with the left wing's mesh.
    EXPECT_EQ(butterfly->mesh(), butterfly->leftWing()->mesh());
    EXPECT_EQ(butterfly->blendMode(), VekBlendMode::Additive);
    EXPECT_EQ(butterfly->leftWing()->blendMode(), VekBlendMode::Additive);
    EXPECT_TRUE(butterfly->rightWing()->isBackVisible());
    EXPECT_FLOAT_EQ(butterfly->wanderRadius(), Garden::WanderRadius);
    // Shown at 0.1 s, it flaps.
    play(0.2, 0.02);
    EXPECT_FALSE(butterfly->isDisabled());
    const float angle = butterfly->leftWing()->rotationY();
    frame(0.03);
    EXPECT_NE(butterfly->leftWing()->rotationY(), angle);
    // The wings mirror each other: the right one is always at the opposite angle of the left.
    EXPECT_FLOAT_EQ(butterfly->rightWing()->rotationY(), -butterfly->leftWing()->rotationY());
}

TEST_F(GardenTest, EachCountOfFlowerParticlesIsABurstOfATenthOfASecond) {
    writeGarden({});
    playToGarden();
    // Created after the show has reached the part, but before the first burst count arrives at 0.2
    // s.
    VekRandomizer::createShared(true, 3);
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    VekParticlesEmiterPoint* emitter = garden->flowerEmitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(emitter->isEnabled());
    EXPECT_EQ(garden->flowerPool()->aliveCount(), 0);

    // The count arrives at 0.2 s of scene time: three bursts, one after another.
    play(0.2, 0.02);
    EXPECT_EQ(garden->emissionsLeft(), 3);
    EXPECT_TRUE(emitter->isEnabled());
    std::vector<int32_t> left;
    for (int n = 0; n < 25; ++n) {
        frame(0.02);
        left.push_back(garden->emissionsLeft());
        if (garden->emissionsLeft() > 0) {
            // From one of the heads, never the last.
            bool onHead = false;
            // Only indices 0 to 2 are checked, so a burst starting at the fourth head fails; x
            // gets 0.05 of leeway, z must match exactly.
            for (uint32_t r = 0; r < 3; ++r) {
                const VekPoint3F head = garden->flowerHeads()->sourceMesh()->vertices()[r];
                const VekPoint3F* at = emitter->position();
                onHead = onHead || (std::fabs(at->x() - head.x()) < 0.05f &&
                                    std::fabs(at->z() - head.z()) < 1e-6f);
            }
            EXPECT_TRUE(onHead) << n;
        }
    }
    EXPECT_GT(garden->flowerPool()->aliveCount(), 0);
    EXPECT_EQ(left.back(), 0);
    EXPECT_FALSE(emitter->isEnabled());
    // Each burst lasts 0.1 s: the count falls by one about every five frames of 0.02 s.
    int changes = 0;
    // Every change is a drop of exactly one, and three bursts give three changes.
    for (size_t i = 1; i < left.size(); ++i) {
        if (left[i] != left[i - 1]) {
            EXPECT_EQ(left[i], left[i - 1] - 1);
            ++changes;
        }
    }
    EXPECT_EQ(changes, 3);
    // Example: two bursts of 0.1 s at 0.02 s per frame span 10 frames between the first frame
    // showing 2 left and the first showing 0; the 2 frames of leeway cover where a burst edge
    // lands inside a frame.
    const auto secondStarts = std::find(left.begin(), left.end(), 2) - left.begin();
    const auto lastEnds = std::find(left.begin(), left.end(), 0) - left.begin();
    EXPECT_NEAR(double(lastEnds - secondStarts), 10.0, 2.0);

    // More chains at once than the part keeps timers for: each new value replaces the count.
    for (int chain = 0; chain < 6; ++chain)
        garden->setFlowerParticles(2);
    // After 0.5 s the replaced chains have all run out.
    play(0.5, 0.02);
    EXPECT_LE(garden->emissionsLeft(), 0);
    EXPECT_FALSE(emitter->isEnabled());
    // The timers serve again afterwards: one burst lasts its 0.1 s.
    garden->setFlowerParticles(1);
    // 0.06 s is inside the single 0.1 s burst, so the emitter is still on with one burst left.
    play(0.06, 0.02);
    EXPECT_TRUE(emitter->isEnabled());
    EXPECT_EQ(garden->emissionsLeft(), 1);
    // 0.14 s in total is past the burst's 0.1 s, so it has ended and the count reached 0.
    play(0.08, 0.02);
    EXPECT_FALSE(emitter->isEnabled());
    EXPECT_EQ(garden->emissionsLeft(), 0);
}

TEST_F(GardenTest, HeadsAreOnlyPlacedWhereThereAreBothHeadAndRoot) {
    for (int heads : {2, 0}) {
        SCOPED_TRACE(heads);
        Fixture f;
        f.heads = heads;
        writeGarden(f);
        playToGarden();
        Garden* garden = part();
        ASSERT_NE(garden, nullptr);
        // With four roots and fewer heads, the count placed equals the number of heads.
        EXPECT_EQ(Garden::placeFlowerHeads(garden->plants(), garden->flowerHeads()),
                  uint32_t(heads));
        // 0.6 s takes the scene past the bursts at 0.2 s.
        play(0.6, 0.02);
        for (uint32_t r = 0; r < uint32_t(heads); ++r)
            expectOnTip(garden, r);
        // The bursts came and went; without a head none fired.
        EXPECT_FALSE(garden->flowerEmitter()->isEnabled());
        if (heads == 0) {
            EXPECT_EQ(garden->flowerPool()->aliveCount(), 0);
        }
        EXPECT_TRUE(linesOf(Garden::ReportName).empty()) << stderrText();
        // Stopping before the next pass lets the show start afresh with the next fixture.
        stop();
    }
}

TEST_F(GardenTest, TheBurstsLeaveTheParticlesListWhileThePartIsAway) {
    writeGarden({});
    playToGarden();
    Garden* garden = part();
    ASSERT_NE(garden, nullptr);
    VekParticlesPool* pool = garden->flowerPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // Leaving the part takes its pool out of the registered list, and activating again puts the
    // same pool back.
    EXPECT_EQ(garden->deactivate(), 0);
    EXPECT_FALSE(VekParticlesPool::isRegistered(pool));
    EXPECT_EQ(garden->activate(false), 0);
    EXPECT_TRUE(VekParticlesPool::isRegistered(pool));
    // Nothing is looked up again.
    EXPECT_EQ(garden->flowerPool(), pool);
}

TEST_F(GardenTest, WhatTheDataLacksIsSkippedAndNamedOnce) {
    const struct {
        const char* name;
        Fixture fixture;
        const char* message;
    } cases[] = {
        {"no camera", {4, false}, "camera \"camera_1\""},
        {"no roots", {4, true, Garden::RootsTag}, "tag 450"},
        {"no heads", {4, true, Garden::HeadsTag}, "tag 451"},
        {"no blossoms", {4, true, Garden::BlossomsTag}, "tag 452"},
        {"no torso", {4, true, ButterflyObject3D::TorsoTemplateTag}, "tag 153"},
        {"no height", {4, true, 0, "plant_height"}, "action \"plant_height\""},
        {"no size", {4, true, 0, "flower_size"}, "action \"flower_size\""},
        {"no wind", {4, true, 0, "wind"}, "action \"wind\""},
        {"no bursts", {4, true, 0, "flower_particles"}, "action \"flower_particles\""},
        {"no particles", {4, true, 0, "", false}, "particle system 15"},
        {"no flower texture", {4, true, 0, "", true, false}, "texture 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeGarden(c.fixture);
        playToGarden();
        play(0.6, 0.02);
        const std::vector<std::string> lines = linesOf(Garden::ReportName);
        // Exactly one report line per case, even though the part keeps running for 0.6 s with the
        // piece missing.
        ASSERT_EQ(lines.size(), 1u) << stderrText();
        EXPECT_NE(lines[0].find(std::string("missing ") + c.message), std::string::npos)
            << lines[0];
        stop();
    }
    // Without the scene the part draws nothing and says so.
    std::filesystem::remove(dir.file(resourceFile(Garden::SceneId)));
    // The last case's other files are still on disk, so only the scene itself is absent here.
    playToGarden();
    play(0.2, 0.02);
    const std::vector<std::string> lines = linesOf(Garden::ReportName);
    ASSERT_EQ(lines.size(), 1u) << stderrText();
    EXPECT_NE(lines[0].find("missing scene 12"), std::string::npos) << lines[0];
}

} // namespace
