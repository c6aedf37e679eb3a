#include "scenes/ButterflyScenes.h"

#include "meshes/ButterflyMeshes.h"
#include "output/DataGenOutput.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "scene/object/VekObject3D.h"

#include <string>

namespace {

struct ButterflySceneLayout {
    const char* namePrefix;
    const char* meshPrefix;
    ButterflyLook look;
    // Where the code's pivot sits, and the butterfly's pose on it: tilted back about x so that
    // its back faces the camera from above while the pivot turns it about y.
    Vec3 pivot;
    float tilt;
    float scale;
};

bool writeButterflyScene(DataGenOutput& out, uint32_t resourceId,
                         const ButterflySceneLayout& layout, SceneBuilder& scene) {
    ButterflyMeshes meshes(layout.look, layout.meshPrefix);
    if (!meshes.isComplete())
        return out.fail(ShowResources::pathOf(resourceId), "the butterfly meshes were not made");
    const std::string prefix = layout.namePrefix;
    VekObject3D* wings[2] = {scene.addObject((prefix + "left_wing").c_str(), meshes.leftWing()),
                             scene.addObject((prefix + "right_wing").c_str(), meshes.rightWing())};
    for (VekObject3D* wing : wings)
        SceneBuilder::setProperty(wing, "face_visibility", "front_back");
    // Torso and legs become siblings under the pivot: they share one pose.
    for (const char* piece : {"torso", "legs"}) {
        VekObject3D* object = scene.addObject((prefix + piece).c_str(),
                                              piece[0] == 't' ? meshes.torso() : meshes.legs());
        object->setRotation(layout.tilt, 0.0f, 0.0f);
        object->setScaleUniform(layout.scale);
    }
    scene.addObject("processor", nullptr, layout.pivot);
    return scene.write(out, ShowResources::pathOf(resourceId));
}

} // namespace

namespace ButterflyScenes {

bool writeLauncher(DataGenOutput& out) {
    SceneBuilder scene;
    // The launcher window is wider than 16:9 and the camera keeps its aspect: the butterfly
    // sits in the middle of the left half, under the title.
    scene.addCamera("camera_1", {0.0f, 0.7f, 6.5f}, {-6.0f, 0.0f, 0.0f}, 40.0f, 0.5f, 50.0f);
    const ButterflySceneLayout layout{
        "butterfly_3_", "launcher/butterfly_", ButterflyLook(), {-2.1f, -0.2f, 0.0f}, -62.0f, 1.0f};
    return writeButterflyScene(out, ShowResources::LauncherScene, layout, scene);
}

bool writeEnd(DataGenOutput& out) {
    SceneBuilder scene;
    scene.addCamera("camera_1", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, 45.0f, 0.5f, 50.0f);
    scene.addCamera("camera_2", {0.0f, 0.9f, 5.2f}, {-9.0f, 0.0f, 0.0f}, 42.0f, 0.5f, 50.0f);
    ButterflyLook bright;
    bright.body = {0.14f, 0.14f, 0.2f, 1.0f};
    bright.wingBase = {0.05f, 0.16f, 0.5f, 1.0f};
    bright.wingMain = {0.3f, 0.8f, 1.0f, 1.0f};
    bright.wingEdge = {0.03f, 0.05f, 0.16f, 1.0f};
    const ButterflySceneLayout layout{"butterfly_",       "end/butterfly_", bright,
                                      {0.0f, 0.0f, 0.0f}, -55.0f,           1.25f};
    return writeButterflyScene(out, ShowResources::EndScene, layout, scene);
}

} // namespace ButterflyScenes
