// The generated UI theme as the engine reads it: the styles the launcher and the report use
// (with the button states), no label background and no image styles, the pictures and the six
// fonts through the generated font set.
#include "show/ThemeGenerator.h"
#include "DataSetTestSupport.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekTexture.h"
#include "ui/VekUIControl.h"
#include "ui/VekUITheme.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>

namespace {

const std::string themePath() {
    return DataSetTest::dataFolder() + ThemeGenerator::ThemeFileName;
}

// The theme read as the show reads it (textures kept, not uploaded), never made current.
class GeneratedTheme : public ::testing::Test {
protected:
    void SetUp() override {
        previousData_ = VekFileSystem::resourcesDirectory();
        VekFileSystem::setDataDirectory(DataSetTest::dataDirectory());
        previousLoad_ = VekTexture::loadDefaults;
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
        VekTexture::loadDefaults.textureFlags |= VekTextureFlags::KeepPixels;
        theme = new VekUITheme;
        made = VekUITheme::current() == theme;
        loaded = theme->load(themePath().c_str());
    }
    void TearDown() override {
        if (made)
            VekUITheme::releaseCurrent();
        vekRelease(theme);
        VekTexture::loadDefaults = previousLoad_;
        VekFileSystem::setDataDirectory(previousData_);
    }

    VekUITheme* theme = nullptr;
    bool made = false;
    int32_t loaded = -100;

private:
    std::string previousData_;
    VekTextureLoadDefaults previousLoad_;
};

TEST_F(GeneratedTheme, HoldsTheStylesTheScreensUseAndNoLabelBoxOrImageStyles) {
    ASSERT_EQ(loaded, 0);
    EXPECT_EQ(theme->name(), ThemeGenerator::ThemeName);
    using Slot = VekUIThemeStyle;
    for (Slot slot : {Slot::MainBackground, Slot::ButtonBackground, Slot::CycleButtonBackground,
                      Slot::SliderBackground, Slot::SliderHandle, Slot::ScrollViewBackground})
        EXPECT_NE(theme->style(slot), nullptr) << int(slot);
    for (Slot slot : {Slot::LabelText, Slot::ButtonText, Slot::CycleButtonText})
        EXPECT_NE(theme->textStyle(slot), nullptr) << int(slot);
    for (Slot slot :
         {Slot::LabelBackground, Slot::Image, Slot::ImageBackground, Slot::CheckBoxImageChecked,
          Slot::CheckBoxImageUnchecked, Slot::CycleButtonImage})
        EXPECT_EQ(theme->style(slot), nullptr) << int(slot);

    // Dark and nearly opaque: the size lists lie on it over the drifting squares.
    const VekColor4F* main = theme->style(Slot::MainBackground)->getColor(255);
    ASSERT_NE(main, nullptr);
    EXPECT_GE(main->alpha(), 0.9f);
    EXPECT_LE(main->red() + main->green() + main->blue(), 0.3f);
    // A button shows that it is pressed, and that it is disabled.
    for (Slot slot : {Slot::ButtonBackground, Slot::CycleButtonBackground}) {
        VekDrawStyle* style = theme->style(slot);
        for (uint8_t state : {VekUIControlState::Pressed, VekUIControlState::Disabled}) {
            const VekDrawStyle* sub = style->getSubStyleRaw(state);
            ASSERT_NE(sub, nullptr) << int(slot) << " " << int(state);
            EXPECT_NE(sub->getColor(255)->alpha(), style->getColor(255)->alpha());
        }
    }

    // The file itself carries no label background key at all.
    cJSON* document = nullptr;
    ASSERT_EQ(VekFileHelpers::readJSONFile(themePath().c_str(), &document), 0);
    EXPECT_EQ(cJSON_GetObjectItem(document, "style_label_background"), nullptr);
    EXPECT_NE(cJSON_GetObjectItem(document, "font_set"), nullptr);
    cJSON_Delete(document);
}

TEST_F(GeneratedTheme, ThePicturesAndTheSixFontsLoad) {
    ASSERT_EQ(loaded, 0);
    for (bool checked : {false, true}) {
        auto* picture = dynamic_cast<VekTexture*>(theme->checkBoxImage(checked));
        ASSERT_NE(picture, nullptr) << checked;
        EXPECT_EQ(picture->getWidth(), uint32_t(ThemeGenerator::CheckBoxSide));
        EXPECT_EQ(picture->getBytesPerPixel(), 4);
    }
    auto* cycle = dynamic_cast<VekTexture*>(theme->cycleButtonImage());
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->getHeight(), uint32_t(ThemeGenerator::CycleSide));
    // The checked picture differs from the unchecked one where the mark is.
    const std::vector<uint8_t> on = ThemeGenerator::checkBoxPixels(true);
    const std::vector<uint8_t> off = ThemeGenerator::checkBoxPixels(false);
    EXPECT_NE(on, off);

    ASSERT_NE(theme->fontSet(), nullptr);
    for (uint8_t role = 0; role < VekUIThemeFontRole::Count; ++role) {
        VekFont* font = theme->font(role);
        ASSERT_NE(font, nullptr) << int(role);
        EXPECT_GT(font->getHeight(), 0.0f);
    }
    // Small, medium and big grow.
    EXPECT_LT(theme->font(VekUIThemeFontRole::ProportionalSmall)->getHeight(),
              theme->font(VekUIThemeFontRole::ProportionalBig)->getHeight());
}

} // namespace
