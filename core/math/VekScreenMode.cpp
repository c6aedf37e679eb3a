#include "core/math/VekScreenMode.h"

#include <cstdio>

std::string VekScreenMode::toString(std::string_view separator) const {
    // The text is one line of a mode list; a long separator is cut rather than grown.
    char text[64];
    const int separatorLength = static_cast<int>(separator.size() < 64 ? separator.size() : 64);
    const int width = static_cast<int>(size_.width());
    const int height = static_cast<int>(size_.height());
    if (depth_ != 0)
        std::snprintf(text, sizeof text, "%d%.*s%d%.*s%d", width, separatorLength, separator.data(),
                      height, separatorLength, separator.data(), static_cast<int>(depth_));
    else
        std::snprintf(text, sizeof text, "%d%.*s%d", width, separatorLength, separator.data(),
                      height);
    return std::string(text);
}
