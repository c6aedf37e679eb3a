#pragma once

#include <cstdint>
#include <vector>

class VekMesh;

// Which parts of a mesh are present, one byte each (1 present and selected, 0 absent), for tools
// that pick parts of a mesh to keep. Borrows the mesh it was filled from.
class VekMeshContentInfo {
public:
    // The parts of one colour layer: the layer, then one byte per component.
    struct ColorLayer {
        uint8_t present = 0;
        std::vector<uint8_t> components;
    };

    // Records the mesh's parts; null clears the record.
    void fill(const VekMesh* mesh);
    void clear();

    const VekMesh* mesh = nullptr;
    uint8_t name = 0;
    uint8_t vertices = 0;
    uint8_t triangles = 0;
    uint8_t vertexNormals = 0;
    uint8_t faceNormals = 0;
    uint8_t colorLayers = 0;
    std::vector<ColorLayer> colorLayer;
    // Per texture layer: set when it has a name, an index array or coordinates.
    std::vector<uint8_t> textureLayer;
    uint8_t textureLayerNames = 0;
    uint8_t textureLayerIndices = 0;
    uint8_t textureLayerCoords = 0;
    uint8_t textures = 0;
    std::vector<uint8_t> texture;
    uint8_t properties = 0;
};
