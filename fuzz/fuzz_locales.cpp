// The locales file (data/locale/locales.vlo): read, every entry looked at.
#include "FuzzSupport.h"
#include "core/text/VekLocales.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::scratchDirectory();
    FuzzSupport::writeFile("data/locale/locales.vlo", data, size);
    VekLocales* locales = new VekLocales();
    for (uint32_t i = 0; i <= locales->count(); ++i)
        locales->entry(i);
    vekRelease(locales);
    return 0;
}
