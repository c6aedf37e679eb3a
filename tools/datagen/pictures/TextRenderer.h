#pragma once

#include "pictures/PixelCanvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The DejaVu faces of Debian's fonts-dejavu-core, the data set's only outside input.
enum class TextFace : uint8_t { Sans, SansBold, SansMono, SansMonoBold, Serif, SerifBold };

enum class TextAlign : uint8_t { Left, Centre, Right };

// How a text is set. Sizes are pixels.
struct TextStyle {
    TextFace face = TextFace::Sans;
    // The em size (what a "32 px" font means).
    float pixelSize = 32.0f;
    // Lines within the block, and where the anchor's x lies: the left edge, the centre or the
    // right edge of the block.
    TextAlign align = TextAlign::Left;
    // Line advance as a multiple of the face's own line height.
    float lineSpacing = 1.0f;
    // Extra space between neighbouring characters.
    float tracking = 0.0f;
    // Lines longer than this break at spaces; 0 never breaks.
    float wrapWidth = 0.0f;
};

// A block of text as 8-bit coverage (grey or alpha), rows top first. The block's own box (the
// widest line's advance by the lines' extent) starts at (padding, padding): the margin holds
// ink that reaches past the advances.
struct TextMask {
    int width = 0;
    int height = 0;
    int padding = 0;
    // Distance from the block's top to the first line's baseline.
    float baseline = 0.0f;
    std::vector<uint8_t> coverage;
};

// One glyph rasterised for a bitmap font: its advance and its coverage within a cell of the
// font's line height, the cell's left edge at the pen and its top at the line's top.
struct GlyphCell {
    uint32_t code = 0;
    int advance = 0;
    int height = 0;
    // advance x height bytes, rows top first.
    std::vector<uint8_t> coverage;
};

// Vertical metrics of a face at a size, in pixels.
struct FaceMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

// Sets UTF-8 text in the DejaVu faces with FreeType: measures it, renders it into a coverage mask
// or straight onto a canvas, with alignment, tracking, line spacing and word wrapping; and
// rasterises single glyphs into cells for bitmap fonts. Text is drawn unhinted at fractional
// positions; glyph cells are hinted lightly when small. Owns its FreeType library and faces.
// One renderer per thread: FreeType's faces are not shared across threads.
class TextRenderer {
public:
    // Where Debian installs the faces.
    static constexpr const char* DefaultFolder = "/usr/share/fonts/truetype/dejavu/";

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Opens every face from the folder: false with *error naming the file that failed.
    bool open(std::string* error, const std::string& folder = DefaultFolder);
    bool isOpen() const;
    // The face's file name ("DejaVuSans.ttf") and family name ("DejaVu Sans").
    static const char* fileName(TextFace face);
    static const char* familyName(TextFace face);

    FaceMetrics metrics(TextFace face, float pixelSize) const;
    // The em size whose line (ascender to descender) is exactly lineHeight pixels.
    float pixelSizeForLineHeight(TextFace face, float lineHeight) const;

    // The block's size: the widest line's advance by (lines - 1) x line advance + line height;
    // 0 x 0 for an empty text or a renderer that is not open.
    void measure(const std::string& text, const TextStyle& style, float* width,
                 float* height) const;
    // The text's coverage; an empty mask for an empty text or a renderer that is not open.
    TextMask render(const std::string& text, const TextStyle& style) const;
    // Paints the text in one colour onto the canvas: the block's top at y, its left edge, centre
    // or right edge at x as the style aligns it.
    void draw(PixelCanvas& canvas, float x, float y, const std::string& text,
              const TextStyle& style, const Rgba& colour,
              PaintBlend blend = PaintBlend::Over) const;

    // A glyph of a bitmap font whose line is lineHeight pixels with the baseline that far from
    // its top, at the em size given: false when the face has no glyph for the code. Ink that
    // would fall outside the cell (an underscore below a small font's last row) is moved in
    // when it fits, else cut.
    bool glyphCell(TextFace face, float pixelSize, int lineHeight, int baseline, uint32_t code,
                   GlyphCell* cell) const;

private:
    struct Faces;
    struct PlacedGlyph {
        uint32_t index;
        float x;
        float y;
    };
    // The glyphs of the text with their pen positions relative to the block's top-left, and
    // the block's size.
    std::vector<PlacedGlyph> layout(const std::string& text, const TextStyle& style, float* width,
                                    float* height) const;
    // Calls put(x, y, coverage) for every inked pixel of the glyphs, offset by (dx, dy).
    template <class Put>
    void rasterise(const std::vector<PlacedGlyph>& glyphs, const TextStyle& style, float dx,
                   float dy, Put put) const;

    std::unique_ptr<Faces> faces_;
};
