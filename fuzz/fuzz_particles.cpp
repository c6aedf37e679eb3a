// Particle pools (VEKPAR): read, emitting for a second, written back.
#include "FuzzSupport.h"
#include "scene/particles/VekParticlesPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Writes the support files that pool documents may name.
    FuzzSupport::writeSupportFiles();
    const std::string path = FuzzSupport::writeFile("data/particles/input.vpp", data, size);
    VekParticlesPool* pool = new VekParticlesPool();
    if (pool->loadFile(path.c_str()) == 0) {
        pool->startEmitting();
        // Ten steps of 0.1 seconds give one second of emission after startEmitting.
        for (int i = 0; i < 10; ++i)
            pool->update(nullptr, 0.1);
        // The written JSON is only built and freed.
        cJSON_Delete(pool->toJSON());
    }
    vekRelease(pool);
    return 0;
}
