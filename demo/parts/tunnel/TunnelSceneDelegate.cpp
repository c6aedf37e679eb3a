/*
 * Changes the tunnel scene as it loads. The tube's mesh gets a denser texture along v and a height
 * gradient of grey vertex colours. Each butterfly-tagged object is copied into a new butterfly
 * that replaces it.
 */
#include "demo/parts/tunnel/TunnelSceneDelegate.h"

#include "demo/parts/common/ButterflyObject3D.h"

#include "core/math/VekPoint3F.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>
#include <new>

VekObject3D* TunnelSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object)
        return nullptr;
    if (object->tag() == TunnelScene::TubeTag) {
        prepareTube(object->mesh());
        // The tube is kept and changed in place; a false result from prepareTube is not acted on.
        return nullptr;
    }
    if (object->tag() != TunnelScene::ButterflyTag)
        return nullptr;
    auto* butterfly = new (std::nothrow) ButterflyObject3D(ButterflyAuto::Both);
    // The tagged object's data is cloned into the butterfly, and the scene adds the butterfly in
    // its place. A failed allocation returns null like any other tag.
    if (butterfly)
        object->clone(0, 1, 0, butterfly);
    return butterfly;
}

bool TunnelSceneDelegate::prepareTube(VekMesh* mesh) {
    if (!mesh)
        return false;
    if (VekMeshTextureLayer* layer = mesh->textureLayerAt(0))
        layer->scaleV(RepeatV);

    const uint32_t count = mesh->vertexCount();
    // prepareTube gives up on any result but 0 or 2, and also on a missing layer, no vertices or a
    // failed allocation.
    const int32_t made = mesh->createVertexColorsLayers(1);
    VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
    if ((made != 0 && made != 2) || !layer || count == 0 || layer->allocateValues(count, 3) < 0)
        return false;
    VekPoint3F bottom, top;
    mesh->vertexBounds(&bottom, &top);
    // The height is taken from the mesh's own bounds, so the gradient fits any size of tube.
    const float height = top.y() - bottom.y();
    const VekPoint3F* vertices = mesh->vertices();
    float* values = layer->values();
    for (uint32_t i = 0; i < count; ++i) {
        // A flat tunnel has no top to fade to: it stays bright rather than divide by zero.
        const float grey =
            height > 0.0f
                ? std::clamp((vertices[i].y() - bottom.y()) * -2.0f / height + 2.0f, 0.0f, 1.0f)
                : 1.0f;
        // The same grey goes to all three channels of each vertex.
        values[3 * i] = values[3 * i + 1] = values[3 * i + 2] = grey;
    }
    return true;
}
