// The UI theme. Sections:
//   keys
//   lifecycle and slots
//   fonts
//   reading
//   writing
//   the current theme
#include "ui/VekUITheme.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekFontInfoSet.h"
#include "render/VekFontRequirements.h"
#include "render/VekGraphicData.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <new>

namespace {

// ---- keys ----

using Slot = VekUIThemeStyle;

// Pairs a style slot with its JSON key. Reader and writer both walk these tables, so a written
// file lists the keys in table order.
struct SingleKey {
    Slot slot;
    const char* key;
};

// The slots with a key of their own, in the order they are written; the two check-box pairs and
// the pictures go between them (see the writer).
constexpr SingleKey LeadingKeys[] = {
    {Slot::MainBackground, "style_main_background"},
    {Slot::LabelBackground, "style_label_background"},
    {Slot::LabelText, "style_label_text"},
    {Slot::ImageBackground, "style_image_background"},
    {Slot::Image, "style_image"},
    {Slot::ButtonBackground, "style_button_background"},
    {Slot::ButtonText, "style_button_text"},
    {Slot::SliderBackground, "style_slider_background"},
    {Slot::SliderHandle, "style_slider_handler"},
    {Slot::ScrollViewBackground, "style_scrollview_background"},
    {Slot::EditTextBackground, "style_edittext_background"},
    {Slot::EditTextText, "style_edittext_text"},
    {Slot::DialogBackground, "style_dialog_background"},
    {Slot::DialogMessageText, "style_dialog_message_text"},
    {Slot::DialogButtonBackground, "style_dialog_button_background"},
    {Slot::DialogButtonText, "style_dialog_button_text"},
    {Slot::InputDialogEditTextBackground, "style_inputdialog_edittext_background"},
    {Slot::InputDialogEditTextText, "style_inputdialog_edittext_text"},
};
// These are read and written after the check-box entries. The writer puts the cycle button picture
// right after the CycleButtonImage style.
constexpr SingleKey CycleButtonKeys[] = {
    {Slot::CycleButtonBackground, "style_cycle_button_background"},
    {Slot::CycleButtonText, "style_cycle_button_text"},
    {Slot::CycleButtonImage, "style_cycle_button_image"},
};
constexpr SingleKey CommandLineKeys[] = {
    {Slot::CommandLineBackground, "style_commandline_background"},
    {Slot::CommandLineInputFieldBackground, "style_commandline_input_field_background"},
    {Slot::CommandLineInputFieldText, "style_commandline_input_field_text"},
    {Slot::CommandLineText, "style_commandline_text"},
    {Slot::CommandLineCommandText, "style_commandline_command_text"},
    {Slot::CommandLineSlider, "style_commandline_slider"},
};

constexpr const char* CheckBoxTextKey = "style_checkbox_text";
constexpr const char* CheckBoxImageStyleKey = "style_checkbox_image";
constexpr const char* CheckBoxImageKey = "checkbox_image";
constexpr const char* CycleButtonImageKey = "cycle_button_image";
// Index 0 is unchecked and 1 is checked, matching checkBoxImages_ and the loops' checked variable.
constexpr const char* StateKeys[2] = {"unchecked", "checked"};
constexpr const char* VectorImageKey = "vector_image";
constexpr const char* BitmapImageKey = "bitmap_image";
constexpr const char* FontSetKey = "font_set";
constexpr const char* FontsKey = "theme_fonts";
// Indexed by role number, so entry i names role i's object inside theme_fonts.
constexpr const char* RoleKeys[VekUIThemeFontRole::Count] = {
    "proportional_small", "proportional_medium", "proportional_big",
    "monospace_small",    "monospace_medium",    "monospace_big"};
constexpr const char* FileNameKey = "font_file_name";
constexpr const char* FamilyKey = "font_family";
constexpr const char* HeightKey = "font_height";
constexpr const char* AttributesKey = "font_attributes";

// Every reader builds its path here, so entries hold bare names relative to a data folder under
// the resources directory.
std::string dataPath(const char* folder, const char* name, const char* extension) {
    return VekFileSystem::joinPath(extension,
                                   {VekFileSystem::resourcesDirectory().c_str(), folder, name});
}

// A picture's name as its entry gives it: the file name without the extension the reader adds.
std::string entryName(const std::string& fileName, const char* extension) {
    // Example: "box.tga" with "tga" gives "box". Plain ".tga" is no longer than the suffix and
    // stays as it is, and "box.vva" with "tga" is unchanged.
    const std::string suffix = std::string(".") + extension;
    if (fileName.size() > suffix.size() &&
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return fileName.substr(0, fileName.size() - suffix.size());
    return fileName;
}

} // namespace

// ---- lifecycle and slots ----

VekUITheme::VekUITheme() {
    // The first theme made becomes current. setCurrent takes its own reference, so the theme
    // outlives its creator's release.
    if (!current_)
        setCurrent();
}

VekUITheme::~VekUITheme() {
    clear();
}

// Releases every held object and nulls the pointers, so the theme can be filled again. The current
// theme pointer is left alone.
void VekUITheme::clear() {
    name_.clear();
    for (VekFont*& font : fonts_)
        vekReleaseAndClear(font);
    for (VekFontRequirements*& requirements : requirements_)
        vekReleaseAndClear(requirements);
    vekReleaseAndClear(fontSet_);
    for (VekDrawStyle*& style : styles_)
        vekReleaseAndClear(style);
    for (VekGraphicData*& picture : checkBoxImages_)
        vekReleaseAndClear(picture);
    vekReleaseAndClear(cycleButtonImage_);
}

void VekUITheme::setName(const char* text) {
    // A null name counts as empty, and toJSON writes no name when it is empty.
    name_ = text ? text : "";
}

// For these slots readStyle makes text styles, and setStyle refuses any style whose type is not 2.
bool VekUITheme::isTextSlot(VekUIThemeStyle slot) {
    switch (slot) {
    case Slot::LabelText:
    case Slot::ButtonText:
    case Slot::EditTextText:
    case Slot::DialogMessageText:
    case Slot::DialogButtonText:
    case Slot::InputDialogEditTextText:
    case Slot::CheckBoxTextUnchecked:
    case Slot::CheckBoxTextChecked:
    case Slot::CycleButtonText:
    case Slot::CommandLineInputFieldText:
    case Slot::CommandLineText:
    case Slot::CommandLineCommandText:
        return true;
    default:
        return false;
    }
}

VekDrawStyle* VekUITheme::style(VekUIThemeStyle slot) const {
    // Count and anything past it are not slots and give null.
    return slot < Slot::Count ? styles_[size_t(slot)] : nullptr;
}

VekDrawTextStyle* VekUITheme::textStyle(VekUIThemeStyle slot) const {
    // Text slots only ever hold text styles (setStyle sees to it).
    return isTextSlot(slot) ? static_cast<VekDrawTextStyle*>(style(slot)) : nullptr;
}

// False for an out-of-range slot or a non-text style in a text slot. Null empties any slot. The
// theme takes its own reference and releases the old style, so callers still release theirs.
bool VekUITheme::setStyle(VekUIThemeStyle slot, VekDrawStyle* style) {
    if (slot >= Slot::Count)
        return false;
    if (style && isTextSlot(slot) && style->getStyleType() != 2)
        return false;
    vekAssignRetained(styles_[size_t(slot)], style);
    return true;
}

void VekUITheme::setCheckBoxImage(bool checked, VekGraphicData* picture) {
    vekAssignRetained(checkBoxImages_[checked ? 1 : 0], picture);
}

void VekUITheme::setCycleButtonImage(VekGraphicData* picture) {
    vekAssignRetained(cycleButtonImage_, picture);
}

// ---- fonts ----

VekFont* VekUITheme::font(uint8_t role) const {
    return role < VekUIThemeFontRole::Count ? fonts_[role] : nullptr;
}

// Made on first request when create is set. It is owned by the theme and released in clear, and
// callers borrow it. Null for a bad role, on allocation failure, or when absent and create is 0.
VekFontRequirements* VekUITheme::fontRequirements(uint8_t role, int32_t create) {
    if (role >= VekUIThemeFontRole::Count)
        return nullptr;
    if (!requirements_[role] && create)
        requirements_[role] = new (std::nothrow) VekFontRequirements;
    return requirements_[role];
}

void VekUITheme::setFontSet(VekFontInfoSet* set) {
    vekAssignRetained(fontSet_, set);
}

// -1 without a font set, else 0 even when roles fail to resolve. With reload 0, fonts already
// loaded are kept and only empty roles are filled. A role with no requirements passes null to
// findFont.
int32_t VekUITheme::resolveFonts(int32_t reload) {
    if (!fontSet_)
        return -1;
    for (uint8_t role = 0; role < VekUIThemeFontRole::Count; ++role) {
        if (fonts_[role] && !reload)
            continue;
        vekReleaseAndClear(fonts_[role]);
        // A failed load resets the role to null, whatever loadFromInfo left there.
        if (const VekFontInfo* info = fontSet_->findFont(requirements_[role], nullptr))
            if (VekFont::loadFromInfo(info, &fonts_[role]) < 0)
                fonts_[role] = nullptr;
    }
    return 0;
}

// ---- reading ----

namespace {

// A style entry: the name of a style file, or the states inline. Caller owns one reference;
// null when the entry is of another type or fails to load. A text style from a file must load
// cleanly (0); a draw style may report a warning above 0.
VekDrawStyle* readStyle(const cJSON* item, bool text) {
    // Example: a string entry "panel" loads the file built from data/styles/, "panel" and "vds".
    // vekReleaseAndClear nulls the pointer, so a refused style returns null.
    if (!cJSON_IsString(item) && !cJSON_IsObject(item))
        return nullptr;
    VekDrawStyle* style =
        text ? new (std::nothrow) VekDrawTextStyle : new (std::nothrow) VekDrawStyle;
    if (!style)
        return nullptr;
    bool accepted = false;
    if (cJSON_IsString(item)) {
        const std::string path = dataPath("data/styles/", item->valuestring, "vds");
        const int32_t result = style->loadFile(path.c_str());
        accepted = text ? result == 0 : result >= 0;
    } else {
        accepted = style->loadStates(item) >= 0;
    }
    if (!accepted)
        vekReleaseAndClear(style);
    return style;
}

// A picture entry: "vector_image" first, "bitmap_image" when that is missing or fails. Caller
// owns one reference; null when neither loads.
VekGraphicData* readPicture(const cJSON* item) {
    if (!cJSON_IsObject(item))
        return nullptr;
    const cJSON* vector = cJSON_GetObjectItem(item, VectorImageKey);
    if (cJSON_IsString(vector)) {
        if (auto* data = new (std::nothrow) VekVertexArrayData) {
            const std::string path = dataPath("data/vectors/", vector->valuestring, "vva");
            if (data->loadFile(path.c_str()) >= 0)
                return data;
            vekRelease(data);
        }
    }
    const cJSON* bitmap = cJSON_GetObjectItem(item, BitmapImageKey);
    if (cJSON_IsString(bitmap)) {
        VekTexture* texture = nullptr;
        const std::string path = dataPath("data/textures/", bitmap->valuestring, "tga");
        if (VekTexture::loadDefault(path.c_str(), &texture) >= 0)
            return texture;
        // A failed request still hands the texture over.
        vekRelease(texture);
    }
    return nullptr;
}

// The font set named by the entry, named so; caller owns one reference. Null when the file
// cannot be read.
VekFontInfoSet* readFontSet(const cJSON* item) {
    if (!cJSON_IsString(item))
        return nullptr;
    auto* set = new (std::nothrow) VekFontInfoSet;
    if (!set)
        return nullptr;
    const std::string path = dataPath("data/fonts/", item->valuestring, "vfs");
    if (set->load(path.c_str()) < 0) {
        vekRelease(set);
        return nullptr;
    }
    // The theme names the set by its file; written back, that name finds the file again.
    set->setName(item->valuestring);
    return set;
}

// Each field is set only when present with the right type: the height as a string, the attributes
// as an array. Fields left out keep whatever the requirements already held.
void readRequirements(const cJSON* item, VekFontRequirements* requirements) {
    const cJSON* fileName = cJSON_GetObjectItem(item, FileNameKey);
    if (cJSON_IsString(fileName))
        requirements->setFileName(fileName->valuestring);
    const cJSON* family = cJSON_GetObjectItem(item, FamilyKey);
    if (cJSON_IsString(family))
        requirements->setFamilyName(family->valuestring);
    const cJSON* height = cJSON_GetObjectItem(item, HeightKey);
    if (cJSON_IsString(height))
        requirements->setHeight(height->valuestring);
    const cJSON* attributes = cJSON_GetObjectItem(item, AttributesKey);
    if (cJSON_IsArray(attributes))
        requirements->setAttributes(VekFileHelpers::readFontStyle(attributes));
}

} // namespace

// A nonzero read result is returned as it is. A root that is not an object gives NotJSON and
// leaves the theme untouched. Only a valid object clears the theme before reading.
int32_t VekUITheme::load(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read != 0)
        return read;
    if (!cJSON_IsObject(root)) {
        cJSON_Delete(root);
        return VekUIThemeLoadStatus::NotJSON;
    }
    clear();
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    return result;
}

// Merges onto the current contents without clearing them. Missing, ill-typed or failing entries
// leave what was there. It returns 0 for any object, whatever failed inside.
int32_t VekUITheme::fromJSON(const cJSON* root) {
    if (!cJSON_IsObject(root))
        return -1;
    const cJSON* name = cJSON_GetObjectItem(root, "theme_name");
    if (cJSON_IsString(name))
        setName(name->valuestring);
    // setFontSet keeps its own reference, so the reader's reference is dropped just after.
    VekFontInfoSet* set = readFontSet(cJSON_GetObjectItem(root, FontSetKey));
    if (set)
        setFontSet(set);
    vekRelease(set);
    // Picks a text or draw style by slot. The reader's reference is released whether or not
    // setStyle kept the style.
    auto readSlot = [this](Slot slot, const cJSON* item) {
        VekDrawStyle* style = readStyle(item, isTextSlot(slot));
        if (style)
            setStyle(slot, style);
        vekRelease(style);
    };
    for (const SingleKey& entry : LeadingKeys)
        readSlot(entry.slot, cJSON_GetObjectItem(root, entry.key));
    const cJSON* texts = cJSON_GetObjectItem(root, CheckBoxTextKey);
    const cJSON* images = cJSON_GetObjectItem(root, CheckBoxImageStyleKey);
    const cJSON* pictures = cJSON_GetObjectItem(root, CheckBoxImageKey);
    // Each of the three pair objects is read under "unchecked", then "checked". A pair entry that
    // is not an object is skipped for both states.
    for (int checked = 0; checked < 2; ++checked) {
        if (cJSON_IsObject(texts))
            readSlot(checked ? Slot::CheckBoxTextChecked : Slot::CheckBoxTextUnchecked,
                     cJSON_GetObjectItem(texts, StateKeys[checked]));
        if (cJSON_IsObject(images))
            readSlot(checked ? Slot::CheckBoxImageChecked : Slot::CheckBoxImageUnchecked,
                     cJSON_GetObjectItem(images, StateKeys[checked]));
        if (cJSON_IsObject(pictures)) {
            VekGraphicData* picture =
                readPicture(cJSON_GetObjectItem(pictures, StateKeys[checked]));
            if (picture)
                setCheckBoxImage(checked != 0, picture);
            vekRelease(picture);
        }
    }
    for (const SingleKey& entry : CycleButtonKeys)
        readSlot(entry.slot, cJSON_GetObjectItem(root, entry.key));
    for (const SingleKey& entry : CommandLineKeys)
        readSlot(entry.slot, cJSON_GetObjectItem(root, entry.key));
    VekGraphicData* cycle = readPicture(cJSON_GetObjectItem(root, CycleButtonImageKey));
    if (cycle)
        setCycleButtonImage(cycle);
    vekRelease(cycle);
    const cJSON* fonts = cJSON_GetObjectItem(root, FontsKey);
    // A missing or non-object theme_fonts skips every role. A role whose entry is not an object
    // keeps its requirements.
    for (uint8_t role = 0; cJSON_IsObject(fonts) && role < VekUIThemeFontRole::Count; ++role) {
        const cJSON* item = cJSON_GetObjectItem(fonts, RoleKeys[role]);
        if (!cJSON_IsObject(item))
            continue;
        if (VekFontRequirements* requirements = fontRequirements(role, 1))
            readRequirements(item, requirements);
    }
    // Reload 1 re-resolves every role against the set now held. The result is not checked; with no
    // set, the fonts stay as they were.
    resolveFonts(1);
    return 0;
}

// ---- writing ----

namespace {

// False when memory ran out (item is then deleted).
bool add(cJSON* object, const char* key, cJSON* item) {
    // Takes the item either way: attached, or deleted on failure. A null item, from a failed
    // create, gives false.
    if (item && cJSON_AddItemToObject(object, key, item))
        return true;
    cJSON_Delete(item);
    return false;
}

// A picture entry; null for a picture without a name (or when memory ran out).
cJSON* pictureToJSON(const VekGraphicData* picture) {
    // Only named textures and vertex arrays are written. Example: a texture named "check.tga"
    // becomes {"bitmap_image": "check"}, and the reader adds "tga" back when it builds the path.
    const std::string* name = picture ? picture->getName() : nullptr;
    if (!name || name->empty())
        return nullptr;
    const bool texture = picture->graphicType() == VekGraphicType::Texture;
    const bool vector = picture->graphicType() == VekGraphicType::VertexArray;
    if (!texture && !vector)
        return nullptr;
    cJSON* entry = cJSON_CreateObject();
    const std::string text = entryName(*name, texture ? "tga" : "vva");
    if (entry &&
        !add(entry, texture ? BitmapImageKey : VectorImageKey, cJSON_CreateString(text.c_str()))) {
        cJSON_Delete(entry);
        return nullptr;
    }
    return entry;
}

// The fields of the requirements that are set; null when none is (or memory ran out).
cJSON* requirementsToJSON(const VekFontRequirements* requirements) {
    // Null fields and zero attributes are left out, so requirements with only a family give
    // {"font_family": …}. An object left with no child is deleted and null returned.
    if (!requirements)
        return nullptr;
    cJSON* entry = cJSON_CreateObject();
    bool ok = entry != nullptr;
    const char* texts[3] = {requirements->getFileName(), requirements->getFamilyName(),
                            requirements->getHeight()};
    const char* keys[3] = {FileNameKey, FamilyKey, HeightKey};
    for (int i = 0; ok && i < 3; ++i)
        if (texts[i])
            ok = add(entry, keys[i], cJSON_CreateString(texts[i]));
    if (ok && requirements->getAttributes() != 0)
        ok = add(entry, AttributesKey,
                 VekFileHelpers::writeFontStyle(requirements->getAttributes()));
    if (!ok || !entry->child) {
        cJSON_Delete(entry);
        return nullptr;
    }
    return entry;
}

} // namespace

// The ok flag threads through every step. After the first failure nothing more is added, and the
// whole tree is deleted so the result is null. withHeader adds the data type and version, and save
// passes 1.
cJSON* VekUITheme::toJSON(int32_t withHeader) const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    bool ok = true;
    if (withHeader)
        ok = VekFileHelpers::writeDataType(root, "VEKTHM") == 0 &&
             VekFileHelpers::writeVersion(root, "1.0") == 0;
    if (ok && !name_.empty())
        ok = add(root, "theme_name", cJSON_CreateString(name_.c_str()));
    if (ok && fontSet_) {
        const char* setName = fontSet_->getName();
        // An unnamed set is written as "unnamed", and the reader then looks for a font set file by
        // that name.
        ok = add(root, FontSetKey, cJSON_CreateString(setName ? setName : "unnamed"));
    }
    // Styles are always written inline as states, even when they were read from a style file.
    auto writeSlot = [&](const SingleKey& entry) {
        if (ok && style(entry.slot))
            ok = add(root, entry.key, style(entry.slot)->statesToJSON());
    };
    // Written only when at least one state has a style. The pair goes to root even after a failure
    // inside, so add still frees it.
    auto writePair = [&](const char* key, Slot unchecked, Slot checked) {
        if (!ok || (!style(unchecked) && !style(checked)))
            return;
        cJSON* pair = cJSON_CreateObject();
        ok = pair != nullptr;
        if (ok && style(unchecked))
            ok = add(pair, StateKeys[0], style(unchecked)->statesToJSON());
        if (ok && style(checked))
            ok = add(pair, StateKeys[1], style(checked)->statesToJSON());
        ok = add(root, key, pair) && ok;
    };
    for (const SingleKey& entry : LeadingKeys)
        writeSlot(entry);
    writePair(CheckBoxTextKey, Slot::CheckBoxTextUnchecked, Slot::CheckBoxTextChecked);
    writePair(CheckBoxImageStyleKey, Slot::CheckBoxImageUnchecked, Slot::CheckBoxImageChecked);
    // If neither picture has a name, the empty pictures object is deleted, not written.
    if (ok && (checkBoxImages_[0] || checkBoxImages_[1])) {
        cJSON* pictures = cJSON_CreateObject();
        ok = pictures != nullptr;
        for (int checked = 0; ok && checked < 2; ++checked)
            if (cJSON* entry = pictureToJSON(checkBoxImages_[size_t(checked)]))
                ok = add(pictures, StateKeys[checked], entry);
        if (ok && pictures->child)
            ok = add(root, CheckBoxImageKey, pictures);
        else
            cJSON_Delete(pictures);
    }
    for (const SingleKey& entry : CycleButtonKeys) {
        writeSlot(entry);
        // The cycle button picture goes right after the CycleButtonImage style's entry, in table
        // order.
        if (ok && entry.slot == Slot::CycleButtonImage)
            if (cJSON* picture = pictureToJSON(cycleButtonImage_))
                ok = add(root, CycleButtonImageKey, picture);
    }
    for (const SingleKey& entry : CommandLineKeys)
        writeSlot(entry);
    if (ok) {
        // Roles with nothing set are left out, and an empty fonts object is not written.
        cJSON* fonts = cJSON_CreateObject();
        ok = fonts != nullptr;
        for (uint8_t role = 0; ok && role < VekUIThemeFontRole::Count; ++role)
            if (cJSON* entry = requirementsToJSON(requirements_[role]))
                ok = add(fonts, RoleKeys[role], entry);
        if (ok && fonts->child)
            ok = add(root, FontsKey, fonts);
        else
            cJSON_Delete(fonts);
    }
    if (!ok) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

// A null path or a failed tree gives NothingToWrite. A write result of 1 becomes Saved, and any
// other result is returned as it is.
int32_t VekUITheme::save(const char* path, int32_t formatted) const {
    if (!path)
        return VekUIThemeSaveStatus::NothingToWrite;
    cJSON* root = toJSON(1);
    if (!root)
        return VekUIThemeSaveStatus::NothingToWrite;
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted != 0);
    cJSON_Delete(root);
    return written == 1 ? VekUIThemeSaveStatus::Saved : written;
}

// ---- the current theme ----

void VekUITheme::setCurrent() {
    // Retaining this theme before releasing the old one means current_ never points at a theme
    // being freed.
    if (current_ == this)
        return;
    VekUITheme* old = current_;
    current_ = retain();
    vekRelease(old);
}

void VekUITheme::releaseCurrent() {
    // After this, the next VekUITheme made becomes current.
    vekReleaseAndClear(current_);
}

// The new theme becomes current and the local reference is dropped, so current_ owns it.
// Allocation or read failure gives -1, and an existing current theme is kept.
int32_t VekUITheme::loadCurrent(const char* path) {
    auto* theme = new (std::nothrow) VekUITheme;
    if (!theme)
        return -1;
    if (theme->load(path) < 0) {
        vekRelease(theme);
        return -1;
    }
    theme->setCurrent();
    vekRelease(theme);
    return 0;
}
