/*
 * Bakes grey vertex colours, shaded from a fixed light, into the meshes of objects whose
 * gen_vcolors property is the integer 1.
 */
#include "demo/parts/train/TrainSceneDelegate.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

VekObject3D* TrainSceneDelegate::objectToAdd(VekObject3D* object) {
    const VekPropertySet* properties = object ? object->properties() : nullptr;
    const VekPropertyValue* generate =
        properties ? properties->hasType(TrainScene::GenerateColorsKey, VekPropertyInt) : nullptr;
    // A missing property, a property of another type, or any value but 1 leaves the object
    // untouched.
    if (!generate || generate->getInt() != 1)
        return nullptr;
    VekMesh* mesh = object->mesh();
    // A mesh that already has colours keeps them, so a mesh reached twice is shaded only once.
    if (!mesh || mesh->vertexColorsLayerCount() > 0)
        return nullptr;
    if (mesh->createVertexColorsLayers(2) != 0)
        return nullptr;
    VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
    // Three values per vertex, for the grey fill and the shading.
    if (layer->allocateValues(mesh->vertexCount(), 3) != 0)
        return nullptr;
    const VekColor4F grey(Grey, Grey, Grey, 1.0f);
    layer->fill(&grey);
    VekPoint3F light(LightX, LightY, LightZ);
    // The light is made unit length before shading, so only its direction counts.
    light.normalize();
    layer->applyDirectionalShade(&light, mesh, VekMeshShadeFlags::FaceNormals, ShadeMinimum);
    // The face normals used by the shading are freed once the colours are baked.
    mesh->freeFaceNormals();
    return nullptr;
}
