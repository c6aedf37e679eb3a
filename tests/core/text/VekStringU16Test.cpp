// The 16-bit string: building, editing, parts, entities and filtering.
#include "core/text/VekStringU16.h"
#include "core/text/VekCharCodec.h"
#include "core/text/VekCharFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A string without a buffer maps to an empty u16string.
std::u16string text(const VekStringU16& s) {
    return s.chars() ? std::u16string(reinterpret_cast<const char16_t*>(s.chars()), s.length())
                     : std::u16string();
}

const uint16_t* units(const std::u16string& s) {
    return reinterpret_cast<const uint16_t*>(s.data());
}

// Accepts digits only, and counts how often it was asked.
class DigitFilter : public VekCharFilter {
public:
    // accepts is const, so the call counter is mutable.
    uint8_t accepts(uint16_t c) const override {
        ++asked;
        return c >= '0' && c <= '9';
    }
    mutable int asked = 0;
};

// Empty or null text leaves no buffer at all, not a zero-length one.
TEST(VekStringU16Test, ConstructorsDecodeAndCopy) {
    VekStringU16 empty("", 0);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.chars(), nullptr);
    VekStringU16 nulled(static_cast<const char*>(nullptr), 0);
    EXPECT_EQ(nulled.chars(), nullptr);

    // The second argument selects which escapes are decoded, here the angle-bracket entities and
    // backslash-u escapes.
    VekStringU16 decoded("a&lt;b\\u00e9", EscapeLtGt | EscapeUnicode);
    EXPECT_EQ(text(decoded), u"a<b\u00e9");
    VekStringU16 copy(&decoded);
    EXPECT_EQ(text(copy), u"a<b\u00e9");
    // The copy owns a buffer of its own.
    EXPECT_NE(copy.chars(), decoded.chars());
    VekStringU16 fromNull(static_cast<const VekStringU16*>(nullptr));
    EXPECT_EQ(fromNull.length(), 0u);
    // toString encodes with the given escapes, so with EscapeUnicode alone the < stays literal and
    // é becomes a backslash-u escape.
    EXPECT_EQ(decoded.toString(EscapeUnicode), "a<b\\u00e9");
    EXPECT_EQ(decoded.stringType(), 1);
    EXPECT_EQ(decoded.isSplit(), 0);
}

TEST(VekStringU16Test, EditingKeepsExactBuffers) {
    std::u16string hello = u"hello";
    VekStringU16 s(units(hello), 5);
    // A count past the end removes through the end, leaving "he".
    s.remove(2, 100);
    EXPECT_EQ(text(s), u"he");
    s.insertChars(99, units(u"y!"), 2); // past the end appends
    EXPECT_EQ(text(s), u"hey!");
    // insertText decodes its text first, so "&amp;" inserts a single "&".
    s.insertText(0, "&amp;", EscapeAmp);
    EXPECT_EQ(text(s), u"&hey!");
    s.appendText("", 0);
    s.appendChars(nullptr, 3);
    s.remove(5, 1); // at the end: nothing
    s.remove(0, 0);
    EXPECT_EQ(text(s), u"&hey!");
    s.remove(1, 3);
    EXPECT_EQ(text(s), u"&!");

    // Sources that alias the string itself.
    s.appendString(&s);
    EXPECT_EQ(text(s), u"&!&!");
    // Inserting units that point into the string's own buffer still works: "&!" at 1 in "&!&!"
    // gives "&&!!&!".
    s.insertChars(1, s.chars(), 2);
    EXPECT_EQ(text(s), u"&&!!&!");
    // Units 2 to 4 of "&&!!&!" are "!!&".
    s.setChars(s.chars() + 2, 3);
    EXPECT_EQ(text(s), u"!!&");
    // The length clamps to what is left after unit 1, so "!!&" becomes "!&".
    ASSERT_EQ(s.substring(1, 10, &s), 0);
    EXPECT_EQ(text(s), u"!&");

    s.remove(0, 2);
    // Removing every unit frees the buffer.
    EXPECT_EQ(s.chars(), nullptr);
    s.appendString(nullptr);
    s.insertChars(0, units(u"ab"), 2); // an empty string takes the units
    EXPECT_EQ(text(s), u"ab");
    s.setText(nullptr, 0);
    EXPECT_EQ(s.length(), 0u);
}

TEST(VekStringU16Test, PartsOfAPlainString) {
    // A plain string has one part, its whole text; other part indices give null and length 0.
    VekStringU16 s("abcd", 0);
    uint32_t length = 0;
    EXPECT_EQ(s.part(0, &length), s.chars());
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(s.part(1, &length), nullptr);
    EXPECT_EQ(s.partLength(1), 0u);
    EXPECT_EQ(s.partCount(), 1u);
    EXPECT_EQ(s.indexOfPartOffset(2, 0), 2u);
    // An offset past the end clamps to the last index, 3, and a part index that does not exist
    // also gives 3; an empty string gives 0.
    EXPECT_EQ(s.indexOfPartOffset(9, 0), 3u);
    EXPECT_EQ(s.indexOfPartOffset(0, 1), 3u);
    uint32_t offset = 99, partIndex = 99;
    // The offset clamps to the length, 4, and lies in part 0.
    EXPECT_EQ(s.locateOffset(10, &offset, &partIndex), 4u);
    EXPECT_EQ(offset, 4u);
    EXPECT_EQ(partIndex, 0u);
    VekStringU16 empty;
    EXPECT_EQ(empty.indexOfPartOffset(3, 0), 0u);

    VekStringU16 target("old", 0);
    // copyPart fails for a part that does not exist or a null target, and otherwise replaces the
    // target's text.
    EXPECT_EQ(s.copyPart(1, &target), -1);
    EXPECT_EQ(s.copyPart(0, nullptr), -1);
    EXPECT_EQ(s.copyPart(0, &target), 0);
    EXPECT_EQ(text(target), u"abcd");
}

TEST(VekStringU16Test, SubstringCases) {
    VekStringU16 s("abcdef", 0);
    VekStringU16 target("x", 0);
    EXPECT_EQ(s.substring(2, 3, &target), 0);
    EXPECT_EQ(text(target), u"cde");
    EXPECT_EQ(s.substring(4, 100, &target), 0);
    EXPECT_EQ(text(target), u"ef");
    // A start equal to the length yields an empty target with status 0; a null target or an empty
    // source gives -1.
    EXPECT_EQ(s.substring(6, 1, &target), 0);
    EXPECT_EQ(target.length(), 0u);
    EXPECT_EQ(s.substring(0, 1, nullptr), -1);
    VekStringU16 empty;
    EXPECT_EQ(empty.substring(0, 1, &target), -1);
}

TEST(VekStringU16Test, EntitiesInPlace) {
    VekStringU16 s(units(u"a<\u00e9"), 3);
    // With no escape bits encodeEntities returns 1 and leaves the text; with < and numeric
    // entities "a<é" becomes "a&lt;&#233;".
    EXPECT_EQ(s.encodeEntities(0), 1);
    EXPECT_EQ(s.encodeEntities(EscapeLtGt | EscapeNumeric), 0);
    EXPECT_EQ(text(s), u"a&lt;&#233;");
    EXPECT_EQ(s.decodeEntities(EscapeLtGt | EscapeNumeric), 0);
    EXPECT_EQ(text(s), u"a<\u00e9");
    // Everything dropped: the string ends up empty without a buffer.
    VekStringU16 dropped(units(u"\u00e9"), 1);
    EXPECT_EQ(dropped.encodeEntities(EscapeLtGt), 0);
    EXPECT_EQ(dropped.chars(), nullptr);
    // Decoding a string without a buffer returns 1.
    EXPECT_EQ(dropped.decodeEntities(EscapeAmp), 1);
}

TEST(VekStringU16Test, FilterKeepsAcceptedUnitsAskingOncePerUnit) {
    VekStringU16 s("a1b22c", 0);
    DigitFilter digits;
    // filter returns 1 when it removed units, and 0 when none was refused or the filter is null.
    EXPECT_EQ(s.filter(&digits), 1);
    // Six units, six calls: each unit is asked once.
    EXPECT_EQ(digits.asked, 6);
    EXPECT_EQ(text(s), u"122");
    EXPECT_EQ(s.filter(&digits), 0); // nothing refused
    EXPECT_EQ(s.filter(nullptr), 0);

    // A plain VekCharFilter accepts every unit, including control and non-Latin ones.
    VekCharFilter everything;
    VekStringU16 any(units(u"\u0001\u00ff\u263a"), 3);
    EXPECT_EQ(any.filter(&everything), 0);
    EXPECT_EQ(any.length(), 3u);

    VekStringU16 letters("abc", 0);
    EXPECT_EQ(letters.filter(&digits), 1);
    EXPECT_EQ(letters.length(), 0u);
    // Filtering out every unit frees the buffer.
    EXPECT_EQ(letters.chars(), nullptr);
}

TEST(VekStringU16Test, RetainCountsLikeEveryObject) {
    auto* s = new VekStringU16("x", 0);
    // retain returns the object and raises the count to 2, so two releases balance it.
    EXPECT_EQ(s->retain(), s);
    EXPECT_EQ(s->retainCount(), 2);
    vekRelease(s);
    vekRelease(s);
}

} // namespace
