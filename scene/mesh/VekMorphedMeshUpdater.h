#pragma once

#include "scene/mesh/VekMeshMorphSrcDst.h"
#include "scene/mesh/VekMeshUpdater.h"

#include <cstdint>

// Owns a morphing mesh and re-blends it every frame: each step advances the mesh's progress by
// the scaled frame time and commits. Pushes no value to its targets and never finishes by itself
// (a finished progress only stops the blending).
class VekMorphedMeshUpdater : public VekMeshUpdater {
public:
    // A new morphing mesh with change mask 0 or the one given.
    VekMorphedMeshUpdater();
    explicit VekMorphedMeshUpdater(uint16_t changeMask);
    ~VekMorphedMeshUpdater() override;

    // The mesh's commitChanges with scaledDt; 1 without a mesh.
    int32_t step(float scaledDt) override;
    // Borrowed (the updater holds it); null after releaseMesh.
    VekMeshMorphSrcDst* mesh() const override { return mesh_; }
    void releaseMesh() override;
    void deleteMesh() { releaseMesh(); }
    // 1 when there is a mesh already; else a new one with the mask: 0; -1 out of memory.
    virtual int32_t createMesh(uint16_t changeMask);

    VekMorphedMeshUpdater* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekMeshMorphSrcDst* mesh_ = nullptr;
};
