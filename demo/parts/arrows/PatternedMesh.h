#pragma once

#include "scene/mesh/VekMutableMesh.h"

#include <cstdint>

// How the last rebuild of a patterned mesh went.
enum class PatternedMeshBuild : uint8_t {
    // No rebuild yet, or a pattern or position mesh is missing: the mesh is empty.
    Empty = 0,
    Built = 1,
    // P x V vertices or P x T triangles would not fit the 32-bit indices: the mesh is empty.
    TooLarge = 2,
    // The arrays could not be allocated: the mesh is empty.
    OutOfMemory = 3,
};

// A mesh of copies of one pattern mesh, one copy placed at every vertex of a position mesh, so
// that hundreds of small identical shapes draw as one mesh. Copy c owns vertices c x V to
// (c + 1) x V - 1 and triangles c x T to (c + 1) x T - 1 (V and T the pattern's counts; P the
// positions' vertex count), its triangles naming only its own block; showing the first n copies
// costs two integers. The mesh has no normals, layers, textures or material of its own: the
// drawing object gives the colour. Holds one reference to each of the two meshes.
//
// A rebuild (setMeshes) replaces the arrays; placing the copies (applyChanges) writes pattern
// vertex + position into every block without reallocating, so it does nothing when P or V no
// longer match the arrays. Without a pattern or positions, or when the arrays would not fit or
// cannot be allocated, the mesh is empty (see buildStatus).
class PatternedMesh : public VekMutableMesh {
public:
    // No meshes, every copy shown.
    PatternedMesh();
    ~PatternedMesh() override;

    // The shown part: every allocated vertex and triangle until setCopyCount.
    uint32_t vertexCount() const override;
    uint32_t triangleCount() const override;
    // Places the copies on the positions' current vertices (blended ones for a shaped mesh) and
    // clears the changed flag.
    void applyChanges() override;
    // Rebuilds everything from the two meshes, whatever the bits; sets the changed flag when
    // copies were placed.
    void invalidateArrays(uint32_t bits) override;

    // 0 when both are held already (the vertices, per-copy changes included, stay). Otherwise
    // the old ones are released, the new ones retained (null allowed), the mesh rebuilt and
    // marked changed: 1.
    int32_t setMeshes(VekMesh* positions, VekMesh* pattern);
    // Borrowed (this mesh holds them); null when absent.
    VekMesh* positions() const { return positions_; }
    VekMesh* pattern() const { return pattern_; }
    // P: the positions' vertex count, 0 without positions.
    uint32_t positionCount() const;
    PatternedMeshBuild buildStatus() const { return buildStatus_; }

    // Shows copies 0 to n - 1 (all of them for n at or above P). Nothing is rebuilt.
    void setCopyCount(uint32_t n);
    // The copies shown; 0 for a pattern without triangles.
    uint32_t copyCount() const;
    // The first vertex of copy i in this mesh's array (owned by the mesh); null past the copies
    // that exist.
    VekPoint3F* copyVertices(uint32_t i) const;
    // Exchanges the vertex blocks of copies i and j, position vertices i and j and, when the
    // positions have vertex normals, normals i and j. Triangles stay: each still names the block
    // at its number. scratch holds V points; a temporary buffer is made when it is null. Nothing
    // for i equal to j or either past the copies.
    void swapCopies(uint32_t i, uint32_t j, VekPoint3F* scratch);
    // Every copy swapped with a random one (the shared randomizer; in order without one), in
    // increasing order: whole blocks move with their positions and normals.
    void shuffle();

    PatternedMesh* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The pattern's counts the arrays were built for.
    uint32_t builtPatternVertices_ = 0;
    uint32_t builtPatternTriangles_ = 0;
    // P the arrays were built for.
    uint32_t builtPositions_ = 0;

    VekMesh* positions_ = nullptr;
    VekMesh* pattern_ = nullptr;
    // -1: every allocated one.
    int32_t activeTriangles_ = -1;
    int32_t activeVertices_ = -1;
    PatternedMeshBuild buildStatus_ = PatternedMeshBuild::Empty;
};
