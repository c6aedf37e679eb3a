// String tables (data/locale/<code>/strings.vst): read, every entry looked at.
#include "FuzzSupport.h"
#include "core/text/VekStringManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::scratchDirectory();
    FuzzSupport::writeFile("data/locale/en/strings.vst", data, size);
    VekStringManager strings;
    // A table may name another code: it is loaded next, as the program follows it.
    if (strings.setLanguage("en") == 0 && strings.load() == 0)
        for (uint32_t i = 0; i <= strings.entryCount(); ++i)
            strings.entryText(i);
    return 0;
}
