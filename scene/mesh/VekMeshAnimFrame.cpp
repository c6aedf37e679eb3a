/*
 * Each animation frame holds at most one retained mesh; replacing, loading or destroying the frame
 * releases the mesh it held.
 */
#include "scene/mesh/VekMeshAnimFrame.h"

#include "scene/mesh/VekMesh.h"

VekMeshAnimFrame::~VekMeshAnimFrame() {
    vekReleaseAndClear(mesh_);
}

void VekMeshAnimFrame::setMesh(VekMesh* mesh) {
    vekAssignRetained(mesh_, mesh);
}

int32_t VekMeshAnimFrame::loadMesh(const char* path, uint8_t filter) {
    if (!path)
        return -1;
    vekReleaseAndClear(mesh_);
    return VekMesh::load(path, &mesh_, filter, 0) < 0 ? -2 : 0;
}
