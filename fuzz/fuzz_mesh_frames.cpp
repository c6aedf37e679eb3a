// Mesh frame lists (VEKMFR): read (each frame's mesh too), every frame looked at, written back.
#include "FuzzSupport.h"
#include "scene/mesh/VekMeshAnimFramer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeSupportFiles();
    const std::string path = FuzzSupport::writeFile("data/meshes/input.vmf", data, size);
    VekMeshAnimFramer* framer = new VekMeshAnimFramer();
    if (framer->loadFile(path.c_str()) == 0) {
        for (uint32_t i = 0; i < framer->frameCount(); ++i)
            framer->frameAt(i);
        cJSON_Delete(framer->toJSON());
    }
    vekRelease(framer);
    return 0;
}
