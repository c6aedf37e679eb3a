// UI themes (VEKTHM): read (styles and pictures inline or by file), written back.
#include "FuzzSupport.h"
#include "ui/VekUITheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeSupportFiles();
    const std::string path = FuzzSupport::writeFile("data/themes/input.vth", data, size);
    VekUITheme* theme = new VekUITheme();
    if (theme->load(path.c_str()) == 0)
        cJSON_Delete(theme->toJSON(1));
    vekRelease(theme);
    VekUITheme::releaseCurrent();
    return 0;
}
