// Time lines (VEKTLN): read, run for a second, written back.
#include "FuzzSupport.h"
#include "anim/VekTimeLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/timelines/input.vtl", data, size);
    VekTimeLine* line = new VekTimeLine();
    if (line->loadFile(path.c_str()) == 0) {
        for (int i = 0; i < 4; ++i)
            line->update(nullptr, 0.25);
        cJSON_Delete(line->toJSON(true));
    }
    vekRelease(line);
    return 0;
}
