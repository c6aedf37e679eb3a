// Bezier paths (VEKPTH "bezier_curve"): read, lengths measured, walked, written back.
#include "FuzzSupport.h"
#include "anim/VekBezier3F.h"
#include "core/io/VekFileHelpers.h"
#include "core/math/VekPoint3F.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/paths/input.vph", data, size);
    cJSON* document = nullptr;
    // Input that does not read as JSON ends the run before any curve is made.
    if (VekFileHelpers::readJSONFile(path.c_str(), &document) != 0)
        return 0;
    VekBezier3F* curve = new VekBezier3F(4);
    // An empty curve is skipped, so updateLengths and the walk get at least one point.
    if (curve->fromJSON(document) == 0 && curve->pointCount() > 0) {
        curve->updateLengths(0, curve->pointCount());
        VekPoint3F point;
        for (uint32_t i = 0; i < curve->pointCount(); ++i)
            curve->pointOnSegment(i, &point, 0.5f);
        cJSON_Delete(curve->toJSON());
    }
    vekRelease(curve);
    // The document is freed after the curve, whether or not it read.
    cJSON_Delete(document);
    return 0;
}
