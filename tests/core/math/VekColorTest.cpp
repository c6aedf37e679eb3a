/*
 * Checks the plain colour kinds. One set of typed tests runs against all eight kinds, while named
 * tests cover conversions and arithmetic of particular kinds. The Kind traits tell each typed test
 * what its kind stores: grey or RGB, with or without alpha, bytes or floats. expectedFrom turns
 * that into the channel values component() should report. Byte and float values meet through
 * byteFromFloat and floatFromByte, and tests that touch GL first make sure a TestGL context
 * exists, then read the current colour back through currentColor.
 */
#include "core/math/VekColor.h"
#include "core/math/VekColor1F.h"
#include "core/math/VekColor1UB.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor2UB.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor3UB.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColor4UB.h"
#include "platform/VekGL.h"

#include "TestGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

// Colours are copied per object per frame: a copy is the channels and the table pointer, nothing
// more.
static_assert(sizeof(VekColor4F) == sizeof(void*) + 4 * sizeof(float));
// Four bytes plus the table pointer, padded to the pointer's alignment: 16 bytes with 8-byte
// pointers, 8 with 4-byte ones.
static_assert(sizeof(VekColor4UB) == 2 * sizeof(void*));
static_assert(std::is_nothrow_copy_constructible_v<VekColor4F>);
static_assert(std::is_nothrow_copy_assignable_v<VekColor3F>);

// What a kind holds: grey or RGB, with or without alpha, bytes or floats.
template <class C> struct Kind;
// Every kind in AllKinds needs a specialization here. The primary template has no body, so a kind
// without one fails to compile.
template <> struct Kind<VekColor1F> {
    static constexpr bool grey = true, alpha = false, bytes = false;
};
template <> struct Kind<VekColor1UB> {
    static constexpr bool grey = true, alpha = false, bytes = true;
};
template <> struct Kind<VekColor2F> {
    static constexpr bool grey = true, alpha = true, bytes = false;
};
template <> struct Kind<VekColor2UB> {
    static constexpr bool grey = true, alpha = true, bytes = true;
};
template <> struct Kind<VekColor3F> {
    static constexpr bool grey = false, alpha = false, bytes = false;
};
template <> struct Kind<VekColor3UB> {
    static constexpr bool grey = false, alpha = false, bytes = true;
};
template <> struct Kind<VekColor4F> {
    static constexpr bool grey = false, alpha = true, bytes = false;
};
template <> struct Kind<VekColor4UB> {
    static constexpr bool grey = false, alpha = true, bytes = true;
};

template <class C> class VekColorKindTest : public ::testing::Test {};
using AllKinds = ::testing::Types<VekColor1F, VekColor1UB, VekColor2F, VekColor2UB, VekColor3F,
                                  VekColor3UB, VekColor4F, VekColor4UB>;
// Each TYPED_TEST below runs once for every kind in AllKinds, with TypeParam bound to that kind.
TYPED_TEST_SUITE(VekColorKindTest, AllKinds);

// The bytes 51, 102, 153, 204 are exactly 0.2, 0.4, 0.6, 0.8 as floats from bytes.
struct Expected {
    // In component() order: grey kinds put grey at 0 and alpha at 1, and RGB kinds hold red,
    // green, blue, alpha. A channel the kind lacks is expected as 0.
    float channels[4];
};

template <class C> Expected expectedFrom(float r, float g, float b, float a) {
    using K = Kind<C>;
    // Grey kinds expect the mean of red, green and blue: 0.2, 0.4 and 0.6 give 0.4. A kind without
    // alpha expects 0 where alpha would sit, because component() reports 0 for a channel that is
    // not stored even though alpha() reads 1.
    const float grey = (r + g + b) / 3.0f;
    if (K::grey)
        return {{grey, K::alpha ? a : 0.0f, 0.0f, 0.0f}};
    return {{r, g, b, K::alpha ? a : 0.0f}};
}

// The colour GL holds now. Mesa fills in the implied alpha of a three-channel glColor only when
// vertices are flushed, so an empty batch comes first.
void currentColor(float out[4]) {
    glBegin(GL_POINTS);
    glEnd();
    // glGetFloatv writes four floats, so out must hold at least four.
    glGetFloatv(GL_CURRENT_COLOR, out);
}

// Every kind starts opaque white with no elements; only the byte kinds call themselves byte
// colours.
TYPED_TEST(VekColorKindTest, DefaultsToOpaqueWhiteWithoutElements) {
    const TypeParam c;
    EXPECT_EQ(c.red(), 1.0f);
    EXPECT_EQ(c.blue(), 1.0f);
    EXPECT_EQ(c.alpha(), 1.0f);
    EXPECT_EQ(c.greyByte(), 255);
    EXPECT_EQ(c.alphaByte(), 255);
    EXPECT_EQ(c.elementCount(), 0);
    EXPECT_FALSE(c.isMulti());
    EXPECT_EQ(c.isByteColor(), Kind<TypeParam>::bytes);
}

TYPED_TEST(VekColorKindTest, CopiesFromAnyKindAveragingGreysAndDefaultingAlpha) {
    using K = Kind<TypeParam>;
    const VekColor4UB source(51, 102, 153, 204);
    TypeParam c;
    // The source's bytes are converted per kind: grey kinds average 51, 102 and 153 to 102, and
    // RGB kinds take them as they are.
    c.setFromColor4UB(&source);
    const Expected e = expectedFrom<TypeParam>(0.2f, 0.4f, 0.6f, 0.8f);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(c.component(i), e.channels[i], 1e-6f) << "component " << i;
    // Indices outside 0 to 3 read as 0, both as float and as byte.
    EXPECT_EQ(c.component(4), 0.0f);
    EXPECT_EQ(c.component(-1), 0.0f);
    // alpha() reads the stored alpha channel, slot 1 for grey and slot 3 for RGB, and gives 1.0
    // for kinds without one.
    EXPECT_EQ(c.alpha(), K::alpha ? c.component(K::grey ? 1 : 3) : 1.0f);
    EXPECT_EQ(c.alphaByte(), K::alpha ? 204 : 255);
    // Green is 102 for every kind: the RGB kinds store it, and for grey kinds the grey 102 stands
    // for all three channels.
    EXPECT_EQ(c.greenByte(), 102);
    EXPECT_EQ(c.componentByte(0), K::grey ? 102 : 51);
    EXPECT_EQ(c.componentByte(4), 0);

    // A float source reaches the same result.
    TypeParam f;
    const VekColor4F floatSource(0.2f, 0.4f, 0.6f, 0.8f);
    // The float path may differ from the byte path by at most one byte step, 1/255.
    f.setFromColor4F(&floatSource);
    EXPECT_NEAR(f.red(), c.red(), 1.0f / 255.0f);
    EXPECT_NEAR(f.alpha(), c.alpha(), 1.0f / 255.0f);

    // Null sources leave the colour alone.
    f.setFromColor4F(nullptr);
    f.setFromColor1F(nullptr);
    f.setFromColor3UB(nullptr);
    f.setFromFloats(nullptr, 4);
    f.setFromBytes(nullptr, 4);
    EXPECT_NEAR(f.red(), c.red(), 1.0f / 255.0f);
}

TYPED_TEST(VekColorKindTest, SettersFollowTheKind) {
    using K = Kind<TypeParam>;
    TypeParam c;
    // Grey kinds store the byte mean, (30 + 60 + 90) / 3 = 60, and report the float grey as the
    // byte sum over 765, that is 180/765. Kinds without alpha drop the 200 and report 255.
    c.setBytes(30, 60, 90, 200);
    if (K::grey) {
        EXPECT_EQ(c.greyByte(), 60);
        EXPECT_NEAR(c.grey(), 180.0f / 765.0f, 1e-6f);
    } else {
        EXPECT_EQ(c.redByte(), 30);
        EXPECT_EQ(c.blueByte(), 90);
    }
    EXPECT_EQ(c.alphaByte(), K::alpha ? 200 : 255);

    // set(r, g, b) keeps alpha; setBlack keeps the colour opaque.
    c.set(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(c.redByte(), 0);
    EXPECT_EQ(c.alphaByte(), K::alpha ? 200 : 255);
    c.setWhite();
    // After setWhite and setBlack the grey is 0 and alpha is 1 again, even for kinds that held
    // 200.
    c.setBlack();
    EXPECT_EQ(c.greyByte(), 0);
    EXPECT_EQ(c.alpha(), 1.0f);

    // setGreyAlpha(1, 0) makes every kind white; only kinds storing alpha take the 0.
    c.setGreyAlpha(1.0f, 0.0f);
    EXPECT_EQ(c.blue(), 1.0f);
    EXPECT_EQ(c.alpha(), K::alpha ? 0.0f : 1.0f);
}

TYPED_TEST(VekColorKindTest, ArraysFillTheLeadingChannels) {
    using K = Kind<TypeParam>;
    const uint8_t bytes[] = {51, 102, 153, 204};
    TypeParam c;
    // setFromBytes copies the array in order into the stored channels, up to count, and leaves the
    // rest. With count 1 only channel 0 becomes 51, so channel 1 keeps white's 255, or reads 0 for
    // a grey kind with no second channel.
    c.setFromBytes(bytes, 1);
    EXPECT_EQ(c.componentByte(0), 51);
    EXPECT_EQ(c.componentByte(1), K::grey ? (K::alpha ? 255 : 0) : 255);
    c.setWhite();
    // With count 4, a grey kind with alpha takes 102 as its alpha rather than as part of a grey
    // mean; a count of 0 below changes nothing.
    c.setFromBytes(bytes, 4);
    EXPECT_EQ(c.componentByte(0), 51);
    EXPECT_EQ(c.componentByte(1), K::grey && !K::alpha ? 0 : 102);
    c.setFromBytes(bytes, 0);
    EXPECT_EQ(c.componentByte(0), 51);
}

TYPED_TEST(VekColorKindTest, ApplyGLSetsTheCurrentColour) {
    using K = Kind<TypeParam>;
    ASSERT_TRUE(TestGL::ensure());
    TypeParam c;
    c.setBytes(51, 102, 153, 204);
    // Black with zero alpha goes in first, so an applyGL that set nothing would fail on every
    // channel.
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    c.applyGL();
    float current[4] = {};
    currentColor(current);
    // The bytes 51, 102 and 153 average to 102, which is 0.4 as a float. Grey kinds send it on all
    // three channels, and kinds without alpha give 1 for alpha.
    const float grey = 0.4f;
    const float expected[4] = {K::grey ? grey : 0.2f, K::grey ? grey : 0.4f, K::grey ? grey : 0.6f,
                               K::alpha ? 0.8f : 1.0f};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(current[i], expected[i], 1e-6f) << "channel " << i;
}

TEST(VekColorTest, ByteRuleTruncatesAndWrapsWithoutClamping) {
    struct Case {
        float value;
        uint8_t byte;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The cases fit byteFromFloat multiplying by 255, dropping the fraction and keeping the low
    // eight bits, with no clamp. 0.999 gives 254.7 and so 254, 1.5 gives 382 and so 126, -0.5
    // gives -127 and so 129, and 2.0 gives 510 and so 254. NaN, both infinities and 1e30 give 0.
    const Case cases[] = {
        {1.0f, 255},  {0.999f, 254}, {0.0f, 0},
        {0.5f, 127},  {1.5f, 126},   {-0.5f, 129},
        {-0.001f, 0}, {2.0f, 254},   {std::numeric_limits<float>::quiet_NaN(), 0},
        {inf, 0},     {-inf, 0},     {1e30f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VekColor::byteFromFloat(c.value), c.byte) << c.value;
        // The same rule holds for a float colour's byte reading and for a float stored into a byte
        // colour.
        EXPECT_EQ(VekColor4F(c.value, 0.0f, 0.0f, 1.0f).redByte(), c.byte) << c.value;
        VekColor4UB stored;
        stored.setRed(c.value);
        EXPECT_EQ(stored.redByte(), c.byte) << c.value;
    }
    // Every byte survives the trip to float and back unchanged.
    for (int32_t b = 0; b < 256; ++b)
        EXPECT_EQ(VekColor::byteFromFloat(VekColor::floatFromByte(uint8_t(b))), b);
}

TEST(VekColorTest, GreyConversions) {
    // A grey source spreads over red, green and blue; alpha defaults to opaque.
    VekColor4F rgba(0.1f, 0.2f, 0.3f, 0.4f);
    const VekColor1F half(0.5f);
    rgba.setFromColor1F(&half);
    EXPECT_TRUE(rgba.isEqualRGBA(0.5f, 0.5f, 0.5f, 1.0f));

    VekColor1F grey;
    const VekColor4F source(0.3f, 0.6f, 0.9f, 0.2f);
    // (0.3 + 0.6 + 0.9) / 3 = 0.6; the source's alpha plays no part.
    grey.setFromColor4F(&source);
    EXPECT_NEAR(grey.value(), 0.6f, 1e-6f);

    // A grey copied between grey kinds keeps its exact value.
    for (float v : {0.1f, 0.3f, 0.7f, 0.123456f}) {
        // Exact equality here, not the 1e-6 margin used elsewhere: the value must arrive bit for
        // bit, 0.123456 included.
        const VekColor2F from(v, 0.5f);
        VekColor1F to;
        to.setFromColor2F(&from);
        EXPECT_EQ(to.value(), v);
    }

    // Byte greys: an integer mean; as a float one sum over 765.
    VekColor1UB byteGrey;
    byteGrey.setRGBBytes(10, 20, 31);
    // 10 + 20 + 31 = 61, and the integer mean 61 / 3 truncates to 20. The float grey keeps the
    // unrounded 61/765 instead of 20/255.
    EXPECT_EQ(byteGrey.value(), 20);
    const VekColor3UB rgb(10, 20, 31);
    EXPECT_EQ(rgb.greyByte(), 20);
    EXPECT_FLOAT_EQ(rgb.grey(), 61.0f / 765.0f);
    // The float setters of grey byte kinds store the byte of the mean.
    byteGrey.set(0.2f, 0.4f, 0.6f);
    // The mean of 0.2, 0.4 and 0.6 is taken in float first and then turned into a byte, which
    // matches a float colour's grey byte.
    EXPECT_EQ(byteGrey.value(), VekColor::byteFromFloat((0.2f + 0.4f + 0.6f) / 3.0f));
    EXPECT_EQ(VekColor4F(0.2f, 0.4f, 0.6f, 1.0f).greyByte(), byteGrey.value());
}

TEST(VekColorTest, PackedValuesPutRedInTheTopByte) {
    VekColor4UB packed;
    // From the top byte down come red, green, blue and alpha: 0x11 = 17 through 0x44 = 68.
    packed.setPacked(0x11223344u);
    EXPECT_TRUE(packed.isEqual(VekColor4UB(17, 34, 51, 68)));

    const VekColor4F fromPacked(0x11223344u);
    EXPECT_EQ(fromPacked.redByte(), 17);
    EXPECT_EQ(fromPacked.alphaByte(), 68);

    VekColor3F rgb;
    // A kind without alpha reads the lower three bytes, so 0xAA is dropped and red is 0xBB.
    rgb.setPacked(0xAABBCCDDu);
    EXPECT_EQ(rgb.redByte(), 0xBB);
    EXPECT_EQ(rgb.blueByte(), 0xDD);
}

TEST(VekColorTest, HexTextsParseIntoBytes) {
    struct Case {
        const char* text;
        uint8_t r, g, b, a;
    };
    // With # or no prefix a missing alpha stays 255, while "0x123456" leaves alpha 0. "#12" fills
    // only red, "#1234567" reads its lone seventh digit as alpha 7, and the non-hex "#GG0000"
    // gives opaque black.
    const Case cases[] = {
        {"#FF8000", 255, 128, 0, 255},
        {"FF8000", 255, 128, 0, 255},
        {"#FF800080", 255, 128, 0, 128},
        {"FF800080", 255, 128, 0, 128},
        {"0xff800080", 255, 128, 0, 128},
        {"0XFF800040", 255, 128, 0, 64},
        {"", 0, 0, 0, 255},
        {nullptr, 0, 0, 0, 255},
        // Fields the text lacks become 0, never what the colour held before.
        {"0x123456", 0x12, 0x34, 0x56, 0},
        {"#12", 0x12, 0, 0, 255},
        {"#1234567", 0x12, 0x34, 0x56, 0x07},
        {"#GG0000", 0, 0, 0, 255},
    };
    for (const Case& c : cases) {
        // Starting from 9s, any field the parse left unchanged would show.
        VekColor4UB parsed(9, 9, 9, 9);
        parsed.setFromHexString(c.text);
        const char* text = c.text ? c.text : "(null)";
        EXPECT_TRUE(parsed.isEqual(VekColor4UB(c.r, c.g, c.b, c.a)))
            << text << " gave " << parsed.toString("#");

        VekColor4F floats(0.5f, 0.5f, 0.5f, 0.5f);
        floats.setFromHexString(c.text);
        // The float colour parses to the same bytes, compared through toString.
        EXPECT_EQ(floats.toString(""), VekColor4UB(c.r, c.g, c.b, c.a).toString("")) << text;
    }
    EXPECT_TRUE(VekColor4UB("#FF8000").isEqual(VekColor4UB(255, 128, 0, 255)));
}

TEST(VekColorTest, ToStringIsBounded) {
    const VekColor4UB orange(255, 128, 0, 255);
    // The prefix, then eight upper-case hex digits in red, green, blue, alpha order; a null prefix
    // counts as none.
    EXPECT_EQ(orange.toString("#"), "#FF8000FF");
    EXPECT_EQ(orange.toString(nullptr), "FF8000FF");
    // 0.5 becomes byte 127, 7F, by the truncating byte rule.
    EXPECT_EQ(VekColor4F(1.0f, 0.5f, 0.0f, 1.0f).toString("0x"), "0xFF7F00FF");

    const std::string longPrefix(100, 'p');
    const std::string text = orange.toString(longPrefix.c_str());
    // The text is cut at 31 characters, so a 100-character prefix leaves no room for any hex
    // digit.
    EXPECT_EQ(text.size(), 31u);
    EXPECT_EQ(text, longPrefix.substr(0, 31));
}

TEST(VekColorTest, PremultiplyAlpha) {
    struct Case {
        float in[4];
        float out[4];
    };
    // Red, green and blue are multiplied by alpha: 1, 0.5, 0 at alpha 0.5 give 0.5, 0.25, 0. Alpha
    // 0 zeroes everything, while alpha 1 and alpha 2 leave the channels as they were, so 2 does
    // not double them.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{1.0f, 0.5f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.0f, 0.5f}},
        {{0.4f, 0.5f, 0.6f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}},
        {{0.4f, 0.5f, 0.6f, 2.0f}, {0.4f, 0.5f, 0.6f, 2.0f}},
    };
    for (const Case& c : cases) {
        VekColor4F color(c.in[0], c.in[1], c.in[2], c.in[3]);
        color.premultiplyAlpha();
        EXPECT_TRUE(color.isEqualRGBA(c.out[0], c.out[1], c.out[2], c.out[3]))
            << color.toString("#");
    }
}

TEST(VekColorTest, LerpCopiesAtTheEndsAndBlendsBetween) {
    const VekColor4F from(0.0f, 0.0f, 0.0f, 0.0f);
    const VekColor4F to(1.0f, 0.5f, 1.0f, 1.0f);
    VekColor4F c;
    c.setLerp(0.25f, &from, &to);
    // t = 0.25 moves a quarter of the way: green goes from 0 to 0.125, a quarter of 0.5.
    EXPECT_TRUE(c.isEqualRGBA(0.25f, 0.125f, 0.25f, 0.25f));
    // t of -1 and 3 fall outside the range and copy an end whole.
    c.setLerp(-1.0f, &from, &to);
    EXPECT_TRUE(c.isEqual(&from));
    c.setLerp(3.0f, &from, &to);
    EXPECT_TRUE(c.isEqual(&to));

    // Between the ends only red, green and blue move; at the ends the whole colour is copied.
    c.set(0.0f, 0.0f, 0.0f, 0.7f);
    c.setLerpRGB(0.5f, &from, &to);
    // Halfway, the RGB lerp gives 0.5, 0.25, 0.5 and keeps alpha 0.7.
    EXPECT_TRUE(c.isEqualRGBA(0.5f, 0.25f, 0.5f, 0.7f));
    c.setLerpRGB(1.0f, &from, &to);
    EXPECT_TRUE(c.isEqual(&to));

    // Null ends are ignored wherever t falls.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        VekColor4F kept(0.1f, 0.2f, 0.3f, 0.4f);
        // Even at t 0 or 1, where one end would be enough, null ends leave the colour alone.
        kept.setLerp(t, nullptr, nullptr);
        kept.setLerpRGB(t, nullptr, nullptr);
        EXPECT_TRUE(kept.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f)) << t;
    }
    c.set(0.1f, 0.2f, 0.3f, 0.4f);
    // One null end is enough for either call to do nothing.
    c.setLerp(0.5f, &from, nullptr);
    c.setLerpRGB(0.5f, nullptr, &to);
    EXPECT_TRUE(c.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(VekColorTest, ClampedArithmeticOfRGBA) {
    VekColor4F c(0.5f, -0.5f, 0.9f, 0.8f);
    const VekColor4F add(0.75f, 0.25f, 0.05f, 0.5f);
    // 0.5 + 0.75 = 1.25 clamps to 1, -0.5 + 0.25 stays -0.25, and alpha 0.8 + 0.5 clamps to 1.
    c.addClamped(&add);
    // Only an upper limit.
    EXPECT_TRUE(c.isEqualRGBA(1.0f, -0.25f, 0.95f, 1.0f));

    c.set(0.5f, 0.5f, 0.5f, 0.5f);
    // The RGB-only add leaves alpha at 0.5.
    c.addRGBClamped(&add);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 0.75f, 0.55f, 0.5f));
    c.addClamped(nullptr);
    c.addRGBClamped(nullptr);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 0.75f, 0.55f, 0.5f));

    c.set(0.5f, -0.5f, 0.25f, 0.5f);
    // The scalar add moves only red, green and blue: 0.5 + 0.625 clamps to 1, -0.5 + 0.625 gives
    // 0.125, and alpha stays 0.5.
    c.addClamped(0.625f);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 0.125f, 0.875f, 0.5f));

    c.set(0.5f, -0.5f, 0.25f, 2.0f);
    // Unlike adding, the scalar multiply clamps at both ends: 0.5 × 3 = 1.5 becomes 1 and -0.5 × 3
    // = -1.5 becomes 0. Alpha 2.0 is not touched.
    c.mulClamped(3.0f);
    EXPECT_TRUE(c.isEqualRGBA(1.0f, 0.0f, 0.75f, 2.0f));
    // Factor 1 is skipped entirely, so out-of-range channels stay.
    c.set(2.0f, -1.0f, 0.5f, 1.0f);
    c.mulClamped(1.0f);
    EXPECT_TRUE(c.isEqualRGBA(2.0f, -1.0f, 0.5f, 1.0f));

    // clamp covers alpha too: 2 and 1 become 0.75, and -1 becomes 0.
    c.clamp(0.0f, 0.75f);
    EXPECT_TRUE(c.isEqualRGBA(0.75f, 0.0f, 0.5f, 0.75f));
    // Negatives count by magnitude, so the -0.9 wins.
    EXPECT_FLOAT_EQ(VekColor4F(0.1f, -0.9f, 0.5f, 0.2f).maxAbsComponent(), 0.9f);
}

TEST(VekColorTest, ComparisonsOfRGBA) {
    const VekColor4F c(0.2f, 0.4f, 0.6f, 1.0f);
    // A null colour is never equal.
    EXPECT_FALSE(c.isEqual(nullptr));
    const VekColor3F rgb(0.2f, 0.4f, 0.6f);
    EXPECT_TRUE(c.isEqualToColor3F(&rgb));
    // Equality with a three-channel colour also needs alpha 1, so 0.9 fails.
    EXPECT_FALSE(VekColor4F(0.2f, 0.4f, 0.6f, 0.9f).isEqualToColor3F(&rgb));
    EXPECT_FALSE(c.isEqualToColor3F(nullptr));
    EXPECT_TRUE(c.isEqualRGB(0.2f, 0.4f, 0.6f));
    // A colour built from a three-channel colour gets alpha 1, which makes it equal to c.
    EXPECT_TRUE(VekColor4F(&rgb).isEqual(&c));
    const VekColor3F back = c.toColor3F();
    EXPECT_TRUE(c.isEqualToColor3F(&back));
}

TEST(VekColorTest, FloatArraysByCount) {
    struct Case {
        int32_t count;
        bool alphaOnly;
        float out[4];
    };
    const float values[] = {0.2f, 0.4f, 0.6f, 0.8f};
    // Count 4 copies all four values, and 3 adds alpha 1. Count 1 spreads the value over red,
    // green and blue with alpha 1, and 1 with alphaOnly makes white with the value as alpha.
    // Counts 2, 0 and 5 change nothing, which shows as the starting 9s.
    const Case cases[] = {
        {4, false, {0.2f, 0.4f, 0.6f, 0.8f}}, {3, false, {0.2f, 0.4f, 0.6f, 1.0f}},
        {1, false, {0.2f, 0.2f, 0.2f, 1.0f}}, {1, true, {1.0f, 1.0f, 1.0f, 0.2f}},
        {2, false, {9.0f, 9.0f, 9.0f, 9.0f}}, {0, false, {9.0f, 9.0f, 9.0f, 9.0f}},
        {5, false, {9.0f, 9.0f, 9.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        float out[4] = {9.0f, 9.0f, 9.0f, 9.0f};
        // floatsToRGBA returns its out pointer even when it writes nothing.
        EXPECT_EQ(VekColor4F::floatsToRGBA(out, values, c.count, c.alphaOnly), out);
        VekColor4F color(9.0f, 9.0f, 9.0f, 9.0f);
        color.setFromFloats(values, c.count, c.alphaOnly);
        VekColor4UB bytes(0, 0, 0, 0);
        bytes.setFromFloats(values, c.count, c.alphaOnly);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(out[i], c.out[i]) << c.count << " " << i;
            EXPECT_EQ(color.component(i), c.out[i]) << c.count << " " << i;
            // A channel left alone keeps the byte colour's starting 0.
            if (c.out[i] != 9.0f)
                EXPECT_EQ(bytes.componentByte(i), VekColor::byteFromFloat(c.out[i]));
            else
                EXPECT_EQ(bytes.componentByte(i), 0);
        }
    }
    float out[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    // Null values change nothing but still return out; a null out returns null.
    EXPECT_EQ(VekColor4F::floatsToRGBA(out, nullptr, 4, false), out);
    EXPECT_EQ(out[0], 9.0f);
    EXPECT_EQ(VekColor4F::floatsToRGBA(nullptr, values, 4, false), nullptr);

    VekColor4F::storeRGBA(out, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(out[3], 0.4f);
    const VekColor3F rgb(0.7f, 0.8f, 0.9f);
    // storeRGB writes only the first three floats, so out[3] keeps 0.4; the null calls that follow
    // change nothing.
    VekColor4F::storeRGB(out, &rgb);
    EXPECT_EQ(out[0], 0.7f);
    EXPECT_EQ(out[3], 0.4f);
    VekColor4F::storeRGB(out, nullptr);
    VekColor4F::storeRGB(nullptr, &rgb);
    VekColor4F::storeRGBA(nullptr, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(out[0], 0.7f);

    // The smaller kinds take what they hold from the front.
    VekColor3F three(0.0f, 0.0f, 0.0f);
    // With count 2 a three-channel colour takes red and green and keeps blue at 0, and with count
    // 4 it takes the first three. A grey with alpha given count 1 sets only the grey and leaves
    // alpha at 0.
    three.setFromFloats(values, 2);
    EXPECT_TRUE(VekColor4F(&three).isEqualRGBA(0.2f, 0.4f, 0.0f, 1.0f));
    three.setFromFloats(values, 4);
    EXPECT_EQ(three.blue(), 0.6f);
    VekColor2F two(0.0f, 0.0f);
    two.setFromFloats(values, 1);
    EXPECT_EQ(two.alpha(), 0.0f);
    two.setFromFloats(values, 2);
    EXPECT_EQ(two.alpha(), 0.4f);
}

TEST(VekColorTest, ClampedArithmeticOfRGB) {
    VekColor3F c(0.5f, 0.25f, 0.75f);
    // 0.75 × 2 = 1.5 clamps to 1.
    c.mulClamped(2.0f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(1.0f, 0.5f, 1.0f));
    c.set(0.5f, 0.25f, 0.75f);
    // Per-channel factors: 0.25 × -1 clamps up to 0, and 0.75 × 0.5 gives 0.375.
    c.mulClamped(2.0f, -1.0f, 0.5f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(1.0f, 0.0f, 0.375f));
    c.addClamped(0.75f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(1.0f, 0.75f, 1.0f));
    // Unlike the RGBA add above, this one also clamps at 0: 1 - 2 gives 0.
    c.addClamped(-2.0f, 0.125f, -0.5f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(0.0f, 0.875f, 0.5f));
    // 0.875 - 0.625 = 0.25, while red and blue fall below 0 and clamp there.
    c.subClamped(0.625f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(0.0f, 0.25f, 0.0f));
    // invert takes each channel from 1, so 0, 0.25, 0 become 1, 0.75, 1.
    c.invert();
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(1.0f, 0.75f, 1.0f));
    // Both bounds apply: 1 drops to 0.9 and 0.75 rises to 0.8.
    c.clamp(0.8f, 0.9f);
    EXPECT_TRUE(VekColor4F(&c).isEqualRGB(0.9f, 0.8f, 0.9f));

    // Factor 1 is skipped, so out-of-range channels stay.
    c.set(2.0f, -1.0f, 0.5f);
    c.mulClamped(1.0f);
    EXPECT_EQ(c.red(), 2.0f);
    EXPECT_EQ(c.maxAbsComponent(), 2.0f);
    EXPECT_EQ(c.minComponent(), -1.0f);
    EXPECT_EQ(c.maxComponent(), 2.0f);
    // The product is not clamped: 2, -1, 0.5 times 3 give 6, -3, 1.5.
    const VekColor3F scaled = c * 3.0f;
    EXPECT_EQ(scaled.red(), 6.0f);
    EXPECT_EQ(scaled.green(), -3.0f);
    const float* rgb = scaled.components();
    EXPECT_EQ(rgb[2], 1.5f);
    // A null source gives the default white.
    EXPECT_EQ(VekColor3F(static_cast<const VekColor3F*>(nullptr)).red(), 1.0f);
}

TEST(VekColorTest, PlainColoursAnswerTheElementInterfaceForThemselvesOnly) {
    VekColor4F c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(c.elementColor(255), &c);
    EXPECT_EQ(c.elementColor(0), nullptr);
    // A plain colour has no slots, so every setter and clearElement ignore indices other than 255.
    c.setElement(3, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(c.isEqualRGBA(0.2f, 0.4f, 0.6f, 0.8f));
    c.setElement(255, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(c.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    const VekColor4F other(0.9f, 0.9f, 0.9f, 0.9f);
    c.setElementColor(0, &other);
    EXPECT_TRUE(c.isEqualRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    c.setElementColor(255, &other);
    EXPECT_TRUE(c.isEqual(&other));
    c.setElementColor(255, nullptr);
    EXPECT_TRUE(c.isEqual(&other));
    c.clearElement(0);
    EXPECT_TRUE(c.isEqual(&other));
    // Clearing 255 on a plain colour resets it to opaque black, whereas a multi colour keeps its
    // main colour.
    c.clearElement(255);
    EXPECT_TRUE(c.isEqualRGBA(0.0f, 0.0f, 0.0f, 1.0f));

    VekColor4F* copy = c.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEqual(&c));
    delete copy;

    // The grey kind ignores index 7 and clears to 0 at 255.
    VekColor1F grey(0.5f);
    EXPECT_EQ(grey.elementColor(255), &grey);
    EXPECT_EQ(grey.elementColor(254), nullptr);
    grey.clearElement(7);
    EXPECT_EQ(grey.value(), 0.5f);
    grey.clearElement(255);
    EXPECT_EQ(grey.value(), 0.0f);
}

TEST(VekColorTest, SetGLColorByCount) {
    ASSERT_TRUE(TestGL::ensure());
    struct Case {
        int32_t count;
        bool alphaOnly;
        float expected[4];
    };
    const float values[] = {0.2f, 0.4f, 0.6f, 0.8f};
    const float untouched[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    // The same count rules as floatsToRGBA: counts 2, 0 and -3 leave GL's colour at the untouched
    // 0.1s.
    const Case cases[] = {
        {4, false, {0.2f, 0.4f, 0.6f, 0.8f}},  {3, false, {0.2f, 0.4f, 0.6f, 1.0f}},
        {1, false, {0.2f, 0.2f, 0.2f, 1.0f}},  {1, true, {1.0f, 1.0f, 1.0f, 0.2f}},
        {2, false, {0.1f, 0.1f, 0.1f, 0.1f}},  {0, false, {0.1f, 0.1f, 0.1f, 0.1f}},
        {-3, false, {0.1f, 0.1f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        // Reset before each case so that an ignored call shows as 0.1.
        glColor4fv(untouched);
        VekColor::setGLColor(values, c.count, c.alphaOnly);
        float current[4] = {};
        currentColor(current);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(current[i], c.expected[i], 1e-6f) << c.count << " " << i;
    }
    glColor4fv(untouched);
    // Null values leave the GL colour unchanged.
    VekColor::setGLColor(nullptr, 4, false);
    float current[4] = {};
    currentColor(current);
    EXPECT_NEAR(current[0], 0.1f, 1e-6f);
}

TEST(VekColorTest, ApplyGLWithOpacityScalesOnlyBelowOne) {
    ASSERT_TRUE(TestGL::ensure());
    const VekColor4F c(0.2f, 0.4f, 0.6f, 0.8f);
    for (float opacity : {0.5f, 1.0f, 2.0f}) {
        // An opacity below 1 multiplies alpha, 0.8 × 0.5 = 0.4, while 1 and 2 leave it at 0.8; red
        // stays 0.2 in every case.
        c.applyGLWithOpacity(opacity);
        float current[4] = {};
        currentColor(current);
        EXPECT_NEAR(current[0], 0.2f, 1e-6f);
        EXPECT_NEAR(current[3], opacity < 1.0f ? 0.4f : 0.8f, 1e-6f) << opacity;
    }
}

} // namespace
