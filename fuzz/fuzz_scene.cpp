// Scenes (VEKSCN) with their inline animations: read, the clock run for a second with the
// objects' update pass, written back.
#include "FuzzSupport.h"
#include "anim/VekProgress.h"
#include "scene/world/VekScene3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeSupportFiles();
    const std::string path = FuzzSupport::writeFile("data/scenes/input.vsc", data, size);
    VekScene3D* scene = nullptr;
    if (VekScene3D::load(path.c_str(), &scene) == 0 && scene) {
        if (scene->clock())
            scene->clock()->resume();
        for (int i = 0; i < 4; ++i) {
            scene->update(nullptr, 0.25);
            scene->updateObjects(nullptr, nullptr, nullptr, 0.25);
        }
        cJSON_Delete(scene->toJSON());
    }
    vekRelease(scene);
    return 0;
}
