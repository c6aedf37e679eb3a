// The face and arrows parts' generated data read back through the engine's own readers: what
// the parts look up (cameras, tags, names, actions and their types), the overlays' form, the
// picture area, the pattern shape, the particle system and the clocks.
#include "DataGenerator.h"
#include "scenes/ArrowsScene.h"
#include "scenes/FaceScene.h"
#include "show/ShowResources.h"

#include "TempDir.h"

#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/face/Face.h"

#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/io/VekFileSystem.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "render/VekCamera3D.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Id = VekAnimatedPropertyId;

// Keeps the last float pushed to it.
class Recorder : public VekObject {
public:
    // Ignores which object and property are set: any non-null value is read as one float, so it
    // only suits float properties such as the one the arrows action drives.
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void* value) override {
        if (value)
            last = *static_cast<const float*>(value);
    }
    // -1 lies outside the 0 to 1 range the arrows pace gives, so an unchanged value shows that
    // nothing was pushed.
    float last = -1.0f;
};

// Both modules written once into a data folder of the suite's own, read without GL.
class FaceArrowsDataTest : public ::testing::Test {
protected:
    // Generates once for all tests, on two threads, into this suite's temporary folder; a failure
    // is only recorded here, and each test's SetUp reports it with the generator's message.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const DataGenModule modules[] = {{"face", FaceScene::Folder, FaceScene::write},
                                         {"arrows", ArrowsScene::Folder, ArrowsScene::write}};
        DataGenerator generator(dir_->file("data"), 2, modules);
        generated_ = generator.run() == 0;
        failure_ = generator.failure();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // Saves the file-system directory and the texture load defaults before pointing loads at the
    // generated folder with ReuseShareable; TearDown puts both back so later suites see their own
    // settings.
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
    }
    // The load's own result is not checked: a failed load leaves nullptr, which callers assert
    // against, and callers release the mesh they get.
    VekMesh* loadMesh(uint32_t id) {
        VekMesh* mesh = nullptr;
        VekMesh::load(dir_->file("data/" + ShowResources::pathOf(id)).c_str(), &mesh,
                      VekMeshShareFilter::None, 0);
        return mesh;
    }
    // An overlay: 1 x 0.5625 centred in the x-y plane, untransformed, textured, neither
    // depth-tested nor writing depth.
    void expectOverlay(uint32_t tag) {
        VekObject3D* overlay = scene->findObjectByTag(tag);
        ASSERT_NE(overlay, nullptr) << tag;
        EXPECT_TRUE(overlay->hasFlags(VekObject3DFlags::NoDepthTest));
        EXPECT_TRUE(overlay->hasFlags(VekObject3DFlags::NoDepthWrite));
        EXPECT_EQ(overlay->position(), nullptr);
        EXPECT_EQ(overlay->rotation(), nullptr);
        ASSERT_NE(overlay->mesh(), nullptr);
        const VekBox3F box = overlay->mesh()->vertexBox();
        // A height of 0.5625 centred on the origin gives y from -0.28125 to 0.28125, and a width
        // of 1 gives x from -0.5 to 0.5.
        EXPECT_FLOAT_EQ(box.minimum()->x(), -0.5f);
        EXPECT_FLOAT_EQ(box.maximum()->x(), 0.5f);
        EXPECT_FLOAT_EQ(box.minimum()->y(), -0.28125f);
        EXPECT_FLOAT_EQ(box.maximum()->y(), 0.28125f);
        EXPECT_EQ(box.maximum()->z(), 0.0f);
        ASSERT_NE(overlay->mesh()->textureAt(0), nullptr);
        EXPECT_TRUE(overlay->mesh()->textureAt(0)->hasPixels());
    }
    // The scene clock lasts the part plus one second and plays once.
    void expectClock(float seconds) {
        ASSERT_NE(scene->clock(), nullptr);
        EXPECT_NEAR(scene->clock()->duration(), seconds, 1e-3);
        EXPECT_EQ(scene->clock()->loopCount(), 1);
        EXPECT_FALSE(scene->clock()->isEndless());
    }

    VekScene3D* scene = nullptr;
    static inline TempDir* dir_ = nullptr;

private:
    static inline bool generated_ = false;
    static inline std::string failure_;
    std::string savedDirectory_;
    VekTextureLoadDefaults savedDefaults_;
};

TEST_F(FaceArrowsDataTest, TheFaceSceneHasItsObjectsEmittersAndActions) {
    loadScene(ShowResources::FaceScene);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    // 11 s is a ten-second part plus the one second the clock adds.
    expectClock(11.0f);
    VekObject3D* shell = scene->findObjectByTag(Face::TurningTag);
    VekObject3D* core = scene->findObjectByTag(Face::CounterTurningTag);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(shell->mesh(), nullptr);
    ASSERT_NE(core->mesh(), nullptr);
    EXPECT_LE(shell->mesh()->triangleCount() + core->mesh()->triangleCount(), 30000u);
    EXPECT_EQ(shell->mesh()->vertexColorsLayerCount(), 1);
    // The core, a child once the part runs, sits inside the shell.
    EXPECT_LT(core->mesh()->vertexBox().maximum()->y(), shell->mesh()->vertexBox().maximum()->y());
    // The shell must be driven about its Y axis by a scene action.
    EXPECT_NE(scene->actionForTarget(shell, uint32_t(Id::RotationY)), nullptr);
    expectOverlay(Face::OverlayTag);

    // Each emitter placeholder, numbered 1 to EmitterCount with the name spelled as the data has
    // it, must be the first target of the action named after it, which moves it along Y or in all
    // three axes; a Hide action is optional but, if there, must hide the same placeholder.
    for (int n = 1; n <= Face::EmitterCount; ++n) {
        const std::string name = "emiter_" + std::to_string(n);
        const std::string action = name + "_action";
        VekObject3D* placeholder = scene->findObjectByName(name.c_str());
        ASSERT_NE(placeholder, nullptr) << name;
        // The part copies the position: it must survive the writer.
        EXPECT_NE(placeholder->position(), nullptr) << name;
        EXPECT_EQ(placeholder->mesh(), nullptr) << name;
        VekScene3DAction* moves = scene->findAction(action.c_str(), uint32_t(Id::PositionY));
        if (!moves)
            moves = scene->findAction(action.c_str(), uint32_t(Id::PositionXYZ));
        ASSERT_NE(moves, nullptr) << name;
        EXPECT_EQ(moves->updater()->targetAt(0), placeholder) << name;
        if (VekScene3DAction* hide = scene->findAction(action.c_str(), uint32_t(Id::Hide))) {
            EXPECT_EQ(hide->updater()->targetAt(0), placeholder) << name;
        }
    }

    // The particle system is read from its own file outside any scene: it must allow some
    // particles, update at a positive rate, and have a first layer and a texture with pixels.
    VekParticlesPool pool(false);
    ASSERT_EQ(
        pool.loadFile(
            dir_->file("data/" + ShowResources::pathOf(ShowResources::FaceParticles)).c_str()),
        0);
    EXPECT_GT(pool.maxParticles(), 0);
    EXPECT_GT(pool.updateFreq(), 0);
    ASSERT_NE(pool.layer(0), nullptr);
    ASSERT_NE(pool.texture(), nullptr);
    EXPECT_TRUE(pool.texture()->hasPixels());
}

TEST_F(FaceArrowsDataTest, TheArrowsSceneLooksDownOnItsPictureAreaWithItsPiecesAndPace) {
    loadScene(ShowResources::ArrowsScene);
    // 20.3 s is a 19.3-second part plus one second.
    expectClock(20.3f);
    auto* camera = dynamic_cast<VekCamera3D*>(scene->findCameraByName("camera_1"));
    ASSERT_NE(camera, nullptr);
    // Turned -90 degrees about X, the camera looks straight down onto the picture area.
    EXPECT_FLOAT_EQ(camera->getRotationX(), -90.0f);
    // Its height exceeds 18 by more than the near-plane distance, so the near plane itself stays
    // above y = 18.
    EXPECT_GT(camera->getPositionY(), 18.0f + camera->getNearPlane());

    VekObject3D* area = scene->findObjectByTag(Arrows::PatternTag);
    ASSERT_NE(area, nullptr);
    // With no position, rotation or scale, the mesh's own box is the area's extent: 100 across x
    // by 56 across z, so the area lies flat under the camera.
    EXPECT_EQ(area->position(), nullptr);
    EXPECT_EQ(area->rotation(), nullptr);
    EXPECT_EQ(area->scale(), nullptr);
    ASSERT_NE(area->mesh(), nullptr);
    const VekBox3F box = area->mesh()->vertexBox();
    EXPECT_NEAR(box.maximum()->x() - box.minimum()->x(), 100.0f, 1e-3);
    EXPECT_NEAR(box.maximum()->z() - box.minimum()->z(), 56.0f, 1e-3);

    VekObject3D* arrow = scene->findObjectByTag(Arrows::TemplateTag);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->mesh(), nullptr);
    // The template's mesh is resource 24's file, used by it alone.
    EXPECT_STREQ(arrow->mesh()->name(), ShowResources::at(ShowResources::ArrowMesh).fileName);
    EXPECT_NE(scene->findObjectByTag(Arrows::KeptMeshTag), nullptr);
    EXPECT_NE(scene->findObjectByTag(Arrows::KeptMeshTag)->mesh(), nullptr);
    expectOverlay(Arrows::OverlayTag);

    VekScene3DAction* pace =
        scene->findAction(Arrows::ReleaseActionName, uint32_t(Id::PropertyFloat));
    ASSERT_NE(pace, nullptr);
    EXPECT_EQ(pace->updater()->targetAt(0), scene);
    // Nothing out at the start, everything by 17 s.
    auto* recorder = new Recorder;
    // Added as a second target so that it records each value the action pushes.
    pace->updater()->addTarget(recorder);
    // Stepping by hand in 0.1 s updates: the first reaches 0.1 s and 169 more reach 17.0 s, where
    // the value must be 1.
    scene->clock()->clearDirectionAndPause();
    scene->update(nullptr, 0.1);
    EXPECT_FLOAT_EQ(recorder->last, 0.0f);
    for (int i = 0; i < 169; ++i)
        scene->update(nullptr, 0.1);
    EXPECT_NEAR(recorder->last, 1.0f, 1e-5);
    vekRelease(recorder);

    // The pattern shape and the arrow mesh are read straight from their files, outside the scene;
    // each must have at least one triangle and is released here.
    VekMesh* shape = loadMesh(ShowResources::PatternShapeMesh);
    ASSERT_NE(shape, nullptr);
    EXPECT_GE(shape->triangleCount(), 1u);
    VekMesh* dart = loadMesh(ShowResources::ArrowMesh);
    ASSERT_NE(dart, nullptr);
    EXPECT_GE(dart->triangleCount(), 1u);
    vekRelease(shape);
    vekRelease(dart);
}

} // namespace
