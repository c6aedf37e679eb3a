#pragma once

#include <cstdint>

// Attribute bits of a font.
enum VekFontAttributes : uint8_t {
    VekFontPlain = 1,
    VekFontBold = 2,
    VekFontItalic = 4,
    VekFontUnderline = 8,
    VekFontMonospace = 16,
    VekFontProportional = 32,
};
