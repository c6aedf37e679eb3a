/*
 * Tests the text style, a draw style of style type 2 that adds interline, kerning, shadow shift,
 * outline size and an x/y scale. These values live in an optional block that is made once any one
 * is set, or read with a non-default value. JSON carries the five text keys only while the block
 * exists. The tests follow that block through files and documents, check how defaults are skipped
 * when reading, and check what copies, clones and sub-styles keep.
 */
#include "StyleTestSupport.h"
#include "TestGL.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekColorMulti4F.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TextStyle = Held<VekDrawTextStyle>;

// The five keys written together once the block exists.
const char* const TextKeys[] = {"interline", "kerning", "scale_xy", "shadow_shift", "outline_size"};

struct TextValues {
    float interline, kerning, shadow, outline, scaleX, scaleY;
};

void expectValues(const VekDrawTextStyle* s, const TextValues& v) {
    EXPECT_FLOAT_EQ(s->getInterline(), v.interline);
    EXPECT_FLOAT_EQ(s->getKerning(), v.kerning);
    EXPECT_FLOAT_EQ(s->getShadowShift(), v.shadow);
    EXPECT_FLOAT_EQ(s->getOutlineSize(), v.outline);
    EXPECT_FLOAT_EQ(s->getScaleX(), v.scaleX);
    EXPECT_FLOAT_EQ(s->getScaleY(), v.scaleY);
}

// Values answered with no block: interline and kerning 0, shadow shift and outline size 0.05, and
// a scale of 1 on both axes.
const TextValues Defaults{0.0f, 0.0f, 0.05f, 0.05f, 1.0f, 1.0f};

TEST(VekDrawTextStyle, TextValuesAreWrittenOnlyOnceOneWasSet) {
    TextStyle style(new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 0, 1),
                                         VekDrawStyleFlags::Shadow));
    EXPECT_EQ(style->getStyleType(), 2);
    EXPECT_FALSE(style->hasTextBlock());
    // isScaled answers 0 while both scales are 1.
    EXPECT_EQ(style->isScaled(), 0);
    expectValues(style.get(), Defaults);
    JSONTree plain(style->toJSON(false));
    for (const char* key : TextKeys)
        EXPECT_EQ(cJSON_GetObjectItem(plain.root, key), nullptr) << key;

    // Even a default value makes the block, and then all five keys are written.
    style->setKerning(0.0f);
    EXPECT_TRUE(style->hasTextBlock());
    EXPECT_EQ(style->isScaled(), 0);
    JSONTree full(style->toJSON(false));
    for (const char* key : TextKeys)
        EXPECT_NE(cJSON_GetObjectItem(full.root, key), nullptr) << key;
    style->setScaleXY(nullptr);
    // resetTextBlock removes the block, so the style writes no text keys again.
    style->resetTextBlock();
    EXPECT_FALSE(style->hasTextBlock());
    style->setScaleY(2.0f);
    // A y scale of 2 alone counts as scaled.
    EXPECT_EQ(style->isScaled(), 1);
    expectValues(style.get(), {0.0f, 0.0f, 0.05f, 0.05f, 1.0f, 2.0f});
}

TEST(VekDrawTextStyle, AFileKeepsTheDrawStyleAndEveryTextValue) {
    DataDirectory data;
    TextStyle style(new VekDrawTextStyle(VekFillMode::VerticalGradient, VekColor4F(1, 0, 0, 1),
                                         VekDrawStyleFlags::Outline));
    style->setColor(0, VekColor4F(0, 0, 1, 1));
    style->setInterline(0.25f);
    style->setKerning(-0.125f);
    style->setShadowShift(0.1f);
    style->setOutlineSize(0.03f);
    const VekPoint2F scale(1.5f, 0.75f);
    style->setScaleXY(&scale);
    const std::string path = data.file("text.vds");
    // The text values go into the same file as the draw style's fill, flags and colours.
    ASSERT_EQ(style->saveFile(path.c_str(), false), 0);

    TextStyle back(new VekDrawTextStyle);
    ASSERT_EQ(back->loadFile(path.c_str()), 0);
    EXPECT_EQ(back->getFillMode(), VekFillMode::VerticalGradient);
    EXPECT_EQ(back->getFlags(), VekDrawStyleFlags::Outline);
    EXPECT_FLOAT_EQ(back->getColor(255)->red(), 1.0f);
    EXPECT_FLOAT_EQ(back->getColor(0)->blue(), 1.0f);
    expectValues(back.get(), {0.25f, -0.125f, 0.1f, 0.03f, 1.5f, 0.75f});
}

TEST(VekDrawTextStyle, ReadingTextKeysSkipsDefaults) {
    // Each case starts from a fresh style with interline 2, which already makes the block. Zeros
    // and a unit scale equal the defaults and are skipped, so interline stays 2, and a one-element
    // scale_xy sets only x. Strings read as 0, which for outline size differs from 0.05 and is
    // stored, while for kerning it equals the default.
    struct Case {
        const char* json;
        bool makesBlock;
        TextValues expected;
    } cases[] = {
        // A default value does not reset what the style holds.
        {R"({"interline": 0, "kerning": 0, "scale_xy": [1, 1]})",
         true,
         {2.0f, 0.0f, 0.05f, 0.05f, 1.0f, 1.0f}},
        {R"({"scale_xy": [2]})", true, {2.0f, 0.0f, 0.05f, 0.05f, 2.0f, 1.0f}},
        // Text that is not a number reads as 0.
        {R"({"outline_size": "wide", "kerning": "tight"})",
         true,
         {2.0f, 0.0f, 0.05f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        TextStyle style(new VekDrawTextStyle);
        style->setInterline(2.0f);
        JSONTree doc(c.json);
        EXPECT_EQ(style->fromJSON(doc.root), 0);
        SCOPED_TRACE(c.json);
        expectValues(style.get(), c.expected);
    }
    // The double 0.05 is not the single-precision default widened: it makes the block.
    TextStyle fresh(new VekDrawTextStyle);
    JSONTree shift(R"({"shadow_shift": 0.05})");
    EXPECT_EQ(fresh->fromJSON(shift.root), 0);
    EXPECT_TRUE(fresh->hasTextBlock());
    // The double 0.05 narrows back to the float default, so the values read unchanged.
    expectValues(fresh.get(), Defaults);
    TextStyle untouched(new VekDrawTextStyle);
    // 0.05000000074505806 is exactly the float 0.05 widened, so it equals the default and, with
    // interline 0, makes no block.
    JSONTree widened(R"({"outline_size": 0.05000000074505806, "interline": 0})");
    EXPECT_EQ(untouched->fromJSON(widened.root), 0);
    EXPECT_FALSE(untouched->hasTextBlock());
    // A null document answers -1.
    EXPECT_EQ(untouched->fromJSON(nullptr), -1);
}

TEST(VekDrawTextStyle, CopiesAndSubStylesAreTextStyles) {
    // Textures need a GL context, and this test has no fixture to open one.
    ASSERT_TRUE(TestGL::ensure(64, 64));
    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::getOrCreate(0, texture.out()), 0);
    TextStyle source(new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(0, 1, 0, 1), 0));
    source->setTexture(texture.get());
    source->setKerning(0.2f);

    // From a style without text values the copy gets the defaults as its own block.
    TextStyle target(new VekDrawTextStyle);
    target->setBlendMode(VekBlendMode::Additive);
    target->getOrCreateSubStyle(VekDrawStyleState::Marked);
    TextStyle blank(new VekDrawTextStyle);
    // Copying text values from a style with no block gives the target a block of defaults, while
    // its blend mode and sub-styles stay.
    target->copyTextStyleFrom(blank.get());
    EXPECT_TRUE(target->hasTextBlock());
    expectValues(target.get(), Defaults);
    EXPECT_EQ(target->getBlendMode(), VekBlendMode::Additive);
    EXPECT_NE(target->getSubStyleRaw(VekDrawStyleState::Marked), nullptr);

    TextStyle copy(source->clone());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->getStyleType(), 2);
    // clone keeps the text style type, the kerning and the texture.
    EXPECT_FLOAT_EQ(copy->getKerning(), 0.2f);
    EXPECT_EQ(copy->getTexture(), texture.get());

    // A sub-style takes fill, colours and flags, but neither texture nor text values.
    VekDrawTextStyle* disabled = source->getOrCreateSubStyle(VekDrawStyleState::Disabled);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getStyleType(), 2);
    EXPECT_EQ(disabled->getTexture(), nullptr);
    EXPECT_FALSE(disabled->hasTextBlock());
    EXPECT_FLOAT_EQ(disabled->getColor(255)->green(), 1.0f);
    // getSubStyle finds the sub-style just made, and falls back to the source for a state without
    // one.
    EXPECT_EQ(source->getSubStyle(VekDrawStyleState::Disabled), disabled);
    EXPECT_EQ(source->getSubStyle(VekDrawStyleState::Pressed), source.get());
    // Held, the source and the clone hold the texture; the sub-style took none.
    EXPECT_EQ(texture->retainCount(), 3);
}

} // namespace
