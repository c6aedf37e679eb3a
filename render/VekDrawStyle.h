#pragma once

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <array>
#include <cstdint>
#include <memory>

class VekColor4F;
class VekColorMulti4F;
class VekTexture;

// Bits of a draw style's flags.
namespace VekDrawStyleFlags {
constexpr uint8_t Shadow = 1;
constexpr uint8_t Outline = 2;
// The sub-style table is made with the style.
constexpr uint8_t SubStyles = 4;
} // namespace VekDrawStyleFlags

// How an area is filled; the shape drawing combines the bits.
namespace VekFillMode {
constexpr uint8_t None = 0;
constexpr uint8_t FlatColor = 1;
constexpr uint8_t HorizontalGradient = 2;
constexpr uint8_t VerticalGradient = 4;
constexpr uint8_t Texture = 8;
} // namespace VekFillMode

// How a fill is blended; files name them "none", "custom", "alpha", "additive", "multiply".
// Values above 4 set nothing, like Custom.
namespace VekBlendMode {
constexpr uint8_t None = 0;
constexpr uint8_t Custom = 1;
constexpr uint8_t Alpha = 2;
constexpr uint8_t Additive = 3;
constexpr uint8_t Multiply = 4;
} // namespace VekBlendMode

// The sub-style of a control state; Normal is the style itself.
namespace VekDrawStyleState {
constexpr uint8_t Disabled = 0;
constexpr uint8_t Pressed = 1;
constexpr uint8_t Marked = 2;
constexpr uint8_t Normal = 255;
} // namespace VekDrawStyleState

// Colour indices of a style: 255 the main colour (flat colour, first gradient colour); element 0
// the second gradient colour; for text, element 1 the shadow and element 2 the outline colour.
namespace VekDrawStyleColor {
constexpr uint8_t Main = 255;
constexpr uint8_t Second = 0;
constexpr uint8_t Shadow = 1;
constexpr uint8_t Outline = 2;
} // namespace VekDrawStyleColor

// How a 2D area is filled: no fill, a flat colour, a two-colour gradient or a texture, with
// shadow and outline flags, a blend mode and up to three variants for the control states
// (disabled, pressed, marked). Owns its colour object (a plain VekColor4F, or a VekColorMulti4F
// once element colours exist), holds one reference on its texture and on each sub-style. Read
// from and written to VEKDST documents; a texture fill names its file, which is looked up in
// "data/textures/" of the data directory. Also the engine's blend-mode vocabulary.
class VekDrawStyle : public VekObject {
public:
    // No fill, no colours, alpha blending.
    VekDrawStyle();
    // The colour object is colour's own clone (keeping its elements); null leaves none.
    VekDrawStyle(uint8_t fillMode, const VekColor4F* colour);
    // The colour object is a plain copy of colour's main colour.
    VekDrawStyle(uint8_t fillMode, const VekColor4F& colour);
    // Through init.
    VekDrawStyle(uint8_t fillMode, const VekColor4F* colour, VekTexture* texture, uint8_t flags);
    ~VekDrawStyle() override;

    // Colours cloned, texture retained, flags stored; with SubStyles the empty table is made.
    void init(uint8_t fillMode, const VekColor4F* colour, VekTexture* texture, uint8_t flags);
    VekDrawStyle* retain() {
        VekObject::retain();
        return this;
    }

    // Ids 9 and 13 (grey), 10 (VekColor3F), 11 (VekColor4F), 12 (VekColorMulti4F: all colours),
    // 14 (alpha) apply to the colour of index; 38 sets the texture (the value is the texture).
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // 1; 2 for a text style.
    virtual uint8_t getStyleType() const { return 1; }
    // Caller owns one reference; null when memory ran out. The copy has this style's fill,
    // colours, texture and flags, alpha blending and no sub-styles.
    virtual VekDrawStyle* clone() const;
    // Flags ORed in, fill mode, colours (cloned) and texture from other; the blend mode and the
    // sub-styles stay. Null does nothing.
    virtual void copyFrom(const VekDrawStyle* other);
    // Borrowed (this style holds them). Normal gives this style; a state without sub-style null.
    virtual VekDrawStyle* getSubStyleRaw(uint8_t state);
    // The same, but this style instead of null.
    virtual VekDrawStyle* getSubStyle(uint8_t state);
    // The sub-style, made from this style's fill, colours, texture and flags when missing. Null
    // for an unknown state or when memory ran out.
    virtual VekDrawStyle* getOrCreateSubStyle(uint8_t state);
    // A new VEKDST document (caller deletes it); null when memory ran out.
    virtual cJSON* toJSON(bool withHeader) const;
    // -1 for null, else 0. A key missing or of the wrong type leaves its setting.
    virtual int32_t fromJSON(const cJSON* item);

    uint8_t getFillMode() const { return fillMode_; }
    void setFillMode(uint8_t mode) { fillMode_ = mode; }
    uint8_t getBlendMode() const { return blendMode_; }
    void setBlendMode(uint8_t mode) { blendMode_ = mode; }
    uint8_t getFlags() const { return flags_; }
    // ORs the mask in.
    void setFlags(uint8_t mask) { flags_ |= mask; }
    void clearFlags(uint8_t mask) { flags_ &= uint8_t(~mask); }
    // 1 when every bit of the mask is set.
    uint8_t hasFlags(uint8_t mask) const { return (flags_ & mask) == mask ? 1 : 0; }

    // Borrowed (owned by the style); null without colours.
    VekColor4F* getColors() const { return colors_.get(); }
    // Borrowed: the main colour for 255, an element colour, or null.
    const VekColor4F* getColor(uint8_t index) const;
    // The colour object becomes a clone of colours (elements too); null removes every colour.
    void setColors(const VekColor4F* colours);
    // The colour of index becomes a copy of c. A plain colour turns into a VekColorMulti4F when
    // an element is set; without colours, 255 stores a clone of c and an element index a white
    // main colour with that element. Null removes the element, or every colour for 255 when the
    // colour is plain (a multi-element colour keeps its main colour).
    void setColor(uint8_t index, const VekColor4F* c);
    // The same for a colour that is not null; without colours, 255 stores a plain copy.
    void setColor(uint8_t index, const VekColor4F& c);
    // Alpha, or red = green = blue, of the colour of index; missing colours are made white.
    void setAlpha(uint8_t index, float alpha);
    void setGrey(uint8_t index, float grey);

    // Borrowed (the style holds one reference); null without texture.
    VekTexture* getTexture() const { return texture_; }
    // Retains the new texture and releases the old one; null clears it.
    void setTexture(VekTexture* texture);

    void allocSubStyles();
    // Releases every sub-style and drops the table.
    void releaseSubStyles();

    // -1 no path, -2 unreadable, -3 empty, else fromJSON of the document (-1 when it does not
    // parse).
    int32_t loadFile(const char* path);
    // toJSON(true) written whole (indented when formatted): 0; -1 no path or no document, -2 the
    // file cannot be created, -3 writing it failed (the file already there stays as it was).
    int32_t saveFile(const char* path, bool formatted) const;
    // A new object (caller deletes it) with "state_normal" and a member per existing sub-style;
    // null when memory ran out.
    cJSON* statesToJSON() const;
    // Reads "state_normal" into this style and "state_disabled", "state_pressed",
    // "state_marked" into sub-styles (made as needed); each is a document or the name of a file
    // in "data/styles/". 1 when one state was read, -2 when none, -1 for null.
    int32_t loadStates(const cJSON* item);

    // Sets the GL blend state of a VekBlendMode: None disables GL_BLEND; Alpha, Additive and
    // Multiply enable it with their function; Custom and unknown values change nothing.
    static void applyBlendMode(uint8_t mode);
    // Exact names "alpha", "additive", "multiply", "custom"; None for anything else or null.
    static uint8_t blendModeFromString(const char* text);

protected:
    // The table entry of a state (the table made when create is set); null for an unknown
    // state, or without table when create is not set or memory ran out.
    VekDrawStyle** subStyleEntry(uint8_t state, bool create);

private:
    // The colour object as a VekColorMulti4F, converted or made white as needed; null when it is
    // a plain colour and index is 255, or when memory ran out.
    VekColorMulti4F* multiColorsFor(uint8_t index);
    void loadTexture(const char* name);

    uint8_t flags_ = 0;
    uint8_t fillMode_ = VekFillMode::None;
    std::unique_ptr<VekColor4F> colors_;
    VekTexture* texture_ = nullptr;
    uint8_t blendMode_ = VekBlendMode::Alpha;
    std::unique_ptr<std::array<VekDrawStyle*, 3>> subStyles_;
};
