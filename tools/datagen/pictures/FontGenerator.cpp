/*
 * Rasterises each listed font into glyph cells, packs them into the smallest power-of-two atlas
 * that holds them, and writes the atlas as a grey TGA. Each font itself is written through the
 * engine's own VekFont writer. write first checks the resource list's folders, opens the
 * TextRenderer once and stops at the first font that fails. The font set comes last, since it adds
 * each font by the path of its written file. themeRoles derives the theme's six role entries from
 * the same font list.
 */
#include "pictures/FontGenerator.h"

#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "show/ShowResources.h"

#include "core/io/VekFontAttributes.h"
#include "core/io/VekPixelFormat.h"
#include "render/VekFont.h"
#include "render/VekFontInfoSet.h"
#include "render/VekTexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

namespace {

constexpr uint32_t MaxAtlasSide = 1024;

// The file name the show's resource list gives this resource, so these fonts are written under the
// names the show looks up.
const char* listed(uint32_t id) {
    return ShowResources::at(id).fileName;
}

// Where each cell lies in the atlas: top-left corners in texels.
struct Packing {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> x, y;
};

// Rows of cells left to right with a gap around each, so neither filtering nor mipmaps reach a
// neighbour (nor, through the repeat wrap, the far edge).
bool pack(const std::vector<GlyphCell>& cells, uint32_t width, uint32_t height, uint32_t gap,
          Packing* packing) {
    packing->x.clear();
    packing->y.clear();
    // Both x and y start one gap in, so the first row and column are padded like every other side.
    uint32_t x = gap, y = gap;
    for (const GlyphCell& cell : cells) {
        const uint32_t w = uint32_t(cell.advance), h = uint32_t(cell.height);
        // Wrap to a new row when the cell would leave no gap before the right edge; the row
        // advances by this cell's height plus the gap.
        if (x + w + gap > width) {
            x = gap;
            y += h + gap;
        }
        // Still too wide after wrapping (a cell wider than the atlas) or past the bottom: this
        // size fails, and packSmallest tries the next.
        if (x + w + gap > width || y + h + gap > height)
            return false;
        packing->x.push_back(x);
        packing->y.push_back(y);
        x += w + gap;
    }
    packing->width = width;
    packing->height = height;
    return true;
}

// The smallest power-of-two atlas the cells fit, squarer of equal areas.
bool packSmallest(const std::vector<GlyphCell>& cells, uint32_t gap, Packing* packing) {
    // Areas double from 1024 up to 1024 x 1024. For each area, heights run from the largest power
    // of two not above its square root down to 16, with width = area / height. For 2048, sqrt is
    // about 45, so 32 high by 64 wide is tried, then 16 by 128.
    for (uint32_t area = 1u << 10; area <= MaxAtlasSide * MaxAtlasSide; area <<= 1)
        for (uint32_t height = std::bit_floor(uint32_t(std::sqrt(double(area)))); height >= 16;
             height >>= 1) {
            const uint32_t width = area / height;
            if (width <= MaxAtlasSide && pack(cells, width, height, gap, packing))
                return true;
        }
    return false;
}

bool writeFont(DataGenOutput& out, const TextRenderer& text, const FontGenerator::Font& spec) {
    const std::string fileName = std::string(spec.fileName) + ".vft";
    const int height = spec.lineHeight;
    const float pixelSize = text.pixelSizeForLineHeight(spec.face, float(height));
    const FaceMetrics metrics = text.metrics(spec.face, pixelSize);
    // The baseline in rows from the cell's top: the ascender rounded to whole pixels.
    const int baseline = int(std::lround(metrics.ascender));

    std::vector<GlyphCell> cells;
    // One cell for each code of each range, in ascending order, so the glyph table follows the
    // codes. A single code without a glyph fails the whole font.
    for (const FontGenerator::CodeRange& range : FontGenerator::Codes)
        for (uint32_t code = range.first; code <= range.last; ++code) {
            GlyphCell cell;
            if (!text.glyphCell(spec.face, pixelSize, height, baseline, code, &cell))
                return out.fail(fileName, "no glyph for the code " + std::to_string(code));
            cells.push_back(std::move(cell));
        }

    // The gap grows with size: 2 pixels up to a line height of 59, then height / 20, so 4 at a
    // height of 80.
    const uint32_t gap = std::max(2u, uint32_t(height) / 20);
    Packing packing;
    if (!packSmallest(cells, gap, &packing))
        return out.fail(fileName, "the glyphs do not fit an atlas of 1024 x 1024");
    std::vector<uint8_t> atlas(size_t(packing.width) * packing.height, 0);
    std::vector<VekFontGlyph> glyphs(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const GlyphCell& cell = cells[i];
        // Coverage is advance x height bytes, row-major; each row is copied to the cell's packed
        // place in the atlas.
        for (int row = 0; row < cell.height; ++row)
            std::copy_n(cell.coverage.begin() + ptrdiff_t(row) * cell.advance, cell.advance,
                        atlas.begin() + ptrdiff_t((packing.y[i] + uint32_t(row)) * packing.width +
                                                  packing.x[i]));
        const float left = float(packing.x[i]), top = float(packing.y[i]);
        // The glyph's rectangle in atlas texels, from its packed corner to one cell's width and
        // height further.
        glyphs[i].init(uint16_t(cell.code), uint16_t(cell.advance), left, top,
                       left + float(cell.advance), top + float(cell.height));
    }
    const std::string atlasName = FontGenerator::atlasFileName(spec);
    const std::vector<uint8_t> tga =
        TgaWriter::grey(int(packing.width), int(packing.height), atlas.data());
    if (!out.writeFile(atlasName, tga.data(), tga.size()))
        return false;

    // The font is assembled as the engine holds it and written by its own writer. Its atlas
    // texture only lends the writer its name, format and size: it is never uploaded.
    const bool mono = spec.face == TextFace::SansMono || spec.face == TextFace::SansMonoBold;
    VekFont* font = new VekFont();
    const std::string family = TextRenderer::familyName(spec.face);
    const std::string name = family + " " + std::to_string(height);
    font->setName(name.c_str());
    font->setFamilyName(family.c_str());
    // A monospace font records the first cell's width (code 32, the space) as its fixed advance; a
    // proportional one records 0.
    font->setMetrics(mono ? uint16_t(cells.front().advance) : 0, uint16_t(height),
                     uint16_t(baseline));
    font->setAttributes(uint8_t(VekFontPlain | (mono ? VekFontMonospace : VekFontProportional)));
    VekTexture* texture = nullptr;
    const std::string atlasPath = out.path(atlasName);
    const int32_t made =
        VekTexture::createEmpty(atlasPath.c_str(), &texture, 0, 0, int32_t(packing.width),
                                int32_t(packing.height), VekPixelFormatAlpha);
    // The atlas is attached only if it was made; a failure here is reported below together with a
    // failed glyph table.
    font->setAtlas(made >= 0 ? texture : nullptr);
    vekRelease(texture);
    const int32_t glyphsSet = font->setGlyphs(glyphs.data(), uint32_t(glyphs.size()));
    bool written;
    if (made < 0 || glyphsSet < 0)
        written = out.fail(fileName, "the font could not be assembled");
    else
        written =
            out.saveWith(fileName, [font](const char* path) { return font->toJSON(path, false); });
    vekRelease(font);
    return written;
}

bool writeFontSet(DataGenOutput& out) {
    VekFontInfoSet* set = new VekFontInfoSet();
    set->setName(FontGenerator::FontSetName);
    bool complete = true;
    for (const FontGenerator::Font& font : FontGenerator::fonts())
        if (font.inFontSet && complete) {
            const std::string path = out.path(std::string(font.fileName) + ".vft");
            complete = set->addFontFile(path.c_str()) >= 0;
        }
    const bool written =
        complete ? out.saveWith(FontGenerator::FontSetFileName,
                                [set](const char* path) { return set->save(path, false); })
                 : out.fail(FontGenerator::FontSetFileName, "a font of the set cannot be read");
    vekRelease(set);
    return written;
}

} // namespace

// Built once on the first call. The first five entries take their names from the resource list;
// the last three serve only the theme's monospace roles.
const std::vector<FontGenerator::Font>& FontGenerator::fonts() {
    using namespace ShowResources;
    static const std::vector<Font> all = {
        {listed(FpsFont), TextFace::SansMono, 64, false},
        {listed(LauncherVersionFont), TextFace::Sans, 13, true},
        {listed(LauncherTickerFont), TextFace::Sans, 15, true},
        {listed(LauncherControlsFont), TextFace::Sans, 18, true},
        {listed(EndScrollerFont), TextFace::Sans, 80, false},
        // Heights apart from the proportional ones: a set's height rule picks one font before
        // it looks at the family.
        {"dejavu_sans_mono_12", TextFace::SansMono, 12, true},
        {"dejavu_sans_mono_14", TextFace::SansMono, 14, true},
        {"dejavu_sans_mono_16", TextFace::SansMono, 16, true},
    };
    return all;
}

const std::vector<FontGenerator::ThemeRole>& FontGenerator::themeRoles() {
    static const std::vector<ThemeRole> roles = [] {
        const char* keys[] = {"proportional_small", "proportional_medium", "proportional_big",
                              "monospace_small",    "monospace_medium",    "monospace_big"};
        // The set's fonts in role order: the proportional ones, then the monospace ones, each
        // from small to big.
        std::vector<Font> chosen;
        // Proportional fonts first, then monospace, each in the order of fonts(); only the
        // SansMono face counts as monospace here. With the list above, the roles get heights 13,
        // 15, 18, then 12, 14, 16.
        for (bool mono : {false, true})
            for (const Font& font : fonts())
                if (font.inFontSet && (font.face == TextFace::SansMono) == mono)
                    chosen.push_back(font);
        std::vector<ThemeRole> result;
        // Pairs fonts with keys up to the shorter of the two lists, so extra fonts get no role and
        // too few fonts leave the later keys out.
        for (size_t i = 0; i < chosen.size() && i < std::size(keys); ++i)
            result.push_back({keys[i], TextRenderer::familyName(chosen[i].face),
                              std::to_string(chosen[i].lineHeight),
                              std::string(chosen[i].fileName) + ".vft"});
        return result;
    }();
    return roles;
}

std::string FontGenerator::atlasFileName(const Font& font) {
    return std::string(font.fileName) + "_alpha.tga";
}

bool FontGenerator::write(DataGenOutput& out) {
    // Every Font resource must sit in the folder this output writes to; the first one that does
    // not stops the run before any file is written.
    for (const ShowResources::Entry& entry : ShowResources::all())
        if (entry.kind == std::string_view(ShowResources::Kind::Font) &&
            std::string(entry.folder) + "/" != out.folder())
            return out.fail(ShowResources::fileOf(entry.id),
                            "the resource list puts it in another folder");
    TextRenderer text;
    std::string error;
    if (!text.open(&error))
        return out.fail(fonts().front().fileName, error);
    for (const Font& font : fonts())
        if (!writeFont(out, text, font))
            return false;
    // The set is written only after every font file has been written.
    return writeFontSet(out);
}
