/*
 * Draws text through a font into a 64 x 64 GL context and reads the pixels back to check where and
 * how glyphs land. Each test loads a small font whose atlas and description are written into a
 * data directory. It then draws with some style, placement or cache and compares framebuffer
 * pixels with values worked out from the glyph widths. The fixture sets a pixel 2D camera and a
 * black screen before each test. Afterwards it restores the client arrays, texture binding and
 * blend function, then expects every font and texture to have been released.
 */
#include "CameraTestSupport.h"
#include "FontTestSupport.h"

#include "core/math/VekColor4F.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSplitStringU16.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using FontTest::Glyph;

// A screen rectangle of pixels, [x0, x1) x [y0, y1), y counted down from the top.
struct Box {
    int x0, y0, x1, y1;
    // Half-open on both axes, so {2, 2, 8, 10} covers x 2..7 and y 2..9, and a box ending at 8
    // touches one starting at 8 without overlapping it.
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    // Shifts the box without resizing it; the kerning, outline and shadow expectations are built
    // from such shifted copies.
    Box moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

// True when any box contains the pixel; an empty list contains nothing, so an empty outline or
// shadow list never matches.
bool inAny(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes)
        if (b.contains(x, y))
            return true;
    return false;
}

// Cells of 'A' (6 wide) and 'B' (10 wide) in a 32 x 8 atlas, two texels apart; height 8.
const std::vector<Glyph> Cells = {{'A', 0, 0, 6, 8}, {'B', 8, 0, 18, 8}};

// The 64 x 64 context under a pixel 2D camera, cleared to black.
class VekFontDrawTest : public CameraGLTest {
protected:
    // The camera comes after the base set-up, which provides the context; applyOrtho makes one
    // unit one pixel, so text drawn at (2, 2) starts two pixels in from the top-left corner.
    void SetUp() override {
        CameraGLTest::SetUp();
        VekCamera::createCurrent(VekCameraType::Plain, 0)->applyOrtho();
        clear(0, 0, 0);
    }
    void TearDown() override {
        // Drawing can leave the colour and texture-coordinate arrays enabled, a texture bound and
        // alpha blending set; resetting them keeps one test's GL state out of the next.
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBlendFunc(GL_ONE, GL_ZERO);
        CameraGLTest::TearDown();
        // Checked after the base tear-down; a font or texture still in its container means some
        // Held or cache kept a reference past the end of the test.
        EXPECT_TRUE(VekFont::container().empty()) << "a font outlived its test";
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }
    static void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The cells font with its atlas in the given format ("alpha" or "rgb").
    void loadCells(Held<VekFont>* font, const std::string& format = "alpha",
                   const std::string& name = "cells") {
        // The font document names its atlas by file name, so the .tga is written first; "rgb"
        // writes an opaque two-colour atlas, anything else an alpha atlas with the two cells lit.
        if (format == "rgb")
            data_.write("data/fonts/" + name + ".tga",
                        FontTest::twoColourAtlas(32, 0xFFFFFF, 0xFFFFFF));
        else
            data_.write("data/fonts/" + name + ".tga", FontTest::alphaAtlas(32, 8, Cells));
        const std::string path = data_.write("data/fonts/" + name + ".vft",
                                             FontTest::document(Cells, 8, 6, name, format));
        // Only status 0 is accepted; the loaded font comes back through font->out().
        ASSERT_EQ(VekFont::getOrLoad(path.c_str(), font->out()), 0);
    }
    // Every pixel of the top-left 28 x 16 corner against the expectation, within 2, but those
    // on the border of soft, where a scaled texture blends with its neighbours.
    static void expectPixels(const std::function<RGB(int, int)>& expected,
                             const Box* soft = nullptr) {
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 28; ++x) {
                // With soft given, pixels from one outside its edge to one inside it are skipped:
                // for soft {2, 2, 14, 10} the skipped ring is [1, 15) x [1, 11) minus [3, 13) x
                // [3, 9).
                if (soft &&
                    Box{soft->x0 - 1, soft->y0 - 1, soft->x1 + 1, soft->y1 + 1}.contains(x, y) &&
                    !Box{soft->x0 + 1, soft->y0 + 1, soft->x1 - 1, soft->y1 - 1}.contains(x, y))
                    continue;
                // y runs down from the top here but the framebuffer is read bottom-up, so row y is
                // read at Size - 1 - y; red sits in the top byte of the packed value.
                const uint32_t rgba = TestGL::pixel(x, Size - 1 - y);
                const RGB want = expected(x, y);
                const float got[3] = {float(rgba >> 24 & 0xFF), float(rgba >> 16 & 0xFF),
                                      float(rgba >> 8 & 0xFF)};
                const float wanted[3] = {want.r, want.g, want.b};
                for (int c = 0; c < 3; ++c)
                    if (std::abs(got[c] - wanted[c]) > 2.0f && wrong++ < 8)
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                      << got[c] << " instead of " << wanted[c];
            }
    }
    // One pixel, with the same row flip, byte order and tolerance of 2 as expectPixels; where
    // names the check in a failure.
    static void expectScreenPixel(int x, int y, RGB want, const char* where) {
        const uint32_t rgba = TestGL::pixel(x, Size - 1 - y);
        EXPECT_NEAR(float(rgba >> 24 & 0xFF), want.r, 2.0f) << where;
        EXPECT_NEAR(float(rgba >> 16 & 0xFF), want.g, 2.0f) << where;
        EXPECT_NEAR(float(rgba >> 8 & 0xFF), want.b, 2.0f) << where;
    }

    DataDirectory data_;
};

// A flat-colour style in the given colour, with no shadow or outline flag set.
Held<VekDrawTextStyle> flatStyle(const VekColor4F& colour) {
    return Held<VekDrawTextStyle>(new VekDrawTextStyle(VekFillMode::FlatColor, colour, 0));
}

TEST_F(VekFontDrawTest, GlyphCellsLightWithKerningShadowAndOutline) {
    Held<VekFont> font;
    loadCells(&font);
    Held<VekStringU16> text(new VekStringU16("AB", 0));
    // Drawn at (2, 2) with a height of 8, 'A' spans 6 pixels and 'B' follows it directly for 10,
    // with no gap between the cells.
    const Box a{2, 2, 8, 10}, b{8, 2, 18, 10};

    Held<VekDrawTextStyle> kerned = flatStyle(VekColor4F(1, 1, 1, 1));
    // Kerning counts in font heights: 0.25 of the height 8 moves 'B' right by 2 pixels.
    kerned->setKerning(0.25f);
    Held<VekDrawTextStyle> shadowed = flatStyle(VekColor4F(0, 1, 0, 1));
    shadowed->setFlags(VekDrawStyleFlags::Shadow);
    // A shift of 0.25 puts the shadow 2 pixels right and 2 down.
    shadowed->setShadowShift(0.25f);
    shadowed->setColor(VekDrawStyleColor::Shadow, VekColor4F(1, 0, 0, 1));
    Held<VekDrawTextStyle> outlined = flatStyle(VekColor4F(0, 1, 0, 1));
    outlined->setFlags(VekDrawStyleFlags::Outline);
    // An outline of 0.125 of the height 8 is one pixel wide.
    outlined->setOutlineSize(0.125f);
    outlined->setColor(VekDrawStyleColor::Outline, VekColor4F(0, 0, 1, 1));
    Held<VekDrawTextStyle> both = flatStyle(VekColor4F(0, 1, 0, 1));
    both->setFlags(VekDrawStyleFlags::Shadow | VekDrawStyleFlags::Outline);
    both->setShadowShift(0.25f);
    both->setOutlineSize(0.125f);
    both->setColor(VekDrawStyleColor::Shadow, VekColor4F(1, 0, 0, 1));
    both->setColor(VekDrawStyleColor::Outline, VekColor4F(0, 0, 1, 1));
    // The alpha atlas gives full alpha inside the cells, so the colour shows as 0.2, 0.6 and 1
    // times 255: 51, 153, 255. The translucent style blends half over black: 255 * 0.5 = 127.5 red
    // and 127.5 * 0.5 = 63.75 green.
    Held<VekDrawTextStyle> tinted = flatStyle(VekColor4F(0.2f, 0.6f, 1, 1));
    Held<VekDrawTextStyle> translucent = flatStyle(VekColor4F(1, 0.5f, 0, 0.5f));

    // The outline is expected as four copies of each fill box moved by one pixel, so its diagonal
    // corners stay unlit.
    const auto outline = [](const std::vector<Box>& fill) {
        std::vector<Box> copies;
        for (const Box& f : fill)
            for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {-1, 0}, {1, 0}})
                copies.push_back(f.moved(dx, dy));
        return copies;
    };
    const auto shadow = [](const std::vector<Box>& fill) {
        std::vector<Box> copies;
        for (const Box& f : fill)
            copies.push_back(f.moved(2, 2));
        return copies;
    };
    struct Case {
        const char* name;
        const VekDrawTextStyle* style;
        std::vector<Box> fill;
        RGB fillColour;
        std::vector<Box> outline, shadow;
    } cases[] = {
        {"no style", nullptr, {a, b}, RGB::White, {}, {}},
        {"kerning moves B", kerned.get(), {a, b.moved(2, 0)}, RGB::White, {}, {}},
        {"shadow", shadowed.get(), {a, b}, RGB::Green, {}, shadow({a, b})},
        {"outline", outlined.get(), {a, b}, RGB::Green, outline({a, b}), {}},
        {"shadow and outline", both.get(), {a, b}, RGB::Green, outline({a, b}), shadow({a, b})},
        {"colour modulates the alpha", tinted.get(), {a, b}, {51, 153, 255}, {}, {}},
        {"alpha blends", translucent.get(), {a, b}, {127.5f, 63.75f, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear(0, 0, 0);
        font->drawString(text.get(), 0, c.style, nullptr, 2, 2);
        // Fill is checked before outline and outline before shadow, so the test expects the fill
        // drawn over the outline and the outline over the shadow.
        expectPixels([&c](int x, int y) {
            if (inAny(c.fill, x, y))
                return c.fillColour;
            if (inAny(c.outline, x, y))
                return RGB::Blue;
            return inAny(c.shadow, x, y) ? RGB::Red : RGB::Black;
        });
        // After every case, with or without a style, the draw is expected to leave standard alpha
        // blending enabled.
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    }
}

TEST_F(VekFontDrawTest, AnRgbAtlasDrawsOpaque) {
    Held<VekFont> font;
    loadCells(&font, "rgb");
    Held<VekStringU16> text(new VekStringU16("AB", 0));
    // Blue background and blending enabled beforehand: the test expects the draw to turn blending
    // off for an RGB atlas, so the style's 0.25 alpha has no effect and the cells show the colour
    // at full strength, 255 and 127.5, over the blue.
    clear(0, 0, 1);
    Held<VekDrawTextStyle> style = flatStyle(VekColor4F(1, 0.5f, 0, 0.25f));
    glEnable(GL_BLEND);
    font->drawString(text.get(), 0, style.get(), nullptr, 2, 2);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    const std::vector<Box> cells = {{2, 2, 8, 10}, {8, 2, 18, 10}};
    expectPixels([&cells](int x, int y) {
        return inAny(cells, x, y) ? RGB{255, 127.5f, 0} : RGB::Blue;
    });
}

TEST_F(VekFontDrawTest, GradientsRunDownEachGlyph) {
    Held<VekFont> font;
    loadCells(&font);
    Held<VekStringU16> text(new VekStringU16("A", 0));
    Held<VekDrawTextStyle> style(
        new VekDrawTextStyle(VekFillMode::HorizontalGradient, VekColor4F(1, 0, 0, 1), 0));
    style->setColor(VekDrawStyleColor::Second, VekColor4F(0, 0, 1, 1));
    // Colour 1 is red and colour 2 blue.
    font->drawString(text.get(), 0, style.get(), nullptr, 2, 2);
    // Colour 2 at the glyph's top edge, colour 1 at its bottom.
    for (int y = 2; y < 10; ++y) {
        // down is the share of the 8-pixel glyph above the pixel centre: row 2 gives 0.0625, about
        // 16 red and 239 blue, and row 9 gives 0.9375.
        const float down = (float(y) + 0.5f - 2.0f) / 8.0f;
        expectScreenPixel(4, y, {255 * down, 0, 255 * (1 - down)}, std::to_string(y).c_str());
    }
    // The gradient is fed as a per-vertex colour array, which stays enabled after the draw;
    // TearDown disables it.
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(VekFontDrawTest, AtlasesShowUprightAlsoWhenSharedByAnotherFont) {
    // One 8 x 8 glyph fills an 8 x 8 RGB atlas, and three identical documents make three fonts
    // that name the same texture.
    data_.write("data/fonts/halves.tga", FontTest::twoColourAtlas(8, 0xFF0000, 0x0000FF));
    const std::string document = FontTest::document({{'A', 0, 0, 8, 8}}, 8, 6, "halves", "rgb");
    const std::string first = data_.write("data/fonts/first.vft", document);
    const std::string second = data_.write("data/fonts/second.vft", document);
    const std::string third = data_.write("data/fonts/third.vft", document);
    Held<VekStringU16> text(new VekStringU16("A", 0));
    Held<VekFont> one, two, three;
    ASSERT_EQ(VekFont::getOrLoad(first.c_str(), one.out()), 0);
    // Named again while its pixels wait for the upload, then once they are on the card.
    ASSERT_EQ(VekFont::getOrLoad(second.c_str(), two.out()), 0);
    // The second font gets the first font's texture, not a texture of its own.
    EXPECT_EQ(one->getTexture(), two->getTexture());
    // The null entry loads the third font inside the loop, after the first two fonts have already
    // drawn with the shared texture.
    for (VekFont* font : {one.get(), two.get(), static_cast<VekFont*>(nullptr)}) {
        if (!font) {
            ASSERT_EQ(VekFont::getOrLoad(third.c_str(), three.out()), 0);
            font = three.get();
        }
        clear(0, 0, 0);
        font->drawString(text.get(), 0, nullptr, nullptr, 2, 2);
        // The glyph covers rows 2 to 9; row 3 lies in its upper half and row 8 in its lower, so an
        // atlas drawn upside down would swap the two expected colours.
        expectScreenPixel(6, 3, RGB::Red, "top");
        expectScreenPixel(6, 8, RGB::Blue, "bottom");
    }
}

TEST_F(VekFontDrawTest, PlacingRestoresTheMatricesAndTheOwnCacheKeepsItsStorage) {
    Held<VekFont> font;
    loadCells(&font);
    Held<VekStringU16> text(new VekStringU16("A", 0));
    // Every placement must leave the modelview matrix as it found it, whether GL's own stack or a
    // VekMatrixStack was current.
    const TestMatrix before = TestMatrix::read(GL_MODELVIEW_MATRIX);
    // Scaling x by 2 widens 'A' from 6 to 12 pixels, {2, 2, 14, 10}. Turned half round about (20,
    // 12), and also aligned right and bottom at that point, the 6 x 8 glyph ends at the point and
    // covers {14, 4, 20, 12}.
    struct Case {
        const char* name;
        std::function<void()> draw;
        Box lit;
        bool stack;
        bool scaled = false;
    } cases[] = {
        {"at a point, GL's stack",
         [&] { font->drawString(text.get(), 0, nullptr, nullptr, 2, 2); },
         {2, 2, 8, 10},
         false},
        {"at a point, the current stack",
         [&] { font->drawString(text.get(), 0, nullptr, nullptr, 2, 2); },
         {2, 2, 8, 10},
         true},
        {"scaled twice",
         [&] { font->drawStringScaled(text.get(), 0, nullptr, nullptr, 2, 2, 2, 1); },
         {2, 2, 14, 10},
         true,
         true},
        {"turned half round",
         [&] { font->drawStringRotated(text.get(), 0, nullptr, nullptr, 20, 12, 180); },
         {14, 4, 20, 12},
         false},
        {"right, bottom",
         [&] {
             font->drawString(text.get(), VekTextAlignment::Right | VekTextAlignment::Bottom,
                              nullptr, nullptr, 20, 12);
         },
         {14, 4, 20, 12},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with stack set draw while a current matrix stack exists, which is expected to be
        // back at depth 0 afterwards; destroyCurrent removes it before the next case.
        if (c.stack)
            VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
        clear(0, 0, 0);
        c.draw();
        expectPixels([&c](int x, int y) { return c.lit.contains(x, y) ? RGB::White : RGB::Black; },
                     c.scaled ? &c.lit : nullptr);
        glMatrixMode(GL_MODELVIEW);
        expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), before);
        if (VekMatrixStack::current()) {
            EXPECT_EQ(VekMatrixStack::current()->depth(), 0u);
        }
        VekMatrixStack::destroyCurrent();
        // Drawn through the font's own cache: built anew next time, in the same storage.
        EXPECT_TRUE(font->vertexCache()->needsRebuild());
        ASSERT_NE(font->vertexCache()->getArray(VekVertexArraySlot::Vertices), nullptr);
        // 4 * 2 * sizeof(float) is one quad: four corners of two floats each, which is what the
        // single 'A' needs.
        EXPECT_GE(font->vertexCache()->getArray(VekVertexArraySlot::Vertices)->capacity,
                  4 * 2 * sizeof(float));
    }
}

TEST_F(VekFontDrawTest, ACallersCacheKeepsItsQuadsUntilMarked) {
    Held<VekFont> font;
    loadCells(&font);
    Held<VekStringU16> text(new VekStringU16("A", 0));
    Held<VekStringU16> other(new VekStringU16("B", 0));
    Held<VekVertexArrayData> cache(new VekVertexArrayData);
    // A cache passed by the caller is left built after the draw, unlike the font's own cache.
    font->drawString(text.get(), 0, nullptr, cache.get(), 2, 2);
    EXPECT_FALSE(cache->needsRebuild());
    // The cached quads of "A" are drawn whatever text is passed, until the owner marks them.
    clear(0, 0, 0);
    font->drawString(other.get(), 0, nullptr, cache.get(), 2, 2);
    // 'B' is 10 wide, so from x 2 it would reach x 11, while 'A' stops at x 7; pixel 10 stays
    // black as long as the old quads are drawn.
    expectScreenPixel(10, 5, RGB::Black, "where B would reach");
    expectScreenPixel(4, 5, RGB::White, "A");
    cache->setNeedsRebuild();
    clear(0, 0, 0);
    font->drawString(other.get(), 0, nullptr, cache.get(), 2, 2);
    expectScreenPixel(10, 5, RGB::White, "B");
}

TEST_F(VekFontDrawTest, ThreeDimensionalPlacingCountsInFontHeights) {
    Held<VekFont> font;
    loadCells(&font);
    Held<VekStringU16> text(new VekStringU16("A", 0));
    // No camera: a 3D placement. One unit is one font height, so a scale of 8 draws pixels.
    VekCamera::destroyCurrent();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The projection has y up, so y 62 is two rows below the top of the 64-pixel screen, the same
    // place as (2, 2) in the 2D tests.
    glOrtho(0, Size, 0, Size, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    font->drawStringScaled3D(text.get(), 0, nullptr, nullptr, 2, 62, 0, 8, 8, 8);
    expectPixels([](int x, int y) {
        return Box{2, 2, 8, 10}.contains(x, y) ? RGB::White : RGB::Black;
    });
}

TEST_F(VekFontDrawTest, WithoutAtlasOrTextNothingIsDrawn) {
    Held<VekFont> font;
    // This document names no atlas.
    const std::string path = data_.write("data/fonts/bare.vft", FontTest::document(Cells, 8, 6));
    ASSERT_EQ(VekFont::getOrLoad(path.c_str(), font.out()), 0);
    Held<VekStringU16> text(new VekStringU16("AB", 0));
    Held<VekSplitStringU16> empty(new VekSplitStringU16);
    // Each call gets something it cannot draw: a font without atlas, an empty split text or a null
    // text; none of them is expected to light a pixel or raise a GL error.
    font->drawString(text.get(), 0, nullptr, nullptr, 2, 2);
    font->drawCore(text.get(), true, 0, nullptr, nullptr);
    font->drawString(empty.get(), 0, nullptr, nullptr, 2, 2);
    font->drawString(nullptr, 0, nullptr, nullptr, 2, 2);
    expectPixels([](int, int) { return RGB::Black; });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
