/*
 * Implements the draw style: a fill mode, an owned colour object, one texture reference, flag
 * bits, a blend mode and a lazily made table of three state sub-styles. Colour edits go through
 * setColor, setAlpha and setGrey, which keep a plain VekColor4F while only the main colour is
 * touched and switch it to a VekColorMulti4F once an element index is written. toJSON and fromJSON
 * map the fill mode to its document name through FillNames, and that name is also the key of the
 * member that holds the mode's colours or texture file. loadFile and loadStates feed fromJSON,
 * reading "state_normal" into the style itself before any sub-style is made, so new sub-styles
 * start from the normal values.
 */
#include "render/VekDrawStyle.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColorMulti4F.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <strings.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

// Indexed by the VekDrawStyleState values 0 to 2, so the order must stay Disabled, Pressed, Marked
// for statesToJSON and loadStates to agree.
const char* const StateKeys[3] = {"state_disabled", "state_pressed", "state_marked"};

struct FillName {
    uint8_t mode;
    const char* name;
};
// In the order the reader compares them.
const FillName FillNames[] = {{VekFillMode::FlatColor, "flat_color"},
                              {VekFillMode::VerticalGradient, "vertical_gradient"},
                              {VekFillMode::HorizontalGradient, "horizontal_gradient"},
                              {VekFillMode::Texture, "texture"}};

// Only single fill bits have a name: None, or a combined value such as 3 (FlatColor |
// HorizontalGradient), gives null, and toJSON then writes no fill member at all.
const char* fillName(uint8_t mode) {
    for (const FillName& entry : FillNames)
        if (entry.mode == mode)
            return entry.name;
    return nullptr;
}

// False when the array cannot be made or the writer returns non-zero; a half-written array stays
// in object, and toJSON then discards the whole root.
bool addColor(cJSON* object, const char* key, const VekColor4F* colour) {
    cJSON* array = cJSON_AddArrayToObject(object, key);
    return array && VekFileHelpers::writeColor4F(array, colour) == 0;
}

// Compares the last four characters without regard to case: "rock.TGA" is kept as it is, "rock"
// becomes "rock.tga", and a three-character "tga" is too short and gets the suffix.
bool hasTGAExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    const char* tail = name.c_str() + name.size() - 4;
    return strcasecmp(tail, ".tga") == 0;
}

} // namespace

VekDrawStyle::VekDrawStyle() = default;

// Flags stay 0 and no sub-style table is made, unlike the four-argument form.
VekDrawStyle::VekDrawStyle(uint8_t fillMode, const VekColor4F* colour) : fillMode_(fillMode) {
    if (colour)
        colors_.reset(colour->clone());
}

// With std::nothrow a failed allocation leaves the style without colours instead of throwing.
VekDrawStyle::VekDrawStyle(uint8_t fillMode, const VekColor4F& colour)
    : fillMode_(fillMode), colors_(new (std::nothrow) VekColor4F(colour)) {}

// The members are default-initialised before init runs, so setColors and setTexture start from an
// empty state and the blend mode stays Alpha.
VekDrawStyle::VekDrawStyle(uint8_t fillMode, const VekColor4F* colour, VekTexture* texture,
                           uint8_t flags) {
    init(fillMode, colour, texture, flags);
}

// Sub-styles are released first, then the texture reference; the colour object goes with its
// unique_ptr.
VekDrawStyle::~VekDrawStyle() {
    releaseSubStyles();
    vekReleaseAndClear(texture_);
}

void VekDrawStyle::init(uint8_t fillMode, const VekColor4F* colour, VekTexture* texture,
                        uint8_t flags) {
    fillMode_ = fillMode;
    setColors(colour);
    setTexture(texture);
    // Assigned, not ORed, so init replaces any earlier flags; an existing sub-style table is kept
    // because allocSubStyles does nothing when one exists.
    flags_ = flags;
    if (flags & VekDrawStyleFlags::SubStyles)
        allocSubStyles();
}

void VekDrawStyle::setAnimatedProperty(VekObject* /*source*/, uint32_t propertyId, uint32_t index,
                                       const void* value) {
    if (!value)
        return;
    // The index is cut to 8 bits, so 255 reaches the main colour and, for example, 256 reaches
    // element 0 (Second).
    const uint8_t element = uint8_t(index);
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Color1F:
    case VekAnimatedPropertyId::ColorGrey:
        setGrey(element, *static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::Color3F:
        // The temporary binds to the reference overload of setColor, so with no colours yet the
        // main colour is stored as a plain copy.
        setColor(element, VekColor4F(static_cast<const VekColor3F*>(value)));
        break;
    case VekAnimatedPropertyId::Color4F:
        setColor(element, static_cast<const VekColor4F*>(value));
        break;
    case VekAnimatedPropertyId::ColorMulti4F:
        setColors(static_cast<const VekColorMulti4F*>(value));
        break;
    case VekAnimatedPropertyId::Alpha:
        setAlpha(element, *static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::Texture:
        // The value is the texture itself, not a pointer to one; setTexture takes its own
        // reference.
        setTexture(static_cast<VekTexture*>(const_cast<void*>(value)));
        break;
    default:
        break;
    }
}

// Copies and sub-styles

VekDrawStyle* VekDrawStyle::clone() const {
    // Built with the default constructor and then copyFrom, so the blend mode is Alpha whatever
    // this style has, and the flags equal this style's because they are ORed into 0.
    auto* copy = new (std::nothrow) VekDrawStyle;
    if (copy)
        copy->copyFrom(this);
    return copy;
}

void VekDrawStyle::copyFrom(const VekDrawStyle* other) {
    if (!other)
        return;
    // ORed, so a bit already set here survives even when other lacks it; copying SubStyles does
    // not make a table.
    flags_ |= other->flags_;
    fillMode_ = other->fillMode_;
    setColors(other->colors_.get());
    setTexture(other->texture_);
}

// Normal (255) and every other value from 3 up fall out here, so the table is only reached for 0
// to 2.
VekDrawStyle** VekDrawStyle::subStyleEntry(uint8_t state, bool create) {
    if (state >= 3)
        return nullptr;
    if (create)
        allocSubStyles();
    return subStyles_ ? &(*subStyles_)[state] : nullptr;
}

VekDrawStyle* VekDrawStyle::getSubStyleRaw(uint8_t state) {
    if (state == VekDrawStyleState::Normal)
        return this;
    VekDrawStyle** entry = subStyleEntry(state, false);
    return entry ? *entry : nullptr;
}

VekDrawStyle* VekDrawStyle::getSubStyle(uint8_t state) {
    VekDrawStyle* style = getSubStyleRaw(state);
    return style ? style : this;
}

// The new sub-style goes through init with the current flags, so when SubStyles is set it gets its
// own empty table too. The table owns the new reference; a failed allocation leaves the entry
// null, and the next call tries again.
VekDrawStyle* VekDrawStyle::getOrCreateSubStyle(uint8_t state) {
    if (state == VekDrawStyleState::Normal)
        return this;
    VekDrawStyle** entry = subStyleEntry(state, true);
    if (entry && !*entry)
        *entry = new (std::nothrow) VekDrawStyle(fillMode_, colors_.get(), texture_, flags_);
    return entry ? *entry : nullptr;
}

void VekDrawStyle::allocSubStyles() {
    if (!subStyles_)
        subStyles_.reset(new (std::nothrow) std::array<VekDrawStyle*, 3>{});
}

void VekDrawStyle::releaseSubStyles() {
    if (!subStyles_)
        return;
    for (VekDrawStyle*& style : *subStyles_)
        vekReleaseAndClear(style);
    subStyles_.reset();
}

// Colours

const VekColor4F* VekDrawStyle::getColor(uint8_t index) const {
    return colors_ ? colors_->elementColor(index) : nullptr;
}

void VekDrawStyle::setColors(const VekColor4F* colours) {
    // Cloned before the old object goes: colours may be that object.
    colors_.reset(colours ? colours->clone() : nullptr);
}

// Four cases: an existing multi colour is returned as it is; a plain colour with 255 gives null so
// the caller edits it in place; a plain colour with an element index is copied into a new multi
// colour that replaces it; no colours gives a fresh multi colour.
VekColorMulti4F* VekDrawStyle::multiColorsFor(uint8_t index) {
    if (auto* multi = dynamic_cast<VekColorMulti4F*>(colors_.get()))
        return multi;
    if (colors_ && index == VekDrawStyleColor::Main)
        return nullptr;
    auto* multi = new (std::nothrow) VekColorMulti4F;
    if (!multi)
        return nullptr;
    if (colors_)
        multi->copyFrom(*colors_);
    colors_.reset(multi);
    return multi;
}

void VekDrawStyle::setColor(uint8_t index, const VekColor4F* c) {
    // A null colour clears an element only on a multi colour; on a plain colour it drops
    // everything for 255 and does nothing for an element index.
    if (!c) {
        if (auto* multi = dynamic_cast<VekColorMulti4F*>(colors_.get()))
            multi->clearElement(index);
        else if (index == VekDrawStyleColor::Main)
            colors_.reset();
        return;
    }
    if (!colors_ && index == VekDrawStyleColor::Main) {
        colors_.reset(c->clone());
        return;
    }
    // A multi colour skips this and takes 255 through setElementColor below, so its elements are
    // kept.
    if (colors_ && index == VekDrawStyleColor::Main && !colors_->isMulti()) {
        colors_->copyFrom(*c);
        return;
    }
    // c may be the very colour a conversion replaces: the element is stored as a copy first.
    if (auto* multi = dynamic_cast<VekColorMulti4F*>(colors_.get())) {
        multi->setElementColor(index, c);
        return;
    }
    auto* multi = new (std::nothrow) VekColorMulti4F;
    if (!multi)
        return;
    if (colors_)
        multi->copyFrom(*colors_);
    multi->setElementColor(index, c);
    colors_.reset(multi);
}

void VekDrawStyle::setColor(uint8_t index, const VekColor4F& c) {
    // Only the no-colours main case differs: a plain VekColor4F copy is made, so a multi-colour
    // argument loses its elements there.
    if (!colors_ && index == VekDrawStyleColor::Main)
        colors_.reset(new (std::nothrow) VekColor4F(c));
    else
        setColor(index, &c);
}

void VekDrawStyle::setAlpha(uint8_t index, float alpha) {
    // When multiColorsFor gives null on a failed allocation for an element index, the fallback
    // test fails too and nothing changes.
    if (VekColorMulti4F* multi = multiColorsFor(index))
        multi->setElementAlpha(index, alpha);
    else if (colors_ && index == VekDrawStyleColor::Main && !colors_->isMulti())
        colors_->setAlpha(alpha);
}

void VekDrawStyle::setGrey(uint8_t index, float grey) {
    if (VekColorMulti4F* multi = multiColorsFor(index))
        multi->setElementGrey(index, grey);
    else if (colors_ && index == VekDrawStyleColor::Main && !colors_->isMulti())
        colors_->setGrey(grey);
}

void VekDrawStyle::setTexture(VekTexture* texture) {
    vekAssignRetained(texture_, texture);
}

// Documents

cJSON* VekDrawStyle::toJSON(bool withHeader) const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    // The results of the header writes are not checked, so they do not mark the document
    // incomplete.
    if (withHeader) {
        VekFileHelpers::writeDataType(root, "VEKDST");
        VekFileHelpers::writeVersion(root, "1.0");
    }
    // Stays true only while every add succeeds; any failure discards the whole document below.
    bool complete = true;
    if (const char* name = fillName(fillMode_)) {
        complete = cJSON_AddStringToObject(root, "fill_mode", name) != nullptr;
        const VekColor4F* first = getColor(VekDrawStyleColor::Main);
        const VekColor4F* second = getColor(VekDrawStyleColor::Second);
        // A flat fill without colour still writes "fill_mode", just no member; a gradient writes
        // only the colours that exist.
        if (fillMode_ == VekFillMode::FlatColor && first) {
            cJSON* object = cJSON_AddObjectToObject(root, name);
            complete = complete && object && addColor(object, "color_1", first);
        } else if ((fillMode_ == VekFillMode::HorizontalGradient ||
                    fillMode_ == VekFillMode::VerticalGradient) &&
                   (first || second)) {
            cJSON* object = cJSON_AddObjectToObject(root, name);
            complete = complete && object && (!first || addColor(object, "color_1", first)) &&
                       (!second || addColor(object, "color_2", second));
        } else if (fillMode_ == VekFillMode::Texture && texture_ && texture_->getName() &&
                   !texture_->getName()->empty()) {
            cJSON* object = cJSON_AddObjectToObject(root, name);
            complete =
                complete && object &&
                cJSON_AddStringToObject(object, "texture_file_name", texture_->getName()->c_str());
        }
    }
    // Flags are written only when set; a missing key later leaves the reader's flag as it was
    // rather than clearing it.
    if (complete && (flags_ & VekDrawStyleFlags::Outline))
        complete = cJSON_AddTrueToObject(root, "outline") != nullptr;
    if (complete && (flags_ & VekDrawStyleFlags::Shadow))
        complete = cJSON_AddTrueToObject(root, "shadow") != nullptr;
    if (!complete) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

void VekDrawStyle::loadTexture(const char* name) {
    std::string file = name;
    if (!hasTGAExtension(file))
        file += ".tga";
    // For "rock": the resources directory, "data/textures/" and "rock.tga" are joined into one
    // path.
    const std::string path = VekFileSystem::joinPathParts(
        {VekFileSystem::resourcesDirectory().c_str(), "data/textures/", file.c_str()});
    VekTexture* texture = nullptr;
    // A file that cannot be read leaves the texture the style had.
    if (VekTexture::loadDefault(path.c_str(), &texture) >= 0)
        setTexture(texture);
    // The loader's reference is dropped here in every case; the style keeps the one setTexture
    // took.
    vekRelease(texture);
}

int32_t VekDrawStyle::fromJSON(const cJSON* item) {
    if (!item)
        return -1;
    const cJSON* mode = cJSON_GetObjectItem(item, "fill_mode");
    const char* text = cJSON_IsString(mode) ? mode->valuestring : nullptr;
    uint8_t fill = VekFillMode::None;
    // There is no break, but the names are distinct, so at most one entry matches. An unknown or
    // missing name leaves the fill mode and colours as they were, though the flags are still read.
    for (const FillName& entry : FillNames)
        if (text && std::strcmp(text, entry.name) == 0)
            fill = entry.mode;
    if (fill != VekFillMode::None) {
        fillMode_ = fill;
        const cJSON* object = cJSON_GetObjectItem(item, text);
        if (!cJSON_IsObject(object))
            object = nullptr;
        if (fill == VekFillMode::FlatColor) {
            VekColor4F colour;
            // The colour is set only when reading succeeds, so a bad "color_1" keeps the old
            // colour.
            if (object &&
                VekFileHelpers::readColor4F(cJSON_GetObjectItem(object, "color_1"), &colour) == 0)
                setColor(VekDrawStyleColor::Main, &colour);
        } else if (fill == VekFillMode::Texture) {
            const cJSON* name = object ? cJSON_GetObjectItem(object, "texture_file_name") : nullptr;
            if (cJSON_IsString(name) && name->valuestring[0] != '\0')
                loadTexture(name->valuestring);
        } else if (object) {
            // A colour that is missing reads as white.
            VekColor4F first, second;
            VekFileHelpers::readColor4F(cJSON_GetObjectItem(object, "color_1"), &first);
            setColor(VekDrawStyleColor::Main, &first);
            VekFileHelpers::readColor4F(cJSON_GetObjectItem(object, "color_2"), &second);
            // Writing element 0 turns a plain colour object into a VekColorMulti4F.
            setColor(VekDrawStyleColor::Second, &second);
        }
    }
    for (const auto& [key, bit] : {std::pair{"outline", VekDrawStyleFlags::Outline},
                                   std::pair{"shadow", VekDrawStyleFlags::Shadow}}) {
        const cJSON* flag = cJSON_GetObjectItem(item, key);
        if (!flag)
            continue;
        // A present key that is not true, such as false or a number, clears the bit.
        if (cJSON_IsTrue(flag))
            setFlags(bit);
        else
            clearFlags(bit);
    }
    // 0 even when nothing was read.
    return 0;
}

int32_t VekDrawStyle::loadFile(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // A document that does not parse is read as none.
    if (read != 0 && read != -4)
        return read;
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    return result;
}

int32_t VekDrawStyle::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON(true);
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // The writer reports success as 1, which becomes 0 here; its error codes pass through as they
    // are.
    return written == 1 ? 0 : written;
}

cJSON* VekDrawStyle::statesToJSON() const {
    cJSON* root = cJSON_CreateObject();
    cJSON* normal = toJSON(false);
    if (!root || !normal || !cJSON_AddItemToObject(root, "state_normal", normal)) {
        cJSON_Delete(normal);
        cJSON_Delete(root);
        return nullptr;
    }
    for (uint8_t state = 0; state < 3; ++state) {
        const VekDrawStyle* style = subStyles_ ? (*subStyles_)[state] : nullptr;
        if (!style)
            continue;
        cJSON* member = style->toJSON(false);
        // A member that failed to be added is not part of root, so it is deleted on its own before
        // the tree.
        if (!member || !cJSON_AddItemToObject(root, StateKeys[state], member)) {
            cJSON_Delete(member);
            cJSON_Delete(root);
            return nullptr;
        }
    }
    return root;
}

namespace {

// A state given as a style document, or as the name of a file in "data/styles/": the reader's
// result, or -2 for anything else.
int32_t readState(VekDrawStyle* style, const cJSON* member) {
    // An object is read straight into the given style; a string names a file under "data/styles/",
    // with "vds" passed to joinPath.
    if (cJSON_IsObject(member))
        return style->fromJSON(member);
    if (!cJSON_IsString(member))
        return -2;
    const std::string path = VekFileSystem::joinPath(
        "vds", {VekFileSystem::resourcesDirectory().c_str(), "data/styles/", member->valuestring});
    return style->loadFile(path.c_str());
}

} // namespace

int32_t VekDrawStyle::loadStates(const cJSON* item) {
    if (!item)
        return -1;
    // Example: with no "state_normal" but a valid "state_pressed" object, the normal style is left
    // unchanged, the pressed sub-style is made and read, and the result is 1.
    int32_t result = -2;
    if (readState(this, cJSON_GetObjectItem(item, "state_normal")) >= 0)
        result = 1;
    for (uint8_t state = 0; state < 3; ++state) {
        const cJSON* member = cJSON_GetObjectItem(item, StateKeys[state]);
        // Only a state that is given gets a sub-style.
        if (!cJSON_IsObject(member) && !cJSON_IsString(member))
            continue;
        // Made after "state_normal" was read, so keys a state member leaves out keep the normal
        // style's values.
        VekDrawStyle* style = getOrCreateSubStyle(state);
        if (style && readState(style, member) >= 0)
            result = 1;
    }
    return result;
}

// Blending

void VekDrawStyle::applyBlendMode(uint8_t mode) {
    switch (mode) {
    case VekBlendMode::None:
        glDisable(GL_BLEND);
        break;
    case VekBlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case VekBlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case VekBlendMode::Multiply:
        glEnable(GL_BLEND);
        // Custom (1) and values above 4 reach default and leave the GL blend state for the caller
        // to set.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        break;
    }
}

// Case-sensitive: "Alpha" gives None. "none" has no entry but also ends as None.
uint8_t VekDrawStyle::blendModeFromString(const char* text) {
    if (!text)
        return VekBlendMode::None;
    static const struct {
        const char* name;
        uint8_t mode;
    } names[] = {{"alpha", VekBlendMode::Alpha},
                 {"additive", VekBlendMode::Additive},
                 {"multiply", VekBlendMode::Multiply},
                 {"custom", VekBlendMode::Custom}};
    for (const auto& entry : names)
        if (std::strcmp(text, entry.name) == 0)
            return entry.mode;
    return VekBlendMode::None;
}
