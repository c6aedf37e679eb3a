// The generator's scene and mesh builders: what they write reads back through the engine's own
// loaders, with the same geometry, the actions bound to their objects and playing their keys.
#include "scenes/SceneBuilder.h"
#include "DataGenRandom.h"
#include "DataGenWorkers.h"
#include "meshes/ButterflyMeshes.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"

#include "TempDir.h"

#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "demo/show/DemoTimeLine.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Id = VekAnimatedPropertyId;

class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the data directory is changed, so TearDown puts back the directory the
        // process had before this test, not the temporary one.
        saved = VekFileSystem::resourcesDirectory();
        VekFileSystem::setDataDirectory(dir.path());
    }
    void TearDown() override { VekFileSystem::setDataDirectory(saved); }

    // The output writes under the temporary "data/" folder with a fixed random seed of 1 and the
    // single worker. `load` reads from the same folder, so paths given to `write` and `load`
    // match.
    DataGenOutput output() {
        return DataGenOutput(dir.file("data/"), "", DataGenRandom(1), workers);
    }
    // The written scene loaded back; null when it does not load.
    VekScene3D* load(const std::string& path) {
        VekScene3D* scene = nullptr;
        // The load status is ignored; `scene` stays null when the file does not load, and callers
        // assert on that.
        VekScene3D::load(dir.file("data/" + path).c_str(), &scene);
        return scene;
    }
    // Runs the scene's clock from its start to the time given, in frames of 0.05 s.
    static void playTo(VekScene3D* scene, float seconds) {
        // Resumed first, so the updates below move the clock.
        scene->clock()->resume();
        // Calls add up: each one steps from wherever the clock already is. The 1e-4 slack keeps
        // float drift from adding a step; for example, 0.45 s runs exactly nine 0.05 s frames (t =
        // 0 to 0.40).
        for (float t = 0.0f; t + 1e-4f < seconds; t += 0.05f)
            scene->update(nullptr, 0.05);
    }

    TempDir dir;
    // A single worker.
    DataGenWorkers workers{1};
    std::string saved;
};

// The builder's output for a unit box in one opaque colour. The caller owns the returned mesh and
// must release it.
VekMesh* boxMesh(const char* name) {
    MeshBuilder mesh;
    MeshShapes::box(mesh, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.6f, 0.7f, 1.0f});
    return mesh.build(name);
}

TEST_F(SceneBuilderTest, WhatItWritesReadsBackAndPlays) {
    SceneBuilder builder;
    builder.addCamera("camera_1", {0, 1, 8}, {-5, 0, 0}, 40.0f, 0.5f, 50.0f);
    VekMesh* mesh = boxMesh("test/box");
    VekObject3D* box = builder.addObject("box", mesh, {0, 0, 0});
    vekRelease(mesh);
    box->setTag(77);
    box->disable();
    SceneBuilder::setBoolProperty(box, "depth_test", false);
    builder.setClock(3.0f, 1);
    // Each key is a time and its values; an xyz type takes three values per key.
    ASSERT_TRUE(builder.addAction("slide", Id::PositionXYZ, {"box"}, 0.0f,
                                  {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {2.0f, {2, 4, 0}}}));
    // The hide value is 1 from 0 s and 0 from 0.5 s, so the box stays disabled until half a second
    // in.
    ASSERT_TRUE(builder.addAction("show", Id::Hide, {"box"}, 0.0f,
                                  {{0.0f, {1}, false}, {0.5f, {0}, false}}));
    ASSERT_TRUE(builder.addAction("count", Id::PropertyInt32, {"box"}, 1.0f, {{0.0f, {3}, false}}));
    auto out = output();
    // The mesh file is written before the scene that names it. Its path comes from the mesh name
    // "test/box" under "meshes/" with the ".vms" suffix.
    ASSERT_TRUE(builder.write(out, "scenes/test.vsc")) << out.failure();
    EXPECT_EQ(out.written(), (std::vector<std::string>{"meshes/test/box.vms", "scenes/test.vsc"}));

    VekScene3D* scene = load("scenes/test.vsc");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->findCameraByName("camera_1"), nullptr);
    VekObject3D* read = scene->findObjectByTag(77);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->mesh(), nullptr);
    // 6 faces × 2 triangles × 3 corners = 36, so faceted faces share no vertices.
    EXPECT_EQ(read->mesh()->vertexCount(), 36u) << "a box is six faceted quads";
    EXPECT_EQ(read->mesh()->triangleCount(), 12u);
    EXPECT_TRUE(read->isDisabled());
    EXPECT_TRUE(read->hasFlags(VekObject3DFlags::NoDepthTest));
    ASSERT_NE(scene->clock(), nullptr);
    EXPECT_FLOAT_EQ(scene->clock()->duration(), 3.0f);
    VekScene3DAction* slide = scene->findAction("slide", uint32_t(Id::PositionXYZ));
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->updater()->targetAt(0), read);
    VekScene3DAction* count = scene->findAction("count", uint32_t(Id::PropertyInt32));
    ASSERT_NE(count, nullptr);
    EXPECT_FLOAT_EQ(count->startTime(), 1.0f);

    // Linear keys in between, the hide key held, the last key held to the end.
    playTo(scene, 0.45f);
    EXPECT_TRUE(read->isDisabled());
    EXPECT_NEAR(read->positionX(), 0.9f, 0.06f);
    // The clock is now at 1.5 s. x has reached its 1.0 s key of 2, and y is halfway from 0 to 4
    // between the 1.0 s and 2.0 s keys, so about 2.
    playTo(scene, 1.05f);
    EXPECT_FALSE(read->isDisabled());
    EXPECT_NEAR(read->positionX(), 2.0f, 1e-4f);
    EXPECT_NEAR(read->positionY(), 2.0f, 0.12f);
    // The clock is now at 2.5 s, past the last key at 2.0 s, so y holds at 4.
    playTo(scene, 1.0f);
    EXPECT_NEAR(read->positionY(), 4.0f, 1e-4f);
    vekRelease(scene);
}

// Each case starts from a fresh builder holding one box. One refused action must leave an error,
// make `write` fail with a message beginning with the scene path, and write no file at all, not
// even the mesh.
TEST_F(SceneBuilderTest, RefusesWhatTheFileCannotCarryAndWritesNothing) {
    struct Case {
        const char* what;
        Id type;
        const char* target;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"three values for an xyz type", Id::PositionXYZ, "box", {1, 2}},
        {"one value for a single channel", Id::RotationY, "box", {1, 2, 3}},
        {"a target the scene lacks", Id::RotationY, "nobody", {1}},
        {"a type without a file form", Id::Color4F, "box", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBuilder builder;
        VekMesh* mesh = boxMesh("test/refused");
        builder.addObject("box", mesh);
        vekRelease(mesh);
        EXPECT_FALSE(builder.addAction("bad", c.type, {c.target}, 0.0f, {{0.0f, c.values}}));
        EXPECT_FALSE(builder.error().empty());
        auto out = output();
        EXPECT_FALSE(builder.write(out, "scenes/refused.vsc"));
        // `rfind` from position 0 tests whether the failure begins with the scene path.
        EXPECT_EQ(out.failure().rfind("scenes/refused.vsc: ", 0), 0u) << out.failure();
        EXPECT_TRUE(out.written().empty());
    }
}

// `partWindow` gives a part's start and length on the show's timeline. Events that are not a
// part's start, like `LastPart` or 99, return false, and the outputs are not checked then.
TEST(SceneBuilderPartTest, PartWindowsComeFromTheShowsTimeLine) {
    struct Case {
        uint32_t event;
        bool known;
        float start;
        float seconds;
    };
    const Case cases[] = {{DemoTimeLineTag::ofPart(DemoActivityId::Strips), true, 0.0f, 10.0f},
                          {DemoTimeLineTag::ofPart(DemoActivityId::Title), true, 10.0f, 10.0f},
                          {DemoTimeLineTag::ofPart(DemoActivityId::Credits), true, 69.7f, 10.3f},
                          {DemoTimeLineTag::ofPart(DemoActivityId::Airplanes), true, 164.5f, 22.5f},
                          {DemoTimeLineTag::LastPart, false, 0.0f, 0.0f},
                          {99, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        float start = -1.0f, seconds = -1.0f;
        ASSERT_EQ(SceneBuilder::partWindow(c.event, &start, &seconds), c.known);
        if (!c.known)
            continue;
        EXPECT_NEAR(start, c.start, 1e-3f);
        EXPECT_NEAR(seconds, c.seconds, 1e-3f);
    }
    SceneBuilder builder;
    ASSERT_TRUE(builder.setPartClock(DemoTimeLineTag::ofPart(DemoActivityId::Strips)));
    // The Strips window is 10 s long, and the part clock is that length plus one second: 11 s.
    EXPECT_FLOAT_EQ(builder.scene()->clock()->duration(), 11.0f);
    EXPECT_FALSE(builder.setPartClock(DemoTimeLineTag::LastPart));
}

// The light points up, with ambient 0.4 and diffuse 0.8. Grey 0.5 is scaled by the facet's
// brightness.
TEST(MeshBuilderTest, ShadesFacetsAndMakesOnlyTheLayersItWasGiven) {
    MeshLight light;
    light.towards = {0, 1, 0};
    light.ambient = 0.4f;
    light.diffuse = 0.8f;
    MeshBuilder mesh(light);
    const MeshColour grey{0.5f, 0.5f, 0.5f, 1.0f};
    mesh.facet({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, grey); // facing up: 0.4 + 0.8, held at 1
    mesh.facet({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, grey); // facing down: ambient only
    mesh.facet({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, grey); // no area: left out
    VekMesh* built = mesh.build("test/facets");
    ASSERT_NE(built, nullptr);
    // Only the two facets with area become triangles.
    EXPECT_EQ(built->triangleCount(), 2u);
    VekMeshVertexColorsLayer* layer = built->vertexColorsLayerAt(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->components(), 3) << "opaque colours need no alpha";
    EXPECT_FLOAT_EQ(layer->values()[0], 0.5f);
    // Index 9 is the first vertex of the second triangle, since three vertices × three components
    // come first. The facet faces down and gets ambient only: 0.5 × 0.4 = 0.2.
    EXPECT_FLOAT_EQ(layer->values()[9], 0.2f);
    EXPECT_EQ(built->textureLayerCount(), 0);
    vekRelease(built);

    MeshBuilder translucent;
    // One vertex with alpha 0.5 makes the whole colour layer carry four components. The two
    // `vertexUV` vertices give the mesh texture coordinates, and the picture name passed to
    // `build` becomes its texture.
    translucent.vertex({0, 0, 0}, {1, 1, 1, 0.5f});
    translucent.vertexUV({1, 0, 0}, 1.0f, 0.0f);
    translucent.vertexUV({0, 1, 0}, 0.0f, 1.0f);
    translucent.triangle(0, 1, 2);
    built = translucent.build("test/translucent", "some_picture");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->vertexColorsLayerAt(0)->components(), 4);
    ASSERT_EQ(built->textureLayerCount(), 1);
    cJSON* json = built->toJSON();
    const cJSON* texture = cJSON_GetArrayItem(cJSON_GetObjectItem(json, "textures"), 0);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(texture, "name")), "some_picture");
    cJSON_Delete(json);
    vekRelease(built);

    // The same builder is built again after `build`, now without its colours.
    translucent.dropColours();
    built = translucent.build("test/plain");
    EXPECT_EQ(built->vertexColorsLayerCount(), 0);
    vekRelease(built);
    // A builder with no triangles builds no mesh.
    EXPECT_EQ(MeshBuilder().build("test/empty"), nullptr);
}

// The x and z a vertex reaches once turned by degrees about y, as a wing flaps.
float turnedZ(const VekPoint3F& p, float degrees) {
    const float a = degrees * float(M_PI) / 180.0f;
    return -p.x() * std::sin(a) + p.z() * std::cos(a);
}

TEST(ButterflyMeshesTest, WingsLieFlatHingedOnTheBodyAndLiftTogether) {
    // Mesh names are the prefix followed by the piece name, as the left wing's shows.
    ButterflyMeshes meshes(ButterflyLook(), "test/butterfly_");
    ASSERT_TRUE(meshes.isComplete());
    EXPECT_STREQ(meshes.leftWing()->name(), "test/butterfly_left_wing");
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const VekMesh* wing = left ? meshes.leftWing() : meshes.rightWing();
        VekPoint3F low, high;
        wing->vertexBounds(&low, &high);
        // The larger of the two |z| bounds, so the whole wing lies within 0.005 of z = 0.
        EXPECT_LE(std::fmax(std::fabs(low.z()), std::fabs(high.z())), 0.005f) << "flat in x-y";
        if (left) {
            EXPECT_LE(high.x(), 0.0f);
            EXPECT_GE(high.x(), -0.05f) << "hinged at x = 0";
            EXPECT_LT(low.x(), -1.0f);
        } else {
            EXPECT_GE(low.x(), 0.0f);
            EXPECT_LE(low.x(), 0.05f);
            EXPECT_GT(high.x(), 1.0f);
        }
        // +76 degrees on the left and -76 on the right both lift the tips towards +z.
        float tipZ = -1.0f;
        // `tipZ` starts at −1, so the first vertex already replaces it, and the loop keeps the
        // highest turned z.
        for (uint32_t i = 0; i < wing->vertexCount(); ++i)
            tipZ = std::fmax(tipZ, turnedZ(*wing->vertexAt(i), left ? 76.0f : -76.0f));
        EXPECT_GT(tipZ, 1.0f);
    }
    // Most faces look at +z, the side the back faces.
    VekMesh* right = meshes.rightWing();
    ASSERT_EQ(right->computeFaceNormals(), 0);
    uint32_t up = 0;
    for (uint32_t i = 0; i < right->triangleCount(); ++i)
        up += right->faceNormals()[i].z() > 0.9f;
    // Integer form of "more than 90% face up" with no division. For example, 100 triangles need at
    // least 91.
    EXPECT_GT(up * 10, right->triangleCount() * 9);

    VekPoint3F low, high;
    meshes.torso()->vertexBounds(&low, &high);
    EXPECT_NEAR(low.y(), -0.5f, 1e-4f) << "tail";
    EXPECT_GT(high.y(), 0.5f) << "head and antennae";
    // The torso stays narrower than 0.6 units across x.
    EXPECT_LT(high.x() - low.x(), 0.6f);
    meshes.legs()->vertexBounds(&low, &high);
    EXPECT_LT(high.z(), 0.0f) << "legs hang under the belly";
}

// With `vertexColours` false, every piece is coloured only by a material built from the look.
TEST(ButterflyMeshesTest, TemplatesCarryMaterialsOnly) {
    ButterflyLook look;
    look.vertexColours = false;
    ButterflyMeshes meshes(look, "test/template_");
    ASSERT_TRUE(meshes.isComplete());
    for (VekMesh* mesh : {meshes.torso(), meshes.leftWing(), meshes.rightWing(), meshes.legs()}) {
        SCOPED_TRACE(mesh->name());
        EXPECT_EQ(mesh->vertexColorsLayerCount(), 0) << "a colour layer would hide the material";
        ASSERT_NE(mesh->material(), nullptr);
    }
    // Component 0 is compared with red and component 2 with blue, so the materials take the look's
    // wing and body colours.
    EXPECT_FLOAT_EQ(meshes.leftWing()->material()->component(0), look.wingMain.r);
    EXPECT_FLOAT_EQ(meshes.torso()->material()->component(2), look.body.b);
}

} // namespace
