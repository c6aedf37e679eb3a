// Polylines (VEKPTH "polyline"): read with bounds, metrics updated, saved again.
#include "FuzzSupport.h"
#include "anim/VekPolyline2F.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/paths/input.vph", data, size);
    VekPolyline2F* line = new VekPolyline2F(4, VekPolylineFlag::Bounds);
    // A polyline that failed to load or has no points is neither measured nor saved.
    if (line->loadFile(path.c_str()) == 0 && line->pointCount() > 0) {
        line->updateMetrics(VekPolylineFlag::Bounds, 0, line->pointCount());
        // The result is saved under another name, so the input file is left as it was written.
        line->saveFile((FuzzSupport::scratchDirectory() + "written.vph").c_str(), false);
    }
    vekRelease(line);
    return 0;
}
