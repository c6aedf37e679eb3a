#pragma once

#include "scene/mesh/VekModifiableMesh.h"

#include <cstdint>
#include <vector>

// A modifiable mesh that blends the blend shapes of its source with a weight per shape: every
// vertex, vertex normal and face normal is the source's plus the weighted sum of the shapes'
// differences from it (weights above 0 only, not limited to 1; normals are not normalised
// again). The blended arrays are its own copies (change mask bits 1, 4 and 8); triangles, layers,
// textures and material are the source's. Blending is lazy: reading the vertices or normals, or
// a commit, runs it once after a change. A shape array missing, or of another length than the
// source's, is left out of the blend.
class VekShapedMesh : public VekModifiableMesh {
public:
    // One shape with its weight. The shape belongs to the source mesh.
    struct Pair {
        VekMeshShape* shape;
        float weight;
    };

    VekShapedMesh() = default;
    explicit VekShapedMesh(uint16_t changeMask) : VekModifiableMesh(changeMask) {}
    ~VekShapedMesh() override = default;

    uint8_t typeFlags() const override {
        return VekMeshTypeFlags::Mesh | VekMeshTypeFlags::Mutable | VekMeshTypeFlags::Modifiable |
               VekMeshTypeFlags::Shaped;
    }
    // Blended first when changed; a blend is a cache of the weights, so reading may fill it.
    VekPoint3F* vertices() const override;
    VekPoint3F* vertexNormals() const override;
    VekPoint3F* faceNormals() const override;
    // The blend: see the class comment. Clears the changed bit.
    void applyChanges() override;
    // Copies the unblended arrays from the source: the vertices when bits has bit 1, the normals
    // when the change mask has bit 4 or 8. Does not mark the mesh changed.
    void invalidateArrays(uint32_t bits) override;
    // Also forgets every weight.
    int32_t setSourceMesh(VekMesh* source) override;

    // The pair index of the shape so named (strcmp), added with the weight when new, the weight
    // changed when it differs (either marks the mesh changed); -1 null name or no source; -2
    // the source has no such shape.
    int32_t setShapeWeight(const char* name, float weight);
    // The same by the name's hash (VekUtils::hashString); -1 without a source, -2 no such shape.
    int32_t setShapeWeightByHash(uint32_t hash, float weight);
    // Sets the weight of pair index and marks the mesh changed, even for the same weight;
    // nothing for an index out of range.
    VekShapedMesh* setShapeWeightAt(uint32_t index, float weight);
    // Borrowed; null out of range or when absent.
    const Pair* pairAt(uint32_t index) const;
    const Pair* findPairByName(const char* name) const;
    const Pair* findPairByHash(uint32_t hash) const;
    // -1 for a null name or no match.
    int32_t pairIndexByName(const char* name) const;
    uint32_t pairCount() const { return uint32_t(pairs_.size()); }
    // Forgets every weight without marking the mesh changed: the arrays keep their last blend.
    void clearShapeWeights() { pairs_.clear(); }

    VekShapedMesh* retain() {
        VekObject::retain();
        return this;
    }

private:
    // Runs the blend when changed.
    void blendIfChanged() const;
    int32_t appendPair(VekMeshShape* shape, float weight);

    std::vector<Pair> pairs_;
};
