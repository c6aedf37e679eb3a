/*
 * Writes the UI theme's three pictures as TGA files (checked and unchecked check box, cycle
 * button) and then the theme itself, built from flat draw styles with pressed and disabled
 * sub-styles, text styles, textures that only name those pictures, a named font set and per-role
 * font requirements from FontGenerator. Each object made here starts with one reference held by
 * its maker; it is handed to the theme and this code's reference is then dropped. The theme is
 * saved only when every piece was made.
 */
#include "show/ThemeGenerator.h"

#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/FontGenerator.h"
#include "pictures/PixelCanvas.h"

#include "core/math/VekColor4F.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFontInfoSet.h"
#include "render/VekFontRequirements.h"
#include "render/VekTexture.h"
#include "ui/VekUIControl.h"
#include "ui/VekUITheme.h"

#include <cmath>
#include <new>

namespace {

// Control states of a style's sub-styles.
constexpr uint8_t Disabled = VekUIControlState::Disabled;
constexpr uint8_t Pressed = VekUIControlState::Pressed;

// Shared by the check box and cycle pictures: the frame and arrow colour, the box's nearly opaque
// fill and the tick.
const Rgba Frame{0.78f, 0.86f, 1.0f, 1.0f};
const Rgba Fill{0.16f, 0.22f, 0.34f, 0.9f};
const Rgba Mark{1.0f, 0.86f, 0.45f, 1.0f};

// A flat style with pressed and disabled states; caller owns one reference.
VekDrawStyle* stateStyle(const VekColor4F& normal, const VekColor4F& pressed,
                         const VekColor4F& disabled) {
    auto* style = new (std::nothrow) VekDrawStyle(1, normal);
    if (!style)
        return nullptr;
    // A sub-style that cannot be made is skipped: the style is still returned with its normal
    // colour.
    if (VekDrawStyle* sub = style->getOrCreateSubStyle(Pressed))
        sub->setColor(255, pressed);
    if (VekDrawStyle* sub = style->getOrCreateSubStyle(Disabled))
        sub->setColor(255, disabled);
    return style;
}

bool setStyle(VekUITheme& theme, VekUIThemeStyle slot, VekDrawStyle* style) {
    // Consumes the caller's reference whether or not the theme accepts the style, so a caller can
    // pass a freshly made style inline; a null style gives false.
    const bool set = style && theme.setStyle(slot, style);
    vekRelease(style);
    return set;
}

// White text, greyed when disabled; caller owns one reference.
VekDrawTextStyle* textStyle(const VekColor4F& pressed) {
    auto* style = new (std::nothrow) VekDrawTextStyle(1, VekColor4F(1.0f, 1.0f, 1.0f, 1.0f), 0);
    if (!style)
        return nullptr;
    if (VekDrawStyle* sub = style->getOrCreateSubStyle(Pressed))
        sub->setColor(255, pressed);
    if (VekDrawStyle* sub = style->getOrCreateSubStyle(Disabled))
        sub->setColor(255, VekColor4F(0.6f, 0.6f, 0.6f, 0.7f));
    return style;
}

// A picture the theme names; its pixels are the TGA the module writes. Caller owns one
// reference.
VekTexture* namedPicture(const char* name) {
    auto* texture = new (std::nothrow) VekTexture;
    if (texture)
        texture->setName(name);
    return texture;
}

bool buildTheme(VekUITheme& theme) {
    theme.setName(ThemeGenerator::ThemeName);
    bool complete =
        setStyle(theme, VekUIThemeStyle::MainBackground,
                 new (std::nothrow) VekDrawStyle(1, VekColor4F(0.03f, 0.04f, 0.07f, 0.94f)));
    // Lighter than the launcher's shaded column, so a button stands out on it.
    const VekColor4F button(0.24f, 0.34f, 0.52f, 0.9f);
    const VekColor4F pressed(0.45f, 0.58f, 0.82f, 0.95f);
    const VekColor4F disabled(0.1f, 0.1f, 0.12f, 0.5f);
    // Each call comes before "&& complete", so one failure does not short-circuit the rest: every
    // slot is still tried and every made style released.
    complete =
        setStyle(theme, VekUIThemeStyle::ButtonBackground, stateStyle(button, pressed, disabled)) &&
        complete;
    complete = setStyle(theme, VekUIThemeStyle::CycleButtonBackground,
                        stateStyle(button, pressed, disabled)) &&
               complete;
    complete = setStyle(theme, VekUIThemeStyle::SliderBackground,
                        new (std::nothrow) VekDrawStyle(1, VekColor4F(0.08f, 0.1f, 0.14f, 0.8f))) &&
               complete;
    complete = setStyle(theme, VekUIThemeStyle::SliderHandle,
                        stateStyle(VekColor4F(0.5f, 0.6f, 0.78f, 0.9f),
                                   VekColor4F(0.8f, 0.86f, 1.0f, 1.0f), disabled)) &&
               complete;
    complete =
        setStyle(theme, VekUIThemeStyle::ScrollViewBackground,
                 new (std::nothrow) VekDrawStyle(1, VekColor4F(0.03f, 0.04f, 0.07f, 0.94f))) &&
        complete;
    const VekColor4F highlight(1.0f, 0.9f, 0.55f, 1.0f);
    // Each text slot gets a style object of its own rather than one shared.
    for (VekUIThemeStyle slot : {VekUIThemeStyle::LabelText, VekUIThemeStyle::ButtonText,
                                 VekUIThemeStyle::CycleButtonText})
        complete = setStyle(theme, slot, textStyle(highlight)) && complete;

    VekTexture* checked = namedPicture(ThemeGenerator::CheckedPicture);
    VekTexture* unchecked = namedPicture(ThemeGenerator::UncheckedPicture);
    VekTexture* cycle = namedPicture(ThemeGenerator::CyclePicture);
    // The pictures are handed to the theme even when some are null; complete carries the failure,
    // and this function's references are dropped after handing over.
    complete = checked && unchecked && cycle && complete;
    theme.setCheckBoxImage(true, checked);
    theme.setCheckBoxImage(false, unchecked);
    theme.setCycleButtonImage(cycle);
    vekRelease(checked);
    vekRelease(unchecked);
    vekRelease(cycle);

    if (auto* set = new (std::nothrow) VekFontInfoSet) {
        set->setName(FontGenerator::FontSetName);
        theme.setFontSet(set);
        vekRelease(set);
    } else {
        complete = false;
    }
    const auto& roles = FontGenerator::themeRoles();
    // Bounded by both counts: roles beyond the theme's role count are ignored, and a role whose
    // requirements cannot be had marks the theme incomplete while the others are still filled.
    for (size_t role = 0; role < roles.size() && role < VekUIThemeFontRole::Count; ++role) {
        VekFontRequirements* requirements = theme.fontRequirements(uint8_t(role), 1);
        if (!requirements) {
            complete = false;
            continue;
        }
        requirements->setFamilyName(roles[role].family.c_str());
        requirements->setHeight(roles[role].height.c_str());
        requirements->setFileName(roles[role].fileName.c_str());
    }
    return complete;
}

// Encodes a side-by-side RGBA buffer to TGA under "textures/<name>.tga"; an empty encoding is
// reported through fail instead of writing an empty file.
bool writePicture(DataGenOutput& out, const char* name, int side,
                  const std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t> file = TgaWriter::rgba(side, side, rgba.data());
    const std::string fileName = std::string("textures/") + name + ".tga";
    if (file.empty())
        return out.fail(fileName, "the picture could not be encoded");
    return out.writeFile(fileName, file.data(), file.size());
}

} // namespace

std::vector<uint8_t> ThemeGenerator::checkBoxPixels(bool checked) {
    const float side = float(CheckBoxSide);
    const float half = side * 0.5f;
    PixelCanvas canvas(CheckBoxSide, CheckBoxSide);
    // The inner box is 3 smaller in both size arguments and painted over the outer, leaving a
    // Frame-coloured border whose width does not change with the side; the tick's points and width
    // are fractions of the side, so it scales with the picture.
    const PaintShape outer = PaintShape::roundedBox({half, half}, half - 2.0f, half - 2.0f, 5.0f);
    const PaintShape inner = PaintShape::roundedBox({half, half}, half - 5.0f, half - 5.0f, 3.0f);
    canvas.fill(outer, Frame);
    canvas.fill(inner, Fill);
    if (checked)
        canvas.fill(PaintShape::stroke({{side * 0.27f, side * 0.52f},
                                        {side * 0.44f, side * 0.7f},
                                        {side * 0.75f, side * 0.3f}},
                                       side * 0.07f),
                    Mark);
    return canvas.rgba8();
}

std::vector<uint8_t> ThemeGenerator::cyclePixels() {
    const float side = float(CycleSide);
    const float half = side * 0.5f;
    PixelCanvas canvas(CycleSide, CycleSide);
    // Two arrows chasing each other round a ring: "the next one".
    std::vector<PaintPoint> upper;
    std::vector<PaintPoint> lower;
    const float radius = side * 0.3f;
    constexpr float Pi = 3.14159265f;
    // 13 points per arc, angles from 0.15π to 0.8π; the upper arc is the lower one turned by π
    // about the centre, so the two lie point-symmetrically.
    for (int i = 0; i <= 12; ++i) {
        const float a = Pi * (0.15f + 0.65f * float(i) / 12.0f);
        upper.push_back({half + radius * std::cos(a + Pi), half + radius * std::sin(a + Pi)});
        lower.push_back({half + radius * std::cos(a), half + radius * std::sin(a)});
    }
    const float width = side * 0.06f;
    canvas.fill(PaintShape::stroke(upper, width), Frame);
    canvas.fill(PaintShape::stroke(lower, width), Frame);
    // Arrow heads at the ends the rings run to.
    auto head = [&](const PaintPoint& tip, float angle) {
        const float size = side * 0.14f;
        // The arc's tangent at the tip: its points move by increasing angle, so their direction of
        // travel is the radius direction turned by π/2; the base corners lie 0.8 size either way
        // along the radius.
        const float along = angle + Pi * 0.5f;
        const PaintPoint front{tip.x + size * std::cos(along), tip.y + size * std::sin(along)};
        const PaintPoint left{tip.x + size * 0.8f * std::cos(angle),
                              tip.y + size * 0.8f * std::sin(angle)};
        const PaintPoint right{tip.x - size * 0.8f * std::cos(angle),
                               tip.y - size * 0.8f * std::sin(angle)};
        canvas.fill(PaintShape::polygon({front, left, right}), Frame);
    };
    // Each head takes its arc's last angle, 0.8π, the upper one offset by π like its points.
    head(upper.back(), Pi * (0.8f) + Pi);
    head(lower.back(), Pi * (0.8f));
    return canvas.rgba8();
}

bool ThemeGenerator::write(DataGenOutput& out) {
    // Pictures first: if any fails, no theme is made.
    if (!writePicture(out, CheckedPicture, CheckBoxSide, checkBoxPixels(true)) ||
        !writePicture(out, UncheckedPicture, CheckBoxSide, checkBoxPixels(false)) ||
        !writePicture(out, CyclePicture, CycleSide, cyclePixels()))
        return false;
    auto* theme = new (std::nothrow) VekUITheme;
    if (!theme)
        return out.fail(ThemeFileName, "no memory");
    // A theme made here must not stay the process's current one.
    const bool wasCurrent = VekUITheme::current() == theme;
    const bool built = buildTheme(*theme);
    const bool written =
        built ? out.saveWith(ThemeFileName, [&](const char* path) { return theme->save(path, 0); })
              : out.fail(ThemeFileName, "the theme could not be built");
    // Released before the last reference is dropped below, so the process is not left with a
    // current theme that this function has given up.
    if (wasCurrent)
        VekUITheme::releaseCurrent();
    vekRelease(theme);
    return written;
}
