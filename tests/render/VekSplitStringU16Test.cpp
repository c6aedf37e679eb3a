/*
 * Tests VekSplitStringU16, a string of 16-bit units that also keeps a list of parts, each an
 * offset and length into its text, built by splitting at line breaks and an optional separator or
 * by wrapping to a width with a font. partsOf reads every part back as an (offset, length) pair
 * measured from chars(), so each case compares a whole part list. Appending, removing or filtering
 * text drops the parts, and asking for parts again splits at line breaks only. A fixture font of
 * four glyphs with known widths drives the wrap cases.
 */
#include "FontTestSupport.h"

#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSplitStringU16.h"
#include "ui/VekCharFilterNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Parts = std::vector<std::pair<uint32_t, uint32_t>>;

// A part with no units, as in an empty text, is recorded at offset 0.
Parts partsOf(const VekSplitStringU16& s) {
    Parts parts;
    const uint16_t* text = s.chars();
    for (uint32_t i = 0; i < s.partCount(); ++i) {
        // Every part writes its length, the empty part of an empty text too.
        uint32_t length = 0xFFFFFFFFu;
        const uint16_t* units = s.part(i, &length);
        parts.emplace_back(units ? uint32_t(units - text) : 0, s.partLength(i));
        EXPECT_EQ(length, s.partLength(i));
    }
    return parts;
}

TEST(VekSplitStringU16, SplitsAtLineBreaksAndSeparators) {
    struct Case {
        const char* text;
        uint16_t separator;
        uint32_t options;
        int32_t result;
        Parts parts;
    } cases[] = {
        {"a\n\nb", 0, 0, 0, {{0, 1}, {2, 0}, {3, 1}}},
        {"a\n\nb", 0, 1, 0, {{0, 1}, {3, 1}}},
        {"ab\n", 0, 0, 0, {{0, 2}, {3, 0}}},
        {"ab\n", 0, 1, 0, {{0, 2}}},
        {"a\r\nb", 0, 0, 0, {{0, 1}, {2, 0}, {3, 1}}},
        {"\n\n", 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {"\n\n", 0, 1, 0, {{0, 2}}},
        {"a,b\nc", ',', 0, 0, {{0, 1}, {2, 1}, {4, 1}}},
        {"", 0, 0, 1, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " options " +
                     std::to_string(c.options));
        Held<VekSplitStringU16> s(new VekSplitStringU16(c.text, 0));
        EXPECT_EQ(s->split(c.separator, c.options), c.result);
        EXPECT_EQ(partsOf(*s.get()), c.parts);
    }
}

TEST(VekSplitStringU16, ChangesDropThePartsAndLengthCountsOnlyParts) {
    Held<VekSplitStringU16> s(new VekSplitStringU16("a,b", 0));
    // A new string counts as split but holds no parts yet.
    EXPECT_EQ(s->isSplit(), 1);
    EXPECT_EQ(s->hasNoParts(), 1);
    // Asked for parts unsplit, it splits at line breaks.
    EXPECT_EQ(s->partCount(), 1u);
    ASSERT_EQ(s->split(',', 0), 0);
    EXPECT_EQ(s->partCount(), 2u);
    // length counts only the units inside parts: "a,b" split at commas has 2 of its 3 units.
    EXPECT_EQ(s->length(), 2u);
    // The text becomes "a,b,c\nd"; the parts are dropped and rebuilt at line breaks only, giving
    // lengths 5 and 1, so length() is 6.
    s->appendText(",c\nd", 0);
    EXPECT_EQ(s->hasNoParts(), 1);
    EXPECT_EQ(partsOf(*s.get()), (Parts{{0, 5}, {6, 1}}));
    EXPECT_EQ(s->length(), 6u);
    // Removing the first four units leaves "c\nd".
    s->remove(0, 4);
    EXPECT_EQ(partsOf(*s.get()), (Parts{{0, 1}, {2, 1}}));

    // Filtering changes the text without a call the string can see: its parts must still lie
    // inside the new text.
    Held<VekSplitStringU16> digits(new VekSplitStringU16("a1\nb22\nc", 0));
    EXPECT_EQ(digits->partCount(), 3u);
    Held<VekCharFilterNumbers> numbers(new VekCharFilterNumbers);
    EXPECT_EQ(digits->filter(numbers.get()), 1);
    // Only the digits "122" remain, so the single part is three units long.
    EXPECT_EQ(partsOf(*digits.get()), (Parts{{0, 3}}));

    Held<VekStringU16> target(new VekStringU16);
    Held<VekSplitStringU16> lines(new VekSplitStringU16("ab\ncd", 0));
    // Part 1 of "ab\ncd" is "cd"; an index past the part count or a null target returns -1.
    EXPECT_EQ(lines->copyPart(1, target.get()), 0);
    EXPECT_EQ(target->toString(0), "cd");
    EXPECT_EQ(lines->copyPart(2, target.get()), -1);
    EXPECT_EQ(lines->copyPart(0, nullptr), -1);
    EXPECT_EQ(lines->part(2, nullptr), nullptr);
}

TEST(VekSplitStringU16, LocatesOffsetsInParts) {
    Held<VekSplitStringU16> lines(new VekSplitStringU16("ab\ncd", 0));
    Held<VekSplitStringU16> gap(new VekSplitStringU16("ab\n\ncd", 0));
    // Skipping the empty line leaves parts "ab" at 0 and "cd" at 4.
    gap->split(0, VekSplitStringU16::SkipEmpty);
    struct Case {
        const VekSplitStringU16* s;
        uint32_t offset, part, within, result;
    } cases[] = {
        {lines.get(), 1, 0, 1, 1},
        {lines.get(), 2, 0, 2, 2},
        {lines.get(), 3, 1, 0, 3},
        {lines.get(), 5, 1, 2, 5},
        {lines.get(), 9, 1, 2, 5},
        // On a break between parts: the start of the next one.
        {gap.get(), 3, 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        uint32_t part = 99, within = 99;
        EXPECT_EQ(c.s->locateOffset(c.offset, &within, &part), c.result);
        EXPECT_EQ(part, c.part);
        EXPECT_EQ(within, c.within);
    }
    // Part 1 of "ab\ncd" starts at 3, so offset 1 in it is index 4; the out-of-range calls below
    // also return 4.
    EXPECT_EQ(lines->indexOfPartOffset(1, 1), 4u);
    EXPECT_EQ(lines->indexOfPartOffset(7, 1), 4u);
    EXPECT_EQ(lines->indexOfPartOffset(0, 5), 4u);
    Held<VekSplitStringU16> empty(new VekSplitStringU16);
    EXPECT_EQ(empty->indexOfPartOffset(0, 0), 0u);
    // Even an empty string reports one part.
    EXPECT_EQ(empty->partCount(), 1u);
}

TEST(VekSplitStringU16, TheEmptyPartOfAnEmptyTextHasLengthZero) {
    Held<VekSplitStringU16> empty(new VekSplitStringU16);
    uint32_t length = 7;
    // The one empty part has no units but still writes a length of 0.
    EXPECT_EQ(empty->part(0, &length), nullptr);
    EXPECT_EQ(length, 0u);
    // A part past the count leaves the length as it was.
    length = 7;
    EXPECT_EQ(empty->part(1, &length), nullptr);
    EXPECT_EQ(length, 7u);
}

class VekSplitStringWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Widths: space 3, 'W' 10, 'a' 4, 'b' 6.
        const std::string path =
            data_.write("data/fonts/wrap.vft", FontTest::document({{' ', 0, 0, 3, 10},
                                                                   {'W', 3, 0, 13, 10},
                                                                   {'a', 13, 0, 17, 10},
                                                                   {'b', 17, 0, 23, 10}},
                                                                  10, 8));
        // getOrLoad returns 0 on success and fills font_.
        ASSERT_EQ(VekFont::getOrLoad(path.c_str(), font_.out()), 0);
    }

    DataDirectory data_;
    Held<VekFont> font_;
};

TEST_F(VekSplitStringWrapTest, WrapsAfterTheLastSpaceThatFitsAndBreaksLongWords) {
    Held<VekDrawTextStyle> wide(new VekDrawTextStyle);
    wide->setScaleX(2);
    struct Case {
        const char* name;
        const char* text;
        float width;
        const VekDrawTextStyle* style;
        uint32_t options;
        Parts parts;
    } cases[] = {
        {"the fitting space stays", "aa bb", 20, nullptr, 0, {{0, 3}, {3, 2}}},
        {"spaces past the edge go", "aa  bb", 10, nullptr, 0, {{0, 2}, {4, 1}, {5, 1}}},
        {"scaled widths", "aa bb", 20, wide.get(), 0, {{0, 2}, {3, 1}, {4, 1}}},
        {"a long word breaks", "WWW", 15, nullptr, 0, {{0, 1}, {1, 1}, {2, 1}}},
        {"a glyph wider than the line", "W\nW", 5, nullptr, 0, {{0, 1}, {2, 1}}},
        {"line breaks", "a\n\nb", 100, nullptr, 0, {{0, 1}, {2, 0}, {3, 1}}},
        {"empty lines skipped", "a\n\nb\n", 100, nullptr, 1, {{0, 1}, {3, 1}}},
        {"fits", "ab ab", 100, nullptr, 0, {{0, 5}}},
        {"empty", "", 100, nullptr, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<VekSplitStringU16> s(new VekSplitStringU16(c.text, 0));
        // wrap returns 1 for an empty text and 0 otherwise.
        EXPECT_EQ(s->wrap(font_.get(), c.style, c.options, c.width), *c.text ? 0 : 1);
        EXPECT_EQ(partsOf(*s.get()), c.parts);
    }
    Held<VekSplitStringU16> s(new VekSplitStringU16("ab", 0));
    // Without a font, wrapLines refuses with -1.
    EXPECT_EQ(s->wrapLines(nullptr, nullptr, 10), -1);

    Held<VekSplitStringU16> empty(new VekSplitStringU16("", 0));
    ASSERT_EQ(empty->wrapLines(font_.get(), nullptr, 100), 1);
    uint32_t length = 7;
    EXPECT_EQ(empty->part(0, &length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(VekSplitStringWrapTest, AWrappedTextMeasuresLineByLine) {
    Held<VekSplitStringU16> s(new VekSplitStringU16("ab ab ab", 0));
    // "ab ab" is 10 + 3 + 10 = 23, within 25; the space after it would make 26, so it is dropped
    // and "ab" starts the second part.
    ASSERT_EQ(s->wrapLines(font_.get(), nullptr, 25), 0);
    EXPECT_EQ(partsOf(*s.get()), (Parts{{0, 5}, {6, 2}}));
    // The width is the widest part, 23; the height is two lines, 20 in all.
    EXPECT_FLOAT_EQ(font_->getStringWidth(s.get(), nullptr, false), 23.0f);
    EXPECT_FLOAT_EQ(font_->getStringHeight(s.get(), nullptr, false), 20.0f);
}

} // namespace
