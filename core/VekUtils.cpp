#include "core/VekUtils.h"

std::string VekUtils::joinVersion(const std::string& major, const std::string& minor,
                                  const std::string& patch, const std::string& suffix) {
    std::string text;
    for (const std::string* part : {&major, &minor, &patch}) {
        if (part->empty())
            continue;
        if (!text.empty())
            text += '.';
        text += *part;
    }
    return text + suffix;
}

// The suffix of both versions is empty, so the flag changes nothing.
std::string VekUtils::applicationVersion(bool) {
    return joinVersion("1", "3", "0", "");
}

std::string VekUtils::engineVersion(bool) {
    return joinVersion("4", "7", "0", "");
}

uint32_t VekUtils::hashString(const char* text) {
    uint32_t hash = 5381;
    if (!text || !*text)
        return hash;
    // The first character enters twice: stored hashes depend on it.
    hash = hash * 33 + static_cast<unsigned char>(text[0]);
    for (const char* c = text; *c; ++c)
        hash = hash * 33 + static_cast<unsigned char>(*c);
    return hash;
}
