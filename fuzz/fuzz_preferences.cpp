// The preferences file (VEKPRF): read over the defaults, written back.
#include "FuzzSupport.h"
#include "demo/show/AppPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("prefs/vekora_flutterine.vpf", data, size);
    AppPreferences* preferences = new AppPreferences(path.c_str());
    cJSON_Delete(preferences->toJSON());
    vekRelease(preferences);
    return 0;
}
