#pragma once

#include "pictures/TextRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

class DataGenOutput;

// The show's bitmap fonts, rasterised from DejaVu: each a VEKFNT file with an atlas of its own
// (an 8-bit alpha TGA beside it: an atlas shared by two fonts would be flipped again by the
// second load), glyph cells exactly the line height wide as their advance, covering the codes
// 32-126 and 160-255. Also the font set the theme picks its six fonts from.
class FontGenerator {
public:
    static constexpr const char* Folder = "fonts";
    // The font set's name, which is also its file: "data/fonts/ui_fonts.vfs".
    static constexpr const char* FontSetName = "ui_fonts";
    static constexpr const char* FontSetFileName = "ui_fonts.vfs";

    struct CodeRange {
        uint32_t first;
        uint32_t last;
    };
    static constexpr CodeRange Codes[] = {{32, 126}, {160, 255}};

    struct Font {
        // Without the "vft" extension.
        const char* fileName;
        TextFace face;
        uint16_t lineHeight;
        // Listed in the font set.
        bool inFontSet;
    };
    // Every font written: those of the resource list, then the theme's monospace ones.
    static const std::vector<Font>& fonts();

    // How the theme asks the set for each of its six roles (its "theme_fonts" keys, in role
    // order): by family and an exact height, each height held by one font of the set only, so
    // the height alone settles the choice. fileName is the font's file as the set lists it,
    // with its extension, for a role that names its file.
    struct ThemeRole {
        const char* key;
        std::string family;
        std::string height;
        std::string fileName;
    };
    static const std::vector<ThemeRole>& themeRoles();

    // The atlas file of a font: "<file name>_alpha.tga".
    static std::string atlasFileName(const Font& font);

    static bool write(DataGenOutput& out);
};
