#pragma once

#include "core/math/VekPoint2I.h"
#include "core/math/VekRect2F.h"
#include "ui/VekUIControl.h"

#include <cstdint>
#include <string>

class VekCharFilter;
class VekDrawTextStyle;
class VekFont;
class VekStringU16;
class VekVertexArrayData;

// Bits of an edit text's flag byte. Only KeepGlyphCache may change after construction.
namespace VekUIEditTextFlags {
constexpr uint8_t KeepGlyphCache = 1;
constexpr uint8_t MultiLine = 2;
// Lines break only at line breaks; without it a multi-line field wraps at its content width.
constexpr uint8_t BreakOnlyAtLineEnds = 4;
} // namespace VekUIEditTextFlags

// A text-entry field: a control holding a text of 16-bit units, a cursor (an index into the whole
// text and its column and line) and a caret, that takes typed characters and editing keys while
// it has the focus. A single-line field holds a plain VekStringU16 whose line breaks became
// blanks; a multi-line one a VekSplitStringU16 split at line breaks or wrapped at the content
// width. The text scrolls inside the content box to keep the caret in view. Typing reports
// through the control's action: FocusIn, FocusOut, Character (data: a VekStringU16 of the unit),
// TextChanged (data: the text), Return (single-line fields), KeyDown and KeyUp.
//
// One key press types one unit; a unit of 0 (a character the platform could not give in 16 bits)
// types nothing. The maximum length counts units and starts at 0, so a new field takes no
// characters until its owner sets a limit. Without a font nothing is measured or drawn and the
// caret is empty. Owns its text and glyph cache; retains its font, text style and filter.
class VekUIEditText : public VekUIControl {
public:
    static constexpr float CaretWidth = 2.0f;

    VekUIEditText();
    explicit VekUIEditText(uint8_t editFlags);
    VekUIEditText(uint8_t editFlags, uint32_t viewFlags);
    explicit VekUIEditText(const VekRect2F& frame);
    VekUIEditText(const VekRect2F& frame, uint8_t editFlags);
    VekUIEditText(const VekRect2F& frame, uint8_t editFlags, uint32_t viewFlags);
    ~VekUIEditText() override;

    // A null or empty text removes it. A single-line field turns CR and LF into blanks; then the
    // filter and the maximum length apply. The cursor goes to 0. The 8-bit form decodes the
    // escapes (VekTextEscapes).
    void setText(const VekStringU16* text);
    void setText(const char* text, uint32_t escapes);
    // Borrowed (the field owns it); null without text.
    const VekStringU16* text() const { return text_; }
    // Marks for layout and returns the text for changing; null without text.
    VekStringU16* editText();
    // The text as 8-bit text with the escapes; empty without text.
    void textAsString(std::string& out, uint32_t escapes) const;
    uint8_t editFlags() const { return editFlags_; }

    // A shorter limit cuts the text; the cursor is kept within what is left.
    void setMaxLength(uint32_t length);
    uint32_t maxLength() const { return maxLength_; }
    // Retained (null removes it). The text is filtered at once; the cursor is kept within it.
    void setCharFilter(VekCharFilter* filter);
    // Borrowed; null when none.
    VekCharFilter* charFilter() const { return charFilter_; }

    // The same object again does nothing; else retained (null removes it), the lines are split
    // again and the field is marked for layout.
    void setTextStyle(VekDrawTextStyle* style);
    void setFont(VekFont* font);
    // Borrowed (the field holds them); null when none.
    VekDrawTextStyle* textStyle() const { return textStyle_; }
    VekFont* font() const { return font_; }
    // Marks for layout and returns the style for changing (borrowed).
    VekDrawTextStyle* editTextStyle();
    // The label alignment bits (horizontal 1 left, 2 right, 4 centre; vertical 8 top, 16 bottom,
    // 32 middle); 0 is left and top.
    void setTextAlignment(uint8_t alignment);
    uint8_t textAlignment() const { return alignment_; }
    // 0 keeps a glyph cache, anything else drops it.
    void setGlyphCacheOff(uint32_t off);
    int32_t usesGlyphCache() const {
        return (editFlags_ & VekUIEditTextFlags::KeepGlyphCache) ? 1 : 0;
    }

    // The index is clamped to the text and the column and line follow it.
    void setCursorIndex(uint32_t index);
    // The line and column are clamped to the lines (negative values to 0) and the index follows.
    void setCursorPosition(int32_t column, int32_t line);
    uint32_t cursorIndex() const { return cursorIndex_; }
    // x the column within the line, y the line.
    const VekPoint2I& cursorPosition() const { return cursorPosition_; }
    // Relative to the content box's top-left corner before scrolling; empty until computed.
    const VekRect2F& caret() const { return caret_; }
    // Origin: the scroll offset of the text in the content box; size: the measured text.
    const VekRect2F& textRect() const { return textRect_; }

    // Keeps the glyph cache in step with KeepGlyphCache and has the lines split again.
    int32_t setNeedsLayout(int32_t on) override;
    void layoutSubviews() override;
    int32_t acceptsFocus() override { return isDisabled() ? 0 : 1; }
    int32_t focusGained() override;
    int32_t focusLost() override;
    int32_t clicked() override { return isEnabled(); }
    // The content box takes the measured text on the axes that fit.
    int32_t sizeToFit() override;
    // The caret (while focused) and the text, scrolled and aligned.
    void drawContent(uint8_t state) override;
    // The edit-text background and text styles (else the label text style) and the labels' font.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::EditText; }
    // A positive result consumes the key.
    int32_t keyDown(const VekKey& key) override;
    int32_t keyUp(const VekKey& key) override;

private:
    void init(uint8_t editFlags);
    bool isMultiLine() const { return editFlags_ & VekUIEditTextFlags::MultiLine; }
    // Units of the whole text, line breaks included.
    uint32_t textLength() const;
    // The filter, then the length limit; the lines are split again.
    void constrainText();
    // Splits or wraps a text that has no lines, then places the cursor again.
    void splitTextIfNeeded();
    // Column and line from the index, the index clamped to the text.
    void locateCursor();
    void updateCursorPosition();
    void clampCursor();
    uint32_t cursorIndexFromPosition() const;
    void invalidateCaret() { caret_.setSize(0.0f, 0.0f); }
    bool caretIsValid() const { return caret_.width() > 0.0f && caret_.height() > 0.0f; }
    void computeCaret();
    void measureText();
    void scrollToCaret();
    // The alignment handed to the font: one horizontal and one vertical bit.
    uint32_t fontAlignment() const;
    // Where the top-left corner of a line of that width starts, and the block of that height,
    // relative to the content box, by the alignment.
    float lineLeft(float lineWidth) const;
    float blockTop(float blockHeight) const;
    // The typing step: 1 when a unit was typed.
    int32_t typeCharacter(uint16_t unit);
    int32_t editingKey(uint32_t code);
    void textEdited();

    VekStringU16* text_ = nullptr;
    uint32_t maxLength_ = 0;
    VekDrawTextStyle* textStyle_ = nullptr;
    uint8_t alignment_ = 0;
    VekFont* font_ = nullptr;
    VekVertexArrayData* glyphCache_ = nullptr;
    uint8_t editFlags_ = 0;
    uint32_t cursorIndex_ = 0;
    VekPoint2I cursorPosition_;
    VekRect2F caret_;
    VekRect2F textRect_;
    VekCharFilter* charFilter_ = nullptr;
};
