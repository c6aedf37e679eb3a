// Labels. Sections:
//   construction and text
//   styles and flags
//   ticker set-up
//   layout and drawing
//   ticker steps
#include "ui/VekUILabel.h"

#include "core/io/VekPixelFormat.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekRenderTarget.h"
#include "render/VekSplitStringU16.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIScissor.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

using namespace VekUILabelFlags;

namespace {

// Used only when there is no font to derive a speed from; in units per second.
constexpr float DefaultTickerSpeed = 50.0f;
// Any of these bits means the owner set the ticker up, so layout keeps the ticker even when the
// text fits.
constexpr uint16_t ConfiguredTicker = TickerAlways | TickerSpeedSet | TickerPauseSet;

// LF and CR; in single-line mode a CR LF pair becomes two blanks.
bool isLineBreak(uint16_t unit) {
    return unit == 10 || unit == 13;
}

} // namespace

// ---- construction and text ----

VekUILabel::VekUILabel() {
    init();
}

VekUILabel::VekUILabel(uint16_t labelFlags) : labelFlags_(labelFlags) {
    init();
}

VekUILabel::VekUILabel(uint16_t labelFlags, uint32_t viewFlags)
    : VekUIView(viewFlags), labelFlags_(labelFlags) {
    init();
}

VekUILabel::VekUILabel(const VekRect2F& frame) : VekUIView(frame) {
    init();
}

VekUILabel::VekUILabel(const VekRect2F& frame, uint16_t labelFlags, uint32_t viewFlags)
    : VekUIView(frame, viewFlags), labelFlags_(labelFlags) {
    init();
}

VekUILabel::~VekUILabel() {
    picture_.reset();
    ticker_.reset();
    vekReleaseAndClear(glyphCache_);
    vekReleaseAndClear(font_);
    vekReleaseAndClear(textStyle_);
    vekReleaseAndClear(drawnText_);
    vekReleaseAndClear(text_);
}

void VekUILabel::init() {
    // A label that keeps its quads needs the cache from its first layout on.
    if (labelFlags_ & KeepGlyphCache)
        createGlyphCache();
}

void VekUILabel::createGlyphCache() {
    glyphCache_ = new (std::nothrow) VekVertexArrayData;
    // Quads drawn unchanged frame after frame stay in GL, so a draw copies nothing.
    if (glyphCache_)
        glyphCache_->setKeepsGLBuffers(true);
}

void VekUILabel::storeText(const uint16_t* units, uint32_t count) {
    const bool single = lineMode_ == VekUILabelLineMode::SingleLine;
    // Single-line mode needs a plain string and the other modes need a split one; a string of the
    // wrong kind is replaced, and its parts go with it.
    if (!text_ || (text_->isSplit() != 0) == single) {
        vekReleaseAndClear(text_);
        // If allocation fails, text_ stays null and the label has no text.
        text_ = single ? new (std::nothrow) VekStringU16 : new (std::nothrow) VekSplitStringU16;
        if (!text_)
            return;
    }
    bool breaks = false;
    // Only single-line mode looks for breaks; text for several lines is stored as given.
    for (uint32_t i = 0; single && i < count; ++i)
        breaks = breaks || isLineBreak(units[i]);
    if (!breaks) {
        text_->setChars(units, count);
        return;
    }
    // One line: every line break shows as a blank.
    std::vector<uint16_t> line(units, units + count);
    // The length does not change, so count still fits the copy: "a\nb" becomes "a b".
    for (uint16_t& unit : line)
        if (isLineBreak(unit))
            unit = 32;
    text_->setChars(line.data(), count);
}

void VekUILabel::setText(const char* text, uint32_t escapes) {
    // Null and empty input both decode to an empty string, which the overload below takes as
    // clearing the text.
    VekStringU16 decoded(text && *text ? text : "", escapes);
    setText(&decoded);
}

void VekUILabel::setText(const VekStringU16* text) {
    // The qualified call uses the base class's length, even on a split string.
    const uint32_t count = text ? text->VekStringU16::length() : 0;
    // Empty text drops the string entirely, so a null text_ means the label has no text.
    if (count == 0) {
        vekReleaseAndClear(text_);
    } else if (text == text_) {
        // Rebuilt from its own characters, which the store would free first.
        std::vector<uint16_t> copy(text->chars(), text->chars() + count);
        storeText(copy.data(), count);
    } else {
        storeText(text->chars(), count);
    }
    // The layout mark is set even when the text is unchanged.
    setNeedsLayout(1);
}

// Marked before the string is handed out, because the caller may change it, which would leave its
// split parts and quads out of date.
VekStringU16* VekUILabel::editText() {
    setNeedsLayout(1);
    return text_;
}

void VekUILabel::setLineMode(uint32_t mode) {
    if (mode == lineMode_)
        return;
    lineMode_ = mode;
    // Only a plain string is rebuilt, through setText's own-string path, which swaps it for a
    // split string when the new mode has several lines; a split string is kept as it is.
    if (text_ && !text_->isSplit())
        setText(text_);
    setNeedsLayout(1);
}

// ---- styles and flags ----

void VekUILabel::setTextStyle(VekDrawTextStyle* style) {
    if (style == textStyle_)
        return;
    vekAssignRetained(textStyle_, style);
    setNeedsLayout(1);
}

void VekUILabel::setFont(VekFont* font) {
    if (font == font_)
        return;
    vekAssignRetained(font_, font);
    setNeedsLayout(1);
}

VekDrawTextStyle* VekUILabel::editTextStyle() {
    setNeedsLayout(1);
    return textStyle_;
}

void VekUILabel::setTextColor(const VekColor4F* colour) {
    if (textStyle_) {
        // An existing style takes the colour even when it is null.
        textStyle_->setColors(colour);
        return;
    }
    // With no style and no colour, there is nothing to make.
    if (!colour)
        return;
    auto* style = new (std::nothrow) VekDrawTextStyle(VekFillMode::FlatColor, colour, 0);
    if (!style)
        return;
    // The local reference is dropped once the label holds the style.
    setTextStyle(style);
    vekRelease(style);
}

void VekUILabel::setTextAlignment(uint8_t alignment) {
    if (alignment == alignment_)
        return;
    setNeedsLayout(1);
    alignment_ = alignment;
}

void VekUILabel::setWordWrap(int32_t on) {
    // Flags are compared before and after, so a setting that did not change costs no layout.
    const uint16_t old = labelFlags_;
    if (on)
        labelFlags_ &= uint16_t(~NoWordWrap);
    else
        labelFlags_ |= NoWordWrap;
    if (old != labelFlags_)
        setNeedsLayout(1);
}

// ---- ticker set-up ----

// The ticker is assigned rather than emplaced: clang 14 takes a nested type with member
// initialisers for not default-constructible inside std::optional.
VekUILabel::Ticker& VekUILabel::tickerRecord() {
    if (!ticker_)
        ticker_ = Ticker{};
    return *ticker_;
}

void VekUILabel::setTickerSpeed(float unitsPerSecond) {
    tickerRecord().speed = unitsPerSecond;
    // TickerNew makes the next layout place the ticker from its start, and TickerSpeedSet stops it
    // from putting back the default speed.
    labelFlags_ |= TickerSpeedSet | TickerNew;
}

void VekUILabel::changeTickerSpeed(float unitsPerSecond) {
    // A ticker still waiting for set-up is treated as new; a running one only changes speed and
    // keeps its place, because TickerNew is not set.
    if (!ticker_ || (labelFlags_ & TickerNew)) {
        setTickerSpeed(unitsPerSecond);
        return;
    }
    ticker_->speed = unitsPerSecond;
    labelFlags_ |= TickerSpeedSet;
}

int32_t VekUILabel::setTickerSpeedInLines(float lines) {
    // Gives -1 without a font, since there is no line height to scale; 2 lines of a 20-unit line
    // height give 40 units per second.
    if (!font_)
        return -1;
    tickerRecord().speed = font_->getLineHeight(textStyle_) * lines;
    labelFlags_ |= TickerSpeedSet | TickerNew;
    return 0;
}

void VekUILabel::resetTickerSpeed() {
    labelFlags_ &= uint16_t(~TickerSpeedSet);
    if (!ticker_)
        return;
    // Defaults: 50 without a font, one line height per second when vertical, two and a half
    // across; a 20-unit line gives 50 across.
    if (!font_)
        ticker_->speed = DefaultTickerSpeed;
    else if (labelFlags_ & TickerVertical)
        ticker_->speed = font_->getLineHeight(textStyle_);
    else
        ticker_->speed = 2.5f * font_->getLineHeight(textStyle_);
}

void VekUILabel::setTickerFactor(float seconds) {
    // The pause in seconds is the rest at each stop; layout uses 1 when it was never set.
    tickerRecord().pause = seconds;
    labelFlags_ |= TickerPauseSet | TickerNew;
}

void VekUILabel::stopTicker() {
    const uint16_t old = labelFlags_;
    // Stopping drops the ticker and its progress; TickerAlways is cleared, so a later
    // startTicker(0) runs only when the text overflows.
    labelFlags_ = uint16_t((labelFlags_ | TickerStopped) & ~TickerAlways);
    ticker_.reset();
    if (old != labelFlags_)
        setNeedsLayout(1);
}

void VekUILabel::startTicker(int32_t always) {
    const uint16_t old = labelFlags_;
    labelFlags_ &= uint16_t(~TickerStopped);
    if (always)
        labelFlags_ |= TickerAlways;
    else
        labelFlags_ &= uint16_t(~TickerAlways);
    if (old != labelFlags_)
        setNeedsLayout(1);
}

int32_t VekUILabel::createTicker() {
    // Gives 1 and leaves the ticker untouched when one already exists.
    if (ticker_)
        return 1;
    ticker_ = Ticker{};
    labelFlags_ |= TickerNew;
    return 0;
}

int32_t VekUILabel::dropDefaultTicker() {
    // Gives 1 and keeps the ticker when any of the always, speed or pause settings was made.
    if (labelFlags_ & ConfiguredTicker)
        return 1;
    ticker_.reset();
    return 0;
}

int32_t VekUILabel::isTickerOut() const {
    if (!ticker_)
        return -1;
    // -1 without a ticker; 1 once the offset has passed the text's whole length, that is, once the
    // text has left the view.
    return ticker_->offset > ticker_->textLength ? 1 : 0;
}

float VekUILabel::tickerViewLength() const {
    return (labelFlags_ & TickerVertical) ? contentHeight() : contentWidth();
}

float VekUILabel::tickerTextLength() const {
    // The length recorded when the ticker was last set up; without a ticker it is measured now.
    if (ticker_)
        return ticker_->textLength;
    return measureTickerText();
}

float VekUILabel::measureTickerText() const {
    if (!font_ || !text_)
        return 0.0f;
    if (labelFlags_ & TickerVertical)
        return font_->getTextHeight(text_, textStyle_, false, shownLines());
    return font_->getStringWidthUpTo(text_, textStyle_, false, shownLines());
}

// ---- layout and drawing ----

int32_t VekUILabel::setNeedsLayout(int32_t on) {
    VekUIView::setNeedsLayout(on);
    // Clearing the mark leaves the caches alone.
    if (!on)
        return 0;
    pictureStale_ = true;
    // Without KeepGlyphCache the quads and the picture are thrown away; with it the objects are
    // kept and only flagged for a rebuild, and the cache is made first if an earlier allocation
    // failed.
    if (!(labelFlags_ & KeepGlyphCache)) {
        vekReleaseAndClear(glyphCache_);
        picture_.reset();
    } else if (!glyphCache_)
        createGlyphCache();
    else
        glyphCache_->setNeedsRebuild();
    // Split again by the next layout, at the width it finds.
    if (text_ && text_->isSplit())
        text_->clearParts();
    return 1;
}

void VekUILabel::updateDrawnText() {
    const uint32_t lines = shownLines();
    // No cut text is needed when every part is shown: three parts with shownLines() 3 draw text_
    // itself, while five parts make drawnText_ hold the characters up to the end of the third
    // part.
    if (!text_ || !text_->isSplit() || lines <= 1 || text_->partCount() <= lines) {
        vekReleaseAndClear(drawnText_);
        return;
    }
    uint32_t length = 0;
    // part points into text_'s characters, so its distance from chars() plus its length is where
    // the shown text ends.
    const uint16_t* last = text_->part(lines - 1, &length);
    if (!last)
        return;
    const uint32_t end = uint32_t(last - text_->chars()) + length;
    if (!drawnText_)
        drawnText_ = new (std::nothrow) VekSplitStringU16;
    if (!drawnText_)
        return;
    drawnText_->setChars(text_->chars(), end);
}

const VekStringU16* VekUILabel::drawnText() const {
    return drawnText_ ? drawnText_ : text_;
}

void VekUILabel::layoutSubviews() {
    if (!text_)
        return;
    // Wrapping needs a font to measure with and a width set from outside; a label that sizes its
    // width to its text is split only at line breaks.
    const bool wraps =
        font_ && !(labelFlags_ & NoWordWrap) && !hasFlags(VekUIViewFlags::SizeToFitWidth);
    // setNeedsLayout clears the parts, so a split text is split again after each layout mark, at
    // the width found now.
    if (text_->isSplit() && text_->hasNoParts()) {
        auto* split = static_cast<VekSplitStringU16*>(text_);
        if (wraps)
            split->wrapLines(font_, textStyle_, contentWidth());
        else
            split->splitLines();
        // Called after splitting, because it counts the parts just made.
        updateDrawnText();
        // The cut text breaks where the whole one does: a prefix wraps the same way.
        if (auto* drawn = static_cast<VekSplitStringU16*>(drawnText_)) {
            if (wraps)
                drawn->wrapLines(font_, textStyle_, contentWidth());
            else
                drawn->splitLines();
        }
    }
    // Built here rather than at the first draw, so that a label scrolled into view costs its
    // frame nothing.
    if (glyphCache_ && font_)
        font_->buildGlyphQuads(drawnText(), fontAlignment(), textStyle_, glyphCache_);
    else if (glyphCache_)
        glyphCache_->setNeedsRebuild();
    // The picture is rendered from the quads, so every layout makes it stale.
    pictureStale_ = true;
    // Nothing below runs for a stopped ticker.
    if (labelFlags_ & TickerStopped)
        return;
    const float textLength = measureTickerText();
    const float viewLength = tickerViewLength();
    // Without TickerAlways, a ticker is needed only when the text is longer than the view: 300
    // units of text in a 200-unit view need one, 150 units do not. A ticker nobody set up is
    // dropped when it is not needed.
    if (!(labelFlags_ & TickerAlways) && !(textLength > viewLength)) {
        if (!(labelFlags_ & ConfiguredTicker))
            ticker_.reset();
        return;
    }
    if (!ticker_) {
        ticker_ = Ticker{};
        labelFlags_ |= TickerNew;
    } else if (!(labelFlags_ & TickerNew) && ticker_->textLength > 0.0f) {
        // A running ticker keeps its progress through a new text or view.
        ticker_->position = textLength * ticker_->position / ticker_->textLength;
        ticker_->textLength = textLength;
        return;
    }
    // A new ticker, or one set up against a text of no length, which gives no progress to keep.
    Ticker& t = *ticker_;
    // Entering from outside starts the text one view length beyond the edge; otherwise it starts
    // in place, with position equal to the view length so that offset = position - viewLength is
    // 0.
    if (labelFlags_ & TickerEntersFromOutside) {
        t.offset = -viewLength;
        t.position = 0.0f;
    } else {
        t.offset = 0.0f;
        t.position = viewLength;
    }
    if (!(labelFlags_ & TickerSpeedSet))
        resetTickerSpeed();
    if (!(labelFlags_ & TickerPauseSet))
        t.pause = 1.0f;
    // An eased ticker starts moving at once; a linear one first rests for its pause.
    if (!(labelFlags_ & TickerEased))
        t.remainingPause = t.pause;
    labelFlags_ &= uint16_t(~TickerNew);
    t.textLength = textLength;
}

int32_t VekUILabel::sizeToFit() {
    const bool fitWidth = hasFlags(VekUIViewFlags::SizeToFitWidth);
    const bool fitHeight = hasFlags(VekUIViewFlags::SizeToFitHeight);
    // Gives 0, meaning no change, without a font, a text or a fitting flag.
    if (!font_ || !text_ || (!fitWidth && !fitHeight))
        return 0;
    const VekRect2F content = contentRect();
    VekRect2F fitted = content;
    if (fitWidth) {
        float width = font_->getStringWidthUpTo(text_, textStyle_, false, shownLines());
        // A positive maximum caps the measured size; 0 or less sets no cap.
        if (maxWidth() > 0.0f && maxWidth() < width)
            width = maxWidth();
        fitted.setWidth(width);
    }
    if (fitHeight) {
        float height = font_->getTextHeight(text_, textStyle_, false, shownLines());
        if (maxHeight() > 0.0f && maxHeight() < height)
            height = maxHeight();
        fitted.setHeight(height);
    }
    // Compared after rounding, so a difference of less than a unit does not count as a change.
    if (fitted.isEqualRounded(&content))
        return 0;
    setContentRect(&fitted);
    return 1;
}

uint32_t VekUILabel::fontAlignment() const {
    // Defaults are left (1) and vertical 8.
    const uint8_t horizontal = VekUIKit::horizontalAlignmentFlag(alignment_, 1);
    uint8_t vertical = VekUIKit::verticalAlignmentFlag(alignment_, 8);
    // The baseline choices are drawn as top.
    if (vertical != 16 && vertical != 32)
        vertical = 8;
    return uint32_t(horizontal | vertical);
}

void VekUILabel::drawContent(uint8_t state) {
    if (!text_ || !font_)
        return;
    const VekRect2F content = contentRect();
    const uint32_t alignment = fontAlignment();
    float x = content.x();
    if (alignment & 2)
        x = content.maxX();
    else if (alignment & 4)
        x = content.x() + content.width() * 0.5f;
    float y = content.y();
    // Only 16 and 32 move y, to the bottom edge and to the centre; anything else keeps the top.
    if (alignment & 16)
        y = content.maxY();
    else if (alignment & 32)
        y = content.y() + content.height() * 0.5f;
    // The offset moves the text start against the direction of travel: a positive offset shifts it
    // left, or up when vertical.
    if (ticker_ && !(labelFlags_ & TickerStopped)) {
        if (labelFlags_ & TickerVertical)
            y -= ticker_->offset;
        else
            x -= ticker_->offset;
    }
    const VekDrawTextStyle* style = textStyle_ ? textStyle_->getSubStyle(state) : nullptr;
    VekVertexArrayData* cache = (labelFlags_ & KeepGlyphCache) ? glyphCache_ : nullptr;
    // A picture needs the kept quads; without a cache, or when the picture cannot be used, the
    // glyphs are drawn directly, with the scissor prepared without bounds.
    if (cache && drawPicture(x, y, style))
        return;
    VekUIScissor::prepare(nullptr);
    font_->drawStringScaled(drawnText(), alignment, style, cache, x, y, 1.0f, 1.0f);
}

void VekUILabel::prepareContentClip() {
    // drawContent prepares the scissor itself: a picture's quad has known bounds.
}

VekUILabel::PictureLook VekUILabel::lookOf(const VekDrawTextStyle* style) const {
    // Gathers every input that changes the rendered pixels, so comparing two looks tells whether
    // the picture can be reused.
    PictureLook look;
    // The atlas name is part of the look, so a font whose texture changed forces a new render.
    if (const VekTexture* atlas = font_->getTexture())
        look.atlas = atlas->glName();
    if (!style)
        return look;
    static constexpr uint8_t Elements[3] = {VekDrawStyleColor::Main, VekDrawStyleColor::Shadow,
                                            VekDrawStyleColor::Outline};
    // colourMask marks which of the main, shadow and outline colours the style has.
    for (int i = 0; i < 3; ++i)
        if (const VekColor4F* c = style->getColor(Elements[i])) {
            look.colours[i][0] = c->red();
            look.colours[i][1] = c->green();
            look.colours[i][2] = c->blue();
            look.colours[i][3] = c->alpha();
            look.colourMask |= uint8_t(1 << i);
        }
    look.shadowShift = style->getShadowShift();
    look.outlineSize = style->getOutlineSize();
    // An unscaled style leaves the look's default scale.
    if (style->isScaled()) {
        look.scaleX = style->getScaleX();
        look.scaleY = style->getScaleY();
    }
    look.flags = style->getFlags();
    look.fillMode = style->getFillMode();
    return look;
}

bool VekUILabel::drawPicture(float x, float y, const VekDrawTextStyle* style) {
    const VekCamera* camera = VekCamera::current();
    // Texts shorter than MinPictureGlyphs, any projection other than pixel ortho, and quads
    // waiting for a rebuild all fall back to glyphs.
    const VekStringU16* text = drawnText();
    // A running ticker moves the text inside the view every frame: no picture to keep.
    if (!camera || camera->getProjectionMode() != VekCameraProjectionMode::PixelOrtho ||
        (ticker_ && !(labelFlags_ & TickerStopped)) || !text || text->length() < MinPictureGlyphs ||
        glyphCache_->needsRebuild())
        return false;
    const VekTexture* atlas = font_->getTexture();
    // Glyphs of an atlas without alpha replace what is under them: no picture blends like that.
    if (!atlas || atlas->getPixelFormat() == VekPixelFormatRGB ||
        atlas->getPixelFormat() == VekPixelFormatGray)
        return false;
    // One unit must be one pixel for the picture to match the glyphs.
    float m[16];
    // The modelview must be a pure translation, with unit scale on each axis and no rotation terms
    // in m[1] and m[4]; m[12] and m[13] give the translation used below.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (m[0] != 1.0f || m[5] != 1.0f || m[1] != 0.0f || m[4] != 0.0f || m[10] != 1.0f)
        return false;
    const PictureLook look = lookOf(style);
    // A single change is rendered again at once; a look that differs on two draws in a row is
    // drawn as glyphs, and the picture is rendered again once two draws agree.
    if (!(look == pictureLook_)) {
        // A look that changes draw after draw (a fade) is drawn as glyphs until it settles.
        const bool changing = lookChanging_;
        lookChanging_ = true;
        if (changing) {
            pictureLook_ = look;
            pictureStale_ = true;
            return false;
        }
    } else {
        lookChanging_ = false;
    }
    if (!picture_ || pictureStale_ || !picture_->hasPicture() || !(look == pictureLook_)) {
        if (!renderPicture(style, look)) {
            // After a failed render the target is dropped, so the next attempt allocates a new
            // one.
            picture_.reset();
            return false;
        }
    }
    // Snapped to whole device pixels: a picture drawn between pixels would blur or shimmer.
    const float tx = m[12], ty = m[13];
    // floor(v + 0.5) rounds to the nearest pixel, so 10.4 lands on 10 and 10.6 on 11; the
    // picture's origin margin is then taken off so its glyphs fall where direct drawing would put
    // them.
    const float left = std::floor(tx + x + 0.5f) - pictureOriginX_;
    const float bottom = std::floor(ty + camera->flipY(y) + 0.5f) - pictureOriginY_;
    // What the quad may colour, in display units (y down), for the scissor to keep its box if it
    // can: the picture less its pixel of room on each side, which no glyph reaches (coverage
    // needs a pixel's centre; the glyphs start a whole pixel in and end a pixel before the edge).
    const float w = float(picture_->width()), h = float(picture_->height());
    // Converted to y down; a 100 x 20 picture gives a 98 x 18 box.
    const VekRect2F shown(left + 1.0f, camera->flipY(bottom + h - 1.0f), std::max(w - 2.0f, 0.0f),
                          std::max(h - 2.0f, 0.0f));
    VekRect2I bounds;
    // When windowBounds fails, prepare gets null, as on the glyph path.
    VekUIScissor::prepare(VekUIScissor::windowBounds(shown, &bounds) ? &bounds : nullptr);
    // The translation taken out above is restored by the modelview matrix during the draw.
    picture_->draw(left - tx, bottom - ty);
    return true;
}

bool VekUILabel::renderPicture(const VekDrawTextStyle* style, const PictureLook& look) {
    VekPoint2F low, high;
    // A non-zero result means there are no bounds to size the picture from.
    if (glyphCache_->getBounds2D(&low, &high) != 0)
        return false;
    // The shadow and outline copies reach beyond the quads.
    const float h = font_->getHeight();
    float left = low.x(), right = high.x(), bottom = low.y(), top = high.y();
    if (look.flags & VekDrawStyleFlags::Shadow) {
        // The shift is scaled by the font height: height 20 and shift 0.1 give d = 2, which
        // stretches the box 2 to the right and 2 down; a negative shift stretches it left and up
        // instead.
        const float d = h * look.shadowShift;
        left = std::min(left, left + d), right = std::max(right, right + d);
        bottom = std::min(bottom, bottom - d), top = std::max(top, top - d);
    }
    if (look.flags & VekDrawStyleFlags::Outline) {
        // The outline grows every side by the same amount, whatever the sign of outlineSize.
        const float o = std::fabs(h * look.outlineSize);
        left -= o, right += o, bottom -= o, top += o;
    }
    // Min and max are taken after scaling, so a negative scale that mirrors the text still gives
    // an ordered box.
    const float x0 = std::min(left * look.scaleX, right * look.scaleX);
    const float x1 = std::max(left * look.scaleX, right * look.scaleX);
    const float y0 = std::min(bottom * look.scaleY, top * look.scaleY);
    const float y1 = std::max(bottom * look.scaleY, top * look.scaleY);
    // A scale that makes an edge infinite or NaN leaves no size to allocate.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return false;
    // A pixel of room on each side for coverage that rounds outward.
    const float originX = 1.0f - std::floor(x0);
    const float originY = 1.0f - std::floor(y0);
    // With x0 = -3.5 and x1 = 40.2, the width is 41 + 5 + 1 = 47 pixels.
    const double width = double(std::ceil(x1)) + originX + 1.0;
    const double height = double(std::ceil(y1)) + originY + 1.0;
    // Sizes that do not fit in int32 fail here rather than in the cast below.
    if (!(width < double(INT32_MAX)) || !(height < double(INT32_MAX)))
        return false;
    if (!picture_)
        picture_.reset(new (std::nothrow) VekRenderTarget);
    // reserve and begin give 0 on success; the drawing between begin and end goes into the
    // picture.
    if (!picture_ || picture_->reserve(int32_t(width), int32_t(height)) != 0 ||
        picture_->begin() != 0)
        return false;
    // The shift here matches the origin margin stored below, and the scale is the look's.
    glTranslatef(originX, originY, 0.0f);
    if (look.scaleX != 1.0f || look.scaleY != 1.0f)
        glScalef(look.scaleX, look.scaleY, 1.0f);
    font_->drawCore(drawnText(), true, fontAlignment(), style, glyphCache_, true);
    picture_->end();
    // Stored so drawPicture can take the margin off when it places the quad.
    pictureOriginX_ = originX;
    pictureOriginY_ = originY;
    pictureLook_ = look;
    pictureStale_ = false;
    return true;
}

void VekUILabel::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    // The theme's label background, label text style and medium proportional font; setTextStyle
    // and setFont skip a value that has not changed.
    setBackgroundStyle(theme->style(VekUIThemeStyle::LabelBackground));
    setTextStyle(theme->textStyle(VekUIThemeStyle::LabelText));
    setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i)
            if (VekUIView* child = childAt(uint32_t(i)))
                child->applyTheme(theme, recurse);
    setNeedsLayout(1);
}

// ---- ticker steps ----

void VekUILabel::advance(double dt) {
    // A dt that is not above 0, NaN included, does nothing.
    if (!(dt > 0.0) || !ticker_ || (labelFlags_ & TickerStopped))
        return;
    Ticker& t = *ticker_;
    const float viewLength = tickerViewLength();
    // A ticker moves only while it is needed: 150 units of text in a 200-unit view stay still
    // unless TickerAlways is set.
    if (!(labelFlags_ & TickerAlways) && !(t.textLength > viewLength))
        return;
    // The pause takes up the whole step; time left over from it is not carried into motion.
    if (t.remainingPause > 0.0f) {
        t.remainingPause -= float(dt);
        return;
    }
    const float previous = t.position;
    // position is the distance travelled, in units, at speed units per second.
    t.position += t.speed * float(dt);
    if (labelFlags_ & TickerEased)
        advanceEased(previous, viewLength);
    else
        advanceLinear(previous, viewLength);
}

void VekUILabel::advanceLinear(float previous, float viewLength) {
    Ticker& t = *ticker_;
    // Crossing the view length in this step means the offset has reached 0, the text's resting
    // place, and it is held there for the pause.
    if (t.pause > 0.0f && previous < viewLength && viewLength <= t.position) {
        // At rest in its place for the pause.
        t.remainingPause = t.pause;
        t.position = viewLength;
    }
    // Tested against the previous step's offset, so the text has fully passed before it starts
    // again; restarting at position 0 puts the offset at -viewLength, just outside the far edge.
    if (t.offset > t.textLength) {
        if (!(labelFlags_ & TickerRunOnce))
            t.position = 0.0f; // in again from the far side
        else if (labelFlags_ & TickerHideWhenPassed)
            setHidden(1);
    }
    t.offset = t.position - viewLength;
}

void VekUILabel::advanceEased(float previous, float viewLength) {
    Ticker& t = *ticker_;
    // The whole run, from the text just outside one side to just outside the other.
    const float span = viewLength + t.textLength;
    const float half = span * 0.5f;
    if (!(span > 0.0f)) {
        t.offset = 0.0f;
        return;
    }
    // The pause falls at the middle of the run, where the curve's speed is zero.
    if (t.pause > 0.0f && previous < half && half <= t.position) {
        t.remainingPause = t.pause;
        t.position = half;
    } else if (t.position > span) {
        if (!(labelFlags_ & TickerRunOnce)) {
            t.position = 0.0f;
        } else {
            // Past its run the text stays out of view: further on, the curve would bring it back.
            t.position = span;
            if (labelFlags_ & TickerHideWhenPassed)
                setHidden(1);
        }
    }
    // From -L (entering) through the middle, where it slows to a halt, to T (gone).
    const float c = 1.0f - std::sin(float(M_PI) * t.position / span);
    const float middle = (t.textLength - viewLength) * 0.5f;
    const float reach = (t.textLength + viewLength) * 0.5f;
    // With L = 200 and T = 400, middle is 100 and reach is 300: position 0 gives an offset of
    // -200, the middle gives 100, and the end gives 400.
    t.offset = t.position >= half ? middle + reach * c : middle - reach * c;
}
