// The generated tunnel and train data as their parts read it: what the parts look up (cameras,
// clocks, tags, actions and their targets, pools), the traps the writers must avoid (meshes
// changed in place have files of their own, shading needs face normals, copied positions are
// not at the origin), and both parts played over the set through the show's application.
#include "../demo/ScenePartTestSupport.h"
#include "DataSetTestSupport.h"
#include "TempDir.h"

#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/train/Train.h"
#include "demo/parts/train/TrainSceneDelegate.h"
#include "demo/parts/tunnel/Tunnel.h"
#include "demo/parts/tunnel/TunnelSceneDelegate.h"
#include "render/VekCamera.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// How many objects of every generated scene name each mesh file.
std::map<std::string, int> meshUses() {
    std::map<std::string, int> uses;
    for (const auto& entry :
         std::filesystem::directory_iterator(DataSetTest::dataDirectory() + "data/scenes")) {
        cJSON* root = cJSON_Parse(TempDir::readPath(entry.path().string()).c_str());
        const cJSON* object = nullptr;
        cJSON_ArrayForEach(object, cJSON_GetObjectItem(root, "objects")) {
            const cJSON* mesh = cJSON_GetObjectItem(object, "mesh_name");
            if (cJSON_IsString(mesh))
                ++uses[mesh->valuestring];
        }
        cJSON_Delete(root);
    }
    return uses;
}

class TunnelTrainDataTest : public ScenePartTest {
protected:
    void SetUp() override {
        ScenePartTest::SetUp();
        VekFileSystem::setDataDirectory(DataSetTest::dataDirectory());
        // Read as the preload reads: textures are not uploaded while loading.
        savedLoadFlags_ = VekTexture::loadDefaults.loadFlags;
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
    }
    void TearDown() override {
        VekTexture::loadDefaults.loadFlags = savedLoadFlags_;
        ScenePartTest::TearDown();
    }
    // The scene file loaded with the delegate, as the show's resource manager loads it.
    VekScene3D* loadScene(const char* name, VekScene3DDelegate* delegate) {
        VekScene3D* scene = nullptr;
        const std::string path = DataSetTest::dataDirectory() + "data/scenes/" + name + ".vsc";
        EXPECT_EQ(VekScene3D::load(path.c_str(), &scene, delegate), 0) << path;
        if (scene)
            scene->setDelegate(nullptr);
        return scene;
    }
    // The mesh file as written, before any delegate changed it.
    VekMesh* loadMeshFile(const std::string& name) {
        VekMesh* mesh = nullptr;
        const std::string path = DataSetTest::dataDirectory() + "data/meshes/" + name + ".vms";
        EXPECT_EQ(VekMesh::load(path.c_str(), &mesh, VekMeshShareFilter::None, 0), 0) << path;
        return mesh;
    }
    // A scene clock of the part's time plus a second, played once.
    static void expectPartClock(VekScene3D* scene, uint32_t tag) {
        VekProgress* clock = scene->clock();
        ASSERT_NE(clock, nullptr);
        double duration = 0.0;
        const auto events = DemoTimeLine::events();
        for (size_t i = 0; i + 1 < events.size(); ++i)
            if (events[i].event == tag)
                duration = events[i + 1].time - events[i].time;
        EXPECT_NEAR(clock->duration(), duration + 1.0, 0.01);
        EXPECT_EQ(clock->loopCount(), 1);
    }
    // The updater's target at index, or null.
    static VekObject* targetOf(const VekScene3DAction* action, uint32_t index = 0) {
        return action && action->updater() ? action->updater()->targetAt(index) : nullptr;
    }

    // The whole framebuffer of the display, one RGBA word per pixel.
    static std::vector<uint32_t> capture() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                pixels.push_back(TestGL::pixel(x, y));
        return pixels;
    }
    static bool near(uint32_t a, uint32_t b) {
        for (int shift = 8; shift < 32; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 10)
                return false;
        return true;
    }
    // The share of pixels more than 10/255 off the commonest colour.
    static double unlikeCommonest(const std::vector<uint32_t>& pixels) {
        std::map<uint32_t, int> counts;
        for (uint32_t p : pixels)
            ++counts[p];
        const uint32_t commonest =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        return double(std::count_if(pixels.begin(), pixels.end(),
                                    [&](uint32_t p) { return !near(p, commonest); })) /
               double(pixels.size());
    }
    static double unlike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differ += !near(a[i], b[i]);
        return double(differ) / double(a.size());
    }

private:
    uint8_t savedLoadFlags_ = 0;
};

TEST_F(TunnelTrainDataTest, TheTunnelSceneHoldsWhatItsPartLooksUp) {
    TunnelSceneDelegate delegate;
    Held<VekScene3D> scene(loadScene("tunnel", &delegate));
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    expectPartClock(scene.get(), DemoTimeLineTag::ofPart(DemoActivityId::Tunnel));

    // The tube: texture coordinates, its texture, and a gradient of some height.
    VekObject3D* tube = scene->findObjectByTag(TunnelScene::TubeTag);
    ASSERT_NE(tube, nullptr);
    ASSERT_NE(tube->mesh(), nullptr);
    ASSERT_NE(tube->mesh()->textureLayerAt(0), nullptr);
    EXPECT_EQ(tube->mesh()->textureLayerAt(0)->texCoordCount(), tube->mesh()->vertexCount());
    ASSERT_NE(tube->mesh()->textureAt(0), nullptr);
    EXPECT_GT(tube->mesh()->textureAt(0)->getWidth(), 0u);
    ASSERT_EQ(tube->mesh()->vertexColorsLayerCount(), 1);
    VekPoint3F low, high;
    tube->mesh()->vertexBounds(&low, &high);
    EXPECT_GT(high.y() - low.y(), 1.0f);

    // The sparks' placeholder, away from the origin, with the hide track the sparks follow.
    VekObject3D* sparks = scene->findObjectByTag(TunnelScene::SparksPlaceholderTag);
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(sparks->position(), nullptr);
    EXPECT_FALSE(sparks->position()->isEqual(VekPoint3F(0.0f, 0.0f, 0.0f)));
    EXPECT_NE(scene->actionForTarget(sparks, uint32_t(Id::Hide)), nullptr);

    // The speed track, a float driving the scene itself.
    VekScene3DAction* speed =
        scene->findAction(TunnelScene::SpeedActionName, uint32_t(Id::PropertyFloat));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(targetOf(speed), scene.get());

    // Butterflies: top level, named apart, hidden until their hide track shows them, moved by a
    // path while shown; the templates they are made from.
    std::set<std::string> names;
    int butterflies = 0;
    for (VekObject3D* object : scene->objects()) {
        if (object->tag() != TunnelScene::ButterflyTag)
            continue;
        ++butterflies;
        EXPECT_NE(dynamic_cast<ButterflyObject3D*>(object), nullptr);
        ASSERT_NE(object->name(), nullptr);
        EXPECT_TRUE(names.insert(object->name()).second) << object->name();
        EXPECT_TRUE(object->isDisabled()) << object->name();
        EXPECT_NE(scene->actionForTarget(object, uint32_t(Id::Hide)), nullptr) << object->name();
        EXPECT_NE(scene->actionForTarget(object, uint32_t(Id::PositionXYZ)), nullptr)
            << object->name();
    }
    EXPECT_GE(butterflies, 4);
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag}) {
        VekObject3D* piece = scene->findObjectByTag(tag);
        ASSERT_NE(piece, nullptr) << tag;
        ASSERT_NE(piece->mesh(), nullptr) << tag;
        // Painted black by the part through its material: colours would hide it.
        EXPECT_EQ(piece->mesh()->vertexColorsLayerCount(), 0) << tag;
    }
}

TEST_F(TunnelTrainDataTest, TheTrainSceneHoldsWhatItsPartLooksUp) {
    TrainSceneDelegate delegate;
    Held<VekScene3D> scene(loadScene("train", &delegate));
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_NE(scene->findCameraByName("camera_1"), nullptr);
    expectPartClock(scene.get(), DemoTimeLineTag::ofPart(DemoActivityId::Train));

    // The train: moved along world axes only, its front towards -z, its chimney where the
    // smoke's emitter sits.
    VekObject3D* train = scene->findObjectByTag(TrainScene::TrainTag);
    ASSERT_NE(train, nullptr);
    EXPECT_NE(scene->actionForTarget(train, uint32_t(Id::PositionXYZ)), nullptr);
    for (Id turn : {Id::RotationX, Id::RotationY, Id::RotationZ, Id::RotationXYZ})
        EXPECT_EQ(scene->actionForTarget(train, uint32_t(turn)), nullptr);
    EXPECT_TRUE(train->rotation() == nullptr ||
                train->rotation()->isEqual(VekPoint3F(0.0f, 0.0f, 0.0f)));
    ASSERT_NE(train->mesh(), nullptr);
    VekPoint3F low, high;
    train->mesh()->vertexBounds(&low, &high);
    EXPECT_LT(low.z(), -4.0f);
    float chimneyTop = -1.0f;
    for (uint32_t i = 0; i < train->mesh()->vertexCount(); ++i) {
        const VekPoint3F& v = train->mesh()->vertices()[i];
        if (std::abs(v.x()) < 0.4f && std::abs(v.z() + 3.1f) < 0.4f)
            chimneyTop = std::max(chimneyTop, v.y());
    }
    EXPECT_NEAR(chimneyTop, Train::emitterOffsets()[0].y(), 0.1f);
    EXPECT_NE(scene->findObjectByTag(TrainScene::RiderTag), nullptr);

    // Objects shaded at load time now have colours, and had face normals in their files.
    int shaded = 0;
    for (VekObject3D* object : scene->objects()) {
        const VekPropertySet* properties = object->properties();
        if (!properties || properties->isIntEqual(TrainScene::GenerateColorsKey, 1) != 1)
            continue;
        ++shaded;
        ASSERT_NE(object->mesh(), nullptr);
        EXPECT_GT(object->mesh()->vertexColorsLayerCount(), 0) << object->name();
        const std::string file = object->mesh()->name() ? object->mesh()->name() : "";
        Held<VekMesh> written(loadMeshFile(file));
        ASSERT_NE(written.get(), nullptr);
        EXPECT_EQ(written->faceNormalCount(), written->triangleCount()) << file;
        EXPECT_EQ(written->vertexColorsLayerCount(), 0) << file;
    }
    EXPECT_GE(shaded, 1);
}

TEST_F(TunnelTrainDataTest, MeshesChangedInPlaceHaveFilesOfTheirOwn) {
    const std::map<std::string, int> uses = meshUses();
    for (const char* mesh : {"tunnel/tube", "train/hills", "train/forest", "train/poles"}) {
        const auto found = uses.find(mesh);
        ASSERT_NE(found, uses.end()) << mesh;
        EXPECT_EQ(found->second, 1) << mesh;
    }
}

TEST_F(TunnelTrainDataTest, ThePoolsHaveParticlesTexturesAndALayer) {
    for (const char* name : {"tunnel_sparks", "train_smoke"}) {
        SCOPED_TRACE(name);
        Held<VekParticlesPool> pool(new VekParticlesPool(false));
        const std::string path = DataSetTest::dataDirectory() + "data/particles/" + name + ".vpr";
        ASSERT_EQ(pool->loadFile(path.c_str()), 0);
        EXPECT_GT(pool->maxParticles(), 0);
        EXPECT_GT(pool->updateFreq(), 0);
        ASSERT_NE(pool->texture(), nullptr);
        EXPECT_GT(pool->texture()->getWidth(), 0u);
        ASSERT_NE(pool->layer(0), nullptr);
        EXPECT_GT(pool->layer(0)->textureKeyCount(), 0);
    }
}

TEST_F(TunnelTrainDataTest, BothPartsPlayVisiblyOverTheSet) {
    struct Case {
        const char* part;
        int32_t activityId;
        double first;
        double second;
    };
    const Case cases[] = {{Tunnel::ReportName, Tunnel::ActivityId, 5.0, 12.0},
                          {Train::ReportName, Train::ActivityId, 3.0, 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        startShow();
        runToPart(c.activityId, 0.02);
        play(c.first, 1.0 / 30.0);
        const std::vector<uint32_t> early = capture();
        play(c.second - c.first, 1.0 / 30.0);
        const std::vector<uint32_t> late = capture();
        EXPECT_GT(unlikeCommonest(early), 0.01);
        EXPECT_GT(unlikeCommonest(late), 0.01);
        EXPECT_GT(unlike(early, late), 0.01);
        EXPECT_TRUE(linesOf(c.part).empty()) << stderrText();
        stop();
        VekResourceManager::destroyShared();
    }
}

} // namespace
