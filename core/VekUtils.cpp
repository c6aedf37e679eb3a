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
