// Vertex-array pictures (VEKVAD): read, bounds measured, written back.
#include "FuzzSupport.h"
#include "core/math/VekPoint2F.h"
#include "render/VekVertexArrayData.h"

// Bounds and the JSON form are taken only from a picture whose loadFile returned 0; the JSON tree
// is deleted at once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/vectors/input.vva", data, size);
    VekVertexArrayData* picture = new VekVertexArrayData();
    if (picture->loadFile(path.c_str()) == 0) {
        VekPoint2F minimum, maximum;
        picture->getBounds2D(&minimum, &maximum);
        cJSON_Delete(picture->toJSON(true));
    }
    // The picture is released whether or not it loaded.
    vekRelease(picture);
    return 0;
}
