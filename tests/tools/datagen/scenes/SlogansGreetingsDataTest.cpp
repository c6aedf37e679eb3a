// The slogans and greetings parts' generated data read back through the engine's own readers:
// cameras, clocks, the painting order and its last blended object, the greetings' orders, the
// shaded object and the overlay, the placeholder and the actions the part redirects, the ground
// that writes no depth, and the smoke with both of its layers.
#include "DataGenerator.h"
#include "scenes/GreetingsScene.h"
#include "scenes/SlogansScene.h"
#include "show/ShowResources.h"

#include "TempDir.h"

#include "demo/parts/airplanes/Airplanes.h"

#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekBox3F.h"
#include "core/math/VekPoint3F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

bool isPowerOfTwo(uint32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Both modules written once into a data folder of the suite's own, read without GL.
class SlogansGreetingsDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const DataGenModule modules[] = {
            {"slogans", SlogansScene::Folder, SlogansScene::write},
            {"greetings", GreetingsScene::Folder, GreetingsScene::write}};
        DataGenerator generator(dir_->file("data"), 2, modules);
        generated_ = generator.run() == 0;
        failure_ = generator.failure();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(generated_) << failure_;
        savedDirectory_ = VekFileSystem::resourcesDirectory();
        savedDefaults_ = VekTexture::loadDefaults;
        VekFileSystem::setDataDirectory(dir_->path());
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    }
    void TearDown() override {
        vekRelease(scene);
        VekTexture::loadDefaults = savedDefaults_;
        VekFileSystem::setDataDirectory(savedDirectory_);
    }
    void loadScene(uint32_t id) {
        ASSERT_EQ(VekScene3D::load(dir_->file("data/" + ShowResources::pathOf(id)).c_str(), &scene),
                  0);
        ASSERT_NE(scene->findCameraByName("camera_1"), nullptr);
    }
    // The part's seconds plus one, played once.
    void expectClock(float seconds) {
        ASSERT_NE(scene->clock(), nullptr);
        EXPECT_NEAR(scene->clock()->duration(), seconds, 1e-3);
        EXPECT_EQ(scene->clock()->loopCount(), 1);
        EXPECT_FALSE(scene->clock()->isEndless());
    }
    // Every mesh's textures have pixels on power-of-two sides of at most 1024; 8-bit ones are
    // meant as alpha and say so in their names. The triangles of all meshes together.
    uint32_t expectTexturesAndCountTriangles() {
        uint32_t triangles = 0;
        std::set<const VekMesh*> seen;
        for (VekObject3D* object : scene->objects()) {
            VekMesh* mesh = object->mesh();
            if (!mesh || !seen.insert(mesh).second)
                continue;
            triangles += mesh->triangleCount();
            for (uint16_t i = 0; i < mesh->textureCount(); ++i) {
                VekTexture* texture = mesh->textureAt(i);
                EXPECT_NE(texture, nullptr) << mesh->name();
                if (!texture)
                    continue;
                EXPECT_TRUE(texture->hasPixels()) << mesh->name();
                EXPECT_TRUE(isPowerOfTwo(texture->getWidth())) << mesh->name();
                EXPECT_TRUE(isPowerOfTwo(texture->getHeight())) << mesh->name();
                EXPECT_LE(texture->getWidth(), 1024u);
                EXPECT_LE(texture->getHeight(), 1024u);
                if (texture->getBytesPerPixel() == 1) {
                    const char* name = texture->getName() ? texture->getName()->c_str() : "";
                    EXPECT_NE(std::string(name).find("alpha"), std::string::npos) << name;
                }
            }
        }
        return triangles;
    }
    // The first target of the action of that name and property.
    VekObject* targetOf(const char* name, Id id) const {
        VekScene3DAction* action = scene->findAction(name, uint32_t(id));
        return action && action->updater() ? action->updater()->targetAt(0) : nullptr;
    }

    VekScene3D* scene = nullptr;
    static inline TempDir* dir_ = nullptr;

private:
    static inline bool generated_ = false;
    static inline std::string failure_;
    std::string savedDirectory_;
    VekTextureLoadDefaults savedDefaults_;
};

TEST_F(SlogansGreetingsDataTest, TheSlogansArePaintedInOrderEndingOnABlendedObject) {
    loadScene(ShowResources::SlogansScene);
    expectClock(15.5f);
    ASSERT_GT(scene->objectCount(), 1u);
    // The wall first, the last slogan's words last and alpha-blended: the flicker layer is drawn
    // with the blending they leave.
    EXPECT_STREQ(scene->objectAt(0)->name(), "wall");
    VekObject3D* last = scene->objectAt(scene->objectCount() - 1);
    EXPECT_EQ(last->blendMode(), VekBlendMode::Alpha);
    EXPECT_STREQ(last->name(), ("words_" + std::to_string(SlogansScene::SloganCount)).c_str());
    // Painting order is list order: nothing sorts them.
    for (VekObject3D* object : scene->objects())
        EXPECT_EQ(object->order(), 0) << object->name();
    // Every slogan is hidden until its own hide action shows it.
    for (int i = 1; i <= SlogansScene::SloganCount; ++i) {
        const std::string words = "words_" + std::to_string(i);
        VekObject3D* object = scene->findObjectByName(words.c_str());
        ASSERT_NE(object, nullptr) << words;
        EXPECT_TRUE(object->isDisabled()) << words;
        EXPECT_EQ(targetOf((words + "_shown").c_str(), Id::Hide), object) << words;
    }
    EXPECT_LE(expectTexturesAndCountTriangles(), 30000u);
}

TEST_F(SlogansGreetingsDataTest, TheGreetingsHaveTheObjectsActionsAndOrdersThePartNeeds) {
    loadScene(ShowResources::GreetingsScene);
    expectClock(23.5f);
    EXPECT_LE(expectTexturesAndCountTriangles(), 30000u);

    // Ground and sky behind, flying objects at 0, shadow-only ones between 1 and 50.
    VekObject3D* ground = scene->findObjectByName("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->order(), Airplanes::BackgroundOrder);
    EXPECT_TRUE(ground->hasFlags(VekObject3DFlags::NoDepthWrite));
    EXPECT_EQ(scene->findObjectByName("sky")->order(), Airplanes::BackgroundOrder);
    int shadowOnly = 0;
    for (VekObject3D* object : scene->objects()) {
        const int order = object->order();
        EXPECT_TRUE(order == Airplanes::BackgroundOrder || order == Airplanes::FlyingOrder ||
                    (order >= 1 && order <= Airplanes::LastShadowOrder))
            << object->name();
        shadowOnly += order >= 1 && order <= Airplanes::LastShadowOrder;
    }
    EXPECT_GT(shadowOnly, 0);

    // One shaded object of order 0: a mesh of its own with face normals and no colours.
    int shadedCount = 0;
    VekObject3D* shaded = nullptr;
    for (VekObject3D* object : scene->objects())
        if (object->tag() == Airplanes::ShadedTag) {
            ++shadedCount;
            shaded = object;
        }
    ASSERT_EQ(shadedCount, 1);
    EXPECT_EQ(shaded->order(), Airplanes::FlyingOrder);
    ASSERT_NE(shaded->mesh(), nullptr);
    EXPECT_EQ(shaded->mesh()->faceNormalCount(), shaded->mesh()->triangleCount());
    EXPECT_EQ(shaded->mesh()->vertexColorsLayerCount(), 0);
    for (VekObject3D* object : scene->objects()) {
        if (object != shaded) {
            EXPECT_NE(object->mesh(), shaded->mesh()) << object->name();
        }
    }

    // The overlay: 1 x 0.5625 centred, untransformed, textured, outside the depth buffer.
    VekObject3D* overlay = scene->findObjectByTag(Airplanes::OverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->hasFlags(VekObject3DFlags::NoDepthTest | VekObject3DFlags::NoDepthWrite));
    EXPECT_EQ(overlay->position(), nullptr);
    ASSERT_NE(overlay->mesh(), nullptr);
    EXPECT_EQ(overlay->mesh()->vertexColorsLayerCount(), 0);
    const VekBox3F box = overlay->mesh()->vertexBox();
    EXPECT_FLOAT_EQ(box.minimum()->x(), -0.5f);
    EXPECT_FLOAT_EQ(box.maximum()->x(), 0.5f);
    EXPECT_FLOAT_EQ(box.minimum()->y(), -0.28125f);
    EXPECT_FLOAT_EQ(box.maximum()->y(), 0.28125f);
    ASSERT_NE(overlay->mesh()->textureAt(0), nullptr);

    // The placeholder off the origin, hidden, driven by both of its actions; the pause drives
    // the scene.
    VekObject3D* placeholder = scene->findObjectByName(Airplanes::PlaceholderName);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder->position(), nullptr);
    EXPECT_GT(placeholder->position()->length(), 1.0f);
    EXPECT_TRUE(placeholder->isDisabled());
    EXPECT_EQ(targetOf(Airplanes::PlaceholderActionName, Id::PositionXYZ), placeholder);
    EXPECT_EQ(targetOf(Airplanes::PlaceholderActionName, Id::Hide), placeholder);
    EXPECT_EQ(targetOf(Airplanes::PauseActionName, Id::PropertyInt32), scene);

    VekParticlesPool pool(false);
    ASSERT_EQ(
        pool.loadFile(
            dir_->file("data/" + ShowResources::pathOf(ShowResources::GreetingsParticles)).c_str()),
        0);
    EXPECT_GT(pool.maxParticles(), 0);
    EXPECT_GT(pool.updateFreq(), 0);
    ASSERT_NE(pool.texture(), nullptr);
    EXPECT_TRUE(pool.texture()->hasPixels());
    for (uint32_t i : {0u, 1u}) {
        ASSERT_NE(pool.layer(i), nullptr) << i;
        EXPECT_GT(pool.layer(i)->colourKeyCount(), 0) << i;
        EXPECT_GT(pool.layer(i)->textureKeyCount(), 0) << i;
    }
}

TEST_F(SlogansGreetingsDataTest, TheBannerPlanesFlyInTurnSoNoBannerHidesAnother) {
    loadScene(ShowResources::GreetingsScene);
    std::vector<VekObject3D*> planes;
    for (int k = 1; k <= GreetingsScene::GreetingCount; ++k) {
        VekObject3D* plane = scene->findObjectByName(("plane_" + std::to_string(k)).c_str());
        ASSERT_NE(plane, nullptr) << k;
        ASSERT_NE(plane->position(), nullptr) << k;
        planes.push_back(plane);
    }
    // Over the part's whole time, planes over the fields (|x| below 20) in the same lane (the
    // same depth) keep more than a banner's length apart, and every plane crosses them at
    // some point. The lanes lie at different heights and depths.
    ASSERT_NE(scene->clock(), nullptr);
    scene->clock()->clearDirectionAndPause();
    std::vector<bool> crossed(planes.size(), false);
    for (double t = 0.0; t < 23.0; t += 0.25) {
        scene->update(nullptr, 0.25);
        for (size_t i = 0; i < planes.size(); ++i) {
            const VekPoint3F* a = planes[i]->position();
            if (std::fabs(a->x()) >= 20.0f)
                continue;
            crossed[i] = true;
            for (size_t j = i + 1; j < planes.size(); ++j) {
                const VekPoint3F* b = planes[j]->position();
                if (std::fabs(b->x()) >= 20.0f)
                    continue;
                if (std::fabs(a->z() - b->z()) > 1.0f)
                    continue;
                EXPECT_GT(std::fabs(a->x() - b->x()), 10.0f)
                    << planes[i]->name() << " and " << planes[j]->name() << " at " << t << " s";
            }
        }
    }
    for (size_t i = 0; i < planes.size(); ++i)
        EXPECT_TRUE(crossed[i]) << planes[i]->name();
}

} // namespace
