/*
 * Adjusts objects as the greetings scene loads. The shaded object gets a grey layer lit from above
 * and a darker material for its shadow. The overlay is reset and its mesh moved, enlarged and
 * flattened to fit the 2D frame. Every object is then set to share its mesh's colour layer.
 */
#include "demo/parts/airplanes/AirplanesSceneDelegate.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "demo/parts/airplanes/Airplanes.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

namespace {

void shadeFromAbove(VekMesh* mesh) {
    // Two layers are created, but only the first is filled and shaded.
    mesh->createVertexColorsLayers(2);
    VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
    // If allocation fails, shading is skipped, but the face normals are still freed and the shadow
    // material still set.
    if (layer && layer->allocateValues(mesh->vertexCount(), 3) >= 0) {
        const VekColor4F grey(Airplanes::ShadedGrey, Airplanes::ShadedGrey, Airplanes::ShadedGrey,
                              1.0f);
        layer->fill(&grey);
        // After normalising, the light is about (0.196, -0.981, 0), pointing almost straight down.
        VekPoint3F light(0.2f, -1.0f, 0.0f);
        light.normalize();
        layer->applyDirectionalShade(&light, mesh, VekMeshShadeFlags::FaceNormals,
                                     Airplanes::ShadeMinimum);
    }
    mesh->freeFaceNormals();
    const float shadow = Airplanes::ShadowGrey;
    mesh->setMaterialRGBA(shadow, shadow, shadow, 1.0f);
}

void fitToFrame(VekObject3D* object, VekMesh* mesh) {
    object->setPosition(nullptr);
    object->setColorRGBA(0.8f, 0.8f, 0.8f, 0.8f);
    VekPoint3F low(0.0f, 0.0f, 0.0f);
    VekPoint3F high(0.0f, 0.0f, 0.0f);
    mesh->vertexBounds(&low, &high);
    // Shifted by half its extent: bounds from -1 to 1 move to 0 to 2.
    mesh->translateVertices((high.x() - low.x()) * 0.5f, (high.y() - low.y()) * 0.5f, 0.0f);
    // A z scale of 0 flattens the mesh, while x and y grow by 0.2 %.
    mesh->scaleVertices(Airplanes::OverlayGrowth, Airplanes::OverlayGrowth, 0.0f);
}

} // namespace

VekObject3D* AirplanesSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object)
        return nullptr;
    VekMesh* mesh = object->mesh();
    if (mesh && object->tag() == Airplanes::ShadedTag)
        shadeFromAbove(mesh);
    else if (mesh && object->tag() == Airplanes::OverlayTag)
        fitToFrame(object, mesh);
    // Applied to every object that passes through, including those without a mesh.
    object->setShareMeshColorLayer(true);
    return nullptr;
}
