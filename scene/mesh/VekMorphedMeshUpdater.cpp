/*
 * Builds the updater's morphing mesh at construction and drives it: step hands the scaled frame
 * time to the mesh's commitChanges, and releasing drops the updater's one reference.
 */
#include "scene/mesh/VekMorphedMeshUpdater.h"

#include "scene/mesh/VekMeshMorphSrcDst.h"

#include <new>

VekMorphedMeshUpdater::VekMorphedMeshUpdater() : VekMorphedMeshUpdater(0) {}

VekMorphedMeshUpdater::VekMorphedMeshUpdater(uint16_t changeMask) {
    createMesh(changeMask);
}

VekMorphedMeshUpdater::~VekMorphedMeshUpdater() {
    vekReleaseAndClear(mesh_);
}

int32_t VekMorphedMeshUpdater::step(float scaledDt) {
    return mesh_ ? mesh_->commitChanges(scaledDt) : 1;
}

void VekMorphedMeshUpdater::releaseMesh() {
    vekReleaseAndClear(mesh_);
}

int32_t VekMorphedMeshUpdater::createMesh(uint16_t changeMask) {
    if (mesh_)
        return 1;
    // nothrow new yields null on failure, which is reported as -1 instead of thrown.
    mesh_ = new (std::nothrow) VekMeshMorphSrcDst(changeMask);
    return mesh_ ? 0 : -1;
}
