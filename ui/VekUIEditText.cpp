// Edit texts. Sections:
//   construction and text
//   look
//   cursor and lines
//   caret, measuring and scrolling
//   layout and drawing
//   focus and keys
#include "ui/VekUIEditText.h"

#include "core/math/VekColor4F.h"
#include "core/object/VekKey.h"
#include "core/text/VekCharFilter.h"
#include "core/text/VekStringU16.h"
#include "render/VekCamera.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekShapes.h"
#include "render/VekSplitStringU16.h"
#include "render/VekTextAlignment.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIKit.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <new>
#include <vector>

using namespace VekUIEditTextFlags;

namespace {

// CR (13) and LF (10) are the line-break units: setText turns them into blanks in a single-line
// field, and keyDown lets them be typed only in a multi-line one.
bool isLineBreak(uint16_t unit) {
    return unit == 10 || unit == 13;
}

} // namespace

// ---- construction and text ----

VekUIEditText::VekUIEditText() {
    init(0);
}

// Every constructor goes through init, so the flag byte and the optional glyph cache are set up
// the same way whichever base constructor ran.
VekUIEditText::VekUIEditText(uint8_t editFlags) {
    init(editFlags);
}

VekUIEditText::VekUIEditText(uint8_t editFlags, uint32_t viewFlags) : VekUIControl(viewFlags) {
    init(editFlags);
}

VekUIEditText::VekUIEditText(const VekRect2F& frame) : VekUIControl(frame) {
    init(0);
}

VekUIEditText::VekUIEditText(const VekRect2F& frame, uint8_t editFlags) : VekUIControl(frame) {
    init(editFlags);
}

VekUIEditText::VekUIEditText(const VekRect2F& frame, uint8_t editFlags, uint32_t viewFlags)
    : VekUIControl(frame, viewFlags) {
    init(editFlags);
}

VekUIEditText::~VekUIEditText() {
    vekReleaseAndClear(glyphCache_);
    vekReleaseAndClear(font_);
    vekReleaseAndClear(textStyle_);
    vekReleaseAndClear(text_);
    vekReleaseAndClear(charFilter_);
}

void VekUIEditText::init(uint8_t editFlags) {
    editFlags_ = editFlags;
    // A failed nothrow allocation leaves the cache null; setNeedsLayout tries again while
    // KeepGlyphCache is still set.
    if (editFlags_ & KeepGlyphCache)
        glyphCache_ = new (std::nothrow) VekVertexArrayData;
}

uint32_t VekUIEditText::textLength() const {
    // The raw length: a split string's own length leaves its line breaks out.
    return text_ ? text_->VekStringU16::length() : 0;
}

void VekUIEditText::setText(const VekStringU16* text) {
    const uint32_t count = text ? text->VekStringU16::length() : 0;
    // A null text and an empty one both end with no text object; when there was none already,
    // nothing else changes, not even the cursor.
    if (count == 0) {
        if (!text_)
            return;
        vekReleaseAndClear(text_);
    } else {
        // A copy: the units may be the field's own text, or are changed below.
        std::vector<uint16_t> units(text->chars(), text->chars() + count);
        // A single-line field gets a blank (32) for each CR or LF, so the length stays the same:
        // "a\nb" becomes "a b", and a CR LF pair becomes two blanks.
        if (!isMultiLine())
            for (uint16_t& unit : units)
                if (isLineBreak(unit))
                    unit = 32;
        // The text object is replaced when its kind does not match the field: a split string for
        // multi-line fields, a plain one otherwise.
        if (!text_ || (text_->isSplit() != 0) != isMultiLine()) {
            vekReleaseAndClear(text_);
            text_ = isMultiLine() ? new (std::nothrow) VekSplitStringU16
                                  : new (std::nothrow) VekStringU16;
        }
        // If the allocation failed, text_ stays null and the field acts as empty, since
        // constrainText and the cursor code check for null.
        if (text_)
            text_->setChars(units.data(), count);
        constrainText();
    }
    // Every path that gets past the early return puts the cursor back at 0, then relocates it
    // against the new lines and marks caret and layout stale.
    cursorIndex_ = 0;
    updateCursorPosition();
    invalidateCaret();
    setNeedsLayout(1);
}

void VekUIEditText::setText(const char* text, uint32_t escapes) {
    // A null or empty C string decodes to an empty string, which setText treats as removing the
    // text.
    const VekStringU16 decoded(text && *text ? text : "", escapes);
    setText(&decoded);
}

VekStringU16* VekUIEditText::editText() {
    // The field is marked before the pointer is handed out, so changes made through it are picked
    // up at the next layout, which splits the lines again and relocates the cursor.
    setNeedsLayout(1);
    return text_;
}

void VekUIEditText::textAsString(std::string& out, uint32_t escapes) const {
    out = text_ ? text_->toString(escapes) : std::string();
}

void VekUIEditText::constrainText() {
    if (!text_)
        return;
    if (charFilter_)
        text_->filter(charFilter_);
    const uint32_t length = textLength();
    // The filter runs first and the cut second; with a limit of 3 and a 5-unit text, remove(3, 2)
    // drops the last two units.
    if (length > maxLength_)
        text_->remove(maxLength_, length - maxLength_);
    // filter() changes the units behind a split string's back.
    text_->clearParts();
}

void VekUIEditText::setMaxLength(uint32_t length) {
    if (length == maxLength_)
        return;
    maxLength_ = length;
    // A limit at or above the current length leaves the text as it is, so there is nothing to
    // redo.
    if (textLength() <= length)
        return;
    constrainText();
    // The cursor may have stood in the part that is gone.
    updateCursorPosition();
    invalidateCaret();
    setNeedsLayout(1);
}

void VekUIEditText::setCharFilter(VekCharFilter* filter) {
    if (filter == charFilter_)
        return;
    vekAssignRetained(charFilter_, filter);
    // Removing the filter, or a zero result from filter(), leaves the text, cursor and layout as
    // they were; the length limit is not applied again here.
    if (!text_ || !charFilter_ || !text_->filter(charFilter_))
        return;
    text_->clearParts();
    updateCursorPosition();
    invalidateCaret();
    setNeedsLayout(1);
}

// ---- look ----

void VekUIEditText::setTextStyle(VekDrawTextStyle* style) {
    if (style == textStyle_)
        return;
    vekAssignRetained(textStyle_, style);
    // setNeedsLayout also drops the split lines, so a new style or font wraps the text again.
    setNeedsLayout(1);
}

void VekUIEditText::setFont(VekFont* font) {
    if (font == font_)
        return;
    vekAssignRetained(font_, font);
    setNeedsLayout(1);
}

VekDrawTextStyle* VekUIEditText::editTextStyle() {
    setNeedsLayout(1);
    return textStyle_;
}

void VekUIEditText::setTextAlignment(uint8_t alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    setNeedsLayout(1);
}

void VekUIEditText::setGlyphCacheOff(uint32_t off) {
    const uint8_t old = editFlags_;
    if (off)
        editFlags_ &= uint8_t(~KeepGlyphCache);
    else
        editFlags_ |= KeepGlyphCache;
    // Only the KeepGlyphCache bit flips; when it really changed, setNeedsLayout creates or
    // releases the cache to match it.
    if (old != editFlags_)
        setNeedsLayout(1);
}

uint32_t VekUIEditText::fontAlignment() const {
    // The 1 and 8 passed here are the left and top bits of the label alignment.
    const uint8_t horizontal = VekUIKit::horizontalAlignmentFlag(alignment_, 1);
    uint8_t vertical = VekUIKit::verticalAlignmentFlag(alignment_, 8);
    // The baseline choices are drawn as top, as labels draw them.
    if (vertical != VekTextAlignment::Bottom && vertical != VekTextAlignment::Middle)
        vertical = VekTextAlignment::Top;
    // The font always gets exactly one horizontal bit and one of top, bottom or middle.
    return uint32_t(horizontal | vertical);
}

// With a content width of 100 and a line of 40, right alignment gives 60, centre 30 and left 0; a
// line wider than the box gives a negative left.
float VekUIEditText::lineLeft(float lineWidth) const {
    const uint32_t alignment = fontAlignment();
    if (alignment & VekTextAlignment::Right)
        return contentWidth() - lineWidth;
    if (alignment & VekTextAlignment::Centre)
        return (contentWidth() - lineWidth) * 0.5f;
    return 0.0f;
}

// With a content height of 50 and a block of 20, bottom alignment gives 30, middle 15 and top 0.
float VekUIEditText::blockTop(float blockHeight) const {
    const uint32_t alignment = fontAlignment();
    if (alignment & VekTextAlignment::Bottom)
        return contentHeight() - blockHeight;
    if (alignment & VekTextAlignment::Middle)
        return (contentHeight() - blockHeight) * 0.5f;
    return 0.0f;
}

// ---- cursor and lines ----

void VekUIEditText::splitTextIfNeeded() {
    // Only a split string whose parts were cleared is split; plain strings and strings already
    // split pass through untouched.
    if (!text_ || !text_->isSplit() || !text_->hasNoParts())
        return;
    auto* split = static_cast<VekSplitStringU16*>(text_);
    // Without a font there is nothing to measure a wrap with.
    if ((editFlags_ & BreakOnlyAtLineEnds) || !font_)
        split->splitLines();
    else
        split->wrapLines(font_, textStyle_, contentWidth());
    // The index is kept, and column and line are worked out again from the new lines.
    locateCursor();
    invalidateCaret();
}

void VekUIEditText::locateCursor() {
    if (!text_) {
        cursorIndex_ = 0;
        cursorPosition_.set(0, 0);
        return;
    }
    uint32_t column = 0;
    uint32_t line = 0;
    // The index that locateOffset returns is stored back, so the index and the column and line
    // always come from the same call.
    cursorIndex_ = text_->locateOffset(cursorIndex_, &column, &line);
    cursorPosition_.set(int32_t(column), int32_t(line));
}

void VekUIEditText::updateCursorPosition() {
    // Splitting first lets locateCursor read lines that match the text; when no split was needed,
    // this second locate still runs.
    splitTextIfNeeded();
    locateCursor();
}

void VekUIEditText::clampCursor() {
    if (!text_) {
        cursorPosition_.set(0, 0);
        return;
    }
    // At least one line is counted, even for a text with no parts, so lines - 1 is never below the
    // low bound that std::clamp needs.
    const int32_t lines = int32_t(std::max(text_->partCount(), 1u));
    const int32_t line = std::clamp(cursorPosition_.y(), 0, lines - 1);
    const int32_t length = int32_t(text_->partLength(uint32_t(line)));
    // With 3 lines and a position of (12, 5), the line clamps to 2; if that line is 4 units long,
    // the column clamps to 4, and negative values clamp to 0.
    cursorPosition_.set(std::clamp(cursorPosition_.x(), 0, length), line);
}

uint32_t VekUIEditText::cursorIndexFromPosition() const {
    if (!text_ || !text_->chars())
        return 0;
    uint32_t length = 0;
    const uint16_t* start = text_->part(uint32_t(cursorPosition_.y()), &length);
    if (!start)
        return 0;
    // The line's start pointer minus the first unit gives the line's offset in the whole text; a
    // line starting at unit 7 with column 3 gives index 10.
    return uint32_t(start - text_->chars()) + uint32_t(cursorPosition_.x());
}

void VekUIEditText::setCursorIndex(uint32_t index) {
    // Splitting first makes locateCursor map the index onto the current lines.
    splitTextIfNeeded();
    cursorIndex_ = index;
    locateCursor();
    invalidateCaret();
}

void VekUIEditText::setCursorPosition(int32_t column, int32_t line) {
    splitTextIfNeeded();
    cursorPosition_.set(column, line);
    clampCursor();
    // Position to index here, the reverse of setCursorIndex: the clamped column and line decide
    // the index.
    cursorIndex_ = cursorIndexFromPosition();
    invalidateCaret();
}

// ---- caret, measuring and scrolling ----

void VekUIEditText::computeCaret() {
    splitTextIfNeeded();
    if (!font_) {
        caret_.setZero();
        return;
    }
    const float height = font_->getLineHeight(textStyle_);
    // An empty text puts a one-line-high caret where an empty line would start under the current
    // alignment.
    if (textLength() == 0) {
        caret_.set(lineLeft(0.0f), blockTop(height), CaretWidth, height);
        return;
    }
    const uint32_t line = uint32_t(cursorPosition_.y());
    uint32_t length = 0;
    const uint16_t* units = text_->part(line, &length);
    if (!units)
        length = 0;
    // The column is capped at the line's length, so a stale column can't measure past the line.
    const uint32_t column = std::min(uint32_t(cursorPosition_.x()), length);
    const float lineWidth = font_->getTextWidth(units, length, textStyle_, false);
    const float x = font_->getTextWidth(units, column, textStyle_, false);
    const float y = font_->getTextHeight(text_, textStyle_, false, line + 1) - height;
    const float block = font_->getStringHeight(text_, textStyle_, false);
    // The line starts at lineLeft of its own width and the caret sits past the units before the
    // column; the block is placed by the height of the whole text.
    caret_.set(lineLeft(lineWidth) + x, blockTop(block) + y, CaretWidth, height);
}

void VekUIEditText::measureText() {
    splitTextIfNeeded();
    // measureText uses font_ without checking it; layoutSubviews and sizeToFit only call it when a
    // font is set.
    textRect_.setSize(font_->getStringWidth(text_, textStyle_, false),
                      font_->getStringHeight(text_, textStyle_, false));
    // On an axis where the text fits, the scroll offset goes back to 0; otherwise the old offset
    // stays for scrollToCaret to adjust.
    if (textRect_.width() <= contentWidth())
        textRect_.setX(0.0f);
    if (textRect_.height() <= contentHeight())
        textRect_.setY(0.0f);
}

void VekUIEditText::scrollToCaret() {
    if (!font_)
        return;
    const VekRect2F area = contentRect();
    const VekRect2F c(area.x() + textRect_.x() + caret_.x(), area.y() + textRect_.y() + caret_.y(),
                      caret_.width(), caret_.height());
    if (area.containsRect(&c))
        return;
    // Each axis moves by the smallest shift that brings the caret's far or near edge inside: an
    // area ending at 200 and a caret ending at 230 give dx = -30, so the text moves left by 30.
    float dx = 0.0f;
    if (c.maxX() > area.maxX())
        dx = area.maxX() - c.maxX();
    else if (c.x() < area.x())
        dx = area.x() - c.x();
    float dy = 0.0f;
    if (c.maxY() > area.maxY())
        dy = area.maxY() - c.maxY();
    else if (c.y() < area.y())
        dy = area.y() - c.y();
    textRect_.setOrigin(textRect_.x() + dx, textRect_.y() + dy);
}

// ---- layout and drawing ----

int32_t VekUIEditText::setNeedsLayout(int32_t on) {
    const int32_t changed = VekUIView::setNeedsLayout(on);
    // The result is 0 only when the base reports no change and layout is being turned off.
    if (!changed && !on)
        return 0;
    // The cache follows the KeepGlyphCache bit: it is released without the bit, created when
    // missing, and otherwise emptied and marked for rebuild.
    if (!(editFlags_ & KeepGlyphCache)) {
        vekReleaseAndClear(glyphCache_);
    } else if (!glyphCache_) {
        glyphCache_ = new (std::nothrow) VekVertexArrayData;
    } else {
        glyphCache_->freeArrays();
        glyphCache_->setNeedsRebuild();
    }
    // Only when turning layout on: the cleared parts make the next split wrap at the new width or
    // font.
    if (on) {
        if (text_)
            text_->clearParts();
        // A new width, font or alignment moves the caret too.
        invalidateCaret();
    }
    return 1;
}

void VekUIEditText::layoutSubviews() {
    VekUIView::layoutSubviews();
    if (!text_) {
        // With no text the size goes to zero, but the scroll origin is left as it was.
        textRect_.setSize(0.0f, 0.0f);
        return;
    }
    // The text may have been changed through editText: the cursor stays within it.
    updateCursorPosition();
    if (font_)
        measureText();
    // The caret is computed and scrolled into view only when something has invalidated it, so a
    // plain relayout keeps the user's scroll.
    if (!caretIsValid()) {
        computeCaret();
        scrollToCaret();
    }
    if (glyphCache_)
        glyphCache_->setNeedsRebuild();
}

int32_t VekUIEditText::sizeToFit() {
    const bool fitWidth = hasFlags(VekUIViewFlags::SizeToFitWidth);
    const bool fitHeight = hasFlags(VekUIViewFlags::SizeToFitHeight);
    // It needs a font, a text and at least one fit flag; only then is the text measured.
    if (!font_ || !text_ || (!fitWidth && !fitHeight))
        return 0;
    measureText();
    const VekRect2F content = contentRect();
    VekRect2F fitted = content;
    if (fitWidth)
        fitted.setWidth(textRect_.width());
    if (fitHeight)
        fitted.setHeight(textRect_.height());
    // Sizes are compared rounded, and the result is 1 only when the content box actually changed.
    if (fitted.isEqualRounded(&content))
        return 0;
    setContentRect(&fitted);
    return 1;
}

void VekUIEditText::drawContent(uint8_t state) {
    if (!font_)
        return;
    // The caret may be stale when drawing comes before layout, so it is computed here too.
    if (!caretIsValid()) {
        computeCaret();
        scrollToCaret();
    }
    const VekRect2F area = contentRect();
    const VekDrawTextStyle* style = textStyle_ ? textStyle_->getSubStyle(state) : nullptr;
    // An empty focused field shows its caret too: it marks where typing goes.
    if (isFocused()) {
        // The caret and the text share one offset: the content origin plus the scroll in
        // textRect_.
        const VekRect2F caret(area.x() + textRect_.x() + caret_.x(),
                              area.y() + textRect_.y() + caret_.y(), caret_.width(),
                              caret_.height());
        const bool screen = VekCamera::isCurrent2D() != 0;
        if (style) {
            VekShapes::drawRectWithStyle(&caret, style, screen);
        } else {
            // The font's own default colour, as the text is drawn without a style.
            const VekColor4F white(1.0f, 1.0f, 1.0f, 1.0f);
            VekShapes::drawRect(&caret, VekFillMode::FlatColor, &white, nullptr, nullptr, nullptr,
                                VekBlendMode::Alpha, screen);
        }
    }
    if (textLength() == 0)
        return;
    // The anchor is the left, centre or right x and the top, middle or bottom y of the content
    // box; the font gets the same bits, so it places the text relative to that point.
    const uint32_t alignment = fontAlignment();
    float x = area.x();
    if (alignment & VekTextAlignment::Right)
        x = area.maxX();
    else if (alignment & VekTextAlignment::Centre)
        x = area.x() + area.width() * 0.5f;
    float y = area.y();
    if (alignment & VekTextAlignment::Bottom)
        y = area.maxY();
    else if (alignment & VekTextAlignment::Middle)
        y = area.y() + area.height() * 0.5f;
    // The cache is passed only while the flag is set, even if a cache object is still held.
    VekVertexArrayData* cache = (editFlags_ & KeepGlyphCache) ? glyphCache_ : nullptr;
    font_->drawStringScaled(text_, alignment, style, cache, x + textRect_.x(), y + textRect_.y(),
                            1.0f, 1.0f);
}

void VekUIEditText::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::EditTextBackground));
    VekDrawTextStyle* style = theme->textStyle(VekUIThemeStyle::EditTextText);
    // A theme without an edit-text text style falls back to the label text style.
    setTextStyle(style ? style : theme->textStyle(VekUIThemeStyle::LabelText));
    setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i)
            if (VekUIView* child = childAt(uint32_t(i)))
                child->applyTheme(theme, recurse);
    setNeedsLayout(1);
}

// ---- focus and keys ----

int32_t VekUIEditText::focusGained() {
    // The action may release the field.
    Hold hold(this);
    // A nonzero result from the base handler is returned as it is, and no FocusIn action fires.
    const int32_t result = VekUIControl::focusGained();
    if (result != 0)
        return result;
    // The action fires only when FocusIn is in the event mask; its result becomes the return
    // value.
    return (eventMask() & VekUIControlEvents::FocusIn)
               ? fireAction(VekUIControlEvents::FocusIn, nullptr)
               : 0;
}

int32_t VekUIEditText::focusLost() {
    Hold hold(this);
    // Same order as focusGained: the base first, then FocusOut only if the mask asks for it.
    const int32_t result = VekUIControl::focusLost();
    if (result != 0)
        return result;
    return (eventMask() & VekUIControlEvents::FocusOut)
               ? fireAction(VekUIControlEvents::FocusOut, nullptr)
               : 0;
}

int32_t VekUIEditText::keyDown(const VekKey& key) {
    // Actions called from here may remove or release the field.
    Hold hold(this);
    if (VekUIControl::keyDown(key) > 0)
        return 1;
    const uint32_t code = key.code();
    const uint16_t unit = key.character();
    // Editing keys may carry a character unit of their own; listing them here keeps Backspace or
    // an arrow from being typed. Return types only in a multi-line field.
    const bool neverTypes = code == VekKeyCode::Backspace || code == VekKeyCode::Delete ||
                            (code >= VekKeyCode::Up && code <= VekKeyCode::Left) ||
                            code == VekKeyCode::Home || code == VekKeyCode::End ||
                            (code == VekKeyCode::Return && !isMultiLine());
    // Units from 32 up, except 127, count as printable; line breaks count only in multi-line
    // fields.
    const bool printable = unit >= 32 && unit != 127;
    // When typing declines (filter or limit), the key falls through to editingKey, which returns 0
    // for codes it doesn't handle.
    if (!neverTypes && (printable || (isMultiLine() && isLineBreak(unit))) && typeCharacter(unit))
        return 1;
    return editingKey(code);
}

int32_t VekUIEditText::typeCharacter(uint16_t unit) {
    if (charFilter_ && !charFilter_->accepts(unit))
        return 0;
    // With the starting limit of 0, this check turns every unit away.
    if (textLength() >= maxLength_)
        return 0;
    if (eventMask() & VekUIControlEvents::Character) {
        const VekStringU16 typed(&unit, 1);
        // The Character action sees the one-unit string before it is inserted.
        fireAction(VekUIControlEvents::Character, &typed);
        // The action may have filled the field meanwhile; the limit still holds.
        if (textLength() >= maxLength_)
            return 1;
    }
    if (!text_)
        text_ =
            isMultiLine() ? new (std::nothrow) VekSplitStringU16 : new (std::nothrow) VekStringU16;
    if (!text_)
        return 0;
    // The insertion point is capped at the text length, and the cursor then moves past the new
    // unit.
    const uint32_t at = std::min(cursorIndex_, textLength());
    text_->insertChars(at, &unit, 1);
    cursorIndex_ = at + 1;
    textEdited();
    if (eventMask() & VekUIControlEvents::TextChanged)
        fireAction(VekUIControlEvents::TextChanged, text_);
    return 1;
}

void VekUIEditText::textEdited() {
    // Callers reach this only after changing a text they know exists; clearing the parts first
    // makes the lines rebuild around the edit.
    text_->clearParts();
    updateCursorPosition();
    invalidateCaret();
    setNeedsLayout(1);
}

int32_t VekUIEditText::editingKey(uint32_t code) {
    // Splitting first makes the column and line read below match the current lines.
    splitTextIfNeeded();
    const int32_t column = cursorPosition_.x();
    const int32_t line = cursorPosition_.y();
    switch (code) {
    case VekKeyCode::Up:
        if (line > 0)
            setCursorPosition(column, line - 1);
        return 1;
    case VekKeyCode::Down:
        // Down is tried while line is below partCount; setCursorPosition clamps the target, so on
        // the last line the line stays and only the column may be clamped.
        if (text_ && uint32_t(line) < text_->partCount())
            setCursorPosition(column, line + 1);
        return 1;
    case VekKeyCode::Home:
        setCursorPosition(0, line);
        return 1;
    case VekKeyCode::End:
        setCursorPosition(text_ ? int32_t(text_->partLength(uint32_t(line))) : 0, line);
        return 1;
    // Right and Left move by index and so cross line ends; Up, Down, Home and End move by column
    // and line.
    case VekKeyCode::Right:
        if (cursorIndex_ < textLength())
            setCursorIndex(cursorIndex_ + 1);
        return 1;
    case VekKeyCode::Left:
        if (cursorIndex_ > 0)
            setCursorIndex(cursorIndex_ - 1);
        return 1;
    case VekKeyCode::Backspace:
        // A positive index no larger than the length also means text_ exists, since textLength is
        // 0 without it.
        if (cursorIndex_ > 0 && cursorIndex_ <= textLength()) {
            text_->remove(cursorIndex_ - 1, 1);
            --cursorIndex_;
            textEdited();
        }
        return 1;
    case VekKeyCode::Delete:
        // Delete removes the unit after the cursor, so the index stays and only its column and
        // line are worked out again.
        if (cursorIndex_ < textLength()) {
            text_->remove(cursorIndex_, 1);
            textEdited();
        }
        return 1;
    case VekKeyCode::Return:
        // Not consumed here; in a multi-line field keyDown has already typed the line break.
        if (isMultiLine())
            return 0;
        // A single-line Return relayouts the field, gives up the focus, then fires Return if it is
        // in the mask.
        if (text_)
            text_->clearParts();
        setNeedsLayout(1);
        if (isFocused())
            setFocusedView(nullptr);
        if (eventMask() & VekUIControlEvents::Return)
            fireAction(VekUIControlEvents::Return, nullptr);
        return 1;
    default:
        return 0;
    }
}

int32_t VekUIEditText::keyUp(const VekKey& key) {
    Hold hold(this);
    // Only the base handler runs; its result is turned into 1 or 0.
    return VekUIControl::keyUp(key) > 0 ? 1 : 0;
}
