// Themes read from and written to real files in a temporary data directory.
#include "FileSizeLimit.h"
#include "UITestSupport.h"

#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekFontInfoSet.h"
#include "render/VekFontRequirements.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUIButton.h"
#include "ui/VekUICheckBox.h"
#include "ui/VekUICycleButton.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUISlider.h"
#include "ui/VekUITheme.h"

#include <cjson/cJSON.h>

#include <functional>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;
using Slot = VekUIThemeStyle;

namespace {

// A flat style document of 0xRRGGBB, as style files and inline states hold them.
std::string flatDocument(uint32_t rgb) {
    // Each channel is written as a fraction of 255, so 0x3366CC becomes 0.2, 0.4, 0.8. The buffer
    // holds the fixed text plus three %g values, which print at most six significant digits.
    char text[160];
    std::snprintf(text, sizeof(text),
                  R"({"fill_mode": "flat_color", "flat_color": {"color_1": [%g, %g, %g, 1]}})",
                  double(rgb >> 16 & 0xFF) / 255.0, double(rgb >> 8 & 0xFF) / 255.0,
                  double(rgb & 0xFF) / 255.0);
    return text;
}

// The main colour of a style as 0xRRGGBB; 1 for no style (no colour is that).
uint32_t colourOf(const VekDrawStyle* style) {
    // A null style and a style without a Main colour both give the same answer.
    const VekColor4F* c = style ? style->getColor(VekDrawStyleColor::Main) : nullptr;
    if (!c)
        return 1;
    // Each channel is scaled back to 0..255 and rounded by adding 0.5 before truncation, so 0.2 *
    // 255 = 51.0 gives 51 and 1.0 gives 255, and flatDocument then colourOf returns the input.
    return uint32_t(c->red() * 255.0f + 0.5f) << 16 | uint32_t(c->green() * 255.0f + 0.5f) << 8 |
           uint32_t(c->blue() * 255.0f + 0.5f);
}

// A theme using every kind of entry: style files and inline states, a key in capitals, check-box
// and cycle pictures (a vector picture that is missing falls back to the bitmap one), a font set
// and font requirements.
const char* FullTheme = R"({
  "vek_info": {"data_type": "VEKTHM", "version": "1.0"},
  "theme_name": "Full",
  "font_set": "ui",
  "style_main_background": "blue",
  "STYLE_IMAGE": "blue",
  "style_label_text": "text",
  "style_button_background": {
    "state_normal": {"fill_mode": "flat_color", "flat_color": {"color_1": [1, 0, 0, 1]}},
    "state_pressed": {"fill_mode": "flat_color", "flat_color": {"color_1": [0, 1, 0, 1]}}},
  "style_slider_handler": {"state_normal": "blue"},
  "style_checkbox_text": {"unchecked": "text",
                          "checked": {"state_normal": {"fill_mode": "flat_color",
                                      "flat_color": {"color_1": [0, 1, 0, 1]}, "kerning": 0.5}}},
  "style_checkbox_image": {"checked": {"state_normal": {"fill_mode": "flat_color",
                                       "flat_color": {"color_1": [0, 1, 0, 1]}}}},
  "checkbox_image": {"unchecked": {"bitmap_image": "box_off"},
                     "checked": {"vector_image": "missing", "bitmap_image": "box_on"}},
  "style_commandline_slider": "blue",
  "cycle_button_image": {"vector_image": "arrow"},
  "theme_fonts": {
    "proportional_medium": {"font_file_name": "tiny.vft"},
    "proportional_small": {"font_family": "Big", "font_height": ">=10",
                           "font_attributes": ["bold"]},
    "monospace_small": {"font_family": "Tiny", "font_height": "~7"}}
})";

// Each test gets its own data directory, filled by SetUp with every file FullTheme names: fonts, a
// font set, styles, textures and a vector picture.
class VekUIThemeTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        data.writeTinyFont();
        // A second font, 16 high and bold, in the same set.
        std::string big = tinyFont();
        // The three replacements swap exactly the searched text: 11, 16 and 6 are the lengths of
        // the found substrings, so the rest of the tiny font document is kept as is.
        big.replace(big.find("\"height\": 8"), 11, "\"height\": 16");
        big.replace(big.find("[\"proportional\"]"), 16, "[\"bold\"]");
        big.replace(big.find("\"Tiny\""), 6, "\"Big\"");
        data.write("data/fonts/big.vft", big);
        // Listing both files lets font requirements pick by family, height or attributes within
        // one set; ProportionalSmall asks for Big at least 10 high and bold, which only the new
        // font meets.
        data.write("data/fonts/ui.vfs",
                   R"({"font_set_name": "ui", "font_file_names": ["tiny", "big"]})");
        data.write("data/styles/blue.vds", flatDocument(Blue));
        data.write("data/styles/text.vds",
                   R"({"fill_mode": "flat_color", "flat_color": {"color_1": [1, 1, 1, 1]},
                       "kerning": 0.25})");
        // A style file that is not valid JSON, used to show that an unparseable style leaves its
        // slot empty.
        data.write("data/styles/broken.vds", "{oops");
        // Two 4 by 4 textures, all red and all green, for the check box's unchecked and checked
        // bitmaps.
        data.write("data/textures/box_off.tga", tga(4, 4, [](int, int) { return 0xFF0000u; }));
        data.write("data/textures/box_on.tga", tga(4, 4, [](int, int) { return 0x00FF00u; }));
        data.write("data/vectors/arrow.vva", TopHalfVVA);
        // The full theme's path is kept because most tests load it first.
        fullPath = data.write("data/themes/full.vth", FullTheme);
    }
    void TearDown() override {
        // Clears the current theme slot so a theme made current by one test does not carry into
        // the next.
        VekUITheme::releaseCurrent();
        Canvas2D::TearDown();
    }
    // Writes a theme document under data/themes and returns its full path.
    std::string writeTheme(const std::string& name, const std::string& text) {
        return data.write("data/themes/" + name, text);
    }

    DataDirectory data;
    std::string fullPath;
};

TEST_F(VekUIThemeTest, AFullThemeLoadsAndComesBackTheSameAfterASave) {
    Held<VekUITheme> theme(new VekUITheme);
    // Loading both reads the JSON and resolves every named style, picture and font against the
    // data directory.
    ASSERT_EQ(theme->load(fullPath.c_str()), VekUIThemeLoadStatus::Loaded);
    EXPECT_EQ(theme->name(), "Full");
    EXPECT_EQ(colourOf(theme->style(Slot::MainBackground)), Blue);
    EXPECT_EQ(colourOf(theme->style(Slot::Image)), Blue); // its key was in capitals
    ASSERT_NE(theme->textStyle(Slot::LabelText), nullptr);
    EXPECT_FLOAT_EQ(theme->textStyle(Slot::LabelText)->getKerning(), 0.25f);
    EXPECT_EQ(
        colourOf(theme->style(Slot::ButtonBackground)->getSubStyle(VekDrawStyleState::Pressed)),
        0x00FF00u);
    EXPECT_EQ(colourOf(theme->style(Slot::SliderHandle)), Blue);
    // The checked text style is given inline, so its kerning of 0.5 comes from the theme itself
    // rather than from text.vds.
    ASSERT_NE(theme->textStyle(Slot::CheckBoxTextChecked), nullptr);
    EXPECT_FLOAT_EQ(theme->textStyle(Slot::CheckBoxTextChecked)->getKerning(), 0.5f);
    EXPECT_NE(theme->textStyle(Slot::CheckBoxTextUnchecked), nullptr);
    // style_checkbox_image gives only a checked state, so the unchecked slot stays empty.
    EXPECT_EQ(theme->style(Slot::CheckBoxImageUnchecked), nullptr);
    EXPECT_EQ(colourOf(theme->style(Slot::CheckBoxImageChecked)), 0x00FF00u);
    EXPECT_EQ(colourOf(theme->style(Slot::CommandLineSlider)), Blue);
    ASSERT_NE(theme->checkBoxImage(false), nullptr);
    // The picture is named in the theme without an extension, yet the loaded texture's name
    // carries the .tga of the file found.
    EXPECT_EQ(*theme->checkBoxImage(false)->getName(), "box_off.tga");
    ASSERT_NE(theme->checkBoxImage(true), nullptr);
    // The checked entry names a vector picture that does not exist, so the bitmap one is used and
    // the result is a texture.
    EXPECT_EQ(theme->checkBoxImage(true)->graphicType(), VekGraphicType::Texture);
    ASSERT_NE(theme->cycleButtonImage(), nullptr);
    // The cycle picture names only a vector file, so it loads as a vertex array.
    EXPECT_EQ(theme->cycleButtonImage()->graphicType(), VekGraphicType::VertexArray);
    ASSERT_NE(theme->fontSet(), nullptr);
    // Heights trace each request through the "ui" set: ProportionalSmall wants family Big, at
    // least 10 high and bold, so gets the 16-high font; ProportionalMedium names tiny.vft (8
    // high); MonospaceSmall wants Tiny near 7, and the nearest is the 8-high one.
    const std::vector<std::pair<uint8_t, float>> fonts = {
        {VekUIThemeFontRole::ProportionalSmall, 16},
        {VekUIThemeFontRole::ProportionalMedium, 8},
        {VekUIThemeFontRole::MonospaceSmall, 8}};
    for (auto [role, height] : fonts) {
        ASSERT_NE(theme->font(role), nullptr) << int(role);
        EXPECT_FLOAT_EQ(theme->font(role)->getHeight(), height) << int(role);
    }
    // ProportionalBig has no entry in theme_fonts, so no font is resolved for it.
    EXPECT_EQ(theme->font(VekUIThemeFontRole::ProportionalBig), nullptr);
    EXPECT_EQ(theme->fontRequirements(6, 1), nullptr);

    const std::string copy = data.file("data/themes/copy.vth");
    // A fresh theme loaded from the saved copy must serialise to the same JSON as the original;
    // cJSON_Compare's last argument makes the key comparison case-sensitive.
    ASSERT_EQ(theme->save(copy.c_str(), 1), VekUIThemeSaveStatus::Saved);
    Held<VekUITheme> again(new VekUITheme);
    ASSERT_EQ(again->load(copy.c_str()), 0);
    // toJSON builds a new tree for each call; the caller deletes both below.
    cJSON* first = theme->toJSON(1);
    cJSON* second = again->toJSON(1);
    EXPECT_TRUE(cJSON_Compare(first, second, 1)) << cJSON_Print(second);
    // What the file names comes back: pictures, the font set and the fonts.
    const cJSON* pictures = cJSON_GetObjectItem(second, "checkbox_image");
    EXPECT_STREQ(cJSON_GetStringValue(
                     cJSON_GetObjectItem(cJSON_GetObjectItem(pictures, "checked"), "bitmap_image")),
                 "box_on");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(second, "font_set")), "ui");
    cJSON_Delete(first);
    cJSON_Delete(second);
    // The reloaded theme resolves its pictures and fonts again from the saved names.
    ASSERT_NE(again->cycleButtonImage(), nullptr);
    EXPECT_EQ(again->cycleButtonImage()->graphicType(), VekGraphicType::VertexArray);
    EXPECT_NE(again->checkBoxImage(true), nullptr);
    EXPECT_NE(again->font(VekUIThemeFontRole::MonospaceSmall), nullptr);
}

TEST_F(VekUIThemeTest, BadInputGivesACodeAndLeavesEntriesEmpty) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        // The expected load code; 0 means the load succeeds even though some entries are unusable.
        int32_t result;
        std::function<void(VekUITheme&)> check;
    } cases[] = {
        {"no file", nullptr, VekUIThemeLoadStatus::Unreadable, nullptr},
        {"empty file", "", VekUIThemeLoadStatus::Empty, nullptr},
        {"not JSON", "{\"theme_name\": ", VekUIThemeLoadStatus::NotJSON, nullptr},
        {"not an object", "[1, 2]", VekUIThemeLoadStatus::NotJSON, nullptr},
        {"wrong types",
         R"({"theme_name": 5, "style_main_background": 12, "font_set": 7,
             "checkbox_image": "box_on", "cycle_button_image": {"bitmap_image": 3},
             "theme_fonts": {"proportional_medium": {"font_height": 12, "font_file_name": 3,
                                                     "font_attributes": "bold"},
                             "monospace_big": "tiny.vft"}})",
         0,
         [](VekUITheme& t) {
             // A load that succeeds replaces the full theme's entries rather than merging with
             // them, so even the name and main background loaded before are gone.
             EXPECT_EQ(t.name(), "");
             EXPECT_EQ(t.style(Slot::MainBackground), nullptr);
             EXPECT_EQ(t.fontSet(), nullptr);
             EXPECT_EQ(t.checkBoxImage(true), nullptr);
             EXPECT_EQ(t.cycleButtonImage(), nullptr);
             // An entry whose fields all have the wrong type still yields a requirements object,
             // with no height, no file name and no attributes; an entry that is a string instead
             // of an object yields none.
             VekFontRequirements* medium = t.fontRequirements(1, 0);
             ASSERT_NE(medium, nullptr);
             EXPECT_EQ(medium->getHeight(), nullptr);
             EXPECT_EQ(medium->getFileName(), nullptr);
             EXPECT_EQ(medium->getAttributes(), 0);
             EXPECT_EQ(t.fontRequirements(5, 0), nullptr);
         }},
        {"missing files",
         R"({"style_main_background": "nowhere", "style_label_text": "broken",
             "style_image": {"state_normal": "nowhere"},
             "checkbox_image": {"checked": {"bitmap_image": "nowhere"},
                                "unchecked": {"vector_image": "nowhere"}}})",
         0,
         [](VekUITheme& t) {
             // A style file that is missing, one that is not JSON, and an inline state naming a
             // missing file all leave their slots empty, without failing the load.
             EXPECT_EQ(t.style(Slot::MainBackground), nullptr);
             EXPECT_EQ(t.style(Slot::LabelText), nullptr);
             EXPECT_EQ(t.style(Slot::Image), nullptr);
             EXPECT_EQ(t.checkBoxImage(true), nullptr);
             EXPECT_EQ(t.checkBoxImage(false), nullptr);
         }},
        {"failing font set",
         R"({"font_set": "nowhere", "theme_fonts": {"proportional_medium":
                                                    {"font_file_name": "tiny.vft"}}})",
         0,
         [](VekUITheme& t) {
             // With the font set missing, even a role that names its own font file gets no font,
             // and resolving fonts again reports -1.
             EXPECT_EQ(t.fontSet(), nullptr);
             EXPECT_EQ(t.font(VekUIThemeFontRole::ProportionalMedium), nullptr);
             EXPECT_EQ(t.resolveFonts(1), -1);
             // A label themed with such a theme is left without a font.
             Held<VekUILabel> label(new VekUILabel);
             label->applyTheme(&t, 1);
             EXPECT_EQ(label->font(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        // A theme already loaded keeps everything when a load fails.
        Held<VekUITheme> theme(new VekUITheme);
        // Each case starts from the full theme, so a failing load can be checked to keep it.
        ASSERT_EQ(theme->load(fullPath.c_str()), 0);
        const std::string path =
            c.text ? writeTheme("bad.vth", c.text) : data.file("data/themes/none.vth");
        EXPECT_EQ(theme->load(path.c_str()), c.result) << c.name;
        // Only negative codes are failures; a code of 0 replaced the content, as the check
        // functions show.
        if (c.result < 0) {
            EXPECT_EQ(theme->name(), "Full") << c.name;
        }
        if (c.check)
            c.check(*theme.get());
    }
    Held<VekUITheme> theme(new VekUITheme);
    // A null path and a null JSON tree are both rejected before anything is read.
    EXPECT_EQ(theme->load(nullptr), VekUIThemeLoadStatus::NoPath);
    EXPECT_EQ(theme->fromJSON(nullptr), -1);
}

TEST_F(VekUIThemeTest, WidgetsTakeTheirEntriesOrFallBack) {
    // Every slot gets a style of its own colour (its index), so each result names its slot.
    auto themeWith = [](std::initializer_list<Slot> slots) {
        // Each style's red channel is its slot's index over 255, so slot 3 gives red 3/255,
        // colourOf returns 3 << 16, and shifting back gives 3; this holds for indices up to 255.
        auto* theme = new VekUITheme;
        for (Slot slot : slots) {
            const VekColor4F colour(float(slot) / 255.0f, 0.0f, 0.0f, 1.0f);
            // Text slots need a text style; the rest take a plain draw style.
            VekDrawStyle* style = VekUITheme::isTextSlot(slot)
                                      ? new VekDrawTextStyle(VekFillMode::FlatColor, colour, 0)
                                      : new VekDrawStyle(VekFillMode::FlatColor, colour);
            // The theme keeps the style after the local reference is released on the next line.
            theme->setStyle(slot, style);
            vekRelease(style);
        }
        return theme;
    };
    auto slotOf = [](const VekDrawStyle* style) {
        // Slot::Count stands for no style, matching the expected value of cases that get none.
        return style ? Slot(colourOf(style) >> 16) : Slot::Count;
    };
    using Get = std::function<const VekDrawStyle*(VekUITheme*)>;
    // The widget is released on return, but the style read from it is also held by the theme,
    // which outlives the call.
    auto view = [](VekUIView* v, VekUITheme* theme, auto get) {
        Held<VekUIView> held(v);
        held->applyTheme(theme, 1);
        return get(held.get());
    };
    // A plain view gets the main background, and loses the painted one when the theme has none.
    const Get plainView = [&](VekUITheme* t) {
        auto* v = new VekUIView;
        paint(v, 0x123456); // replaced, or removed when the theme has no main background
        return view(v, t, [](VekUIView* x) { return x->backgroundStyle(); });
    };
    const Get scroll = [&](VekUITheme* t) {
        return view(new VekUIScrollView, t, [](VekUIView* x) { return x->backgroundStyle(); });
    };
    const Get handle = [&](VekUITheme* t) {
        return view(new VekUISlider, t, [](VekUIView* x) {
            return static_cast<VekUISlider*>(x)->handle()->backgroundStyle();
        });
    };
    const Get buttonText = [&](VekUITheme* t) {
        return view(new VekUIButton(VekUIButtonFlags::HasLabel, 0), t, [](VekUIView* x) {
            return static_cast<const VekDrawStyle*>(
                static_cast<VekUIButton*>(x)->labelView()->textStyle());
        });
    };
    // Each call builds a getter for one checked state; checked is captured by value so the two
    // getters stay distinct.
    auto boxText = [&](bool checked) -> Get {
        return [&, checked](VekUITheme* t) {
            auto* box = new VekUICheckBox(VekUICheckBoxFlags::HasLabel);
            box->setChecked(checked ? 1 : 0);
            paint(box, 0x123456);
            return view(box, t, [](VekUIView* x) {
                // None of these themes has a main background, so the background painted on the
                // check box is removed, as for the plain view.
                EXPECT_EQ(x->backgroundStyle(), nullptr);
                return static_cast<const VekDrawStyle*>(
                    static_cast<VekUICheckBox*>(x)->labelView()->textStyle());
            });
        };
    };
    // A check box without a label gets an image view under the given tag, and the getter reads
    // that view's image style.
    auto boxPicture = [&](int32_t tag) -> Get {
        return [&, tag](VekUITheme* t) {
            auto* box = new VekUICheckBox(uint8_t(0));
            Held<VekTexture> texture(new VekTexture);
            box->createImageView(texture.get(), uint8_t(tag), 1);
            return view(box, t, [tag](VekUIView* x) {
                return static_cast<const VekDrawStyle*>(
                    static_cast<VekUICheckBox*>(x)->imageView(tag)->imageStyle());
            });
        };
    };
    const Get cycleText = [&](VekUITheme* t) {
        return view(new VekUICycleButton, t, [](VekUIView* x) {
            return static_cast<const VekDrawStyle*>(
                static_cast<VekUICycleButton*>(x)->labelView()->textStyle());
        });
    };
    const Get imageStyle = [&](VekUITheme* t) {
        return view(new VekUIBitmapImage, t,
                    [](VekUIView* x) { return static_cast<VekUIImage*>(x)->imageStyle(); });
    };
    const Get labelBackground = [&](VekUITheme* t) {
        return view(new VekUILabel, t, [](VekUIView* x) { return x->backgroundStyle(); });
    };

    struct Case {
        const char* name;
        std::initializer_list<Slot> slots;
        Get get;
        Slot expected; // Count: none
    } cases[] = {
        {"view", {Slot::MainBackground}, plainView, Slot::MainBackground},
        {"view, no main background", {Slot::LabelBackground}, plainView, Slot::Count},
        {"scroll view",
         {Slot::ScrollViewBackground, Slot::MainBackground},
         scroll,
         Slot::ScrollViewBackground},
        {"scroll view, fallback", {Slot::MainBackground}, scroll, Slot::MainBackground},
        {"slider handle", {Slot::SliderHandle, Slot::ButtonBackground}, handle, Slot::SliderHandle},
        {"slider handle, fallback", {Slot::ButtonBackground}, handle, Slot::ButtonBackground},
        {"button text", {Slot::ButtonText, Slot::LabelText}, buttonText, Slot::ButtonText},
        {"button text, fallback", {Slot::LabelText}, buttonText, Slot::LabelText},
        {"checked text",
         {Slot::CheckBoxTextChecked, Slot::CheckBoxTextUnchecked, Slot::LabelText},
         boxText(true),
         Slot::CheckBoxTextChecked},
        {"checked text, other state",
         {Slot::CheckBoxTextUnchecked, Slot::LabelText},
         boxText(true),
         Slot::CheckBoxTextUnchecked},
        {"unchecked text, label text", {Slot::LabelText}, boxText(false), Slot::LabelText},
        {"checked picture",
         {Slot::CheckBoxImageChecked, Slot::CheckBoxImageUnchecked},
         boxPicture(VekUICheckBox::CheckedTag),
         Slot::CheckBoxImageChecked},
        {"unchecked picture, other state",
         {Slot::CheckBoxImageChecked, Slot::Image},
         boxPicture(VekUICheckBox::UncheckedTag),
         Slot::CheckBoxImageChecked},
        {"checked picture, image style",
         {Slot::Image},
         boxPicture(VekUICheckBox::CheckedTag),
         Slot::Image},
        {"cycle text", {Slot::CycleButtonText, Slot::LabelText}, cycleText, Slot::CycleButtonText},
        {"cycle text, fallback", {Slot::LabelText}, cycleText, Slot::LabelText},
        {"image", {Slot::Image}, imageStyle, Slot::Image},
        {"label",
         {Slot::LabelBackground, Slot::MainBackground},
         labelBackground,
         Slot::LabelBackground},
    };
    for (const Case& c : cases) {
        Held<VekUITheme> theme(themeWith(c.slots));
        EXPECT_EQ(int(slotOf(c.get(theme.get()))), int(c.expected)) << c.name;
        // The current theme slot is cleared before the next case.
        VekUITheme::releaseCurrent();
    }

    // The cycle picture's style, and the button label's font by its place.
    Held<VekUITheme> theme(new VekUITheme);
    ASSERT_EQ(theme->load(fullPath.c_str()), 0);
    Held<VekUICycleButton> cycle(new VekUICycleButton);
    ASSERT_NE(cycle->imageView(), nullptr);
    cycle->applyTheme(theme.get(), 1);
    // The cycle button's image view takes the theme's image style.
    EXPECT_EQ(cycle->imageView()->imageStyle(), theme->style(Slot::Image));
    Held<VekUIButton> column(new VekUIButton(3, StackVertically));
    Held<VekUIButton> row(new VekUIButton(3, StackHorizontally));
    // The layout direction decides the label font: vertically stacked buttons take the
    // ProportionalSmall role, horizontal ones ProportionalMedium.
    column->applyTheme(theme.get(), 1);
    row->applyTheme(theme.get(), 1);
    EXPECT_EQ(column->labelView()->font(), theme->font(VekUIThemeFontRole::ProportionalSmall));
    EXPECT_EQ(row->labelView()->font(), theme->font(VekUIThemeFontRole::ProportionalMedium));
    EXPECT_EQ(column->imageView()->imageStyle(), theme->style(Slot::Image));
}

TEST_F(VekUIThemeTest, TheCurrentThemeSlot) {
    const std::string missing = data.file("data/themes/none.vth");
    // Without a current theme a failed load still leaves the new, empty one current.
    EXPECT_EQ(VekUITheme::loadCurrent(missing.c_str()), -1);
    ASSERT_NE(VekUITheme::current(), nullptr);
    EXPECT_EQ(VekUITheme::current()->name(), "");
    // The slot holds the only reference to the new theme.
    EXPECT_EQ(VekUITheme::current()->retainCount(), 1);
    VekUITheme::releaseCurrent();
    EXPECT_EQ(VekUITheme::current(), nullptr);

    EXPECT_EQ(VekUITheme::loadCurrent(fullPath.c_str()), 0);
    ASSERT_NE(VekUITheme::current(), nullptr);
    EXPECT_EQ(VekUITheme::current()->name(), "Full");
    EXPECT_EQ(VekUITheme::current()->retainCount(), 1);

    // With one current, a failed load keeps it, a good one replaces it.
    Held<VekUITheme> old(VekUITheme::current()->retain());
    EXPECT_EQ(VekUITheme::loadCurrent(missing.c_str()), -1);
    EXPECT_EQ(VekUITheme::current(), old.get());
    // A good load replaces the current theme, and the count of 1 shows the slot released its
    // reference to the old one.
    EXPECT_EQ(VekUITheme::loadCurrent(fullPath.c_str()), 0);
    EXPECT_NE(VekUITheme::current(), old.get());
    EXPECT_EQ(old->retainCount(), 1);
}

TEST_F(VekUIThemeTest, ViewsKeepTheirStylesWhenTheThemeGoes) {
    ASSERT_EQ(VekUITheme::loadCurrent(fullPath.c_str()), 0);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* label = add(root.get(), new VekUILabel(rect(10, 10, 60, 20)));
    label->setText("AB", 0);
    // Applying the theme to the root reaches its child label as well.
    root->applyCurrentTheme(1);
    VekUITheme::releaseCurrent();
    EXPECT_EQ(VekUITheme::current(), nullptr);
    ASSERT_NE(root->backgroundStyle(), nullptr);
    // With the theme released, the root holds the only reference to its background style.
    EXPECT_EQ(root->backgroundStyle()->retainCount(), 1);
    ASSERT_NE(label->font(), nullptr);
    root->layoutIfNeeded();
    root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    // The root's background is the theme's blue main background, and a point inside the label
    // shows the white of text.vds.
    EXPECT_TRUE(near(at(40, 60), Blue));
    EXPECT_TRUE(near(at(12, 12), 0xFFFFFF));
    // Applying a null theme, or the current one when there is none, changes nothing.
    root->applyCurrentTheme(1);
    root->applyTheme(nullptr, 1);
    EXPECT_NE(root->backgroundStyle(), nullptr);
}

TEST_F(VekUIThemeTest, AFailedSaveLeavesTheOldFileWhole) {
    Held<VekUITheme> theme(new VekUITheme);
    ASSERT_EQ(theme->load(fullPath.c_str()), 0);
    const std::string target = data.file("data/themes/saved.vth");
    // The first save writes a complete file whose contents are kept for comparison.
    ASSERT_EQ(theme->save(target.c_str(), 0), VekUIThemeSaveStatus::Saved);
    const std::string before = TempDir::readPath(target);
    ASSERT_FALSE(before.empty());
    // The longer name makes the next save's output exceed the 64-byte limit.
    theme->setName("A name long enough to need more room than the limit leaves");
    {
        // Within this block the process may write files of at most 64 bytes, so the save fails
        // while writing and reports WriteFailed.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(theme->save(target.c_str(), 1), VekUIThemeSaveStatus::WriteFailed);
    }
    // The failed save must not have truncated or partly overwritten the file saved before.
    EXPECT_EQ(TempDir::readPath(target), before);
    // A path into a folder that does not exist cannot be opened for writing, giving CannotCreate.
    EXPECT_EQ(theme->save(data.file("no/such/folder/theme.vth").c_str(), 1),
              VekUIThemeSaveStatus::CannotCreate);
    EXPECT_EQ(theme->save(nullptr, 1), VekUIThemeSaveStatus::NothingToWrite);
}

} // namespace
