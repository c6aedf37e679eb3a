#pragma once

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <array>
#include <cstdint>
#include <string>

class VekDrawStyle;
class VekDrawTextStyle;
class VekFont;
class VekFontInfoSet;
class VekFontRequirements;
class VekGraphicData;

// The roles of a theme's fonts; labels take ProportionalMedium.
namespace VekUIThemeFontRole {
constexpr uint8_t ProportionalSmall = 0;
constexpr uint8_t ProportionalMedium = 1;
constexpr uint8_t ProportionalBig = 2;
constexpr uint8_t MonospaceSmall = 3;
constexpr uint8_t MonospaceMedium = 4;
constexpr uint8_t MonospaceBig = 5;
constexpr uint8_t Count = 6;
} // namespace VekUIThemeFontRole

// The style slots of a theme, in the order its file is written. The slots whose key ends in
// "_text" (the check box's two text slots among them) hold VekDrawTextStyle objects.
enum class VekUIThemeStyle : uint8_t {
    MainBackground,
    LabelBackground,
    LabelText,
    ImageBackground,
    Image,
    ButtonBackground,
    ButtonText,
    SliderBackground,
    SliderHandle,
    ScrollViewBackground,
    EditTextBackground,
    EditTextText,
    DialogBackground,
    DialogMessageText,
    DialogButtonBackground,
    DialogButtonText,
    InputDialogEditTextBackground,
    InputDialogEditTextText,
    CheckBoxTextUnchecked,
    CheckBoxTextChecked,
    CheckBoxImageUnchecked,
    CheckBoxImageChecked,
    CycleButtonBackground,
    CycleButtonText,
    CycleButtonImage,
    CommandLineBackground,
    CommandLineInputFieldBackground,
    CommandLineInputFieldText,
    CommandLineText,
    CommandLineCommandText,
    CommandLineSlider,
    Count,
};

// Status codes of VekUITheme::load.
namespace VekUIThemeLoadStatus {
constexpr int32_t Loaded = 0;
constexpr int32_t NoPath = -1;
constexpr int32_t Unreadable = -2;
constexpr int32_t Empty = -3;
constexpr int32_t NotJSON = -4; // not JSON, or not a JSON object
} // namespace VekUIThemeLoadStatus

// Status codes of VekUITheme::save.
namespace VekUIThemeSaveStatus {
constexpr int32_t Saved = 0;
constexpr int32_t NothingToWrite = -1; // no path, or no document
constexpr int32_t CannotCreate = -2;
constexpr int32_t WriteFailed = -3; // the old file stays whole
} // namespace VekUIThemeSaveStatus

// The look of every widget: draw and text styles per slot, six fonts chosen by role from a font
// set by per-role requirements, and the pictures of check boxes (unchecked, checked) and cycle
// buttons (a VekTexture or a VekVertexArrayData). Every style, font, requirement, picture and the
// font set is retained. Read from and written to VEKTHM documents (keys case-insensitive, a key of
// the wrong JSON type ignored, an entry that fails to load left empty); style entries name a file
// in "data/styles/" or hold the states inline, pictures name a file in "data/vectors/" (tried
// first) or "data/textures/", the font set a file in "data/fonts/". One theme is current: the slot
// holds one reference, and a new theme makes itself current when none is. Views copy (retain) what
// they take, so a theme may go while they keep their styles.
class VekUITheme : public VekObject {
public:
    // Empty; current when no theme is.
    VekUITheme();
    ~VekUITheme() override;
    VekUITheme* retain() {
        VekObject::retain();
        return this;
    }

    // Releases every style, font, requirement, picture and the font set, and forgets the name.
    void clear();
    // A VekUIThemeLoadStatus; on failure the theme is untouched. Entries that fail leave their
    // slots empty and still give 0.
    int32_t load(const char* path);
    // Replaces nothing that the document lacks: call clear first. -1 for null or a non-object.
    virtual int32_t fromJSON(const cJSON* root);
    // A new VEKTHM document (caller deletes it), every style inline; null when memory ran out.
    virtual cJSON* toJSON(int32_t withHeader) const;
    // A VekUIThemeSaveStatus. Written to a new file renamed over path, so a failed save leaves
    // the old file whole.
    int32_t save(const char* path, int32_t formatted) const;

    const std::string& name() const { return name_; }
    // Null clears it.
    void setName(const char* text);

    // Borrowed (the theme holds it); null when the slot is empty.
    VekDrawStyle* style(VekUIThemeStyle slot) const;
    // The style of a text slot; null for an empty or a draw-style slot.
    VekDrawTextStyle* textStyle(VekUIThemeStyle slot) const;
    // Retains the style (null empties the slot). A text slot refuses a style that is not a text
    // style: false.
    bool setStyle(VekUIThemeStyle slot, VekDrawStyle* style);
    static bool isTextSlot(VekUIThemeStyle slot);

    // Borrowed; null when the theme has none.
    VekGraphicData* checkBoxImage(bool checked) const { return checkBoxImages_[checked ? 1 : 0]; }
    VekGraphicData* cycleButtonImage() const { return cycleButtonImage_; }
    // Retained; null removes it.
    void setCheckBoxImage(bool checked, VekGraphicData* picture);
    void setCycleButtonImage(VekGraphicData* picture);

    // Borrowed (the theme holds it); null for a role above 5 or without a font.
    VekFont* font(uint8_t role) const;
    // Borrowed (the theme holds them): the role's requirements, made empty when missing and
    // create is set; null for a role above 5.
    VekFontRequirements* fontRequirements(uint8_t role, int32_t create);
    // Borrowed; null when the theme has none.
    VekFontInfoSet* fontSet() const { return fontSet_; }
    // Retained; null removes it. The fonts stay until resolveFonts.
    void setFontSet(VekFontInfoSet* set);
    // -1 without a font set. Else 0: each role loads the font the set picks for its
    // requirements (a role that has a font keeps it unless reload is set); a role the set has no
    // font for is left without one.
    int32_t resolveFonts(int32_t reload);

    // Makes this theme current, releasing the one that was.
    virtual void setCurrent();
    // Borrowed (the slot holds it); null when none.
    static VekUITheme* current() { return current_; }
    static void releaseCurrent();
    // A new theme loaded from path becomes current: 0, or -1 when the load failed. When no
    // theme was current before, the new empty one stays current even then.
    static int32_t loadCurrent(const char* path);

private:
    std::string name_;
    std::array<VekDrawStyle*, size_t(VekUIThemeStyle::Count)> styles_{};
    std::array<VekFont*, VekUIThemeFontRole::Count> fonts_{};
    std::array<VekFontRequirements*, VekUIThemeFontRole::Count> requirements_{};
    VekFontInfoSet* fontSet_ = nullptr;
    std::array<VekGraphicData*, 2> checkBoxImages_{};
    VekGraphicData* cycleButtonImage_ = nullptr;

    static inline VekUITheme* current_ = nullptr;
};
