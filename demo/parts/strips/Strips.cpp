/*
 * Sets up the men-in-hoods part. The static prepareScene takes the three butterfly template meshes
 * out of the scene, blackens them, and gives them to each butterfly the delegate made, along with
 * its wander and flap settings. Anything it cannot find goes into a shared string, which
 * setUpScene reports and then clears.
 */
#include "demo/parts/strips/Strips.h"

#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/strips/StripsSceneDelegate.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <new>

Strips::Strips() : ScenePart(ReportName, SceneId) {}

Strips::~Strips() = default;

std::unique_ptr<VekScene3DDelegate> Strips::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) StripsSceneDelegate);
}

// A single static string, because prepareScene is static and has no part to report through;
// setUpScene reads it later.
std::string& Strips::preparationMissing() {
    static std::string missing;
    return missing;
}

int32_t Strips::prepareScene(VekScene3D* scene) {
    if (!scene)
        return 1;
    std::string& missing = preparationMissing();
    missing.clear();
    const uint32_t tags[3] = {ButterflyObject3D::TorsoTemplateTag,
                              ButterflyObject3D::LeftWingTemplateTag,
                              ButterflyObject3D::RightWingTemplateTag};
    VekMesh* meshes[3] = {};
    for (int i = 0; i < 3; ++i) {
        VekObject3D* holder = scene->findObjectByTag(tags[i]);
        meshes[i] = holder ? holder->mesh() : nullptr;
        // Retained so each mesh outlives the removal of its template below, and released at the
        // end. A template without a mesh is reported as "the mesh of tag".
        if (meshes[i])
            meshes[i]->retain();
        else
            missing += (missing.empty() ? "" : ", ") + std::string(holder ? "the mesh of " : "") +
                       "tag " + std::to_string(tags[i]);
    }
    // Templates are removed even when one is missing, so none is ever drawn.
    for (uint32_t tag : tags)
        scene->removeObjectsByTag(tag);
    // Only with all three meshes; otherwise no butterfly is set up.
    if (meshes[0] && meshes[1] && meshes[2]) {
        // The black goes into the torso mesh itself, where every user of it sees it; the wings
        // then take the torso's material.
        meshes[0]->setMaterialRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        meshes[1]->setMaterial(meshes[0]->material());
        meshes[2]->setMaterial(meshes[0]->material());
        for (VekObject3D* object : scene->objects()) {
            if (object->tag() != PlaceholderTag)
                continue;
            // A placeholder the delegate did not replace is no butterfly: left as it is.
            auto* butterfly = dynamic_cast<ButterflyObject3D*>(object);
            if (!butterfly)
                continue;
            butterfly->setMeshes(meshes[0], meshes[1], meshes[2]);
            // Wings are thin sheets: seen from both sides.
            for (VekObject3D* wing : {butterfly->leftWing(), butterfly->rightWing()})
                if (wing)
                    wing->setFaceVisibilityTree(true, true, false);
            butterfly->setWanderRadius(WanderRadius);
            butterfly->setFlapping(uint16_t(VekAnimatedPropertyId::RotationY), FlapSeconds,
                                   FlapEndAngle, FlapStartAngle);
        }
    }
    for (VekMesh* mesh : meshes)
        vekRelease(mesh);
    return 1;
}

void Strips::setUpScene() {
    std::string& missing = preparationMissing();
    if (!missing.empty())
        noteMissing(missing);
    // Cleared so a later setup does not report the same losses again.
    missing.clear();
}
