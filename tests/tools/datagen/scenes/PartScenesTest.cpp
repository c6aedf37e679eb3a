// The opening's scenes and the two butterfly scenes as the build generated them, read back with
// the engine's loaders: the cameras, tags, names and actions the code looks up, the clocks, the
// placeholders' shows and flights, the overlay's shape and switches, and meshes that hold together.
#include "DataSetTestSupport.h"
#include "show/ShowResources.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "core/io/VekFileSystem.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/strips/Strips.h"
#include "demo/parts/technicolor/Technicolor.h"
#include "render/VekCamera.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// Fixture that loads generated scenes from the data set and restores afterwards the global data
// folder and texture defaults it changes, so later tests see them as before.
class PartScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDirectory = VekFileSystem::resourcesDirectory();
        savedDefaults = VekTexture::loadDefaults;
        // Set before any load, since each scene's meshes and pictures are resolved against this
        // folder.
        VekFileSystem::setDataDirectory(DataSetTest::dataDirectory());
        // Pictures are read, not uploaded: no GL here.
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    }
    void TearDown() override {
        // Every scene that load returned is released here, including those from a test that
        // stopped early on a failed assertion.
        for (VekScene3D* scene : loaded)
            vekRelease(scene);
        VekTexture::loadDefaults = savedDefaults;
        VekFileSystem::setDataDirectory(savedDirectory);
    }
    // The scene of the resource id as the resource list names it; the test owns it.
    VekScene3D* load(uint32_t id) {
        // The path is the data set's folder, then "data/", then the resource list's relative path
        // for the id.
        const std::string path = DataSetTest::dataDirectory() + "data/" + ShowResources::pathOf(id);
        VekScene3D* scene = nullptr;
        EXPECT_EQ(VekScene3D::load(path.c_str(), &scene), 0) << path;
        // A scene is kept even when the loader returned an error code, so whatever it did create
        // is still released in TearDown; callers assert on the returned pointer themselves.
        if (scene)
            loaded.push_back(scene);
        return scene;
    }
    // Every mesh of the scene reads back whole, within the triangle budget of a part's frame.
    static void expectSoundMeshes(const VekScene3D* scene) {
        // Objects without a mesh are skipped. An ASSERT failing here leaves only this helper, so
        // the calling test goes on to its later checks.
        uint32_t triangles = 0;
        for (const VekObject3D* object : scene->objects()) {
            const VekMesh* mesh = object->mesh();
            if (!mesh)
                continue;
            SCOPED_TRACE(object->name() ? object->name() : "unnamed");
            ASSERT_GT(mesh->triangleCount(), 0u) << "triangles dropped by the loader";
            triangles += mesh->triangleCount();
            // Each colour layer must cover every vertex and carry at least three components, or
            // drawing would read past the layer's end.
            for (uint16_t i = 0; i < mesh->vertexColorsLayerCount(); ++i) {
                const VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(i);
                EXPECT_GE(layer->count(), mesh->vertexCount());
                EXPECT_GE(layer->components(), 3);
            }
            for (uint16_t i = 0; i < mesh->textureCount(); ++i) {
                const VekTexture* texture = mesh->textureAt(i);
                ASSERT_NE(texture, nullptr);
                EXPECT_TRUE(texture->hasPixels());
                // A side passes only if it is from 1 to 1024 and a power of two: 512 & 511 is 0
                // and passes, 600 & 599 is 592 and fails; the explicit side > 0 keeps a zero side,
                // whose bit test is also 0, from passing.
                for (uint32_t side : {texture->getWidth(), texture->getHeight()})
                    EXPECT_TRUE(side > 0 && side <= 1024 && (side & (side - 1)) == 0) << side;
            }
        }
        // Strictly below 30000 triangles summed over all meshed objects of the scene.
        EXPECT_LT(triangles, 30000u);
    }
    // The actions driving the object, of one property id.
    static std::vector<VekScene3DAction*> actionsFor(const VekScene3D* scene,
                                                     const VekObject* target, Id type) {
        // Every match is returned, not just the first, so callers can require exactly one action
        // of the kind.
        std::vector<VekScene3DAction*> found;
        for (VekScene3DAction* action : scene->copyActions())
            if (action->updater() && action->updater()->propertyId() == uint16_t(type) &&
                action->updater()->indexOfTarget(target) >= 0)
                found.push_back(action);
        return found;
    }
    static VekFrameAnim* animOf(const VekScene3DAction* action) {
        // Null when the updater is not a frame animation updater; callers assert on that before
        // reading keys.
        auto* updater = dynamic_cast<VekFrameAnimUpdater*>(action->updater());
        return updater ? updater->frameAnim() : nullptr;
    }

    std::vector<VekScene3D*> loaded;
    std::string savedDirectory;
    VekTextureLoadDefaults savedDefaults;
};

TEST_F(PartScenesTest, TheButterflyScenesHoldThePiecesTheCodeAssembles) {
    const struct {
        uint32_t id;
        std::vector<const char*> cameras;
        const char* prefix;
    } cases[] = {{ShowResources::LauncherScene, {"camera_1"}, "butterfly_3_"},
                 {ShowResources::EndScene, {"camera_1", "camera_2"}, "butterfly_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VekScene3D* scene = load(c.id);
        ASSERT_NE(scene, nullptr);
        for (const char* camera : c.cameras)
            EXPECT_NE(scene->findCameraByName(camera), nullptr) << camera;
        // Their clocks never run: no clock, no actions.
        EXPECT_EQ(scene->clock(), nullptr);
        EXPECT_EQ(scene->actionCount(), 0u);
        for (const char* piece : {"left_wing", "right_wing", "torso", "legs"}) {
            const VekObject3D* object =
                scene->findObjectByName((std::string(c.prefix) + piece).c_str());
            ASSERT_NE(object, nullptr) << piece;
            ASSERT_NE(object->mesh(), nullptr) << piece;
            // Only the two pieces whose names contain "wing" must show their back faces.
            if (std::string(piece).find("wing") != std::string::npos) {
                EXPECT_TRUE(object->isBackVisible()) << "wings are seen from both sides";
            }
        }
        const VekObject3D* torso =
            scene->findObjectByName((std::string(c.prefix) + "torso").c_str());
        const VekObject3D* legs = scene->findObjectByName((std::string(c.prefix) + "legs").c_str());
        // Exact equality, not a tolerance: the torso and the legs must carry the same stored
        // rotation and scale.
        EXPECT_EQ(torso->rotationX(), legs->rotationX()) << "siblings under the pivot share a pose";
        EXPECT_EQ(torso->scaleX(), legs->scaleX());
        EXPECT_NE(scene->findObjectByName("processor"), nullptr);
        expectSoundMeshes(scene);
    }
}

TEST_F(PartScenesTest, TheHoodedFiguresSceneHasTemplatesAndFlyingPlaceholders) {
    VekScene3D* scene = load(ShowResources::HoodsScene);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    ASSERT_NE(scene->clock(), nullptr);
    // Checked only to float precision; the loop count of one and the non-endless flag mean the
    // clock runs once and stops.
    EXPECT_FLOAT_EQ(scene->clock()->duration(), 11.0f) << "the part's 10 s and one more";
    EXPECT_EQ(scene->clock()->loopCount(), 1);
    EXPECT_FALSE(scene->clock()->isEndless());
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag}) {
        SCOPED_TRACE(tag);
        int count = 0;
        for (const VekObject3D* object : scene->objects())
            if (object->tag() == tag) {
                ++count;
                ASSERT_NE(object->mesh(), nullptr);
                // A template with vertex colours would fail here.
                EXPECT_EQ(object->mesh()->vertexColorsLayerCount(), 0)
                    << "the part paints the template black through its material";
            }
        // Exactly one object per template tag: none, or a duplicate, fails.
        EXPECT_EQ(count, 1);
    }
    std::set<std::string> names;
    int placeholders = 0;
    for (const VekObject3D* object : scene->objects()) {
        if (object->tag() != Strips::PlaceholderTag)
            continue;
        ++placeholders;
        ASSERT_NE(object->name(), nullptr);
        SCOPED_TRACE(object->name());
        EXPECT_TRUE(names.insert(object->name()).second) << "names are unique";
        // Disabled in the file, so the placeholder stays unseen until its hide action's second key
        // clears the flag.
        EXPECT_TRUE(object->isDisabled()) << "hidden until its hide action shows it";
        // Shown once by a held hide action: 1, then 0, then 1 again.
        const auto hides = actionsFor(scene, object, Id::Hide);
        ASSERT_EQ(hides.size(), 1u);
        VekFrameAnim* hide = animOf(hides[0]);
        ASSERT_NE(hide, nullptr);
        ASSERT_EQ(hide->keyCount(), 3u);
        EXPECT_EQ(hide->keyUint8Value(0), 1);
        EXPECT_EQ(hide->keyUint8Value(1), 0);
        EXPECT_EQ(hide->keyUint8Value(2), 1);
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(hide->keyInterpolation(k), 0) << "hold keys";
        const float shownAt = hides[0]->startTime() + hide->keyTime(0);
        // The second key's time is added to the moment of showing: an action starting at 2.0 with
        // keys at 0.5 and 3.0 shows at 2.5 and hides at 5.5.
        const float hiddenAt = shownAt + hide->keyTime(1);
        // A linear flight exactly while it shows, so the wander offset never adds up.
        const auto flights = actionsFor(scene, object, Id::PositionXYZ);
        ASSERT_EQ(flights.size(), 1u);
        VekFrameAnim* flight = animOf(flights[0]);
        ASSERT_NE(flight, nullptr);
        // The flight must start within 2 ms of the showing and end within 20 ms of the hiding.
        EXPECT_NEAR(flights[0]->startTime(), shownAt, 2e-3f);
        EXPECT_NEAR(flights[0]->startTime() + flight->totalTime(), hiddenAt, 2e-2f);
        EXPECT_EQ(flight->keyInterpolation(0), 1);
        // Each placeholder must be hidden again by the end of the 11-second clock.
        EXPECT_LE(hiddenAt, 11.0f);
    }
    EXPECT_GE(placeholders, 10);
    expectSoundMeshes(scene);
}

TEST_F(PartScenesTest, TheTitleSceneSpellsTheTitleInLettersOfItsOwnTexture) {
    VekScene3D* scene = load(ShowResources::TitleScene);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    ASSERT_NE(scene->clock(), nullptr);
    EXPECT_FLOAT_EQ(scene->clock()->duration(), 11.0f);
    // Ten letters, named "title_letter_1" to "title_letter_10"; each needs a first texture and one
    // alpha action of its own.
    for (int i = 1; i <= 10; ++i) {
        const std::string name = "title_letter_" + std::to_string(i);
        SCOPED_TRACE(name);
        const VekObject3D* letter = scene->findObjectByName(name.c_str());
        ASSERT_NE(letter, nullptr);
        ASSERT_NE(letter->mesh(), nullptr);
        ASSERT_NE(letter->mesh()->textureAt(0), nullptr);
        // Four bytes per pixel is checked, not the alpha values themselves.
        EXPECT_EQ(letter->mesh()->textureAt(0)->getBytesPerPixel(), 4) << "letters need alpha";
        EXPECT_EQ(actionsFor(scene, letter, Id::Alpha).size(), 1u);
    }
    expectSoundMeshes(scene);
}

// The carousel and its setting are opaque and drawn unblended; the sky keeps its depth test, as
// the floor's far edge reaches past it.
TEST_F(PartScenesTest, TheTechnicolorCarouselIsDrawnUnblended) {
    VekScene3D* scene = load(ShowResources::TechnicolorScene);
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"sky", "floor", "platform", "canopy"}) {
        SCOPED_TRACE(name);
        const VekObject3D* object = scene->findObjectByName(name);
        ASSERT_NE(object, nullptr);
        // Each of the four objects must pass the shared opaque, unblended check and keep its depth
        // test.
        EXPECT_EQ(DataSetTest::whyNotOpaqueUnblended(object), "");
        EXPECT_FALSE(object->hasFlags(VekObject3DFlags::NoDepthTest));
    }
}

TEST_F(PartScenesTest, TheTechnicolorOverlayIsAFrameSizedQuadOfItsOwn) {
    VekScene3D* scene = load(ShowResources::TechnicolorScene);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    ASSERT_NE(scene->clock(), nullptr);
    EXPECT_FLOAT_EQ(scene->clock()->duration(), 11.0f);
    const VekObject3D* overlay = nullptr;
    for (const VekObject3D* object : scene->objects())
        if (object->tag() == Technicolor::OverlayTag) {
            // A second object with the overlay tag fails here, while the last one found is the one
            // checked below.
            EXPECT_EQ(overlay, nullptr) << "one overlay";
            overlay = object;
        }
    ASSERT_NE(overlay, nullptr);
    // Drawn at depth 0.5 after the scene: nothing may cut into it.
    EXPECT_TRUE(overlay->hasFlags(VekObject3DFlags::NoDepthTest));
    EXPECT_TRUE(overlay->hasFlags(VekObject3DFlags::NoDepthWrite));
    // With no rotation and no scale the quad keeps the size its vertices give.
    EXPECT_EQ(overlay->rotation(), nullptr);
    EXPECT_EQ(overlay->scale(), nullptr);
    VekMesh* mesh = overlay->mesh();
    ASSERT_NE(mesh, nullptr);
    VekPoint3F low, high;
    mesh->vertexBounds(&low, &high);
    // The bounds make a quad 1 wide and 0.5625 high, which is 9/16 of its width: the 16:9 frame's
    // shape, flat at z = 0.
    EXPECT_FLOAT_EQ(low.x(), -0.5f);
    EXPECT_FLOAT_EQ(high.x(), 0.5f);
    EXPECT_FLOAT_EQ(low.y(), -0.28125f);
    EXPECT_FLOAT_EQ(high.y(), 0.28125f);
    EXPECT_EQ(low.z(), 0.0f);
    EXPECT_EQ(high.z(), 0.0f);
    // Normals are computed here so their direction can be checked; a non-zero return stops the
    // test.
    ASSERT_EQ(mesh->computeFaceNormals(), 0);
    for (uint32_t i = 0; i < mesh->triangleCount(); ++i)
        EXPECT_GT(mesh->faceNormals()[i].z(), 0.99f) << "counter-clockwise seen from +z";
    // A partly transparent picture.
    const VekTexture* texture = mesh->textureAt(0);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getBytesPerPixel(), 4);
    // Alpha below 64 counts as clear and above 128 as covered; values from 64 to 128 count as
    // neither, and the picture needs some pixels of both kinds.
    int clear = 0, covered = 0;
    const uint8_t* pixels = texture->getPixels();
    // The pixel count is width times height, reading four bytes per pixel with alpha as the
    // fourth.
    for (uint32_t i = 0; i < texture->getWidth() * texture->getHeight(); ++i) {
        clear += pixels[i * 4 + 3] < 64;
        covered += pixels[i * 4 + 3] > 128;
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(covered, 0);
    // The delegate changes this mesh in place: no other object of any scene may share its file.
    int users = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(DataSetTest::dataDirectory() + "data/scenes")) {
        const std::string text = TempDir::readPath(entry.path().string());
        // The mesh name is searched in quotes, so a name that only forms part of a longer one is
        // not counted; each search starts one byte past the last hit, so every occurrence counts.
        for (size_t at = text.find(std::string("\"") + mesh->name() + "\"");
             at != std::string::npos;
             at = text.find(std::string("\"") + mesh->name() + "\"", at + 1))
            ++users;
    }
    // Exactly one occurrence across all scene files: the overlay's own reference.
    EXPECT_EQ(users, 1) << mesh->name();
    expectSoundMeshes(scene);
}

} // namespace
