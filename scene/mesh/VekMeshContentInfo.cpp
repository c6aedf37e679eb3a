/*
 * Records which parts of a mesh hold data, one flag byte per part, set to 1 when present. fill
 * starts from clear, so flags from an earlier mesh do not survive. It sets each top-level flag
 * from a count above zero, then builds per-slot vectors for colour layers, texture layers and
 * textures.
 */
#include "scene/mesh/VekMeshContentInfo.h"

#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

// Assigning a default-constructed record resets every field, including the vectors and the mesh
// pointer.
void VekMeshContentInfo::clear() {
    *this = VekMeshContentInfo();
}

void VekMeshContentInfo::fill(const VekMesh* source) {
    clear();
    if (!source)
        return;
    mesh = source;
    name = source->name() ? 1 : 0;
    vertices = source->vertexCount() > 0 ? 1 : 0;
    triangles = source->triangleCount() > 0 ? 1 : 0;
    vertexNormals = source->vertexNormalCount() > 0 ? 1 : 0;
    faceNormals = source->faceNormalCount() > 0 ? 1 : 0;
    colorLayers = source->vertexColorsLayerCount() > 0 ? 1 : 0;
    // One entry per colour layer slot: a null layer gives present 0 and no component bytes, and a
    // four-component layer gives {1, 1, 1, 1}.
    for (uint16_t i = 0; i < source->vertexColorsLayerCount(); ++i) {
        const VekMeshVertexColorsLayer* layer = source->vertexColorsLayerAt(i);
        ColorLayer info;
        info.present = layer ? 1 : 0;
        info.components.assign(layer ? layer->components() : 0, 1);
        colorLayer.push_back(info);
    }
    for (uint16_t i = 0; i < source->textureLayerCount(); ++i) {
        const VekMeshTextureLayer* layer = source->textureLayerAt(i);
        const bool named = layer && layer->name();
        const bool indexed = layer && layer->texIndexCount() > 0;
        const bool mapped = layer && layer->texCoordCount() > 0;
        // The three summary flags are ORed across layers: one layer with coordinates and another
        // with only a name set textureLayerNames and textureLayerCoords but not
        // textureLayerIndices.
        textureLayer.push_back(named || indexed || mapped ? 1 : 0);
        textureLayerNames |= named ? 1 : 0;
        textureLayerIndices |= indexed ? 1 : 0;
        textureLayerCoords |= mapped ? 1 : 0;
    }
    textures = source->textureCount() > 0 ? 1 : 0;
    for (uint16_t i = 0; i < source->textureCount(); ++i)
        texture.push_back(source->textureAt(i) ? 1 : 0);
    const VekPropertySet* set = source->properties();
    properties = set && set->count() > 0 ? 1 : 0;
}
