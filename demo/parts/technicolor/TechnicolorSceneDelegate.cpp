/*
 * Fits the overlay object to the normalised frame as the scene loads. Its position is dropped, and
 * its mesh is shifted, grown and flattened in place.
 */
#include "demo/parts/technicolor/TechnicolorSceneDelegate.h"

#include "demo/parts/technicolor/Technicolor.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

VekObject3D* TechnicolorSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object || object->tag() != Technicolor::OverlayTag)
        return nullptr;
    VekMesh* mesh = object->mesh();
    if (!mesh)
        return nullptr;
    object->setPosition(nullptr);
    VekPoint3F low(0.0f, 0.0f, 0.0f);
    VekPoint3F high(0.0f, 0.0f, 0.0f);
    mesh->vertexBounds(&low, &high);
    // The shift is half the extent: a mesh centred on the origin and spanning -0.5 to 0.5 in x
    // moves to span 0 to 1.
    mesh->translateVertices((high.x() - low.x()) * 0.5f, (high.y() - low.y()) * 0.5f, 0.0f);
    mesh->scaleVertices(Technicolor::OverlayGrowth, Technicolor::OverlayGrowth, 0.0f);
    return nullptr;
}
