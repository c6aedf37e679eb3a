#pragma once

#include "core/math/VekPoint3F.h"
#include "scene/mesh/VekMesh.h"

#include <cstdint>
#include <memory>

class VekFrustum;
class VekGLMatrix4x4;

// The garden's stems: for every vertex of a roots mesh (x and z place the plant on the ground,
// y is its size factor for height and bend) a flat ribbon of a fixed number of segments that
// rises along y in a random sine curve, its width along x. A per-level sway table, scaled by the
// wind, pushes the upper levels sideways: the tip most, towards -x for a positive wind.
//
// Plant r owns the 2 x (segments + 1) vertices from 2 x (segments + 1) x r, level j the pair
// (left, right) at 2j and 2j + 1 of that block; 2 x segments triangles per plant. The layout is
// drawn from a randomizer of a fixed seed, so it is the same on every run; that seeding also
// resets the process-wide generator every randomizer shares. Every array is made by generate;
// the per-frame rebuild writes in place. Without roots or segments nothing is generated and the
// mesh stays empty.
//
// An update given a view volume leaves out the plants wholly outside it: their vertices are not
// rebuilt and the triangles hold only the plants in view, plant after plant, rewritten when that
// set changes. Half the frame's triangles would otherwise go to stems nobody sees.
class PlantsMesh : public VekMesh {
public:
    PlantsMesh();
    ~PlantsMesh() override;

    // Builds the stems once: later calls do nothing, whatever their arguments. roots is retained;
    // width is the ribbon's full width, height the stem height of a plant of size 1. A null roots
    // mesh or segments below 1 leave the mesh ungenerated.
    void generate(VekMesh* roots, int8_t segments, float width, float height);
    // Rebuilds the vertices from the roots, the bend offsets and the sway. view and dt are
    // unused; they match the billboards' update. With a volume (borrowed for the call, in this
    // mesh's space) only the plants that may reach into it are rebuilt and drawn; null draws all.
    void update(const VekGLMatrix4x4* view, float dt, const VekFrustum* volume = nullptr);
    // Stores the height and recomputes the level heights of every plant.
    void applyHeight(float height);
    // applyHeight when the height differs from the stored one.
    void setHeight(float height);
    // When the wind differs from the stored one: sway[k] = bend[k] x wind. Seen at the next
    // update.
    void setWind(float wind);
    float height() const { return height_; }
    float wind() const { return wind_; }
    // The sideways shift of the stem tips; 0 before generation.
    float topSway() const;

    // Borrowed (this mesh holds it); null before generation.
    VekMesh* rootsMesh() const { return roots_; }
    // The plants generated (the roots' vertex count then).
    uint32_t rootCount() const { return rootCount_; }
    int8_t segments() const { return segmentCount_; }
    // (segments + 1) offsets per plant, plant by plant: the bend in x and z, the level's height in
    // y. Owned; null before generation.
    const VekPoint3F* offsets() const { return offsets_.get(); }
    // The offset of plant r's top level; (0, 0, 0) out of range.
    VekPoint3F tipOffset(uint32_t r) const;
    // Whether plant r was drawn by the last update; false out of range.
    bool isPlantShown(uint32_t r) const;
    // The triangles of the plants shown: a prefix of triangles().
    uint32_t triangleCount() const override { return shownTriangles_; }

private:
    // Whether plant r, swayed as now, may reach into the volume.
    bool mayShow(uint32_t r, const VekPoint3F& root, const VekFrustum& volume) const;
    // The triangles of the plants shown, plant after plant.
    void writeTriangles();

    int8_t segmentCount_ = 0;
    VekMesh* roots_ = nullptr;
    uint32_t rootCount_ = 0;
    std::unique_ptr<VekPoint3F[]> offsets_;
    std::unique_ptr<float[]> bend_;
    std::unique_ptr<float[]> sway_;
    float halfWidth_ = 0.0f;
    float height_ = 0.0f;
    float wind_ = 0.0f;
    // Per plant the bend's reach from the root: min x, max x, min z, max z.
    std::unique_ptr<float[]> bendReach_;
    // Per plant 1 while it is drawn.
    std::unique_ptr<uint8_t[]> shown_;
    uint32_t shownTriangles_ = 0;
};
