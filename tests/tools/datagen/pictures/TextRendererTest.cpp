// Text set in DejaVu with FreeType: measured, aligned, wrapped, drawn onto a canvas, and cut
// into glyph cells for bitmap fonts.
#include "pictures/TextRenderer.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts from a renderer opened on its default fonts, failing at once with the reason if
// they cannot be opened, and from a 20 px style it may change.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(text.open(&error)) << error;
        style.pixelSize = 20.0f;
    }

    // The first and last column holding ink in the mask's rows [top, bottom); -1 without ink.
    static std::pair<int, int> inkColumns(const TextMask& mask, int top, int bottom) {
        // Only coverage above 64 counts as ink, so faint anti-aliased fringes do not widen the
        // span; rows outside the mask are clamped away.
        int first = -1, last = -1;
        for (int y = std::max(0, top); y < std::min(bottom, mask.height); ++y)
            for (int x = 0; x < mask.width; ++x)
                if (mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)] > 64) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    TextRenderer text;
    TextStyle style;
};

TEST_F(TextRendererTest, WithoutTheFontsItSaysWhichFileIsMissingAndDrawsNothing) {
    TempDir empty;
    TextRenderer missing;
    std::string error;
    EXPECT_FALSE(missing.open(&error, empty.path()));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(error.find(empty.path() + "DejaVuSans.ttf"), std::string::npos) << error;
    // Both start non-zero so the checks below show that measure wrote its zeros rather than
    // leaving the values alone.
    float width = 1.0f, height = 1.0f;
    missing.measure("text", style, &width, &height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
    EXPECT_TRUE(missing.render("text", style).coverage.empty());
}

TEST_F(TextRendererTest, MeasuresLinesSpacingTrackingAndWrapping) {
    const float line = text.metrics(style.face, style.pixelSize).lineHeight;
    // At 20 px the face's line is about 23.28 px.
    EXPECT_NEAR(line, 20.0f * 1.164f, 0.1f);
    float width = 0.0f, height = 0.0f, one = 0.0f;
    // An empty string measures 0 by 0, not one empty line tall.
    text.measure("", style, &width, &height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
    text.measure("MMMM", style, &one, &height);
    EXPECT_NEAR(height, line, 1e-3f);

    TextStyle spaced = style;
    spaced.tracking = 3.0f;
    spaced.lineSpacing = 1.5f;
    text.measure("MMMM\nM", spaced, &width, &height);
    // Tracking between the four letters only; the second line adds half a line of gap.
    EXPECT_NEAR(width, one + 9.0f, 1e-3f);
    // One line plus 1.5 lines for the second gives 2.5 lines.
    EXPECT_NEAR(height, line * 2.5f, 1e-3f);

    const std::string words = "one two three four five six seven";
    float firstThree = 0.0f;
    text.measure("one two three", style, &firstThree, &height);
    TextStyle wrapped = style;
    // One pixel wider than "one two three", so those words make the first line; the test expects
    // the remaining four words to take exactly two more lines.
    wrapped.wrapWidth = firstThree + 1.0f;
    text.measure(words, wrapped, &width, &height);
    EXPECT_LE(width, wrapped.wrapWidth);
    EXPECT_NEAR(height, line * 3.0f, 1e-3f);
    // A word longer than the width stands alone rather than being lost.
    wrapped.wrapWidth = 5.0f;
    text.measure("unbreakable", wrapped, &width, &height);
    EXPECT_NEAR(height, line, 1e-3f);
    EXPECT_GT(width, 5.0f);
}

TEST_F(TextRendererTest, AlignsEachLineWithinTheBlock) {
    const float line = text.metrics(style.face, style.pixelSize).lineHeight;
    for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        SCOPED_TRACE(int(align));
        style.align = align;
        const TextMask mask = text.render("MMMMMMMM\nI", style);
        ASSERT_FALSE(mask.coverage.empty());
        // The second line's band of rows; inkColumns is then called 2 px inside each end so ink
        // from the neighbouring lines' edges is left out.
        const int top = mask.padding + int(line), bottom = mask.padding + int(2.0f * line);
        const auto [first, last] = inkColumns(mask, top + 2, bottom - 2);
        ASSERT_GE(first, 0);
        // The block is the mask less its padding on each side.
        const int blockLeft = mask.padding, blockRight = mask.width - mask.padding;
        // Within the letters' side bearings of the block's edges.
        if (align == TextAlign::Left) {
            EXPECT_LE(first - blockLeft, 5);
        } else if (align == TextAlign::Right) {
            EXPECT_LE(blockRight - last, 5);
        } else {
            // Centred means the I's ink midpoint lies within 2 px of the block's midpoint.
            EXPECT_NEAR((first + last) * 0.5, (blockLeft + blockRight) * 0.5, 2.0);
        }
        // The long first line spans the block whatever the alignment.
        const auto [longFirst, longLast] = inkColumns(mask, mask.padding, top - 2);
        EXPECT_LE(longFirst - blockLeft, 5);
        EXPECT_LE(blockRight - longLast, 5);
    }
}

TEST_F(TextRendererTest, DrawsOntoACanvasAroundItsAnchorInItsColour) {
    PixelCanvas canvas(120, 60);
    style.align = TextAlign::Centre;
    // Anchor (60, 10): with centre alignment x is the block's middle and y its top, as the checks
    // below expect.
    text.draw(canvas, 60.0f, 10.0f, "HH", style, Rgba{1.0f, 0.5f, 0.0f, 1.0f});
    // Starting values lie beyond any coordinate of the 120 by 60 canvas, so the first inked pixel
    // replaces them; right stays -1 if nothing was drawn.
    int left = 200, right = -1, top = 200;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y).a > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                const Rgba c = canvas.at(x, y);
                EXPECT_NEAR(c.r, 1.0f, 0.01f);
                EXPECT_NEAR(c.g, 0.5f, 0.01f);
                EXPECT_NEAR(c.b, 0.0f, 0.01f);
            }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) * 0.5, 60.0, 1.5);
    // Capitals start a little below the block's top (the ascender holds the accents).
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 16);
}

TEST_F(TextRendererTest, GlyphCellsSitOnTheBaselineWithinTheirAdvance) {
    const int height = 20;
    // The size is chosen so that the face's line height comes out at exactly 20 px, the cell
    // height.
    const float size = text.pixelSizeForLineHeight(TextFace::Sans, float(height));
    EXPECT_NEAR(text.metrics(TextFace::Sans, size).lineHeight, float(height), 1e-3f);
    const int baseline = 16;
    struct Case {
        uint32_t code;
        int inkTop, inkBottom;
    };
    // Expected ink rows with baseline 16 in a 20-row cell: the underscore below the baseline, the
    // apostrophe in the top 8 rows, and the x from row 5 to row 16, 11 rows of x-height above the
    // baseline; the checks below allow one row either side.
    for (const Case& c : {Case{'_', baseline, height}, Case{'\'', 0, baseline / 2},
                          Case{'x', baseline - 11, baseline + 1}}) {
        SCOPED_TRACE(c.code);
        GlyphCell cell;
        ASSERT_TRUE(text.glyphCell(TextFace::Sans, size, height, baseline, c.code, &cell));
        EXPECT_EQ(cell.height, height);
        ASSERT_GT(cell.advance, 0);
        // One coverage value per pixel in rows as wide as the advance: an 8 px advance gives 160
        // values.
        ASSERT_EQ(cell.coverage.size(), size_t(cell.advance * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < cell.advance; ++x)
                if (cell.coverage[size_t(y * cell.advance + x)] > 128) {
                    EXPECT_GE(y, c.inkTop - 1);
                    EXPECT_LT(y, c.inkBottom + 1);
                }
    }
    GlyphCell narrow, wide;
    ASSERT_TRUE(text.glyphCell(TextFace::SansMono, size, height, baseline, 'i', &narrow));
    ASSERT_TRUE(text.glyphCell(TextFace::SansMono, size, height, baseline, 'W', &wide));
    // In the mono face a narrow letter and a wide letter share one advance.
    EXPECT_EQ(narrow.advance, wide.advance);
    // A code the face does not have.
    GlyphCell none;
    EXPECT_FALSE(text.glyphCell(TextFace::Sans, size, height, baseline, 0x4E00, &none));
}

} // namespace
