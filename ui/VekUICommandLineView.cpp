// The console view. Sections: construction; output lines; handler, font and styles; input and
// history; layout, visibility and theme.
#include "ui/VekUICommandLineView.h"

#include "core/math/VekMargins.h"
#include "core/object/VekKey.h"
#include "core/text/VekCharCodec.h"
#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "ui/VekCommandLineController.h"
#include "ui/VekUIEditText.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUISlider.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <new>

using namespace VekUIViewFlags;

namespace {

// Paddings in line heights of the input's font.
constexpr float SidePadding = 0.32f;
constexpr float InputPaddingY = 0.12f;

} // namespace

// ---- construction ----

VekUICommandLineView::VekUICommandLineView() {
    // Both constructors share init; if an allocation fails the matching pointer stays null and
    // every method checks it before use.
    init();
}

VekUICommandLineView::VekUICommandLineView(uint32_t flags) : VekUIView(flags) {
    init();
}

VekUICommandLineView::~VekUICommandLineView() {
    // History and handler are dropped before the children so nothing later in teardown reaches
    // them.
    clearHistory();
    handler_.clear();
    action_ = nullptr;
    // The input must not call back into a console that is being taken apart.
    if (input_)
        input_->clearAction();
    vekReleaseAndClear(output_);
    vekReleaseAndClear(input_);
    vekReleaseAndClear(outputStyle_);
    vekReleaseAndClear(commandStyle_);
}

void VekUICommandLineView::init() {
    // The output scrolls only vertically; its content view is a vertical stack that grows with its
    // lines and is the column that column() returns.
    output_ =
        new (std::nothrow) VekUIScrollView(AlignLeft | AlignTop | FillParentWidth | ClipsChildren);
    if (output_) {
        auto* lines = new (std::nothrow) VekUIView(NeedsLayout | SizeToFitHeight | FillParentWidth |
                                                   StackVertically | ChildrenTop);
        output_->setContentView(lines);
        vekRelease(lines);
        output_->setHorizontalScrollEnabled(0);
        output_->setVerticalScrollEnabled(1);
        addChild(output_);
    }
    input_ = new (std::nothrow)
        VekUIEditText(VekUIEditTextFlags::KeepGlyphCache | VekUIEditTextFlags::BreakOnlyAtLineEnds,
                      AlignBottom | MatchParentHeight | FillParentWidth | ClipsChildren);
    if (input_) {
        input_->setMaxLength(MaxInputLength);
        // Return and KeyDown from the input reach onInputEvent, which handles submit and history.
        input_->setAction(this, &VekUICommandLineView::onInputEvent,
                          VekUIControlEvents::Return | VekUIControlEvents::KeyDown);
        addChild(input_);
    }
}

// ---- output lines ----

VekUIView* VekUICommandLineView::column() const {
    return output_ ? output_->contentView() : nullptr;
}

void VekUICommandLineView::print(const char* text, uint32_t entityFlags) {
    addLine(text, entityFlags, 0);
}

void VekUICommandLineView::addLine(const char* text, uint32_t escapes, uint32_t isCommand) {
    if (!text)
        return;
    const VekStringU16 decoded(text, escapes);
    addLine(&decoded, isCommand);
}

void VekUICommandLineView::addLine(const VekStringU16* text) {
    addLine(text, 0);
}

void VekUICommandLineView::addLine(const VekStringU16* text, uint32_t isCommand) {
    VekUIView* lines = column();
    if (!text || !lines)
        return;
    // Each line is a word-wrapping label as wide as the column and as tall as its text.
    auto* line = new (std::nothrow)
        VekUILabel(VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::TickerStopped,
                   AlignLeft | AlignTop | FillParentWidth | SizeToFitHeight);
    if (!line)
        return;
    line->setLineMode(VekUILabelLineMode::AllLines);
    line->setWordWrap(1);
    line->setClipsChildren(0);
    line->setTextAlignment(1);
    line->setFont(font());
    // The style pointer is stored at add time, so restyleLines can later find the lines by
    // pointer.
    line->setTextStyle(isCommand ? commandStyle_ : outputStyle_);
    line->setText(text);
    lines->addChild(line);
    vekRelease(line);
    // With MaxLines 32, adding the 33rd line removes the first, so at most 32 remain.
    if (uint32_t(lines->childCount()) > MaxLines)
        lines->removeChild(lines->childAt(0));
    lines->setNeedsLayout(1);
    // output_ is non-null here because column() returned a view.
    output_->setNeedsLayout(1);
}

int32_t VekUICommandLineView::lineCount() const {
    VekUIView* lines = column();
    return lines ? lines->childCount() : 0;
}

void VekUICommandLineView::clearLines() {
    if (VekUIView* lines = column()) {
        lines->removeAllChildren();
        lines->setNeedsLayout(1);
        output_->setNeedsLayout(1);
    }
}

// ---- handler, font and styles ----

void VekUICommandLineView::setCommandHandler(VekCommandLineController* controller) {
    VekCommandLineAction action;
    // The lambda casts the live handler back to the controller; a null controller leaves the
    // action empty, which clears the handler below.
    if (controller)
        action = [](VekObject* live, VekObject* console, const std::string* line) {
            return static_cast<VekCommandLineController*>(live)->run(console, line);
        };
    setCommandHandler(controller, std::move(action));
}

void VekUICommandLineView::setCommandHandler(VekObject* handler, VekCommandLineAction action) {
    // A null handler or a failed weak set leaves neither handler nor action, so submit calls
    // nothing.
    if (!handler || !handler_.set(handler)) {
        handler_.clear();
        action_ = nullptr;
        return;
    }
    action_ = std::move(action);
}

VekFont* VekUICommandLineView::font() const {
    return input_ ? input_->font() : nullptr;
}

void VekUICommandLineView::setFont(VekFont* font) {
    if (!input_ || input_->font() == font)
        return;
    input_->setFont(font);
    // With a line height of 25 the sides get 8 and the input 3 above and below; the lines get only
    // the side padding. A null font makes every padding 0.
    const float h = font ? font->getLineHeight(input_->textStyle()) : 0.0f;
    const VekMargins inputPadding(SidePadding * h, SidePadding * h, InputPaddingY * h,
                                  InputPaddingY * h);
    input_->setPadding(&inputPadding);
    if (VekUIView* lines = column()) {
        const VekMargins linesPadding(SidePadding * h, SidePadding * h, 0.0f, 0.0f);
        lines->setPadding(&linesPadding);
        for (int32_t i = 0; i < lines->childCount(); ++i)
            static_cast<VekUILabel*>(lines->childAt(uint32_t(i)))->setFont(font);
    }
    setNeedsLayout(1);
}

// Lines are matched by style pointer identity, not by style content.
void VekUICommandLineView::restyleLines(VekDrawTextStyle* from, VekDrawTextStyle* to) {
    VekUIView* lines = column();
    for (int32_t i = 0; lines && i < lines->childCount(); ++i) {
        auto* line = static_cast<VekUILabel*>(lines->childAt(uint32_t(i)));
        if (line->textStyle() == from)
            line->setTextStyle(to);
    }
}

void VekUICommandLineView::setOutputTextStyle(VekDrawTextStyle* style) {
    if (!style || style == outputStyle_)
        return;
    VekDrawTextStyle* old = outputStyle_;
    // The new style is retained before the old one is released, and the lines still holding the
    // old pointer are moved over in between.
    outputStyle_ = style->retain();
    restyleLines(old, style);
    vekRelease(old);
    setNeedsLayout(1);
}

void VekUICommandLineView::setCommandTextStyle(VekDrawTextStyle* style) {
    if (!style || style == commandStyle_)
        return;
    VekDrawTextStyle* old = commandStyle_;
    commandStyle_ = style->retain();
    restyleLines(old, style);
    vekRelease(old);
    setNeedsLayout(1);
}

// The scale is set on the shared style objects themselves, so every line using that style changes
// at once.
void VekUICommandLineView::setTextScale(uint32_t output, uint32_t command, uint32_t input,
                                        float scale) {
    if (output && outputStyle_)
        outputStyle_->setScale(scale);
    if (command && commandStyle_)
        commandStyle_->setScale(scale);
    if (input && input_ && input_->textStyle())
        input_->editTextStyle()->setScale(scale);
    // Every line measures its text again.
    if (output_)
        output_->setNeedsLayoutRecursive(1);
    if (input_)
        input_->setNeedsLayout(1);
    setNeedsLayout(1);
}

// ---- input and history ----

void VekUICommandLineView::setInputText(const VekStringU16* text) {
    if (input_)
        input_->setText(text);
}

void VekUICommandLineView::setInputText(const char* text, uint32_t escapes) {
    if (input_)
        input_->setText(text, escapes);
}

void VekUICommandLineView::setMaxInputLength(uint32_t length) {
    if (input_)
        input_->setMaxLength(length);
}

uint32_t VekUICommandLineView::maxInputLength() const {
    return input_ ? input_->maxLength() : 0;
}

const VekStringU16* VekUICommandLineView::historyEntry(uint32_t index) const {
    return index < history_.size() ? history_[index] : nullptr;
}

void VekUICommandLineView::clearHistory() {
    // history_ is emptied by the swap before any entry is released.
    std::vector<VekStringU16*> entries;
    entries.swap(history_);
    for (VekStringU16* entry : entries)
        vekRelease(entry);
    historyPosition_ = -1;
}

void VekUICommandLineView::submit() {
    if (!input_)
        return;
    // The handler may release this console or its owner's references to it.
    Hold hold(this);
    // A submit always resets the walk, so the next Up starts from the newest entry.
    historyPosition_ = -1;
    const VekStringU16* text = input_->text();
    if (text && text->length() > 0) {
        // A copy: the input's own text changes with the next key.
        if (auto* entry = new (std::nothrow) VekStringU16(text)) {
            history_.insert(history_.begin(), entry);
            // Entries are dropped once the size reaches HistoryLimit: with 31 entries the 32nd
            // insert gives 32, the oldest goes and 31 remain.
            if (history_.size() >= HistoryLimit) {
                vekRelease(history_.back());
                history_.pop_back();
            }
        }
    }
    // The line is echoed even when empty; only a null text adds nothing.
    addLine(text, 1);
    VekObject* handler = handler_.get();
    if (handler && action_) {
        std::string line;
        // The handler gets 8-bit text with non-ASCII characters escaped.
        input_->textAsString(line, EscapeUnicode);
        // The handler may replace itself while it runs.
        const VekCommandLineAction action = action_;
        action(handler, this, &line);
    }
    input_->setText(static_cast<const VekStringU16*>(nullptr));
    // The column is laid out now so the scroll to the end below sees the height that includes the
    // new lines.
    if (VekUIView* lines = column()) {
        lines->setNeedsLayout(1);
        lines->layoutIfNeeded();
    }
    if (output_)
        output_->setContentOffsetY(1, 1.0f);
}

int32_t VekUICommandLineView::historyStep(int32_t delta) {
    if (history_.empty() || !input_)
        return 0;
    const int64_t last = int64_t(history_.size()) - 1;
    // Computed in 64 bits so a large delta cannot overflow. With three entries and position -1: Up
    // gives 0, Up 1, further Ups stay at 2; Down from 0 stays at 0, so the input never returns to
    // empty this way.
    historyPosition_ = int32_t(std::clamp(int64_t(historyPosition_) + delta, int64_t(0), last));
    const VekStringU16* entry = history_[size_t(historyPosition_)];
    input_->setText(entry);
    input_->setCursorIndex(entry->length());
    return 1;
}

int32_t VekUICommandLineView::onInputEvent(VekUIControl*, uint32_t event, const void* data) {
    // Keeps the console alive while submit runs the handler.
    Hold hold(this);
    if (event == VekUIControlEvents::Return) {
        submit();
        // A single-line field drops the focus on Return; typing goes on.
        setFocusedView(input_);
        return 1;
    }
    if (event == VekUIControlEvents::KeyDown && data) {
        const uint32_t code = static_cast<const VekKey*>(data)->code();
        // Up steps to an older entry (+1), Down to a newer one (-1).
        if (code == VekKeyCode::Up)
            return historyStep(1);
        if (code == VekKeyCode::Down)
            return historyStep(-1);
    }
    return 0;
}

// ---- layout, visibility and theme ----

void VekUICommandLineView::layoutSubviews() {
    // The base layout runs first; the input is then held to one line of its font and the output
    // takes the rest: content 300 tall with an input outer height of 26 leaves 274.
    VekUIView::layoutSubviews();
    if (!input_ || !output_)
        return;
    VekFont* f = font();
    input_->setContentHeight(f ? f->getLineHeight(input_->textStyle()) : 0.0f);
    output_->setHeight(contentHeight() - input_->outerHeight());
    // Lines laid out before the console had its size (submitted before its first layout) wrap
    // again at the width it has now, in this same pass.
    output_->setNeedsLayoutRecursive(1);
}

void VekUICommandLineView::setHidden(int32_t value) {
    VekUIView::setHidden(value);
    if (!input_)
        return;
    // isHidden is read after the base call, so the focus follows the state just set.
    if (isHidden()) {
        if (input_->isFocused())
            setFocusedView(nullptr);
    } else {
        setFocusedView(input_);
    }
}

void VekUICommandLineView::applyTheme(VekUITheme* theme, int32_t) {
    if (!theme)
        return;
    // Fallbacks: background to the main background, output text to label text, command and input
    // text to the output style, and the input field to the main background.
    VekDrawStyle* background = theme->style(VekUIThemeStyle::CommandLineBackground);
    VekDrawStyle* main = theme->style(VekUIThemeStyle::MainBackground);
    setBackgroundStyle(background ? background : main);
    if (VekUISlider* bar = output_ ? output_->verticalBar() : nullptr) {
        bar->setBackgroundStyle(nullptr);
        if (VekUIView* handle = bar->handle())
            handle->setBackgroundStyle(theme->style(VekUIThemeStyle::CommandLineSlider));
    }
    VekDrawTextStyle* output = theme->textStyle(VekUIThemeStyle::CommandLineText);
    if (!output)
        output = theme->textStyle(VekUIThemeStyle::LabelText);
    VekDrawTextStyle* command = theme->textStyle(VekUIThemeStyle::CommandLineCommandText);
    VekDrawTextStyle* input = theme->textStyle(VekUIThemeStyle::CommandLineInputFieldText);
    // vekAssignRetained swaps the retained styles that addLine and restyleLines use.
    vekAssignRetained(outputStyle_, output);
    vekAssignRetained(commandStyle_, command ? command : output);
    if (input_) {
        input_->setTextStyle(input ? input : output);
        VekDrawStyle* field = theme->style(VekUIThemeStyle::CommandLineInputFieldBackground);
        input_->setBackgroundStyle(field ? field : main);
    }
    // Every line, including echoed commands, takes the output style here.
    if (VekUIView* lines = column())
        for (int32_t i = 0; i < lines->childCount(); ++i)
            static_cast<VekUILabel*>(lines->childAt(uint32_t(i)))->setTextStyle(output);
    setNeedsLayout(1);
}
