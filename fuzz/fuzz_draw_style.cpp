// Draw styles (VEKDST): read as a plain style and as a text style, written back.
#include "FuzzSupport.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/styles/input.vds", data, size);
    VekDrawStyle* plain = new VekDrawStyle();
    if (plain->loadFile(path.c_str()) == 0)
        cJSON_Delete(plain->toJSON(true));
    vekRelease(plain);
    VekDrawTextStyle* text = new VekDrawTextStyle();
    if (text->loadFile(path.c_str()) == 0)
        cJSON_Delete(text->toJSON(true));
    vekRelease(text);
    return 0;
}
