// Font sets (VEKFIS): read (each named font's header too), written back.
#include "FuzzSupport.h"
#include "render/VekFontInfoSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/fonts/input.vfs", data, size);
    VekFontInfoSet* set = new VekFontInfoSet();
    if (set->load(path.c_str()) == 0)
        cJSON_Delete(set->toJSON(true));
    vekRelease(set);
    return 0;
}
