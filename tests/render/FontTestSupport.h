#pragma once

#include "StyleTestSupport.h"
#include "TGATestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds small VEKFNT documents and glyph atlases for font tests, independently of the engine's
// writer.
namespace FontTest {

struct Glyph {
    uint32_t code;
    int x0, y0, x1, y1;
};

// A VEKFNT document: the atlas name (none when empty), its pixel format, the metrics, extra
// members (written verbatim, each followed by a comma), the attributes and the glyphs.
inline std::string document(const std::vector<Glyph>& glyphs, int height, int baseline,
                            const std::string& atlas = "", const std::string& format = "alpha",
                            const std::string& extra = "",
                            const std::string& attributes = "[\"plain\"]") {
    std::string s = "{\"vek_info\": {\"data_type\": \"VEKFNT\", \"version\": \"3.0\"}, ";
    if (!atlas.empty())
        s += "\"texture_file_name\": \"" + atlas + "\", \"texture_pixel_format\": \"" + format +
             "\", ";
    s += extra;
    s += "\"height\": " + std::to_string(height) + ", \"baseline\": " + std::to_string(baseline) +
         ", \"attributes\": " + attributes + ", \"characters\": [";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        s += (i ? ", " : "") + std::string("{\"char_code\": ") + std::to_string(g.code) +
             ", \"tex_coords\": [" + std::to_string(g.x0) + ", " + std::to_string(g.y0) + ", " +
             std::to_string(g.x1) + ", " + std::to_string(g.y1) + "]}";
    }
    return s + "]}";
}

// A one-byte atlas (type 3), 0 everywhere but 255 inside the given glyph cells.
inline std::string alphaAtlas(uint16_t width, uint16_t height, const std::vector<Glyph>& cells) {
    TGATest::Picture p{width, height, 1, std::vector<uint8_t>(size_t(width) * height, 0)};
    for (const Glyph& g : cells)
        for (int y = g.y0; y < g.y1; ++y)
            for (int x = g.x0; x < g.x1; ++x)
                p.bytes[size_t(y) * width + x] = 255;
    TGATest::Header h;
    h.type = 3;
    return TGATest::file(p, h);
}

// A 24-bit atlas whose rows are top-first in the picture: the top half one colour (0xRRGGBB),
// the bottom half another.
inline std::string twoColourAtlas(uint16_t size, uint32_t top, uint32_t bottom) {
    return TGATest::file(TGATest::twoColours(size, size, top, bottom), {});
}

} // namespace FontTest
