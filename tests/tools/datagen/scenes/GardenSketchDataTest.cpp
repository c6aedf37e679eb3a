// The garden's and the live sketch's generated data as their parts read it: the scenes through
// the engine's scene reader (meshes loaded by their names), the bursts' particle system, and
// what each part looks up, within the frame budget and the camera's view.
#include "show/ShowResources.h"

#include "TempDir.h"
#include "TestGL.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "core/io/VekFileSystem.h"
#include "core/object/VekPropertySet.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/live_sketch/LiveSketch.h"
#include "demo/show/DemoTimeLine.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

std::string programFolder() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/" : "./";
}

std::string dataPath(const std::string& relative) {
    return programFolder() + "data/" + relative;
}

// Loaders look in the build's data folder while it lives.
class GeneratedData {
public:
    GeneratedData() : saved_(VekFileSystem::resourcesDirectory()) {
        VekFileSystem::setDataDirectory(programFolder());
    }
    ~GeneratedData() { VekFileSystem::setDataDirectory(saved_); }
    GeneratedData(const GeneratedData&) = delete;

private:
    std::string saved_;
};

// A generated scene loaded as the show loads it, released at the end of the scope.
class LoadedScene {
public:
    explicit LoadedScene(uint32_t id) {
        VekScene3D::load(dataPath(ShowResources::pathOf(id)).c_str(), &scene_);
    }
    ~LoadedScene() { vekRelease(scene_); }
    LoadedScene(const LoadedScene&) = delete;
    VekScene3D* operator->() const { return scene_; }
    VekScene3D* get() const { return scene_; }

private:
    GeneratedData data_;
    VekScene3D* scene_ = nullptr;
};

// The part's length from the time line, by the tag that switches to it.
double partLength(uint32_t event) {
    const auto events = DemoTimeLine::events();
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i].event == event)
            return events[i + 1].time - events[i].time;
    return 0.0;
}

void expectClock(const VekScene3D* scene, double partSeconds) {
    ASSERT_NE(scene->clock(), nullptr);
    EXPECT_NEAR(scene->clock()->duration(), partSeconds + 1.0, 0.002);
    EXPECT_EQ(scene->clock()->loopCount(), 1);
    EXPECT_FALSE(scene->clock()->isEndless());
}

// The action of that name and property, driving the scene itself.
void expectSceneValue(const VekScene3D* scene, const char* name, Id id) {
    SCOPED_TRACE(name);
    const VekScene3DAction* action = scene->findAction(name, uint32_t(id));
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->updater()->targetCount(), 1u);
    EXPECT_EQ(action->updater()->targetAt(0), scene);
}

const VekFrameAnim* animOf(const VekScene3DAction* action) {
    return static_cast<const VekFrameAnimUpdater*>(action->updater())->frameAnim();
}

uint32_t trianglesOf(const VekObject3D* object) {
    return object && object->mesh() ? object->mesh()->triangleCount() : 0;
}

TEST(GardenDataTest, HoldsWhatTheGardenLooksUp) {
    LoadedScene scene(ShowResources::GardenScene);
    ASSERT_NE(scene.get(), nullptr);
    ASSERT_NE(scene->findCameraByName("camera_1"), nullptr);
    expectClock(scene.get(), partLength(DemoTimeLineTag::ofPart(DemoActivityId::Garden)));

    const VekObject3D* plants = scene->findObjectByTag(Garden::RootsTag);
    const VekObject3D* heads = scene->findObjectByTag(Garden::HeadsTag);
    const VekObject3D* blossoms = scene->findObjectByTag(Garden::BlossomsTag);
    ASSERT_TRUE(plants && heads && blossoms);
    ASSERT_TRUE(plants->mesh() && heads->mesh() && blossoms->mesh());
    const uint32_t roots = plants->mesh()->vertexCount();
    EXPECT_GE(roots, 500u);
    EXPECT_GE(heads->mesh()->vertexCount(), roots);
    EXPECT_GE(blossoms->mesh()->vertexCount(), 100u);
    for (uint32_t i = 0; i < roots; ++i) {
        const float size = plants->mesh()->vertices()[i].y();
        ASSERT_GE(size, 0.6f) << i;
        ASSERT_LE(size, 1.4f) << i;
    }
    EXPECT_TRUE(plants->isFrontVisible() && plants->isBackVisible());
    // The heads ride on the stems in the plants' own space.
    for (const VekObject3D* object : {plants, heads}) {
        EXPECT_EQ(object->position(), nullptr);
        EXPECT_EQ(object->rotation(), nullptr);
        EXPECT_EQ(object->scale(), nullptr);
    }

    // Butterfly placeholders: top-level, named apart, hidden until their hide action shows them,
    // and flying a path while shown.
    std::set<std::string> names;
    uint32_t butterflies = 0;
    for (const VekObject3D* object : scene->objects()) {
        if (object->tag() != Garden::ButterflyTag)
            continue;
        ++butterflies;
        ASSERT_NE(object->name(), nullptr);
        EXPECT_TRUE(names.insert(object->name()).second) << object->name();
        EXPECT_TRUE(object->isDisabled()) << object->name();
        const VekScene3DAction* hide = scene->actionForTarget(object, uint32_t(Id::Hide));
        const VekScene3DAction* flight = scene->actionForTarget(object, uint32_t(Id::PositionXYZ));
        ASSERT_TRUE(hide && flight) << object->name();
        const VekFrameAnim* steps = animOf(hide);
        ASSERT_EQ(steps->keyCount(), 3u);
        EXPECT_EQ(steps->keyUint8Value(0), 1);
        EXPECT_EQ(steps->keyUint8Value(1), 0);
        EXPECT_EQ(steps->keyUint8Value(2), 1);
        // The path runs for as long as the butterfly shows (to the file's milliseconds): a
        // butterfly left standing would pile its wander up.
        EXPECT_NEAR(flight->startTime(), steps->keyTime(0), 0.002);
        EXPECT_NEAR(animOf(flight)->totalTime(), steps->keyTime(1), 0.01);
    }
    EXPECT_GE(butterflies, 3u);

    // The garden's own templates: files no other scene names.
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag}) {
        const VekObject3D* template3D = scene->findObjectByTag(tag);
        ASSERT_TRUE(template3D && template3D->mesh() && template3D->mesh()->name()) << tag;
        const std::string meshName = template3D->mesh()->name();
        EXPECT_EQ(meshName.rfind("garden_", 0), 0u) << meshName;
        for (const auto& entry : ShowResources::all()) {
            if (entry.id == ShowResources::GardenScene ||
                std::string(entry.kind) != ShowResources::Kind::Scene)
                continue;
            EXPECT_EQ(TempDir::readPath(dataPath(ShowResources::pathOf(entry.id))).find(meshName),
                      std::string::npos)
                << meshName << " in " << entry.fileName;
        }
    }

    for (const char* name : {"plant_height", "flower_size", "wind"})
        expectSceneValue(scene.get(), name, Id::PropertyFloat);
    expectSceneValue(scene.get(), "flower_particles", Id::PropertyInt32);
    const VekFrameAnim* bursts =
        animOf(scene->findAction("flower_particles", uint32_t(Id::PropertyInt32)));
    int32_t total = 0;
    for (uint32_t k = 0; k < bursts->keyCount(); ++k) {
        EXPECT_EQ(bursts->keyInterpolation(k), VekKeyInterpolation::Hold);
        total += bursts->keyInt32Value(k);
    }
    EXPECT_GT(total, 0);

    // The frame's triangles: stems of 8 segments, a square per head and blossom, and the rest
    // as loaded (the templates are taken away, the butterflies borrow their meshes).
    uint32_t butterflyTriangles = 0;
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag})
        butterflyTriangles += trianglesOf(scene->findObjectByTag(tag));
    uint32_t total3D = 16 * roots + 2 * heads->mesh()->vertexCount() +
                       2 * blossoms->mesh()->vertexCount() + butterflies * butterflyTriangles;
    for (const VekObject3D* object : scene->objects())
        if (object->tag() != Garden::RootsTag && object->tag() != Garden::HeadsTag &&
            object->tag() != Garden::BlossomsTag)
            total3D += trianglesOf(object);
    EXPECT_LE(total3D, 30000u);
}

// What is opaque is drawn unblended; the backdrop, back to front and behind all else, without a
// depth test; what glows or shows through stays blended. Drawn over the ground, the hills must
// not reach below its line, or they would cover the ground in front of them.
TEST(GardenDataTest, DrawsItsOpaqueThingsUnblended) {
    LoadedScene scene(ShowResources::GardenScene);
    ASSERT_NE(scene.get(), nullptr);
    const struct {
        const char* name;
        uint8_t blend;
        bool depthTest;
    } Cases[] = {{"garden_sky", VekBlendMode::None, false},
                 {"garden_sun", VekBlendMode::None, false},
                 {"garden_sun_glow", VekBlendMode::Additive, false},
                 {"garden_ground", VekBlendMode::None, false},
                 {"garden_hills", VekBlendMode::None, false},
                 {"garden_plants", VekBlendMode::None, true},
                 {"garden_flowers", VekBlendMode::Alpha, true},
                 {"garden_blossoms", VekBlendMode::Alpha, true}};
    const std::vector<VekObject3D*>& objects = scene->objects();
    ASSERT_GE(objects.size(), std::size(Cases));
    for (size_t i = 0; i < std::size(Cases); ++i) {
        const auto& c = Cases[i];
        SCOPED_TRACE(c.name);
        // The scene draws in this order.
        ASSERT_NE(objects[i]->name(), nullptr);
        EXPECT_STREQ(objects[i]->name(), c.name);
        const VekObject3D* object = scene->findObjectByName(c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->blendMode(), c.blend);
        EXPECT_EQ(!object->hasFlags(VekObject3DFlags::NoDepthTest), c.depthTest);
    }
    const VekObject3D* hills = scene->findObjectByName("garden_hills");
    ASSERT_TRUE(hills && hills->mesh() && hills->mesh()->vertexCount() > 0);
    for (uint32_t i = 0; i < hills->mesh()->vertexCount(); ++i)
        ASSERT_GE(hills->mesh()->vertices()[i].y(), 0.0f) << i;
}

TEST(GardenDataTest, BurstsAreTinyRisingSparksOfTheirOwnTexture) {
    ASSERT_TRUE(TestGL::ensure());
    GeneratedData data;
    std::unique_ptr<VekParticlesPool, void (*)(VekParticlesPool*)> pool(
        new VekParticlesPool(false), [](VekParticlesPool* p) { vekRelease(p); });
    ASSERT_EQ(pool->loadFile(
                  dataPath(ShowResources::pathOf(ShowResources::GardenBurstParticles)).c_str()),
              0);
    EXPECT_GE(pool->particlesPerSecond(), 150.0f);
    EXPECT_NEAR(pool->spread(), 0.03f, 0.01f);
    EXPECT_GE(float(pool->maxParticles()), pool->particlesPerSecond() * 0.1f * 8.0f);
    const VekParticlesLayer* layer = pool->layer(0);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->sizeKeyCount(), 0);
    for (uint16_t k = 0; k < layer->sizeKeyCount(); ++k) {
        EXPECT_GE(layer->sizeKey(k), 0.01f);
        EXPECT_LE(layer->sizeKey(k), 0.03f);
    }
    // Drawn with its texture: the layer has a frame to show.
    EXPECT_GT(layer->textureKeyCount(), 0);
    ASSERT_NE(pool->texture(), nullptr);
    EXPECT_TRUE(std::has_single_bit(pool->texture()->getWidth()));
    EXPECT_TRUE(std::has_single_bit(pool->texture()->getHeight()));
}

// A coordinate that was not a number is printed as null, which reads back as 0: a stroke or
// facet pulled to the origin.
TEST(GardenSketchMeshesTest, HoldOnlyNumbers) {
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(dataPath("meshes"))) {
        const std::string name = file.path().filename().string();
        if (name.rfind("garden_", 0) != 0 && name.rfind("sketch_", 0) != 0)
            continue;
        ++files;
        EXPECT_EQ(TempDir::readPath(file.path().string()).find("null"), std::string::npos) << name;
    }
    EXPECT_GT(files, 0);
}

TEST(LiveSketchDataTest, TwelveLayersBoilInsideTheView) {
    LoadedScene scene(ShowResources::LiveSketchScene);
    ASSERT_NE(scene.get(), nullptr);
    const VekCamera* camera = scene->findCameraByName("camera_1");
    ASSERT_NE(camera, nullptr);
    expectClock(scene.get(), partLength(DemoTimeLineTag::ofPart(DemoActivityId::LiveSketch)));
    expectSceneValue(scene.get(), "layer_scale_x", Id::PropertyFloat);

    // The widest the part makes a layer: 1.7 times the largest stretch, shifted 0.14 by 0.1.
    const VekFrameAnim* stretch =
        animOf(scene->findAction("layer_scale_x", uint32_t(Id::PropertyFloat)));
    float largest = 0.0f;
    for (uint32_t k = 0; k < stretch->keyCount(); ++k)
        largest = std::max(largest, stretch->keyFloatValue(k));
    EXPECT_GE(largest, 1.0f);
    // The camera's view at the drawing's plane at its closest (it leans in over the part).
    float closest = camera->getPositionZ();
    for (const VekScene3DAction* action : scene->copyActions())
        if (action->updater()->targetCount() == 1 && action->updater()->targetAt(0) == camera)
            for (uint32_t k = 0; k < animOf(action)->keyCount(); ++k)
                closest = std::min(closest, animOf(action)->keyFloatValue(k));
    const float halfHeight = closest * std::tan(camera->getFieldOfView() * 0.5f * M_PI / 180.0f);
    const float halfWidth = halfHeight * 16.0f / 9.0f;

    uint32_t triangles = 0;
    for (uint32_t tag = LiveSketch::FirstLayerTag;
         tag < LiveSketch::FirstLayerTag + LiveSketch::LayerCount; ++tag) {
        SCOPED_TRACE(tag);
        const VekObject3D* layer = scene->findObjectByTag(tag);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->mesh(), nullptr);
        ASSERT_GT(layer->mesh()->triangleCount(), 0u);
        triangles += layer->mesh()->triangleCount();
        // Mirrored layers show their back faces; layers overlap without cutting each other.
        EXPECT_TRUE(layer->isFrontVisible() && layer->isBackVisible());
        EXPECT_TRUE(layer->hasFlags(VekObject3DFlags::NoDepthTest));
        const VekObject3D* anchor = scene->findObjectByTag(LiveSketch::FirstLayerTag +
                                                           (tag - LiveSketch::FirstLayerTag) % 2);
        VekPoint3F low, high;
        layer->mesh()->vertexBounds(&low, &high);
        const float reach = std::max(std::fabs(low.x()), std::fabs(high.x())) * 1.7f * largest;
        EXPECT_LE(std::fabs(anchor->positionX()) + 0.14f + reach, halfWidth);
        EXPECT_LE(std::fabs(anchor->positionY()) + 0.1f +
                      std::max(std::fabs(low.y()), std::fabs(high.y())),
                  halfHeight);
    }
    EXPECT_LE(triangles, 30000u);
    // Two drawings apart: the anchors of the even and the odd layers.
    EXPECT_LT(scene->findObjectByTag(LiveSketch::FirstLayerTag)->positionX() *
                  scene->findObjectByTag(LiveSketch::FirstLayerTag + 1)->positionX(),
              0.0f);
}

} // namespace
