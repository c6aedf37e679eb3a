#include "core/math/VekSize2US.h"

#include <cstdio>

std::string VekSize2US::toString(std::string_view separator) const {
    // The text is for one line of a mode list; a long separator is cut rather than grown.
    char text[32];
    const int separatorLength = static_cast<int>(separator.size() < 32 ? separator.size() : 32);
    std::snprintf(text, sizeof text, "%d%.*s%d", static_cast<int>(width_), separatorLength,
                  separator.data(), static_cast<int>(height_));
    return std::string(text);
}
