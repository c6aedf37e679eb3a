// Decoding and encoding of entities and backslash-u escapes, on 8-bit and 16-bit text.
#include "core/text/VekCharCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Decodes text with the escapes; the result as a u16string (empty when nothing came out).
std::u16string decoded(const std::string& text, uint32_t escapes, int32_t* status = nullptr) {
    uint16_t* units = nullptr;
    uint32_t count = 0;
    int32_t result =
        VekCharCodec::decode(text.data(), uint32_t(text.size()), &units, &count, escapes);
    if (status)
        *status = result;
    std::u16string out(units ? reinterpret_cast<const char16_t*>(units) : u"", units ? count : 0);
    delete[] units;
    return out;
}

std::string encoded(const std::u16string& units, uint32_t escapes) {
    return VekCharCodec::encode(reinterpret_cast<const uint16_t*>(units.data()),
                                uint32_t(units.size()), escapes);
}

TEST(VekCharCodecTest, DecodesEntitiesAndEscapesAsSelected) {
    struct Case {
        std::string text;
        uint32_t escapes;
        std::u16string expected;
    } cases[] = {
        {"a&lt;b", 1, u"a<b"},
        {"a&lt;b", 2, u"alt;b"}, // an entity whose bit is off: the ampersand goes
        {"x&gt;y&amp;z&quot;", 7, u"x>y&z\""},
        {"&#65;", 8, u"A"},
        {"&#x41;", 8, u"A"},
        {"&#X4a;", 8, u"J"},
        {"&#;", 8, u"#;"},
        {"&#x;", 8, u"#x;"},
        {"&#123456;", 8, u"#123456;"}, // six digits: too long, the number sign stays
        {"&#65537;", 8, u"\u0001"},    // kept to 16 bits
        {"&#233;t&#233;", 8, u"\u00e9t\u00e9"},
        {"a&", 1, u"a"},    // an ampersand at the end goes
        {"a&b", 0, u"a&b"}, // no entity bits: stays
        {"\\u00e9", 16, u"\u00e9"},
        {"\\U263A!", 16, u"\u263a!"},
        {"\\u00e9", 0, u"\\u00e9"},
        {"\\u00", 16, u"u00"}, // too short: the backslash goes
        {"\\n", 16, u"\\n"},
        {std::string("a\0b", 3), 0, u"ab"}, // zero bytes are skipped
        {"\xe9\xff", 0, u"\u00e9\u00ff"},   // bytes are ISO 8859-1
    };
    for (const Case& c : cases) {
        int32_t status = -9;
        EXPECT_EQ(decoded(c.text, c.escapes, &status), c.expected) << c.text << " " << c.escapes;
        EXPECT_EQ(status, 0) << c.text;
    }
}

TEST(VekCharCodecTest, DecodeRejectsBadArgumentsAndLeavesEmptyResultsUnset) {
    uint16_t* units = nullptr;
    uint32_t count = 77;
    EXPECT_EQ(VekCharCodec::decode(nullptr, 3, &units, &count, 0), -1);
    EXPECT_EQ(VekCharCodec::decode("abc", 0, &units, &count, 0), -1);
    EXPECT_EQ(VekCharCodec::decode("abc", 3, nullptr, &count, 0), -1);
    EXPECT_EQ(VekCharCodec::decode("abc", 3, &units, nullptr, 0), -1);
    uint16_t held = 1;
    uint16_t* busy = &held;
    EXPECT_EQ(VekCharCodec::decode("abc", 3, &busy, &count, 0), -1);
    EXPECT_EQ(busy, &held);
    // Only a zero byte: success without a buffer, count untouched.
    EXPECT_EQ(VekCharCodec::decode("\0", 1, &units, &count, 0), 0);
    EXPECT_EQ(units, nullptr);
    EXPECT_EQ(count, 77u);
}

TEST(VekCharCodecTest, EncodesByTheSelectedMode) {
    struct Case {
        std::u16string units;
        uint32_t escapes;
        std::string expected;
    } cases[] = {
        {u"\u00e9", 16, "\\u00e9"},
        {u"\u00e9", 0, ""},
        {u"\u00e9", 9, "&#233;"},
        {u"\u00e9", 1, ""}, // entity mode without the numeric bit drops it
        {u"a<b", 1, "a&lt;b"},
        {u"a<b", 16, "a<b"},
        {u"<&>\"", 7, "&lt;&amp;&gt;&quot;"},
        {u"<&>\"", 2, "<&amp;>\""},
        {u"\u263a", 24, "&#9786;"}, // bit 16 has no effect in entity mode
        {std::u16string(u"a\0b", 3), 0, "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoded(c.units, c.escapes), c.expected) << c.escapes;
    EXPECT_EQ(VekCharCodec::encode(nullptr, 4, 16), "");
    std::string text = "x=";
    const uint16_t ch[] = {'1'};
    VekCharCodec::appendEncoded(ch, 1, text, 0);
    EXPECT_EQ(text, "x=1");
}

TEST(VekCharCodecTest, SixteenBitEntityRoundTrip) {
    std::u16string source = u"<caf\u00e9 & \"bar\">";
    const auto* units = reinterpret_cast<const uint16_t*>(source.data());
    uint16_t* encodedUnits = nullptr;
    uint32_t encodedCount = 0;
    ASSERT_EQ(VekCharCodec::encodeEntities(units, uint32_t(source.size()), &encodedUnits,
                                           &encodedCount, 15),
              0);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(encodedUnits), encodedCount),
              u"&lt;caf&#233; &amp; &quot;bar&quot;&gt;");
    uint16_t* back = nullptr;
    uint32_t backCount = 0;
    ASSERT_EQ(VekCharCodec::decodeEntities(encodedUnits, encodedCount, &back, &backCount, 15), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(back), backCount), source);
    delete[] encodedUnits;
    delete[] back;

    // The 16-bit reader stops a numeric entity at its first non-digit.
    std::u16string partial = u"&#6a;&#x4G;";
    back = nullptr;
    ASSERT_EQ(VekCharCodec::decodeEntities(reinterpret_cast<const uint16_t*>(partial.data()),
                                           uint32_t(partial.size()), &back, &backCount, 8),
              0);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(back), backCount), u"#6a;#x4G;");
    delete[] back;

    // Codes: nothing to encode, escapes 0.
    const uint16_t only[] = {0x263a};
    uint16_t* none = nullptr;
    uint32_t noneCount = 0;
    EXPECT_EQ(VekCharCodec::encodeEntities(only, 1, &none, &noneCount, 1), 1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(VekCharCodec::encodeEntities(only, 1, &none, &noneCount, 0), -1);
    EXPECT_EQ(VekCharCodec::decodeEntities(only, 1, &none, &noneCount, 0), -1);
}

TEST(VekCharCodecTest, DefaultEncodingReportsChanges) {
    int8_t before = VekCharCodec::defaultEncoding();
    EXPECT_EQ(VekCharCodec::setDefaultEncoding(before), 0);
    EXPECT_EQ(VekCharCodec::setDefaultEncoding(int8_t(before + 1)), 1);
    EXPECT_EQ(VekCharCodec::defaultEncoding(), before + 1);
    VekCharCodec::setDefaultEncoding(before);
}

} // namespace
