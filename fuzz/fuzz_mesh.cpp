// Meshes (VEKMSH): read, bounds and spheres computed, face normals made, written back.
#include "FuzzSupport.h"
#include "core/math/VekPoint3F.h"
#include "scene/mesh/VekMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Writes the support files that mesh documents may name.
    FuzzSupport::writeSupportFiles();
    const std::string path = FuzzSupport::writeFile("data/meshes/input.vms", data, size);
    VekMesh* mesh = new VekMesh();
    // Only a mesh that read (0) is measured and written back. The JSON it writes is freed at once.
    if (mesh->loadFile(path.c_str()) == 0) {
        VekPoint3F minimum, maximum;
        mesh->vertexBounds(&minimum, &maximum);
        mesh->boundingSphere(true);
        mesh->collisionSphere(true);
        mesh->computeFaceNormals();
        cJSON_Delete(mesh->toJSON(true));
    }
    vekRelease(mesh);
    return 0;
}
