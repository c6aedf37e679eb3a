// The scary-house part through the real application: the light human put on the light swing,
// the two passes (light colour beside the band, dark colour inside), the band's cases (out of
// view, touching, no width, negative width), the swings' rotation from the phase, the human's
// shape weights from the sway, the covers taken out and the dark one scrolling, and each
// missing object or action named once while the frames run on.
#include "ScenePartTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/object/VekPropertySet.h"
#include "demo/parts/scary_house/ScaryHouse.h"
#include "demo/parts/scary_house/ScaryHouseSceneDelegate.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshShape.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// A flat quad of the given sides facing +z, centred on the origin; caller owns one reference.
VekMesh* newFlatQuad(float width, float height) {
    auto* mesh = new VekMesh;
    const float w = width / 2, h = height / 2;
    mesh->allocateVertices(4);
    mesh->vertices()[0].set(-w, -h, 0);
    mesh->vertices()[1].set(w, -h, 0);
    mesh->vertices()[2].set(w, h, 0);
    mesh->vertices()[3].set(-w, h, 0);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 1, 2);
    mesh->triangles()[1].set(0, 2, 3);
    return mesh;
}

// The objects of the fixture scene by name, each a JSON object; the tests drop some.
struct FixtureObject {
    const char* name;
    std::string json;
};

std::vector<FixtureObject> fixtureObjects() {
    return {
        // Behind everything: yellow by day, blue by night.
        {"wall", R"({"name": "wall", "mesh_name": "wall", "position": [0, 0, -1],
                     "properties": {"dark": 1, "light": 1, "color_mode": "vcolors"}})"},
        // Along the bottom: green by day, its mesh's grey by night.
        {"floor", R"({"name": "floor", "mesh_name": "floor", "position": [0, -2.9, -0.5],
                      "material": {"diffuse_color_rgba": [0, 1, 0, 1]},
                      "properties": {"dark": 1, "light": 1, "color_mode": "mesh_color",
                                     "dark_grey": 0.3}})"},
        // Small things in the bottom left corner, away from the pixels the tests read.
        {"light_swing", R"({"name": "light_swing", "mesh_name": "small", "position": [-2, -1, 0],
                            "properties": {"light": 1}})"},
        {"light_human", R"({"name": "light_human", "mesh_name": "human",
                            "position": [0.5, -1.75, 0.25], "properties": {"light": 1}})"},
        {"dark_swing", R"({"name": "dark_swing", "mesh_name": "small", "position": [-2, -1, 0],
                           "properties": {"dark": 1}})"},
        {"dark_human", R"({"name": "dark_human", "mesh_name": "small",
                           "position": [-2.2, -1.2, 0], "properties": {"dark": 1}})"},
        {"dark_human_glow", R"({"name": "dark_human_glow", "mesh_name": "small",
                                "position": [-2.4, -1.2, 0], "properties": {"dark": 1}})"},
        {"dark_cover", R"({"name": "dark_cover", "mesh_name": "dark_cover",
                           "properties": {"depth_test": false, "depth_mask": false}})"},
        {"light_cover", R"({"name": "light_cover", "mesh_name": "light_cover",
                            "properties": {"depth_test": false, "depth_mask": false}})"},
    };
}

// The band's two values, held for the whole scene.
std::string bandAction(const char* name, float value) {
    return std::string(R"({"type": "property_float", "name": ")") + name +
           R"(", "listeners": [{"name": "scary_house"}], "frame_anim": {"frame_anim_keys": [
               {"time": 20000, "float_values": )" +
           std::to_string(value) + "}]}}";
}

class ScaryHouseTest : public ScenePartTest {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        writeMeshes();
    }

    // A mesh made here, written through the engine's writer.
    void writeMesh(const std::string& name, VekMesh* mesh) {
        ASSERT_EQ(mesh->saveFile(dir.file("data/meshes/" + name + ".vms").c_str(), false), 0);
    }

    void writeMeshes() {
        VekMesh* wall = newFlatQuad(20.0f, 20.0f);
        wall->createVertexColorsLayers(2);
        const char* names[2] = {"dark", "light"};
        const VekColor4F colours[2] = {VekColor4F(0, 0, 1, 1), VekColor4F(1, 1, 0, 1)};
        for (uint32_t i = 0; i < 2; ++i) {
            VekMeshVertexColorsLayer* layer = wall->vertexColorsLayerAt(i);
            layer->setName(names[i]);
            layer->allocateValues(4, 3);
            layer->fill(&colours[i]);
        }
        writeMesh("wall", wall);
        vekRelease(wall);

        VekMesh* floor = newFlatQuad(20.0f, 1.2f);
        writeMesh("floor", floor);
        vekRelease(floor);

        VekMesh* small = newFlatQuad(0.2f, 0.2f);
        writeMesh("small", small);
        vekRelease(small);

        // Its "back" shape lifts it by one, its "front" shape moves it right by one.
        VekMesh* human = newFlatQuad(0.2f, 0.2f);
        human->createShapes(2);
        const VekPoint3F moves[2] = {VekPoint3F(1, 0, 0), VekPoint3F(0, 1, 0)};
        const char* shapes[2] = {"front", "back"};
        for (uint32_t s = 0; s < 2; ++s) {
            VekMeshShape* shape = human->shapeAt(s);
            shape->setName(shapes[s]);
            shape->allocateVertices(4);
            for (uint32_t i = 0; i < 4; ++i)
                shape->vertices()[i] = human->vertices()[i] + moves[s];
        }
        writeMesh("human", human);
        vekRelease(human);

        // Both covers are clear, so they change no pixel the tests read.
        writeTexture("clear", PartFixture::texture(0, 0, 0, 0));
        for (const char* cover : {"dark_cover", "light_cover"}) {
            VekMesh* mesh = newFlatQuad(2.0f, 2.0f);
            mesh->createTextureLayers(1);
            VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
            layer->allocateTexCoords(4);
            layer->setTexCoord(0, 0, 0);
            layer->setTexCoord(1, 4, 0);
            layer->setTexCoord(2, 4, 4);
            layer->setTexCoord(3, 0, 4);
            layer->setTexIndex(0);
            mesh->allocateTextures(1);
            auto* texture = new VekTexture;
            texture->setName("clear");
            mesh->setTextureAt(0, texture);
            vekRelease(texture);
            writeMesh(cover, mesh);
            vekRelease(mesh);
        }
    }

    // The scene with every fixture object but those named in `without`, the band's actions
    // (x and width; a NaN leaves that action out) and, unless told otherwise, "camera_1".
    void writeHouse(float bandX, float bandWidth, const std::vector<std::string>& without = {},
                    bool withCamera = true, bool shapedHuman = true) {
        std::string objects;
        for (FixtureObject& o : fixtureObjects()) {
            bool skip = false;
            for (const std::string& name : without)
                skip = skip || name == o.name;
            if (!shapedHuman && std::string(o.name) == "light_human")
                o.json.replace(o.json.find("\"human\""), 7, "\"small\"");
            if (!skip)
                objects += (objects.empty() ? "" : ",") + o.json;
        }
        std::string actions;
        if (!std::isnan(bandX))
            actions += bandAction("dark_area_pos_x", bandX);
        if (!std::isnan(bandWidth))
            actions += (actions.empty() ? "" : ",") + bandAction("dark_area_width", bandWidth);
        writeResource(ScaryHouse::SceneId,
                      std::string(R"({"name": "scary_house", "cameras": [{"name": ")") +
                          (withCamera ? "camera_1" : "camera_9") +
                          R"(", "position": [0, 0, 5], "fov_y": 60, "near_clip_plane": 1,
                      "far_clip_plane": 50}], "objects": [)" +
                          objects + "], \"actions\": [" + actions +
                          R"(], "time": 11000, "loops": 1})");
    }

    // The part after its first frame, and after the seconds given (past its fade from black).
    ScaryHouse* play(double seconds = 0.3) {
        startShow();
        runToPart(DemoActivityId::ScaryHouse, 0.01);
        frame(0.02);
        ScenePartTest::play(seconds);
        return dynamic_cast<ScaryHouse*>(application->activityAt(DemoActivityId::ScaryHouse));
    }
    // The pixel at fractions of the display, y from the top.
    uint32_t at(float fx, float fy) const {
        return pixelAt(int(fx * float(Width)), int(fy * float(Height)));
    }
    std::vector<std::string> lines() { return linesOf(ScaryHouse::ReportName); }
};

TEST_F(ScaryHouseTest, TheLightHumanRidesTheLightSwingAtItsHeight) {
    writeHouse(-0.6f, 0.2f);
    ScaryHouse* house = play();
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->lightSwing(), nullptr);
    EXPECT_EQ(house->lightSwing()->tag(), ScaryHouseTag::LightSwing);
    ASSERT_EQ(house->lightSwing()->childCount(), 1u);
    VekObject3D* human = house->lightSwing()->childAt(0);
    EXPECT_EQ(human, house->lightHuman());
    EXPECT_EQ(human->tag(), ScaryHouseTag::LightHuman);
    // Its height now counts from the swing's; x and z are the file's.
    EXPECT_FLOAT_EQ(human->positionX(), 0.5f);
    EXPECT_FLOAT_EQ(human->positionY(), -0.75f);
    EXPECT_FLOAT_EQ(human->positionZ(), 0.25f);
    EXPECT_EQ(house->scene()->findObjectByName("light_human"), nullptr);
    // The covers left the scene for the part to draw.
    EXPECT_NE(house->darkCover(), nullptr);
    EXPECT_NE(house->lightCover(), nullptr);
    EXPECT_EQ(house->scene()->findObjectByTag(ScaryHouseTag::DarkCover), nullptr);
    EXPECT_EQ(house->scene()->findObjectByTag(ScaryHouseTag::LightCover), nullptr);
    EXPECT_TRUE(lines().empty()) << stderrText();
}

TEST_F(ScaryHouseTest, TheLightVersionFillsTheFrameAndTheDarkOneTheBand) {
    writeHouse(0.25f, 0.5f);
    ScaryHouse* house = play();
    ASSERT_NE(house, nullptr);
    EXPECT_FLOAT_EQ(house->darkArea().x(), 0.25f);
    EXPECT_FLOAT_EQ(house->darkArea().width(), 0.5f);
    for (float x : {0.05f, 0.2f, 0.8f, 0.95f})
        EXPECT_TRUE(near(at(x, 0.4f), 255, 255, 0)) << "beside the band at " << x;
    for (float x : {0.3f, 0.5f, 0.7f})
        EXPECT_TRUE(near(at(x, 0.4f), 0, 0, 255)) << "inside the band at " << x;
    // The floor: its own colour by day, its mesh's grey by night, whatever GL drew before.
    EXPECT_TRUE(near(at(0.1f, 0.95f), 0, 255, 0)) << "the floor beside the band";
    EXPECT_TRUE(near(at(0.5f, 0.95f), 77, 77, 77)) << "the floor inside the band";
    // Between frames every object of either version shows again, with the light colours.
    VekObject3D* wall = house->scene()->findObjectByName("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->isHidden());
    EXPECT_EQ(wall->meshColorLayerIndex(), 0) << "the dark pass was the last to switch";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(lines().empty()) << stderrText();
}

TEST_F(ScaryHouseTest, TheBandInPixels) {
    const VekRect2F viewport(0.0f, 10.0f, 200.0f, 100.0f);
    const struct {
        float x, width;
        bool drawn;
        int32_t box[4];
    } cases[] = {
        // Where it starts: wholly left of the view.
        {-0.51f, 0.5f, false, {}},
        // Its right edge on the view's left edge: touching counts.
        {-0.5f, 0.5f, true, {-100, 10, 100, 100}},
        {0.25f, 0.5f, true, {50, 10, 100, 100}},
        // No width inside the view is still drawn, through an empty box.
        {0.5f, 0.0f, true, {100, 10, 0, 100}},
        // A negative width counts as none.
        {0.5f, -0.3f, true, {100, 10, 0, 100}},
        {-0.2f, -0.3f, false, {}},
        {1.0f, 0.2f, true, {200, 10, 40, 100}},
        {1.01f, 0.2f, false, {}},
    };
    for (const auto& c : cases) {
        int32_t box[4] = {7, 7, 7, 7};
        const bool drawn =
            ScaryHouse::bandInPixels(viewport, VekRect2F(c.x, 0.0f, c.width, 1.0f), box);
        EXPECT_EQ(drawn, c.drawn) << c.x << " " << c.width;
        if (drawn && c.drawn) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(box[k], c.box[k]) << c.x << " " << c.width << ", item " << k;
        }
    }
}

TEST_F(ScaryHouseTest, TheFrameAroundTheBand) {
    const VekRect2F viewport(0.0f, 10.0f, 200.0f, 100.0f);
    using Box = std::array<int32_t, 4>;
    const struct {
        const char* what;
        std::optional<Box> band;
        std::vector<Box> around;
    } cases[] = {
        {"no band", std::nullopt, {{0, 10, 200, 100}}},
        {"inside", Box{50, 10, 100, 100}, {{0, 10, 50, 100}, {150, 10, 50, 100}}},
        {"touching the left edge", Box{-100, 10, 100, 100}, {{0, 10, 200, 100}}},
        {"over the left edge", Box{-20, 10, 60, 100}, {{40, 10, 160, 100}}},
        {"over the right edge", Box{180, 10, 60, 100}, {{0, 10, 180, 100}}},
        {"no width", Box{100, 10, 0, 100}, {{0, 10, 100, 100}, {100, 10, 100, 100}}},
        {"lower and shorter",
         Box{50, 30, 100, 50},
         {{0, 10, 50, 100}, {150, 10, 50, 100}, {50, 10, 100, 20}, {50, 80, 100, 30}}},
        {"the whole view", Box{0, 10, 200, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t out[4][4] = {};
        const int32_t count =
            ScaryHouse::aroundBand(viewport, c.band ? c.band->data() : nullptr, out);
        ASSERT_EQ(count, int32_t(c.around.size()));
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ((Box{out[i][0], out[i][1], out[i][2], out[i][3]}), c.around[size_t(i)])
                << "box " << i;
    }
}

class ScaryHouseEmptyBandTest : public ScaryHouseTest, public testing::WithParamInterface<float> {};

TEST_P(ScaryHouseEmptyBandTest, DrawsNoDarkPixelAndRaisesNoGLError) {
    writeHouse(0.5f, GetParam());
    ScaryHouse* house = play();
    ASSERT_NE(house, nullptr);
    for (float x : {0.3f, 0.5f, 0.51f, 0.7f})
        EXPECT_TRUE(near(at(x, 0.4f), 255, 255, 0)) << "at " << x;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(lines().empty()) << stderrText();
}

// No width, and a negative width from the scene.
INSTANTIATE_TEST_SUITE_P(Widths, ScaryHouseEmptyBandTest, testing::Values(0.0f, -0.4f));

TEST_F(ScaryHouseTest, TheSwingsFollowThePhaseAndTheHumanTheSway) {
    writeHouse(-0.6f, 0.2f);
    ScaryHouse* house = play(0.0);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->lightSwing(), nullptr);
    ASSERT_NE(house->darkSwing(), nullptr);
    // The handler itself: 46 and 16 degrees times the sine of the phase.
    for (float phase : {0.0f, 0.5f, std::numbers::pi_v<float> / 2, 4.0f}) {
        house->setAnimatedProperty(nullptr, 1, ScaryHouse::SwingIndex, &phase);
        EXPECT_NEAR(house->lightSwing()->rotationX(), 46.0f * std::sin(phase), 1e-4);
        EXPECT_NEAR(house->darkSwing()->rotationX(), 16.0f * std::sin(phase), 1e-4);
    }
    // Another id or index does not move them.
    const float phase = 1.0f;
    house->setAnimatedProperty(nullptr, 1, ScaryHouse::SwayIndex + 5, &phase);
    house->setAnimatedProperty(nullptr, 44, ScaryHouse::SwingIndex, &phase);
    EXPECT_NEAR(house->darkSwing()->rotationX(), 16.0f * std::sin(4.0f), 1e-4);

    // The sway starts at 0 and reaches full "back" after 0.75 s, "front" at -1 after 2.25 s.
    auto* mesh = static_cast<VekShapedMesh*>(house->lightHuman()->mesh());
    ASSERT_TRUE(mesh->typeFlags() & VekMeshTypeFlags::Shaped);
    const VekShapedMesh::Pair* front = mesh->findPairByName("front");
    const VekShapedMesh::Pair* back = mesh->findPairByName("back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // One frame has run: the sway has barely left 0.
    EXPECT_EQ(front->weight, 0.0f);
    EXPECT_NEAR(back->weight, 0.0f, 0.05f);
    double elapsed = 0.0;
    float lastLight = 0.0f;
    while (elapsed < 0.75 - 1e-9) {
        frame(0.025);
        elapsed += 0.025;
        EXPECT_EQ(mesh->findPairByName("front")->weight, 0.0f) << elapsed;
        // Rocking: both swings at one phase, within their swings.
        const float light = house->lightSwing()->rotationX();
        EXPECT_LE(std::fabs(light), 46.0f);
        EXPECT_NEAR(house->darkSwing()->rotationX() * 46.0f / 16.0f, light, 1e-3);
        lastLight = light;
    }
    EXPECT_NEAR(mesh->findPairByName("back")->weight, 1.0f, 0.07f);
    EXPECT_GT(lastLight, 40.0f) << "a quarter of the 3 s phase";
    ScenePartTest::play(1.5, 0.025);
    EXPECT_NEAR(mesh->findPairByName("front")->weight, 1.0f, 0.07f);
    EXPECT_EQ(mesh->findPairByName("back")->weight, 0.0f);
    // The blend shows in the mesh: "front" moves it right by its weight.
    EXPECT_NEAR(mesh->vertices()[0].x(), -0.1f + mesh->findPairByName("front")->weight, 1e-4);
    EXPECT_TRUE(lines().empty()) << stderrText();
}

TEST_F(ScaryHouseTest, TheDarkCoverScrollsSevenTexturesASecond) {
    writeHouse(-0.6f, 0.2f);
    ScaryHouse* house = play(0.0);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->darkCover(), nullptr);
    const VekMeshTextureLayer* layer = house->darkCover()->mesh()->textureLayerAt(0);
    const float before = layer->texCoords()[0].x();
    ScenePartTest::play(0.2);
    EXPECT_NEAR(layer->texCoords()[0].x() - before, 7.0f * 0.2f, 1e-4);
    EXPECT_NEAR(layer->texCoords()[2].x() - before, 4.0f + 7.0f * 0.2f, 1e-4);
    // The light cover stays.
    EXPECT_EQ(house->lightCover()->mesh()->textureLayerAt(0)->texCoords()[0].x(), 0.0f);
}

// Each case lacks one thing the part looks up.
struct ScaryHouseMissingCase {
    const char* missing;
    std::vector<std::string> without;
    bool scene = true;
    bool camera = true;
    bool bandX = true;
    bool bandWidth = true;
    bool shapedHuman = true;
};

class ScaryHouseMissingTest : public ScaryHouseTest,
                              public testing::WithParamInterface<ScaryHouseMissingCase> {};

TEST_P(ScaryHouseMissingTest, IsNamedOnceAndTheFramesRunOn) {
    const ScaryHouseMissingCase& c = GetParam();
    if (c.scene)
        writeHouse(c.bandX ? 0.25f : NAN, c.bandWidth ? 0.5f : NAN, c.without, c.camera,
                   c.shapedHuman);
    ScaryHouse* house = play();
    ASSERT_NE(house, nullptr);
    ScenePartTest::play(1.0);
    const std::vector<std::string> named = lines();
    ASSERT_EQ(named.size(), 1u) << stderrText();
    EXPECT_EQ(named[0], std::string("flutterine: part 7 (scary house): missing ") + c.missing);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaryHouseMissingTest,
    testing::Values(ScaryHouseMissingCase{"scene 11", {}, false},
                    ScaryHouseMissingCase{"camera \"camera_1\"", {}, true, false},
                    ScaryHouseMissingCase{"tag 10", {"light_swing"}},
                    ScaryHouseMissingCase{"the light human on the light swing", {"light_human"}},
                    ScaryHouseMissingCase{"tag 9", {"dark_swing"}},
                    ScaryHouseMissingCase{"tag 5", {"dark_human"}},
                    ScaryHouseMissingCase{"tag 17", {"dark_human_glow"}},
                    ScaryHouseMissingCase{"tag 128", {"dark_cover"}},
                    ScaryHouseMissingCase{"tag 256", {"light_cover"}},
                    ScaryHouseMissingCase{"action \"dark_area_pos_x\"", {}, true, true, false},
                    ScaryHouseMissingCase{
                        "action \"dark_area_width\"", {}, true, true, true, false},
                    ScaryHouseMissingCase{"the light human's shape \"front\", "
                                          "the light human's shape \"back\"",
                                          {},
                                          true,
                                          true,
                                          true,
                                          true,
                                          false}));

} // namespace
