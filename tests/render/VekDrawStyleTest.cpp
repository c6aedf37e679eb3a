/*
 * Tests the draw style: a fill mode, a colour set holding either one main colour or a main colour
 * plus numbered elements, flags, a blend mode, an optional texture and sub-styles for UI states.
 * It also covers how each of these is written to and read from JSON documents and style files. The
 * fixture opens a 64 by 64 GL context for textures and resets blending after each test. It fails
 * any test that leaves a texture in the texture container, so every Held wrapper and style must
 * give its texture references back. roundTrip is the save-and-load path through a file that
 * several tests share.
 */
#include "StyleTestSupport.h"
#include "TestGL.h"

#include "core/io/VekFileHelpers.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColorMulti4F.h"
#include "platform/VekGL.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Style = Held<VekDrawStyle>;

// Asserts the pointer first, since getColor answers null for an element the style lacks; the
// ASSERT only returns from this helper, and the test goes on.
void expectColor(const VekColor4F* c, float r, float g, float b, float a) {
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->red(), r);
    EXPECT_FLOAT_EQ(c->green(), g);
    EXPECT_FLOAT_EQ(c->blue(), b);
    EXPECT_FLOAT_EQ(c->alpha(), a);
}

class VekDrawStyleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestGL::ensure(64, 64)); }
    void TearDown() override {
        // Every texture must be released by its last holder, Held wrappers and styles alike,
        // before the test ends, or this check fails.
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
        // Blending is GL state that outlives the test, so it is put back to off with ONE, ZERO
        // after each one.
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
    }
    // Saves the style and reads the file into a new one.
    VekDrawStyle* roundTrip(const VekDrawStyle* style) {
        const std::string path = data_.file("style.vds");
        EXPECT_EQ(style->saveFile(path.c_str(), true), 0);
        // The caller owns the returned style; each test wraps it in a Held.
        auto* back = new VekDrawStyle;
        EXPECT_EQ(back->loadFile(path.c_str()), 0);
        return back;
    }

    DataDirectory data_;
};

TEST_F(VekDrawStyleTest, FillsColoursAndFlagsSurviveAFile) {
    const VekColor4F red(1, 0, 0, 0.5f), blue(0, 0, 1, 1);
    // Cases pair a fill mode with flags and say whether a second colour is set, so plain, one-flag
    // and two-flag styles all pass through a file.
    struct Case {
        uint8_t fill;
        uint8_t flags;
        bool second;
    } cases[] = {
        {VekFillMode::FlatColor, VekDrawStyleFlags::Outline, false},
        {VekFillMode::HorizontalGradient, VekDrawStyleFlags::Shadow, true},
        {VekFillMode::VerticalGradient, VekDrawStyleFlags::Shadow | VekDrawStyleFlags::Outline,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fill));
        Style style(new VekDrawStyle(c.fill, red));
        if (c.second)
            style->setColor(VekDrawStyleColor::Second, &blue);
        style->setFlags(c.flags);
        Style back(roundTrip(style.get()));
        EXPECT_EQ(back->getFillMode(), c.fill);
        EXPECT_EQ(back->getFlags(), c.flags);
        // Index 255 reads the main colour, and the 0.5 alpha of red must survive the file.
        expectColor(back->getColor(255), 1, 0, 0, 0.5f);
        if (c.second)
            expectColor(back->getColor(0), 0, 0, 1, 1);
        else
            EXPECT_EQ(back->getColor(0), nullptr);
    }
}

TEST_F(VekDrawStyleTest, ATexturedFillNamesItsFileAndReadsTheSameTextureBack) {
    const std::string path = data_.writeTGA("data/textures/wood.tga", 0xFF0000, 0x0000FF);
    Held<VekTexture> wood;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), wood.out()), 0);
    Style style(new VekDrawStyle(VekFillMode::Texture, nullptr, wood.get(), 0));
    // Held keeps one reference and the style takes a second.
    EXPECT_EQ(wood->retainCount(), 2);

    JSONTree doc(style->toJSON(true));
    const cJSON* texture = cJSON_GetObjectItem(doc.root, "texture");
    ASSERT_TRUE(cJSON_IsObject(texture));
    // Only the base file name is written, not the path the texture was loaded from.
    EXPECT_STREQ(cJSON_GetObjectItem(texture, "texture_file_name")->valuestring, "wood.tga");

    Style back(roundTrip(style.get()));
    EXPECT_EQ(back->getFillMode(), VekFillMode::Texture);
    // Reading the document gives back the already loaded texture object rather than a new one, and
    // the new style adds a third reference.
    EXPECT_EQ(back->getTexture(), wood.get());
    EXPECT_EQ(wood->retainCount(), 3);

    // A name without extension finds the TGA file; one that cannot be read, or no texture
    // object at all, leaves the texture the style holds.
    const std::string grass = data_.writeTGA("data/textures/grass.tga", 0x00FF00, 0x00FF00);
    JSONTree bare(R"({"fill_mode": "texture", "texture": {"texture_file_name": "grass"}})");
    ASSERT_EQ(back->fromJSON(bare.root), 0);
    ASSERT_NE(back->getTexture(), nullptr);
    // The loaded texture's name carries the extension the document left out.
    EXPECT_EQ(*back->getTexture()->getName(), "grass.tga");
    // Switching to grass drops the read-back style's reference on wood, from 3 to 2.
    EXPECT_EQ(wood->retainCount(), 2);
    VekTexture* held = back->getTexture();
    // Each of these documents still reads with 0, so a texture that cannot be found is not
    // reported as an error.
    for (const char* text :
         {R"({"fill_mode": "texture", "texture": {"texture_file_name": "missing"}})",
          R"({"fill_mode": "texture"})",
          R"({"fill_mode": "texture", "texture": {"texture_file_name": ""}})"}) {
        JSONTree other(text);
        EXPECT_EQ(back->fromJSON(other.root), 0);
        EXPECT_EQ(back->getTexture(), held) << text;
    }
}

TEST_F(VekDrawStyleTest, DocumentsWriteOnlyWhatTheStyleHas) {
    // A texture fill without a named texture writes the mode alone.
    Held<VekTexture> unnamed;
    // getOrCreate(0, ...) gives a texture with no file name, so the document has nothing to name
    // it by.
    ASSERT_EQ(VekTexture::getOrCreate(0, unnamed.out()), 0);
    Style textured(new VekDrawStyle(VekFillMode::Texture, nullptr, unnamed.get(), 0));
    JSONTree doc(textured->toJSON(false));
    EXPECT_STREQ(cJSON_GetObjectItem(doc.root, "fill_mode")->valuestring, "texture");
    EXPECT_EQ(cJSON_GetObjectItem(doc.root, "texture"), nullptr);
    // toJSON(false) writes no vek_info key.
    EXPECT_EQ(cJSON_GetObjectItem(doc.root, "vek_info"), nullptr);

    // A gradient with only its second colour writes that one; no fill writes no mode.
    Style gradient(new VekDrawStyle);
    gradient->setFillMode(VekFillMode::VerticalGradient);
    const VekColor4F green(0, 1, 0, 1);
    // Element 0 is written under color_2 and the main colour under color_1.
    gradient->setColor(0, &green);
    JSONTree g(gradient->toJSON(false));
    const cJSON* object = cJSON_GetObjectItem(g.root, "vertical_gradient");
    ASSERT_TRUE(cJSON_IsObject(object));
    EXPECT_NE(cJSON_GetObjectItem(object, "color_1"), nullptr); // the white main colour made
    EXPECT_NE(cJSON_GetObjectItem(object, "color_2"), nullptr);
    Style none(new VekDrawStyle);
    JSONTree n(none->toJSON(false));
    // A style with no fill mode, colours or flags serialises to an empty object;
    // cJSON_GetArraySize counts an object's members.
    EXPECT_EQ(cJSON_GetArraySize(n.root), 0);
}

TEST_F(VekDrawStyleTest, ReadingKeepsWhatADocumentLeavesOut) {
    // Cases run in order on one style, so each starts from the fill mode and flags the previous
    // case left.
    Style style(new VekDrawStyle(VekFillMode::FlatColor, VekColor4F(0.2f, 0.3f, 0.4f, 1)));
    style->setFlags(VekDrawStyleFlags::Outline | VekDrawStyleFlags::Shadow);
    // Worked through: shadow false clears Shadow and leaves Outline. The unknown checkered mode
    // keeps FlatColor, and outline given as the number 1 does not count as true, so Outline is
    // cleared. A numeric fill mode is ignored while shadow true sets Shadow. FILL_MODE is found
    // because cJSON_GetObjectItem matches keys without regard to case, and flags absent from that
    // document stay as they were.
    struct Case {
        const char* json;
        uint8_t fill;
        uint8_t flags;
    } cases[] = {
        {R"({"shadow": false})", VekFillMode::FlatColor, VekDrawStyleFlags::Outline},
        {R"({"fill_mode": "checkered", "outline": 1})", VekFillMode::FlatColor, 0},
        {R"({"fill_mode": 4, "shadow": true})", VekFillMode::FlatColor, VekDrawStyleFlags::Shadow},
        {R"({"FILL_MODE": "horizontal_gradient"})", VekFillMode::HorizontalGradient,
         VekDrawStyleFlags::Shadow},
    };
    for (const Case& c : cases) {
        JSONTree doc(c.json);
        EXPECT_EQ(style->fromJSON(doc.root), 0);
        EXPECT_EQ(style->getFillMode(), c.fill) << c.json;
        EXPECT_EQ(style->getFlags(), c.flags) << c.json;
    }
    // The gradient without its object kept the colour; with one, missing colours read white.
    expectColor(style->getColor(255), 0.2f, 0.3f, 0.4f, 1);
    JSONTree gradient(R"({"fill_mode": "vertical_gradient",
                          "vertical_gradient": {"color_2": "#FF000080"}})");
    EXPECT_EQ(style->fromJSON(gradient.root), 0);
    expectColor(style->getColor(255), 1, 1, 1, 1);
    // The hex string's last byte is the alpha, 0x80 / 255 ≈ 0.502.
    expectColor(style->getColor(0), 1, 0, 0, float(0x80) / 255.0f);
    // A null document is refused with -1.
    EXPECT_EQ(style->fromJSON(nullptr), -1);
}

TEST_F(VekDrawStyleTest, LoadAndSaveReportEachFailure) {
    Style style(new VekDrawStyle(VekFillMode::FlatColor, VekColor4F(1, 0, 0, 1)));
    // Loading answers -1 for a null path, -2 for a missing file, -3 for an empty file and -1 again
    // for text that is not valid JSON, so -1 alone does not tell a null path from bad content.
    EXPECT_EQ(style->loadFile(nullptr), -1);
    EXPECT_EQ(style->loadFile(data_.file("missing.vds").c_str()), -2);
    EXPECT_EQ(style->loadFile(data_.write("empty.vds", "").c_str()), -3);
    EXPECT_EQ(style->loadFile(data_.write("bad.vds", "{\"fill_mode\": ").c_str()), -1);
    // Saving answers -1 for a null path and -2 when the folder does not exist.
    EXPECT_EQ(style->saveFile(nullptr, false), -1);
    EXPECT_EQ(style->saveFile(data_.file("no/such/folder/style.vds").c_str(), false), -2);
    // Nothing read changed the style.
    EXPECT_EQ(style->getFillMode(), VekFillMode::FlatColor);
    expectColor(style->getColor(255), 1, 0, 0, 1);
}

TEST_F(VekDrawStyleTest, ColoursTurnIntoElementColoursAsTheyAreSet) {
    const VekColor4F red(1, 0, 0, 1), blue(0, 0, 1, 1);
    // An element on a plain colour keeps it as the main colour.
    Style plain(new VekDrawStyle(VekFillMode::FlatColor, red));
    // A single-colour style is not multi until an element is set.
    EXPECT_FALSE(plain->getColors()->isMulti());
    // Setting element 0 turns the set into a main colour plus elements, keeping red as the main
    // colour.
    plain->setColor(0, &blue);
    EXPECT_TRUE(plain->getColors()->isMulti());
    expectColor(plain->getColor(255), 1, 0, 0, 1);
    expectColor(plain->getColor(0), 0, 0, 1, 1);
    // Null at 255 leaves a multi-element colour; null at 0 removes that element.
    plain->setColor(255, nullptr);
    expectColor(plain->getColor(255), 1, 0, 0, 1);
    plain->setColor(0, nullptr);
    EXPECT_EQ(plain->getColor(0), nullptr);
    // On a plain colour, null at 255 removes every colour.
    Style single(new VekDrawStyle(VekFillMode::FlatColor, red));
    single->setColor(255, nullptr);
    EXPECT_EQ(single->getColors(), nullptr);
    // Alpha and grey on a style without colours make them white first.
    Style empty(new VekDrawStyle);
    // setAlpha on a style with no colours makes a white main colour and a white element 1, then
    // sets only that element's alpha.
    empty->setAlpha(1, 0.5f);
    expectColor(empty->getColor(255), 1, 1, 1, 1);
    expectColor(empty->getColor(1), 1, 1, 1, 0.5f);
    // Grey sets red, green and blue to the one value and leaves alpha at 1.
    empty->setGrey(255, 0.25f);
    expectColor(empty->getColor(255), 0.25f, 0.25f, 0.25f, 1);
    // The reference form stores a plain copy, the pointer form a clone of the same kind.
    VekColorMulti4F multi;
    multi.setElementColor(3, &blue);
    Style byRef(new VekDrawStyle), byPtr(new VekDrawStyle);
    byRef->setColor(255, multi);
    byPtr->setColor(255, &multi);
    // The reference form kept only the main colour of the multi colour, so element 3 is lost
    // there, while the pointer form keeps it.
    EXPECT_FALSE(byRef->getColors()->isMulti());
    expectColor(byPtr->getColor(3), 0, 0, 1, 1);
    // A colour set from the style's own colour object.
    byPtr->setColor(5, byPtr->getColors());
    expectColor(byPtr->getColor(5), 1, 1, 1, 1);
}

TEST_F(VekDrawStyleTest, AnimatedPropertiesReachTheirColourOrTexture) {
    Style style(new VekDrawStyle);
    const float half = 0.5f;
    const VekColor3F rgb(0.1f, 0.2f, 0.3f);
    const VekColor4F rgba(0.4f, 0.5f, 0.6f, 0.7f);
    // Index 255 addresses the main colour and other indexes address an element; the first argument
    // is null throughout.
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Color4F), 255, &rgba);
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Color3F), 1, &rgb);
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ColorGrey), 2, &half);
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Alpha), 1, &half);
    // A null value for the alpha property changes nothing, so the main alpha stays 0.7.
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Alpha), 255, nullptr);
    expectColor(style->getColor(255), 0.4f, 0.5f, 0.6f, 0.7f);
    // Element 1 took 0.1, 0.2, 0.3 from the RGB set and then alpha 0.5.
    expectColor(style->getColor(1), 0.1f, 0.2f, 0.3f, 0.5f);
    // Grey 0.5 fills red, green and blue, with alpha left at 1.
    expectColor(style->getColor(2), 0.5f, 0.5f, 0.5f, 1);

    VekColorMulti4F all;
    all.setElementColor(0, &rgba);
    // With index 9 the whole set is still replaced: the main colour is white, element 0 comes from
    // all, and element 1 is gone.
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ColorMulti4F), 9, &all);
    expectColor(style->getColor(255), 1, 1, 1, 1);
    expectColor(style->getColor(0), 0.4f, 0.5f, 0.6f, 0.7f);
    EXPECT_EQ(style->getColor(1), nullptr);

    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::getOrCreate(0, texture.out()), 0);
    style->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Texture), 0, texture.get());
    EXPECT_EQ(style->getTexture(), texture.get());
    // The texture property retains the texture, and setting the same texture again adds no second
    // reference.
    EXPECT_EQ(texture->retainCount(), 2);
    style->setTexture(texture.get());
    EXPECT_EQ(texture->retainCount(), 2);
}

TEST_F(VekDrawStyleTest, CopiesKeepTheirOwnBlendModeAndSubStyles) {
    Held<VekTexture> texture;
    ASSERT_EQ(VekTexture::getOrCreate(0, texture.out()), 0);
    Style source(new VekDrawStyle(VekFillMode::HorizontalGradient, nullptr, texture.get(),
                                  VekDrawStyleFlags::Shadow | VekDrawStyleFlags::SubStyles));
    source->setColor(0, VekColor4F(0, 1, 0, 1));
    source->setBlendMode(VekBlendMode::Additive);
    // The sub-style is made from the source, so it takes its own texture reference, which the
    // count of 5 below relies on.
    ASSERT_NE(source->getOrCreateSubStyle(VekDrawStyleState::Pressed), nullptr);

    Style target(new VekDrawStyle(VekFillMode::FlatColor, VekColor4F(1, 0, 0, 1)));
    target->setFlags(VekDrawStyleFlags::Outline);
    target->setBlendMode(VekBlendMode::Multiply);
    // copyFrom brings the fill mode and colours, adds the source's flags to the target's own so
    // Outline stays, and shares the texture. It keeps the target's blend mode and its lack of
    // sub-styles.
    target->copyFrom(source.get());
    EXPECT_EQ(target->getFillMode(), VekFillMode::HorizontalGradient);
    EXPECT_EQ(target->getFlags(), VekDrawStyleFlags::Outline | VekDrawStyleFlags::Shadow |
                                      VekDrawStyleFlags::SubStyles);
    EXPECT_EQ(target->getBlendMode(), VekBlendMode::Multiply);
    EXPECT_EQ(target->getSubStyleRaw(VekDrawStyleState::Pressed), nullptr);
    expectColor(target->getColor(0), 0, 1, 0, 1);
    // The colour set is copied into a separate object, not shared.
    EXPECT_NE(target->getColors(), source->getColors());
    EXPECT_EQ(target->getTexture(), texture.get());

    // clone makes a plain draw style, type 1, with Alpha blending rather than the source's
    // Additive, and without sub-styles.
    Style copy(source->clone());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->getStyleType(), 1);
    EXPECT_EQ(copy->getBlendMode(), VekBlendMode::Alpha);
    EXPECT_EQ(copy->getSubStyleRaw(VekDrawStyleState::Pressed), nullptr);
    EXPECT_EQ(copy->getTexture(), texture.get());
    // The source, its sub-style, the target and the copy each hold the texture.
    EXPECT_EQ(texture->retainCount(), 5);
}

TEST_F(VekDrawStyleTest, SubStylesAreMadeFromTheStyleAndReadFromStateDocuments) {
    Style style(new VekDrawStyle(VekFillMode::FlatColor, VekColor4F(1, 0, 0, 1)));
    // With no sub-style for a state, getSubStyle falls back to the style itself while
    // getSubStyleRaw answers null; Normal maps to the style itself.
    EXPECT_EQ(style->getSubStyle(VekDrawStyleState::Pressed), style.get());
    EXPECT_EQ(style->getSubStyleRaw(VekDrawStyleState::Pressed), nullptr);
    EXPECT_EQ(style->getSubStyleRaw(VekDrawStyleState::Normal), style.get());
    // 7 is not a known state, so nothing is made.
    EXPECT_EQ(style->getOrCreateSubStyle(7), nullptr);

    data_.write("data/styles/pressed.vds",
                R"({"fill_mode": "flat_color", "flat_color": {"color_1": [0, 0, 1, 1]}})");
    // state_normal is read onto the style itself, and a string names a style file, found here as
    // data/styles/pressed.vds. An object is read into a new sub-style, and a number such as 12 is
    // skipped.
    JSONTree states(R"({"state_normal": {"outline": true},
                        "state_pressed": "pressed",
                        "state_marked": {"fill_mode": "vertical_gradient"},
                        "state_disabled": 12})");
    // loadStates answers 1 for this document.
    EXPECT_EQ(style->loadStates(states.root), 1);
    EXPECT_TRUE(style->hasFlags(VekDrawStyleFlags::Outline));
    expectColor(style->getColor(255), 1, 0, 0, 1);
    EXPECT_EQ(style->getSubStyleRaw(VekDrawStyleState::Disabled), nullptr);
    VekDrawStyle* pressed = style->getSubStyleRaw(VekDrawStyleState::Pressed);
    ASSERT_NE(pressed, nullptr);
    // Made as a copy of the style (outline included), then read from the file.
    EXPECT_TRUE(pressed->hasFlags(VekDrawStyleFlags::Outline));
    // The file's blue replaced the red copied from the style.
    expectColor(pressed->getColor(255), 0, 0, 1, 1);
    VekDrawStyle* marked = style->getSubStyleRaw(VekDrawStyleState::Marked);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->getFillMode(), VekFillMode::VerticalGradient);

    // Written back, the states read into a fresh style the same way.
    JSONTree written(style->statesToJSON());
    // Written states leave out the disabled state that was never made, and carry no vek_info key.
    EXPECT_EQ(cJSON_GetObjectItem(written.root, "state_disabled"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(written.root, "vek_info"), nullptr);
    Style other(new VekDrawStyle);
    EXPECT_EQ(other->loadStates(written.root), 1);
    ASSERT_NE(other->getSubStyleRaw(VekDrawStyleState::Pressed), nullptr);
    expectColor(other->getSubStyleRaw(VekDrawStyleState::Pressed)->getColor(255), 0, 0, 1, 1);
    EXPECT_EQ(other->getSubStyleRaw(VekDrawStyleState::Marked)->getFillMode(),
              VekFillMode::VerticalGradient);

    JSONTree nothing(R"({"state_normal": "missing", "state_marked": 3})");
    // Neither entry can be read (the file is missing and 3 is a number), so loadStates answers -2;
    // a null document gives -1.
    EXPECT_EQ(other->loadStates(nothing.root), -2);
    EXPECT_EQ(other->loadStates(nullptr), -1);
}

TEST_F(VekDrawStyleTest, BlendModesSetTheirGLState) {
    // Cases run in order, and each name is also parsed. The none row expects multiply's functions
    // because disabling blending leaves the function set by the case before.
    struct Case {
        const char* name;
        uint8_t mode;
        bool enabled;
        GLint src, dst;
    } cases[] = {
        {"alpha", VekBlendMode::Alpha, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {"additive", VekBlendMode::Additive, true, GL_ONE, GL_ONE},
        {"multiply", VekBlendMode::Multiply, true, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
        {"none", VekBlendMode::None, false, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VekDrawStyle::blendModeFromString(c.name), c.mode);
        VekDrawStyle::applyBlendMode(c.mode);
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.enabled) << c.name;
        EXPECT_EQ(src, c.src) << c.name;
        EXPECT_EQ(dst, c.dst) << c.name;
    }
    // Custom and unknown modes leave the caller's blending alone.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    // Custom and the out-of-range 9 neither switch blending nor change the function set just
    // above.
    for (uint8_t mode : {VekBlendMode::Custom, uint8_t(9)}) {
        VekDrawStyle::applyBlendMode(mode);
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(src, GL_ZERO);
        EXPECT_EQ(dst, GL_SRC_COLOR);
    }
    EXPECT_EQ(VekDrawStyle::blendModeFromString("custom"), VekBlendMode::Custom);
    // Names are matched case-sensitively, and unknown or null names give None.
    EXPECT_EQ(VekDrawStyle::blendModeFromString("Alpha"), VekBlendMode::None);
    EXPECT_EQ(VekDrawStyle::blendModeFromString(nullptr), VekBlendMode::None);
}

} // namespace
