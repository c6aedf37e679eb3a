#pragma once

#include "ui/VekUIView.h"

#include <cstdint>
#include <memory>
#include <optional>

class VekDrawTextStyle;
class VekFont;
class VekRenderTarget;
class VekStringU16;
class VekVertexArrayData;

// Bits of a label's flag word.
namespace VekUILabelFlags {
// Keep the glyph quads between frames; they are rebuilt only after a layout mark.
constexpr uint16_t KeepGlyphCache = 0x1;
// The ticker moves the text along y instead of x.
constexpr uint16_t TickerVertical = 0x2;
// No ticker record is built and no offset applied.
constexpr uint16_t TickerStopped = 0x4;
// The ticker runs even when the text fits.
constexpr uint16_t TickerAlways = 0x8;
// The ticker starts with the text outside the view (entering from the right or the bottom).
constexpr uint16_t TickerEntersFromOutside = 0x10;
// Once the text has passed it does not start again.
constexpr uint16_t TickerRunOnce = 0x20;
// Several-line text breaks only at line ends.
constexpr uint16_t NoWordWrap = 0x40;
constexpr uint16_t TickerSpeedSet = 0x80;
// The ticker record is new: the next layout sets it up.
constexpr uint16_t TickerNew = 0x100;
constexpr uint16_t TickerPauseSet = 0x200;
// The text eases into the middle of the view, pauses there, and eases out.
constexpr uint16_t TickerEased = 0x400;
// With TickerRunOnce: the label hides itself once the text has passed.
constexpr uint16_t TickerHideWhenPassed = 0x800;
} // namespace VekUILabelFlags

// How many lines a label shows: one, all, or at most N (any value above 1).
namespace VekUILabelLineMode {
constexpr uint32_t AllLines = 0;
constexpr uint32_t SingleLine = 1;
} // namespace VekUILabelLineMode

// A text drawn with a bitmap font (retained) in a text style (retained), aligned in the content
// box by the alignment byte (horizontal 1 left, 2 right, 4 centre; vertical 8 top, 16 bottom,
// 32 middle, 64 and 128 drawn as top). In single-line mode the text is one VekStringU16 whose
// line breaks are blanks; in the other modes a VekSplitStringU16 split at line ends, or wrapped
// at the content width unless NoWordWrap or SizeToFitWidth is set, by the layout that follows
// every mark. Size to fit measures the text. A ticker scrolls a text that does not fit (or any
// text with TickerAlways) by an offset in units at a speed in units per second, pausing at its
// rest position (linear mode) or in the middle (eased mode). Without a font nothing is measured
// or drawn; without a text style the font's defaults apply. With KeepGlyphCache the glyph quads
// are built by the layout and drawn as they are until the next mark; under a pixel orthographic
// 2D camera they are then drawn once into a picture at device resolution (premultiplied), which
// later frames draw as one quad snapped to whole pixels until the quads or the look of the text
// (colours, shadow, outline, scale, atlas) change. A ticker that runs, a transformed model-view,
// an atlas without alpha or a text shorter than MinPictureGlyphs draw the glyphs directly. Owns
// its text, its glyph cache, its picture and its ticker record.
class VekUILabel : public VekUIView {
public:
    // The ticker's state; lengths in units, times in seconds.
    struct Ticker {
        float position = 0.0f;
        // The text is drawn shifted back by this along the ticker's axis.
        float offset = 0.0f;
        float speed = 50.0f;
        float textLength = 0.0f;
        float pause = 1.0f;
        float remainingPause = 0.0f;
    };

    // Shorter texts draw their glyphs directly. Even a button's one word costs less as a picture
    // (one quad and one texture change instead of its glyphs), so every text qualifies.
    static constexpr uint32_t MinPictureGlyphs = 1;

    VekUILabel();
    explicit VekUILabel(uint16_t labelFlags);
    VekUILabel(uint16_t labelFlags, uint32_t viewFlags);
    explicit VekUILabel(const VekRect2F& frame);
    VekUILabel(const VekRect2F& frame, uint16_t labelFlags, uint32_t viewFlags);
    ~VekUILabel() override;

    // 8-bit text decoded with the escapes (VekTextEscapes). A null or empty text removes it.
    // Both forms mark for layout.
    void setText(const char* text, uint32_t escapes);
    void setText(const VekStringU16* text);
    // Borrowed (this label owns it); null without text.
    const VekStringU16* text() const { return text_; }
    // Marks for layout and returns the text for changing; null without text.
    VekStringU16* editText();
    // A plain text becomes a split one when the mode needs it; marks for layout.
    void setLineMode(uint32_t mode);
    uint32_t lineMode() const { return lineMode_; }

    // The same object again does nothing; else retained (null removes it) and a layout mark.
    void setTextStyle(VekDrawTextStyle* style);
    void setFont(VekFont* font);
    // Borrowed (this label holds them); null when none.
    VekDrawTextStyle* textStyle() const { return textStyle_; }
    VekFont* font() const { return font_; }
    // The kept glyph quads: borrowed (this label holds them); null without KeepGlyphCache.
    const VekVertexArrayData* glyphCache() const { return glyphCache_; }
    // The picture the glyph cache was drawn into: borrowed (this label owns it); null until the
    // first draw through one.
    const VekRenderTarget* picture() const { return picture_.get(); }
    // Marks for layout and returns the style for changing (borrowed).
    VekDrawTextStyle* editTextStyle();
    // The style takes the colour (null removes its colours); without a style a flat-colour text
    // style is made, unless the colour is null.
    void setTextColor(const VekColor4F* colour);
    void setTextAlignment(uint8_t alignment);
    uint8_t textAlignment() const { return alignment_; }
    void setWordWrap(int32_t on);
    uint16_t labelFlags() const { return labelFlags_; }
    void setLabelFlags(uint16_t flags) { labelFlags_ = flags; }

    // Ticker set-up. The three setters make the record when missing and have the next layout
    // set it up.
    void setTickerSpeed(float unitsPerSecond);
    // The speed of a ticker already running, which keeps its place; without a running record
    // as setTickerSpeed.
    void changeTickerSpeed(float unitsPerSecond);
    // -1 without a font; else the speed is that many line heights a second: 0.
    int32_t setTickerSpeedInLines(float lines);
    // The speed follows the font again: 50 without one, a line height a second vertically,
    // 2.5 line heights a second horizontally.
    void resetTickerSpeed();
    // The pause, in seconds.
    void setTickerFactor(float seconds);
    void stopTicker();
    void startTicker(int32_t always);
    // 1 when a record exists; else makes one: 0.
    int32_t createTicker();
    // 1 when the ticker was configured (TickerAlways, a speed or a pause); else drops it: 0.
    int32_t dropDefaultTicker();
    // -1 without a ticker; 1 once the text has left the view; else 0.
    int32_t isTickerOut() const;
    // Borrowed; null without a ticker.
    const Ticker* ticker() const { return ticker_ ? &*ticker_ : nullptr; }
    // The content width (height for a vertical ticker).
    float tickerViewLength() const;
    // The record's text length; without one the text's, 0 without a font.
    float tickerTextLength() const;

    // Marking keeps or drops the glyph cache by KeepGlyphCache and has the text split again.
    int32_t setNeedsLayout(int32_t on) override;
    void layoutSubviews() override;
    int32_t sizeToFit() override;
    void drawContent(uint8_t state) override;
    void prepareContentClip() override;
    // Moves the ticker.
    void advance(double dt) override;
    // The theme's label background and text style, and its ProportionalMedium font.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::Label; }

private:
    // What the picture was drawn with, beyond the glyph quads: compared whole at each draw.
    struct PictureLook {
        float colours[3][4] = {};
        float shadowShift = 0.0f;
        float outlineSize = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        uint32_t atlas = 0;
        uint8_t flags = 0;
        uint8_t fillMode = 0;
        uint8_t colourMask = 0;
        bool operator==(const PictureLook&) const = default;
    };

    void init();
    PictureLook lookOf(const VekDrawTextStyle* style) const;
    // Draws the picture with the text anchored at (x, y) (2D camera coordinates), rendering it
    // first when stale: false when the glyphs must be drawn directly.
    bool drawPicture(float x, float y, const VekDrawTextStyle* style);
    bool renderPicture(const VekDrawTextStyle* style, const PictureLook& look);
    // A new glyph cache kept in GL buffer objects; null when memory ran out.
    void createGlyphCache();
    // The text's width or height (by the ticker's axis) over the shown lines; 0 without a font.
    float measureTickerText() const;
    // The lines measured and drawn: 0 for all.
    uint32_t shownLines() const {
        return lineMode_ == VekUILabelLineMode::SingleLine ? 1 : lineMode_;
    }
    // The alignment handed to the font: one horizontal and one vertical bit.
    uint32_t fontAlignment() const;
    // What is drawn: the text, or its first lines when the line mode cuts it.
    const VekStringU16* drawnText() const;
    void updateDrawnText();
    // Puts a new text in place, plain or split by the line mode; units may hold line breaks.
    void storeText(const uint16_t* units, uint32_t count);
    Ticker& tickerRecord();
    // The linear and eased steps of advance.
    void advanceLinear(float previous, float viewLength);
    void advanceEased(float previous, float viewLength);

    VekStringU16* text_ = nullptr;
    // The first lines of a text the line mode cuts; null otherwise.
    VekStringU16* drawnText_ = nullptr;
    uint32_t lineMode_ = VekUILabelLineMode::SingleLine;
    VekDrawTextStyle* textStyle_ = nullptr;
    uint8_t alignment_ = 0;
    VekFont* font_ = nullptr;
    VekVertexArrayData* glyphCache_ = nullptr;
    std::unique_ptr<VekRenderTarget> picture_;
    PictureLook pictureLook_;
    // The picture's origin: where the anchor falls in it, in whole pixels.
    float pictureOriginX_ = 0.0f;
    float pictureOriginY_ = 0.0f;
    // The glyph quads changed since the picture was drawn.
    bool pictureStale_ = true;
    // The last draw found the look changed.
    bool lookChanging_ = false;
    uint16_t labelFlags_ = 0;
    std::optional<Ticker> ticker_;
};
