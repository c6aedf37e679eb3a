/*
 * Sets UTF-8 text with FreeType. open loads all six faces into a Faces holder that owns the
 * library, and keeps only a fully opened set, so the other methods check faces_ first. layout
 * decodes the text, breaks lines at '\n' and at spaces past the wrap width, kerns and tracks each
 * line and aligns it within the widest line, giving baseline pen positions from the block's
 * top-left. rasterise renders those glyphs unhinted at their fractional positions and hands each
 * inked pixel to a callback, which render sums into a padded mask and draw paints onto a canvas.
 * glyphCell renders one glyph into a fixed cell, lightly hinted when the cell is small.
 */
#include "pictures/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// FaceFiles is indexed by int(TextFace), so its rows must follow the enum's order: Sans, SansBold,
// SansMono, SansMonoBold, Serif, SerifBold.
constexpr int FaceCount = 6;

const struct {
    const char* file;
    const char* family;
} FaceFiles[FaceCount] = {
    {"DejaVuSans.ttf", "DejaVu Sans"},          {"DejaVuSans-Bold.ttf", "DejaVu Sans"},
    {"DejaVuSansMono.ttf", "DejaVu Sans Mono"}, {"DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono"},
    {"DejaVuSerif.ttf", "DejaVu Serif"},        {"DejaVuSerif-Bold.ttf", "DejaVu Serif"},
};

// Glyph cells below this line height are hinted: small text stays crisp on its pixel grid.
constexpr int HintedBelow = 32;

// UTF-8 to code points; a malformed sequence gives U+FFFD and resynchronises on the next byte.
std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        // extra counts the continuation bytes; it stays -1 for a stray continuation byte or a lead
        // of 0xF8 and above, which are then treated as malformed.
        int extra = -1;
        uint32_t code = 0;
        if (lead < 0x80) {
            extra = 0;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        }
        // The whole sequence must lie inside the string, so a lone 0xC3 as the last byte gives
        // U+FFFD.
        bool valid = extra >= 0 && i + size_t(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const uint8_t next = uint8_t(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is consumed on failure, so a valid lead that follows a truncated sequence
        // is decoded afresh.
        if (!valid) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += size_t(extra) + 1;
    }
    return codes;
}

// Where ink of the given extent starting at start goes in a cell of the given size: moved in
// as far as it overflows while the other side has room, so nothing is cut that fits.
int fitInto(int start, int extent, int size) {
    // Ink hanging off the left moves right only as far as the right side has room: start -2,
    // extent 5, size 8 moves by min(2, 3) = 2 to 0; with extent 12 there is no room, so it stays
    // at -2 and is cut.
    if (start < 0)
        return start + std::min(-start, std::max(0, size - (start + extent)));
    // Start 6, extent 4, size 8 overflows by 2 and moves to 4, but never past 0.
    if (start + extent > size)
        return start - std::min(start + extent - size, start);
    return start;
}

void setSize(FT_Face face, float pixelSize) {
    // The size is set in 26.6 fixed point at 72 dpi, where a point is a pixel, so pixelSize is the
    // em in pixels, rounded to 1/64.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64.0f)), 72, 72);
}

} // namespace

// Frees the faces first and then the library that created them.
struct TextRenderer::Faces {
    FT_Library library = nullptr;
    FT_Face faces[FaceCount] = {};

    ~Faces() {
        for (FT_Face face : faces)
            if (face)
                FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Face get(TextFace face) const { return faces[int(face)]; }
};

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() = default;

// The set is built in a local holder and moved into faces_ only once all faces open; on failure
// the holder's destructor frees what was loaded, and faces_ keeps whatever it held before.
bool TextRenderer::open(std::string* error, const std::string& folder) {
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        // The handle is cleared so that ~Faces does not pass a failed library to FT_Done_FreeType.
        faces->library = nullptr;
        *error = "FreeType could not be started";
        return false;
    }
    // An empty folder leaves the file names relative to the working directory.
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    for (int i = 0; i < FaceCount; ++i) {
        const std::string path = base + FaceFiles[i].file;
        if (FT_New_Face(faces->library, path.c_str(), 0, &faces->faces[i]) != 0) {
            faces->faces[i] = nullptr;
            *error = path + ": the font cannot be opened (Debian: fonts-dejavu-core)";
            return false;
        }
    }
    faces_ = std::move(faces);
    return true;
}

bool TextRenderer::isOpen() const {
    return faces_ != nullptr;
}

const char* TextRenderer::fileName(TextFace face) {
    return FaceFiles[int(face)].file;
}

const char* TextRenderer::familyName(TextFace face) {
    return FaceFiles[int(face)].family;
}

// The face's ascender and descender (negative below the baseline) are scaled from font units by
// pixelSize per em. lineHeight is their difference, without any extra line gap.
FaceMetrics TextRenderer::metrics(TextFace face, float pixelSize) const {
    if (!faces_)
        return {};
    const FT_Face f = faces_->get(face);
    const float scale = pixelSize / float(f->units_per_EM);
    FaceMetrics m;
    m.ascender = float(f->ascender) * scale;
    m.descender = float(f->descender) * scale;
    m.lineHeight = m.ascender - m.descender;
    return m;
}

float TextRenderer::pixelSizeForLineHeight(TextFace face, float lineHeight) const {
    if (!faces_)
        return lineHeight;
    const FT_Face f = faces_->get(face);
    // This inverts metrics: for a face whose ascender minus descender were 1.25 em, a lineHeight
    // of 20 would give an em of 16.
    return lineHeight * float(f->units_per_EM) / float(f->ascender - f->descender);
}

std::vector<TextRenderer::PlacedGlyph> TextRenderer::layout(const std::string& text,
                                                            const TextStyle& style, float* width,
                                                            float* height) const {
    *width = *height = 0.0f;
    std::vector<PlacedGlyph> placed;
    if (!faces_ || text.empty())
        return placed;
    const FT_Face face = faces_->get(style.face);
    // The size must be set before glyphs are loaded, because linearHoriAdvance is a 16.16 pixel
    // value at the current size. Kerning is read unscaled and converted with unit.
    setSize(face, style.pixelSize);
    const float unit = style.pixelSize / float(face->units_per_EM);

    struct Glyph {
        uint32_t index;
        float advance;
    };
    // Wrapping measures a line again at every letter: each glyph is loaded once.
    std::unordered_map<uint32_t, Glyph> known;
    auto glyphOf = [&](uint32_t code) {
        if (const auto found = known.find(code); found != known.end())
            return found->second;
        const uint32_t index = FT_Get_Char_Index(face, code);
        float advance = 0.0f;
        // A glyph that fails to load advances by 0. Code points with no glyph get index 0 and load
        // as the face's missing glyph.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            advance = float(face->glyph->linearHoriAdvance) / 65536.0f;
        return known[code] = Glyph{index, advance};
    };
    // Pen positions of a line's glyphs from its left edge; the line's width.
    auto setLine = [&](const std::vector<uint32_t>& codes, std::vector<PlacedGlyph>* out) {
        float pen = 0.0f;
        uint32_t previous = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            const Glyph g = glyphOf(codes[i]);
            // previous is 0 at the line start and after a missing glyph, so no kerning is applied
            // there.
            if (previous && FT_HAS_KERNING(face)) {
                FT_Vector kern{};
                if (FT_Get_Kerning(face, previous, g.index, FT_KERNING_UNSCALED, &kern) == 0)
                    pen += float(kern.x) * unit;
            }
            if (out)
                out->push_back({g.index, pen, 0.0f});
            // Tracking is added only between glyphs, so a line's width has no trailing tracking.
            pen += g.advance + (i + 1 < codes.size() ? style.tracking : 0.0f);
            previous = g.index;
        }
        return pen;
    };

    // Lines: the paragraphs, broken at spaces where they would pass the wrap width.
    std::vector<std::vector<uint32_t>> lines(1);
    // Each new letter re-measures its line from the start. When the line passes wrapWidth, the
    // text after its last space moves to a new line and that space is dropped. With wrapWidth 50
    // and "ab cd" measuring 60 at the "d", the lines become "ab" and "cd". A word with no earlier
    // space stays and overflows, and a space never starts a break.
    for (uint32_t code : decode(text)) {
        if (code == '\n') {
            lines.emplace_back();
            continue;
        }
        std::vector<uint32_t>& line = lines.back();
        line.push_back(code);
        if (style.wrapWidth <= 0.0f || code == ' ' || setLine(line, nullptr) <= style.wrapWidth)
            continue;
        const auto space = std::find(line.rbegin(), line.rend(), uint32_t(' '));
        if (space == line.rend())
            continue;
        // space.base() points just after the found space, so base() - 1 erases the space together
        // with the moved rest.
        std::vector<uint32_t> rest(space.base(), line.end());
        line.erase(space.base() - 1, line.end());
        lines.push_back(std::move(rest));
    }

    const FaceMetrics m = metrics(style.face, style.pixelSize);
    const float advance = m.lineHeight * style.lineSpacing;
    std::vector<float> widths;
    for (const auto& line : lines)
        widths.push_back(setLine(line, nullptr));
    // lines always holds at least one line, so max_element is never taken over an empty range; a
    // text of only newlines measures 0 wide.
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    for (size_t i = 0; i < lines.size(); ++i) {
        // With blockWidth 100 and a 60-pixel line, Centre shifts it by 20 and Right by 40.
        const float shift = style.align == TextAlign::Left     ? 0.0f
                            : style.align == TextAlign::Centre ? (blockWidth - widths[i]) * 0.5f
                                                               : blockWidth - widths[i];
        const size_t first = placed.size();
        setLine(lines[i], &placed);
        for (size_t k = first; k < placed.size(); ++k) {
            placed[k].x += shift;
            // y is the baseline of line i: i advances below the top plus the ascender.
            placed[k].y = float(i) * advance + m.ascender;
        }
    }
    *width = blockWidth;
    *height = float(lines.size() - 1) * advance + m.lineHeight;
    return placed;
}

template <class Put>
void TextRenderer::rasterise(const std::vector<PlacedGlyph>& glyphs, const TextStyle& style,
                             float dx, float dy, Put put) const {
    const FT_Face face = faces_->get(style.face);
    // The size is set again because layout or glyphCell may have changed it on the same face.
    setSize(face, style.pixelSize);
    for (const PlacedGlyph& g : glyphs) {
        const float x = g.x + dx, y = g.y + dy;
        // The pixel's integer corner gets the bitmap, and the fraction becomes a 26.6 shift of the
        // outline: x 10.3 gives ix 10 and delta.x 19. y is negated because FreeType's y points up.
        const float ix = std::floor(x), iy = std::floor(y);
        // The fraction of the pen position moves the outline before it is rendered.
        FT_Vector delta{FT_Pos(std::lround((x - ix) * 64.0f)),
                        -FT_Pos(std::lround((y - iy) * 64.0f))};
        // The transform applies to every later load from this face, so it is cleared at the end to
        // leave loads by other methods unshifted.
        FT_Set_Transform(face, nullptr, &delta);
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = int(ix) + face->glyph->bitmap_left;
        // bitmap_top counts upward from the baseline, so it is subtracted in pixel rows.
        const int top = int(iy) - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (source[column])
                    put(left + int(column), top + int(row), source[column]);
        }
    }
    FT_Set_Transform(face, nullptr, nullptr);
}

void TextRenderer::measure(const std::string& text, const TextStyle& style, float* width,
                           float* height) const {
    layout(text, style, width, height);
}

TextMask TextRenderer::render(const std::string& text, const TextStyle& style) const {
    TextMask mask;
    float width = 0.0f, height = 0.0f;
    const std::vector<PlacedGlyph> glyphs = layout(text, style, &width, &height);
    if (glyphs.empty())
        return mask;
    // The padding is a quarter em plus one, for ink past the advances: at 32 px it is 9, so a
    // block 100.4 wide gives a mask 101 + 18 = 119 wide.
    mask.padding = int(std::ceil(style.pixelSize * 0.25f)) + 1;
    mask.width = int(std::ceil(width)) + 2 * mask.padding;
    mask.height = int(std::ceil(height)) + 2 * mask.padding;
    // baseline is measured from the block's top, which lies padding rows below the mask's top.
    mask.baseline = metrics(style.face, style.pixelSize).ascender;
    mask.coverage.assign(size_t(mask.width) * size_t(mask.height), 0);
    const float offset = float(mask.padding);
    // Pixels that still fall outside the padded mask are dropped.
    rasterise(glyphs, style, offset, offset, [&mask](int x, int y, uint8_t value) {
        if (x < 0 || y < 0 || x >= mask.width || y >= mask.height)
            return;
        uint8_t& at = mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)];
        // Glyphs that overlap through kerning or negative tracking add their coverage, capped at
        // 255.
        at = uint8_t(std::min(255, at + value));
    });
    return mask;
}

void TextRenderer::draw(PixelCanvas& canvas, float x, float y, const std::string& text,
                        const TextStyle& style, const Rgba& colour, PaintBlend blend) const {
    float width = 0.0f, height = 0.0f;
    const std::vector<PlacedGlyph> glyphs = layout(text, style, &width, &height);
    if (glyphs.empty())
        return;
    // Only x needs adjusting for alignment, because layout's y values already put the first
    // baseline an ascender below the block's top at y.
    const float left = style.align == TextAlign::Left     ? x
                       : style.align == TextAlign::Centre ? x - width * 0.5f
                                                          : x - width;
    rasterise(glyphs, style, left, y, [&](int px, int py, uint8_t value) {
        canvas.put(px, py, colour, float(value) / 255.0f, blend);
    });
}

bool TextRenderer::glyphCell(TextFace face, float pixelSize, int lineHeight, int baseline,
                             uint32_t code, GlyphCell* cell) const {
    if (!faces_ || !cell || lineHeight < 1)
        return false;
    const FT_Face f = faces_->get(face);
    setSize(f, pixelSize);
    const uint32_t index = FT_Get_Char_Index(f, code);
    // Index 0 means the face has no glyph for the code, so the cell reports false rather than
    // drawing the missing-glyph box.
    if (index == 0)
        return false;
    const bool hinted = lineHeight < HintedBelow;
    const FT_Int32 flags = FT_LOAD_RENDER | (hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    if (FT_Load_Glyph(f, index, flags) != 0)
        return false;
    const FT_GlyphSlot slot = f->glyph;
    // A hinted advance is rounded from 26.6 to whole pixels (9.5 px, 608 units, gives (608 + 32)
    // >> 6 = 10). An unhinted one rounds the linear advance.
    const int advance = hinted ? int((slot->advance.x + 32) >> 6)
                               : int(std::lround(double(slot->linearHoriAdvance) / 65536.0));
    cell->code = code;
    // A negative advance is clamped to 0, which leaves an empty coverage.
    cell->advance = std::max(0, advance);
    cell->height = lineHeight;
    cell->coverage.assign(size_t(cell->advance) * size_t(lineHeight), 0);

    const FT_Bitmap& bitmap = slot->bitmap;
    const int inkWidth = int(bitmap.width);
    const int left = fitInto(slot->bitmap_left, inkWidth, cell->advance);
    // baseline - bitmap_top is the ink's top row in the cell. An underscore with baseline 12,
    // bitmap_top -2 and 2 rows starts at row 14 of a 14-row cell, and fitInto moves it up to 12.
    const int top = fitInto(baseline - slot->bitmap_top, int(bitmap.rows), lineHeight);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + int(row);
        // Rows and columns of ink larger than the cell remain outside after fitInto and are cut.
        // Cell bytes are overwritten, not summed.
        if (y < 0 || y >= lineHeight)
            continue;
        const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        for (int column = 0; column < inkWidth; ++column) {
            const int x = left + column;
            if (x >= 0 && x < cell->advance)
                cell->coverage[size_t(y) * size_t(cell->advance) + size_t(x)] = source[column];
        }
    }
    return true;
}
