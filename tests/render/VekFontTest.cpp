/*
 * Checks VekFont without drawing: reading a font document into glyphs, metrics and an atlas,
 * sharing fonts by path, writing fonts back to JSON and filling a font by hand. It also covers the
 * measuring and layout methods that turn text into widths, heights, rectangles, fit scales and
 * glyph quads in a VekVertexArrayData. The measuring and layout tests use a four-glyph font with
 * no atlas, so texture coordinates stay in texels and every expected number can be worked out from
 * the glyph widths. TearDown expects every font and texture released by the end of each test.
 */
#include "FontTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekFace.h"
#include "core/math/VekRect2F.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekFontInfo.h"
#include "render/VekSplitStringU16.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using FontTest::Glyph;

// Widths: space 3, 'W' 10, 'a' 4, 'b' 6; height 10, baseline 8; no atlas. '?' lies below the
// map size without a glyph, '~' above it.
const std::vector<Glyph> MeasureGlyphs = {
    {' ', 0, 0, 3, 10}, {'W', 3, 0, 13, 10}, {'a', 13, 0, 17, 10}, {'b', 17, 0, 23, 10}};

class VekFontTest : public ::testing::Test {
protected:
    // Fonts and textures live in shared containers, so anything left there means some reference
    // was not released.
    void TearDown() override {
        EXPECT_TRUE(VekFont::container().empty()) << "a font outlived its test";
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }
    // A font loaded from a document written into the data directory.
    void loadFont(const std::string& document, Held<VekFont>* font, int32_t expected = 0,
                  const std::string& name = "data/fonts/test.vft") {
        // Writes the document under the given name and loads it through getOrLoad, expecting the
        // given status; the font comes back through font->out().
        const std::string path = data_.write(name, document);
        ASSERT_EQ(VekFont::getOrLoad(path.c_str(), font->out()), expected);
    }

    DataDirectory data_;
};

// A plain text style with the text values given; the caller owns it.
VekDrawTextStyle* textStyle(float kerning, float interline, float scaleX, float scaleY) {
    // Only kerning, interline and the two scales are set; the tests below count kerning and
    // interline in font heights.
    auto* style = new VekDrawTextStyle;
    style->setKerning(kerning);
    style->setInterline(interline);
    style->setScaleX(scaleX);
    style->setScaleY(scaleY);
    return style;
}

// Copies as many floats as elementCount reports for the slot; an absent array gives an empty
// vector.
std::vector<float> floats(const VekVertexArrayData* cache, uint32_t slot) {
    const VekVertexArray* a = cache->getArray(slot);
    if (!a)
        return {};
    std::vector<float> out(a->elementCount());
    std::memcpy(out.data(), a->data.get(), out.size() * sizeof(float));
    return out;
}

std::vector<uint32_t> indices(VekVertexArrayData* cache) {
    // indexCount entries are copied only when index data exists; otherwise the vector holds that
    // many zeros.
    std::vector<uint32_t> out(cache->indexCount());
    if (cache->indexData())
        std::memcpy(out.data(), cache->indexData(), out.size() * sizeof(uint32_t));
    return out;
}

TEST_F(VekFontTest, LoadsGlyphsMetricsAndAnAtlasInTextureCoordinates) {
    data_.write("data/fonts/atlas.tga", FontTest::alphaAtlas(256, 128, {}));
    Held<VekFont> font;
    // A 256 x 128 atlas and three cells, two of them with the code 'A'.
    loadFont(FontTest::document({{'A', 0, 0, 16, 20}, {'B', 16, 0, 30, 20}, {'A', 40, 8, 48, 28}},
                                20, 15, "atlas", "alpha",
                                "\"name\": \"Test\", \"family_name\": \"Tests\", "),
             &font);
    EXPECT_STREQ(font->getName(), "Test");
    EXPECT_STREQ(font->getFamilyName(), "Tests");
    EXPECT_EQ(font->getHeight(), 20.0f);
    EXPECT_EQ(font->getBaseline(), 15.0f);
    // 1 / 20 = 0.05.
    EXPECT_FLOAT_EQ(font->getInverseHeight(), 0.05f);
    EXPECT_EQ(font->getAttributes(), VekFontPlain);
    ASSERT_NE(font->getTexture(), nullptr);
    EXPECT_EQ(font->getTexture()->getPixelFormat(), VekPixelFormatAlpha);

    // Both elements with code 'A' stay in the table; the later one is the glyph.
    EXPECT_EQ(font->glyphCount(), 3u);
    // The code map reaches the highest code, 'B', so its size is 66 + 1 = 67, and 'C' falls just
    // outside it.
    EXPECT_EQ(font->mapSize(), uint32_t('B') + 1);
    const VekFontGlyph* a = font->glyphForCode('A');
    ASSERT_EQ(a, font->glyphAt(2));
    EXPECT_EQ(a->getWidth(), 8);
    const VekFontGlyph* first = font->glyphAt(0);
    EXPECT_EQ(first->getWidth(), 16);
    // Texel edges divided by the atlas size: 16 / 256 = 0.0625 and 20 / 128 = 0.15625.
    EXPECT_FLOAT_EQ(first->leftU, 0.0f);
    EXPECT_FLOAT_EQ(first->topV, 0.0f);
    EXPECT_FLOAT_EQ(first->rightU, 0.0625f);
    EXPECT_FLOAT_EQ(first->bottomV, 0.15625f);
    EXPECT_EQ(font->glyphForCode('C'), nullptr);
    EXPECT_EQ(font->glyphForCode(0xFFFF), nullptr);
}

TEST_F(VekFontTest, BadElementsAreSkippedWithTheLastProblemReported) {
    // A valid 'B' element follows each bad one, so each case can check that reading goes on past
    // the bad element.
    const std::string good = "{\"char_code\": 66, \"tex_coords\": [0, 0, 4, 4]}";
    struct Case {
        const char* name;
        std::string element;
        int32_t result;
    } cases[] = {
        {"code 65535 marks no glyph", "{\"char_code\": 65535, \"tex_coords\": [0, 0, 4, 4]}", -5},
        {"code past 16 bits", "{\"char_code\": 65601, \"tex_coords\": [0, 0, 4, 4]}", -5},
        {"negative code", "{\"char_code\": -1, \"tex_coords\": [0, 0, 4, 4]}", -5},
        {"reversed x", "{\"char_code\": 65, \"tex_coords\": [8, 0, 4, 4]}", -5},
        {"three coordinates", "{\"char_code\": 65, \"tex_coords\": [0, 0, 4]}", -5},
        {"code as text", "{\"char_code\": \"A\", \"tex_coords\": [0, 0, 4, 4]}", -5},
        {"not an object", "[65, 0, 0, 4, 4]", -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            data_.write("data/fonts/bad.vft",
                        "{\"height\": 8, \"characters\": [" + c.element + ", " + good + "]}");
        {
            Held<VekFont> font(new VekFont);
            // Loaded into a fresh font, the error comes back but what was read stays: the bad
            // element leaves a null slot 0 and 'B' sets the map size to 67.
            EXPECT_EQ(font->load(path.c_str()), c.result);
            // The rest of the font is there.
            EXPECT_EQ(font->getHeight(), 8.0f);
            EXPECT_EQ(font->glyphCount(), 2u);
            EXPECT_EQ(font->glyphAt(0), nullptr);
            EXPECT_EQ(font->mapSize(), 67u);
            EXPECT_NE(font->glyphForCode('B'), nullptr);
            // For the case with 65601, which is 65536 + 65, the code of 'A', this shows the code
            // was not cut down to 16 bits.
            EXPECT_EQ(font->glyphForCode('A'), nullptr);
        }
        // A request gives such a font up.
        Held<VekFont> requested;
        // getOrLoad returns the same code but hands out no font; TearDown then shows none stayed
        // in the container.
        EXPECT_EQ(VekFont::getOrLoad(path.c_str(), requested.out()), c.result);
        EXPECT_EQ(requested.get(), nullptr);
    }
}

TEST_F(VekFontTest, MoreGlyphsThanCodesAreRefused) {
    // The count is refused before any element is looked at.
    std::string elements = "{\"char_code\":1,\"tex_coords\":[0,0,1,1]}";
    // One good element and 65534 plain zeros, 65535 in all; a zero is not an object, so getting
    // BadCharacter rather than the non-object status shows the count is judged first.
    for (int i = 1; i < 65535; ++i)
        elements += ",0";
    const std::string path =
        data_.write("data/fonts/huge.vft", "{\"height\": 8, \"characters\": [" + elements + "]}");
    Held<VekFont> font(new VekFont);
    EXPECT_EQ(font->load(path.c_str()), VekFontStatus::BadCharacter);
    EXPECT_EQ(font->glyphCount(), 0u);
    // Refused, the font has no glyph and a map of size 1.
    EXPECT_EQ(font->mapSize(), 1u);
}

TEST_F(VekFontTest, FilesThatCannotBeUsedLeaveTheFontAsItWas) {
    Held<VekFont> font;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8), &font);
    const std::string broken = data_.write("data/fonts/broken.vft", "{\"height\": ");
    // Each failed load returns without touching the font, which keeps its height of 10 and its
    // four glyphs.
    EXPECT_EQ(font->load(broken.c_str()), VekFontStatus::ParseFailed);
    EXPECT_EQ(font->load(data_.file("data/fonts/missing.vft").c_str()), VekFontStatus::ReadFailed);
    EXPECT_EQ(font->load(nullptr), VekFontStatus::ReadFailed);
    EXPECT_EQ(font->getHeight(), 10.0f);
    EXPECT_EQ(font->glyphCount(), 4u);

    // A missing atlas file: the glyphs stay in texels and the load succeeds.
    Held<VekFont> noAtlas(new VekFont);
    const std::string path = data_.write("data/fonts/noatlas.vft",
                                         FontTest::document({{'A', 2, 3, 8, 9}}, 6, 5, "gone"));
    EXPECT_EQ(noAtlas->load(path.c_str()), 0);
    ASSERT_NE(noAtlas->getTexture(), nullptr);
    // The font still gets a texture object, of width 0, and the right edge stays 8 texels instead
    // of becoming a fraction.
    EXPECT_EQ(noAtlas->getTexture()->getWidth(), 0u);
    EXPECT_FLOAT_EQ(noAtlas->glyphForCode('A')->rightU, 8.0f);

    // Without "characters" every code is unmapped; without "attributes" none is set.
    Held<VekFont> empty(new VekFont);
    // A height alone: the map keeps size 1 and code 0 has no glyph.
    EXPECT_EQ(empty->load(data_.write("data/fonts/e.vft", "{\"height\": 4}").c_str()), 0);
    EXPECT_EQ(empty->mapSize(), 1u);
    EXPECT_EQ(empty->glyphForCode(0), nullptr);
    EXPECT_EQ(empty->getAttributes(), 0);
    // The same file name is written again with a new document; an empty attribute list reads as
    // VekFontPlain, unlike a missing key, which gives 0.
    EXPECT_EQ(empty->load(data_.write("data/fonts/e.vft", "{\"attributes\": []}").c_str()), 0);
    EXPECT_EQ(empty->getAttributes(), VekFontPlain);
}

TEST_F(VekFontTest, RequestsShareTheFontOfAPath) {
    const std::string path =
        data_.write("data/fonts/shared.vft", FontTest::document(MeasureGlyphs, 10, 8));
    Held<VekFont> first, second;
    // Loaded for the first request of a path, Shared for later ones, which get the same object and
    // add a retain.
    ASSERT_EQ(VekFont::getOrLoad(path.c_str(), first.out()), VekFontStatus::Loaded);
    ASSERT_EQ(VekFont::getOrLoad(path.c_str(), second.out()), VekFontStatus::Shared);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->retainCount(), 2);
    EXPECT_EQ(first->getFileName(), path);
    // With second already holding the font, the same request is refused as BadArguments, as are a
    // null path and a null info.
    EXPECT_EQ(VekFont::getOrLoad(path.c_str(), second.out()), VekFontStatus::BadArguments);
    EXPECT_EQ(VekFont::getOrLoad(nullptr, second.out()), VekFontStatus::BadArguments);
    EXPECT_EQ(VekFont::loadFromInfo(nullptr, second.out()), VekFontStatus::BadArguments);

    Held<VekFontInfo> info;
    ASSERT_EQ(VekFontInfo::create(path.c_str(), info.out()), 0);
    Held<VekFont> third;
    // A VekFontInfo naming the same path also leads to the already loaded font.
    EXPECT_EQ(VekFont::loadFromInfo(info.get(), third.out()), VekFontStatus::Shared);
    EXPECT_EQ(third.get(), first.get());

    Held<VekFont> missing;
    EXPECT_EQ(VekFont::getOrLoad(data_.file("data/fonts/none.vft").c_str(), missing.out()),
              VekFontStatus::ReadFailed);
    EXPECT_EQ(missing.get(), nullptr);
    // The failed request adds nothing, so the container still holds only the shared font.
    EXPECT_EQ(VekFont::container().size(), 1u);
}

TEST_F(VekFontTest, WrittenFontsReadBackWithTheirAtlas) {
    data_.write("data/fonts/glyphs.tga", FontTest::alphaAtlas(28, 10, {}));
    Held<VekFont> font;
    // A 28 x 10 atlas written as alpha but described as "gray"; the loaded texture reports the
    // described format.
    loadFont(FontTest::document({{'A', 1, 1, 7, 9}, {'B', 7, 0, 20, 10}, {'z', 21, 3, 27, 10}}, 9,
                                7, "glyphs", "gray",
                                "\"width\": 12, \"name\": \"N\", \"family_name\": \"F\", "),
             &font);
    // The fixed width is written only while the font is monospace, and reads back as 12 or 0.
    for (bool monospace : {false, true}) {
        SCOPED_TRACE(monospace ? "monospace" : "proportional");
        font->setAttributes(monospace ? VekFontMonospace | VekFontBold : VekFontPlain);
        const std::string copy = data_.file("data/fonts/copy.vft");
        ASSERT_EQ(font->toJSON(copy.c_str(), true), 0);
        JSONTree written(cJSON_Parse(TempDir::readPath(copy).c_str()));
        EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(written.root, "texture_file_name")),
                     "glyphs");
        EXPECT_EQ(cJSON_HasObjectItem(written.root, "width"), monospace);

        Held<VekFont> again(new VekFont);
        ASSERT_EQ(again->load(copy.c_str()), 0);
        // The re-read font names the same atlas file and gets the same texture object.
        EXPECT_EQ(again->getTexture(), font->getTexture());
        EXPECT_EQ(again->getTexture()->getPixelFormat(), VekPixelFormatGray);
        EXPECT_EQ(again->getAttributes(), font->getAttributes());
        EXPECT_EQ(again->getFixedWidth(), monospace ? 12 : 0);
        EXPECT_EQ(again->getHeight(), 9.0f);
        EXPECT_EQ(again->getBaseline(), 7.0f);
        EXPECT_STREQ(again->getName(), "N");
        EXPECT_STREQ(again->getFamilyName(), "F");
        ASSERT_EQ(again->glyphCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            const VekFontGlyph *g = again->glyphAt(i), *f = font->glyphAt(i);
            EXPECT_EQ(g->charCode, f->charCode);
            EXPECT_EQ(g->getWidth(), f->getWidth());
            EXPECT_FLOAT_EQ(g->leftU, f->leftU);
            EXPECT_FLOAT_EQ(g->topV, f->topV);
            // Equal coordinates show that texels to fractions and back round-trip for these cells.
            EXPECT_FLOAT_EQ(g->rightU, f->rightU);
            EXPECT_FLOAT_EQ(g->bottomV, f->bottomV);
        }
    }
    EXPECT_EQ(font->toJSON(nullptr, false), -1);
    EXPECT_EQ(font->toJSON(data_.file("no/such/dir/x.vft").c_str(), false), -2);
}

TEST_F(VekFontTest, AToolFillsAFontAndWritesIt) {
    Held<VekTexture> atlas;
    // An empty, shareable 20 x 10 alpha texture serves as the atlas.
    ASSERT_EQ(VekTexture::createEmpty("made.tga", atlas.out(), 0, VekTextureFlags::Shareable, 20,
                                      10, VekPixelFormatAlpha),
              0);
    Held<VekFont> font(new VekFont);
    font->setMetrics(0, 10, 8);
    font->setAtlas(atlas.get());
    VekFontGlyph glyphs[2];
    glyphs[0].init('x', 5, 0, 0, 5, 10);
    // Width 7, cell from (5, 2) to (12, 10); with the atlas 20 wide, setGlyphs turns 12 into 12 /
    // 20 = 0.6.
    glyphs[1].init('y', 7, 5, 2, 12, 10);
    EXPECT_EQ(font->setGlyphs(glyphs, 2), 0);
    EXPECT_FLOAT_EQ(font->glyphForCode('y')->rightU, 0.6f);
    EXPECT_EQ(font->getCharWidth('y', nullptr, false), 7.0f);

    const std::string path = data_.file("made.vft");
    // The written coordinates are texels again, 5, 2, 12, 10, not the fractions held in the glyph.
    ASSERT_EQ(font->toJSON(path.c_str(), false), 0);
    JSONTree written(cJSON_Parse(TempDir::readPath(path).c_str()));
    const cJSON* second = cJSON_GetArrayItem(cJSON_GetObjectItem(written.root, "characters"), 1);
    const cJSON* coords = cJSON_GetObjectItem(second, "tex_coords");
    EXPECT_EQ(cJSON_GetObjectItem(second, "char_code")->valueint, 'y');
    const int expected[4] = {5, 2, 12, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cJSON_GetArrayItem(coords, i)->valueint, expected[i]);

    // Codes the map cannot hold change nothing.
    glyphs[1].charCode = 0xFFFF;
    // 0xFFFF is the code the loading test refuses as marking no glyph; here the whole call is
    // refused and 'y' keeps its glyph.
    EXPECT_EQ(font->setGlyphs(glyphs, 2), VekFontStatus::BadCharacter);
    EXPECT_NE(font->glyphForCode('y'), nullptr);
}

// The map size is 'b' + 1 = 99: '?' is 63 and has no glyph, '~' is 126 and lies past the map;
// kerning and interline are fractions of the height 10.
TEST_F(VekFontTest, MeasuresWidthsOfCharactersTextsAndLines) {
    Held<VekFont> font;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8), &font);
    const Held<VekDrawTextStyle> kerned(textStyle(0.1f, 0, 1, 1));
    const Held<VekDrawTextStyle> wide(textStyle(0.1f, 0, 2, 1));
    // "ab" is 4 + 6 = 10; kerning 0.1 adds 1 pixel between them for 11; scale x 2 doubles the
    // kerned width to 22; normalized divides by the height, 10 / 10 = 1. "a?b" kerned is 4 + 1 + 0
    // + 1 + 6 = 12. Unsplit "ab\nbbb" measures every code as one line, 10 + 0 + 18 = 28; split,
    // the widest line counts, "bbb" at 18 + 2 = 20.
    struct Case {
        const char* text;
        bool split;
        const VekDrawTextStyle* style;
        bool normalized;
        float width;
    } cases[] = {
        {"ab", false, nullptr, false, 10},
        {"ab", false, kerned.get(), false, 11},
        {"ab", false, wide.get(), false, 22},
        {"ab", false, nullptr, true, 1},
        // A code without glyph takes no width but still a kerning gap; '~' is past the map.
        {"a?b", false, kerned.get(), false, 12},
        {"a~", false, nullptr, false, 4},
        {"ab\nbbb", true, kerned.get(), false, 20},
        {"ab\nbbb", false, nullptr, false, 28},
        {"", true, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Held<VekStringU16> text(c.split ? new VekSplitStringU16(c.text, 0)
                                        : new VekStringU16(c.text, 0));
        EXPECT_FLOAT_EQ(font->getStringWidth(text.get(), c.style, c.normalized), c.width);
    }
    EXPECT_EQ(font->getStringWidth(nullptr, nullptr, false), 0.0f);
    const uint16_t chars[] = {'a', 'W'};
    // 'a' and 'W' with kerning and double width: (4 + 1 + 10) * 2 = 30.
    EXPECT_FLOAT_EQ(font->getTextWidth(chars, 2, wide.get(), false), 30.0f);
    EXPECT_EQ(font->getTextWidth(nullptr, 2, nullptr, false), 0.0f);
    // 6 doubled and divided by the height: 12 / 10 = 1.2.
    EXPECT_FLOAT_EQ(font->getCharWidth('b', wide.get(), true), 1.2f);
    EXPECT_EQ(font->getCharWidth('~', nullptr, false), 0.0f);

    Held<VekSplitStringU16> lines(new VekSplitStringU16("bbb\na\nbbbbb", 0));
    // Line widths are 18, 4 and 30: a limit of 2 takes the widest of the first two lines, 18, and
    // 0 sets no limit, giving 30.
    EXPECT_FLOAT_EQ(font->getStringWidthUpTo(lines.get(), nullptr, false, 2), 18.0f);
    EXPECT_FLOAT_EQ(font->getStringWidthUpTo(lines.get(), nullptr, false, 0), 30.0f);

    // A monospace font measures every code below the map size by its fixed width.
    Held<VekFont> mono;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8, "", "", "\"width\": 7, ", "[\"monospace\"]"),
             &mono, 0, "data/fonts/mono.vft");
    Held<VekStringU16> text(new VekStringU16("a?b~", 0));
    // 'a', '?' and 'b' take 7 each, '?' included though it has no glyph, while '~' lies past the
    // map and adds nothing: 21.
    EXPECT_FLOAT_EQ(mono->getStringWidth(text.get(), nullptr, false), 21.0f);
}

TEST_F(VekFontTest, MeasuresHeightsRectanglesAndFits) {
    Held<VekFont> font;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8), &font);
    const Held<VekDrawTextStyle> spaced(textStyle(0, 0.5f, 1, 1));
    const Held<VekDrawTextStyle> tall(textStyle(0, 0.5f, 1, 2));
    Held<VekSplitStringU16> three(new VekSplitStringU16("a\nb\nab", 0));
    Held<VekStringU16> plain(new VekStringU16("a\nb\nab", 0));
    // An unsplit text is one line whatever newlines it holds, so its height is one font height.
    EXPECT_FLOAT_EQ(font->getStringHeight(plain.get(), spaced.get(), false), 10.0f);
    EXPECT_FLOAT_EQ(font->getStringHeight(three.get(), nullptr, false), 30.0f);
    // Interline 0.5 adds half a line between lines: 30 + 2 * 5 = 40. With scale y 2, lines are 20
    // and gaps 10, so 60 + 20 = 80, normalized 80 / 10 = 8.
    EXPECT_FLOAT_EQ(font->getStringHeight(three.get(), spaced.get(), false), 40.0f);
    EXPECT_FLOAT_EQ(font->getStringHeight(three.get(), tall.get(), true), 8.0f);
    // Only the first two lines: 20 + 5 = 25.
    EXPECT_FLOAT_EQ(font->getTextHeight(three.get(), spaced.get(), false, 2), 25.0f);
    EXPECT_FLOAT_EQ(font->getLineHeight(tall.get()), 20.0f);
    // Baseline 8 scaled by 2 and normalized: 16 / 10 = 1.6.
    EXPECT_FLOAT_EQ(font->getScaledBaseline(tall.get(), true), 1.6f);

    using namespace VekTextAlignment;
    Held<VekStringU16> ab(new VekStringU16("ab", 0));
    // "ab" is 10 by 10; the origin moves back by the width or height for right or bottom, by half
    // of it for centre or middle, by the baseline 8 for Baseline and by half the baseline, 4, for
    // HalfBaseline. Normalized, every value is divided by 10.
    struct Case {
        uint32_t align;
        bool normalized;
        float x, y, w, h;
    } cases[] = {
        {0, false, 0, 0, 10, 10},
        {Centre | Middle, false, -5, -5, 10, 10},
        {Right | Bottom, false, -10, -10, 10, 10},
        // The pickers take left over right.
        {Left | Right | Baseline, false, 0, -8, 10, 10},
        {HalfBaseline, false, 0, -4, 10, 10},
        {Right, true, -1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        // Filled with 9s so each field is seen to be written.
        VekRect2F r(9, 9, 9, 9);
        EXPECT_EQ(font->getTextRect(ab.get(), c.align, nullptr, &r, c.normalized), 0);
        EXPECT_FLOAT_EQ(r.x(), c.x);
        EXPECT_FLOAT_EQ(r.y(), c.y);
        EXPECT_FLOAT_EQ(r.width(), c.w);
        EXPECT_FLOAT_EQ(r.height(), c.h);
    }
    VekRect2F r(9, 9, 9, 9);
    Held<VekStringU16> empty(new VekStringU16);
    // An empty text returns 1 and still resets the rectangle to zero; a null rectangle also
    // returns 1.
    EXPECT_EQ(font->getTextRect(empty.get(), 0, nullptr, &r, false), 1);
    EXPECT_EQ(r.width(), 0.0f);
    EXPECT_EQ(r.x(), 0.0f);
    EXPECT_EQ(font->getTextRect(ab.get(), 0, nullptr, nullptr, false), 1);

    VekFace f0, f1;
    VekFace* faces[2] = {&f0, &f1};
    // Both face slots must be given: a null second slot or a null array returns -1.
    EXPECT_EQ(font->buildTextFaces(ab.get(), Right | Bottom, nullptr, faces, false), 0);
    VekFace* missingSecond[2] = {&f0, nullptr};
    EXPECT_EQ(font->buildTextFaces(ab.get(), 0, nullptr, missingSecond, false), -1);
    EXPECT_EQ(font->buildTextFaces(ab.get(), 0, nullptr, nullptr, false), -1);

    // Three lines of 10 into 15: 15 / 30 = 0.5; an empty text gives 0.
    EXPECT_FLOAT_EQ(font->scaleToFitHeight(three.get(), nullptr, false, 15), 0.5f);
    EXPECT_EQ(font->scaleToFitHeight(empty.get(), nullptr, false, 15), 0.0f);
    const VekRect2F box(0, 0, 40, 5);
    // "ab" is 10 by 10 in a 40 by 5 box: 4 across and 0.5 down, and the smaller, 0.5, is taken;
    // without text or box the scale is 1.
    EXPECT_FLOAT_EQ(font->scaleToFit(ab.get(), nullptr, &box, false), 0.5f);
    EXPECT_FLOAT_EQ(font->scaleToFit(empty.get(), nullptr, &box, false), 1.0f);
    EXPECT_FLOAT_EQ(font->scaleToFit(ab.get(), nullptr, nullptr, false), 1.0f);
}

TEST_F(VekFontTest, GlyphQuadsFollowAlignmentKerningAndLines) {
    Held<VekFont> font;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8), &font);
    const Held<VekDrawTextStyle> kerned(textStyle(0.1f, 0, 1, 1));
    const Held<VekDrawTextStyle> spaced(textStyle(0, 0.5f, 1, 1));
    using namespace VekTextAlignment;
    // Left and right x of each drawn quad, then the top of the first.
    struct Case {
        // "a?b" kerned: the gap after 'a' is 1 and '?' adds none, so 'b' starts at 5, and quads
        // are packed, the second being 'b'. Right ends the kerned width 11 at 0. Left with Right
        // lays out right here, though getTextRect takes left. Per line centring gives "ab" -5..5
        // and "b" -3..3, and two lines of 10 put the middle-aligned top at 10. Bottom with
        // interline 0.5 gives 3 * 10 + 2 * 5 = 40.
        const char* name;
        const char* text;
        uint32_t align;
        const VekDrawTextStyle* style;
        std::vector<float> edges;
        float top;
    } cases[] = {
        {"align 0 is left, top", "ab", 0, nullptr, {0, 4, 4, 10}, 0},
        {"kerning between drawn glyphs only", "a?b", 0, kerned.get(), {0, 4, 5, 11}, 0},
        {"right", "ab", Right, kerned.get(), {-11, -7, -6, 0}, 0},
        {"left and right lay out right", "ab", Left | Right, nullptr, {-10, -6, -6, 0}, 0},
        {"centre per line", "ab\nb", Centre | Middle, nullptr, {-5, -1, -1, 5, -3, 3}, 10},
        {"bottom over three lines", "a\nb\nb", Bottom, spaced.get(), {0, 4, 0, 6, 0, 6}, 40},
        {"baseline on the last line", "ab", Baseline, nullptr, {0, 4, 4, 10}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<VekSplitStringU16> text(new VekSplitStringU16(c.text, 0));
        Held<VekVertexArrayData> cache(new VekVertexArrayData);
        font->buildGlyphQuads(text.get(), c.align, c.style, cache.get());
        EXPECT_FALSE(cache->needsRebuild());
        const uint32_t length = text->length();
        // Six indices and eight floats per code, drawn or not.
        ASSERT_EQ(cache->indexCount(), 6 * length);
        // Each quad holds four corners of two floats, top-left, bottom-left, bottom-right,
        // top-right, with y growing upward, so float 0 is the left edge, float 4 the right and
        // float 1 the top.
        const std::vector<float> v = floats(cache.get(), VekVertexArraySlot::Vertices);
        ASSERT_EQ(v.size(), 8u * length);
        for (size_t q = 0; q < c.edges.size() / 2; ++q) {
            EXPECT_FLOAT_EQ(v[8 * q], c.edges[2 * q]) << "quad " << q;
            EXPECT_FLOAT_EQ(v[8 * q + 4], c.edges[2 * q + 1]) << "quad " << q;
        }
        EXPECT_FLOAT_EQ(v[1], c.top);
        EXPECT_FLOAT_EQ(v[3], c.top - 10);
        // Slots past the drawn glyphs stay zero.
        for (size_t i = c.edges.size() * 4; i < v.size(); ++i)
            EXPECT_EQ(v[i], 0.0f);
    }

    // The layout quads and the rectangle agree on a single line's baseline placement.
    Held<VekStringU16> ab(new VekStringU16("ab", 0));
    VekRect2F r;
    font->getTextRect(ab.get(), Baseline, nullptr, &r, false);
    // The rectangle's y of -8 in its downward y matches the quads' top of 8 in their upward y.
    EXPECT_FLOAT_EQ(-r.y(), 8.0f);

    // Indices and texture coordinates of a quad; a missing glyph's slot is degenerate.
    Held<VekVertexArrayData> cache(new VekVertexArrayData);
    Held<VekStringU16> text(new VekStringU16("a?", 0));
    font->buildGlyphQuads(text.get(), 0, nullptr, cache.get());
    // Two triangles over corners 0-1-2 and 0-2-3; the '?' slot gets all-zero indices, so it draws
    // nothing.
    EXPECT_EQ(indices(cache.get()), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 0, 0, 0, 0, 0}));
    const std::vector<float> t = floats(cache.get(), VekVertexArraySlot::TexCoords);
    // Texels, since this font has no atlas: 'a' spans 13 to 17 across and 0 to 10 down, in the
    // same corner order as the vertices.
    EXPECT_EQ(std::vector<float>(t.begin(), t.begin() + 8),
              (std::vector<float>{13, 0, 13, 10, 17, 10, 17, 0}));
    // A style without gradient builds no colour array.
    EXPECT_EQ(cache->getArray(VekVertexArraySlot::Colors), nullptr);

    // In a monospace font every drawn glyph advances by the fixed width; a code without glyph
    // takes no room.
    Held<VekFont> mono;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8, "", "", "\"width\": 7, ", "[\"monospace\"]"),
             &mono, 0, "data/fonts/mono.vft");
    Held<VekStringU16> gap(new VekStringU16("a?b", 0));
    mono->buildGlyphQuads(gap.get(), 0, nullptr, cache.get());
    const std::vector<float> v = floats(cache.get(), VekVertexArraySlot::Vertices);
    // Each drawn quad is 7 wide, the fixed width, though 'a' is 4 and 'b' 6.
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 16),
              (std::vector<float>{0, 0, 0, -10, 7, -10, 7, 0, 7, 0, 7, -10, 14, -10, 14, 0}));

    // An empty text empties the cache.
    Held<VekStringU16> empty(new VekStringU16);
    cache->setNeedsRebuild();
    // An empty text with a marked cache: the build clears the mark and drops the vertex array.
    font->buildGlyphQuads(empty.get(), 0, nullptr, cache.get());
    EXPECT_FALSE(cache->needsRebuild());
    EXPECT_EQ(cache->getArray(VekVertexArraySlot::Vertices), nullptr);
    EXPECT_EQ(cache->indexCount(), 0u);
}

TEST_F(VekFontTest, GradientQuadsCarryBothColoursAtTheirCorners) {
    Held<VekFont> font;
    loadFont(FontTest::document(MeasureGlyphs, 10, 8), &font);
    const VekColor4F red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
    // Colours are four floats per corner and sixteen per quad; blue and alpha tell the colours
    // apart, 0 and 1 in colour 1, 1 and 0.5 in colour 2. A horizontal gradient puts colour 2 on
    // both top corners, a vertical one on both right corners, and with flat colour also set no
    // colour array is built.
    struct Case {
        uint8_t fill;
        bool colours;
        // Per corner (top-left, bottom-left, bottom-right, top-right): blue (colour 2)?
        bool second[4];
    } cases[] = {
        {VekFillMode::HorizontalGradient, true, {true, false, false, true}},
        {VekFillMode::VerticalGradient, true, {false, false, true, true}},
        {VekFillMode::FlatColor | VekFillMode::VerticalGradient, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fill));
        Held<VekDrawTextStyle> style(new VekDrawTextStyle(c.fill, &red, 0));
        style->setColor(VekDrawStyleColor::Second, &blue);
        Held<VekVertexArrayData> cache(new VekVertexArrayData);
        Held<VekStringU16> text(new VekStringU16("ba", 0));
        font->buildGlyphQuads(text.get(), 0, style.get(), cache.get());
        const std::vector<float> col = floats(cache.get(), VekVertexArraySlot::Colors);
        ASSERT_EQ(col.empty(), !c.colours);
        for (size_t q = 0; c.colours && q < 2; ++q)
            for (size_t corner = 0; corner < 4; ++corner) {
                // Quad q, corner c starts at float 16 * q + 4 * c.
                const float* rgba = &col[16 * q + 4 * corner];
                EXPECT_EQ(rgba[2], c.second[corner] ? 1.0f : 0.0f) << q << "/" << corner;
                EXPECT_EQ(rgba[3], c.second[corner] ? 0.5f : 1.0f) << q << "/" << corner;
            }
    }
}

} // namespace
