/*
 * Builds a message box whose size limits come from the device's display at construction. The
 * message label, the content view and the button bar are children, each also held by the dialog
 * through its own field. The label and the bar are created on first use. stackChildren places them
 * top to bottom, and both layoutSubviews and sizeToFit call it so that positions follow the latest
 * sizes. sizeToFit shrink-wraps, then enforces the minimum width and widens for a tall wrapped
 * message. applyTheme styles the message and each bar button itself, and closeDialogOf dismisses
 * the dialog from inside one of its views.
 */
#include "ui/VekUIDialog.h"

#include "app/VekDevice.h"
#include "core/math/VekMargins.h"
#include "core/text/VekStringU16.h"
#include "ui/VekUIButton.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"

#include <cmath>
#include <new>

using namespace VekUIViewFlags;

namespace {

constexpr uint32_t DialogFlags =
    ClipsChildren | SizeToFitWidth | SizeToFitHeight | AlignCenterY | AlignCenterX | AlignToDisplay;
constexpr float MinimumWidthOfDisplay = 0.4f;
constexpr float MaximumWidthOfDisplay = 0.6f;
constexpr float MaximumHeightOfDisplay = 0.9f;
// A wrapped message taller than this share of its width widens the dialog.
constexpr float TallMessageRatio = 0.75f;

// A view that fills its parent's width but no longer matches it takes the width again in the
// next pass: the pass refills only marked views.
void followWidth(VekUIView* view, float width) {
    // Widths are compared rounded to whole units. For example, 299.6 against 300.2 both round to
    // 300, so sub-unit drift does not keep marking the view.
    if (view && view->hasFlags(FillParentWidth) &&
        std::lround(view->outerWidth()) != std::lround(width))
        view->setNeedsLayout(1);
}

} // namespace

VekUIDialog::VekUIDialog() : VekUIView(DialogFlags) {
    init(0);
}

VekUIDialog::VekUIDialog(uint8_t value) : VekUIView(DialogFlags) {
    init(value);
}

VekUIDialog::VekUIDialog(uint8_t value, uint32_t viewFlags) : VekUIView(viewFlags | DialogFlags) {
    init(value);
}

VekUIDialog::~VekUIDialog() {
    // The dialog's own holds; the child list lets go of its entries in the base destructor.
    vekReleaseAndClear(bar_);
    vekReleaseAndClear(label_);
    vekReleaseAndClear(content_);
}

// Example: a display 800 units wide and 600 high gives a minimum width of 320, a maximum width of
// 480 and a maximum height of 540.
void VekUIDialog::init(uint8_t value) {
    userValue_ = value;
    const VekMargins padding(4.0f, 4.0f, 4.0f, 4.0f);
    setPadding(&padding);
    VekDevice* device = VekDevice::shared();
    minimumWidth_ = device->displayWidthInUnits() * MinimumWidthOfDisplay;
    setMaxWidth(device->displayWidthInUnits() * MaximumWidthOfDisplay);
    setMaxHeight(device->displayHeightInUnits() * MaximumHeightOfDisplay);
}

VekUILabel* VekUIDialog::ensureLabel() {
    if (label_)
        return label_;
    // label_ keeps the reference from new and is released in the destructor, while addChild gives
    // the child list its own. A failed allocation leaves label_ null, so the next call tries
    // again.
    label_ = new (std::nothrow) VekUILabel(VekUILabelFlags::KeepGlyphCache,
                                           ClipsChildren | SizeToFitHeight | FillParentWidth);
    if (!label_)
        return nullptr;
    label_->setLineMode(VekUILabelLineMode::AllLines);
    addChild(label_);
    return label_;
}

void VekUIDialog::setMessage(const VekStringU16* text) {
    if (VekUILabel* label = ensureLabel())
        label->setText(text);
    setNeedsLayout(1);
}

void VekUIDialog::setMessage(const char* text, uint32_t escapes) {
    if (VekUILabel* label = ensureLabel())
        label->setText(text, escapes);
    setNeedsLayout(1);
}

VekUILabel* VekUIDialog::editMessageLabel() {
    if (!label_)
        return nullptr;
    label_->setNeedsLayout(1);
    setNeedsLayout(1);
    return label_;
}

void VekUIDialog::setContentView(VekUIView* view) {
    // Returning on the same view matters. Removing and releasing it first could free it before the
    // retain below if the dialog held the last reference.
    if (view == content_)
        return;
    if (content_) {
        removeChild(content_);
        vekReleaseAndClear(content_);
    }
    if (view) {
        content_ = view->retain();
        addChild(view);
    }
    setNeedsLayout(1);
}

VekUIView* VekUIDialog::ensureBar() {
    if (!bar_) {
        bar_ = new (std::nothrow)
            VekUIView(ClipsChildren | SizeToFitWidth | SizeToFitHeight | StackHorizontally);
        if (bar_)
            addChild(bar_);
    }
    return bar_;
}

// The bar exists before the button, so buttonCount and buttonAt see it at once. The button is
// released after going into the bar, so the returned pointer is borrowed. Without both a target
// and an action, no action is set on the button.
VekUIButton* VekUIDialog::makeButton(int32_t tag, VekObject* target, VekUIControlAction action) {
    if (!ensureBar())
        return nullptr;
    auto* button = new (std::nothrow)
        VekUIButton(VekUIButtonFlags::HasLabel, ClipsChildren | SizeToFitWidth | SizeToFitHeight);
    if (!button)
        return nullptr;
    const VekMargins margins(8.0f, 8.0f, 2.0f, 2.0f);
    const VekMargins padding(12.0f, 12.0f, 6.0f, 6.0f);
    button->setMargins(&margins);
    button->setPadding(&padding);
    button->setTag(tag);
    if (target && action)
        button->setAction(target, std::move(action), VekUIControlEvents::Click);
    bar_->addChild(button);
    vekRelease(button);
    setNeedsLayout(1);
    return button;
}

void VekUIDialog::addButton(const char* text, uint32_t escapes, int32_t tag, VekObject* target,
                            VekUIControlAction action) {
    if (VekUIButton* button = makeButton(tag, target, std::move(action)))
        if (VekUILabel* label = button->labelView())
            label->setText(text, escapes);
}

void VekUIDialog::addButton(const VekStringU16* text, int32_t tag, VekObject* target,
                            VekUIControlAction action) {
    if (VekUIButton* button = makeButton(tag, target, std::move(action)))
        if (VekUILabel* label = button->labelView())
            label->setText(text);
}

uint16_t VekUIDialog::buttonCount() const {
    return bar_ ? uint16_t(bar_->childCount()) : 0;
}

VekUIButton* VekUIDialog::buttonAt(uint32_t index) const {
    VekUIView* child = bar_ ? bar_->childAt(index) : nullptr;
    // The view type is checked before the cast because the bar's children are not restricted to
    // buttons.
    return child && child->viewType() == VekUIViewType::Button ? static_cast<VekUIButton*>(child)
                                                               : nullptr;
}

VekUIButton* VekUIDialog::buttonWithTag(int32_t tag) const {
    VekUIView* child = bar_ ? bar_->childWithTag(tag) : nullptr;
    return child && child->viewType() == VekUIViewType::Button ? static_cast<VekUIButton*>(child)
                                                               : nullptr;
}

int32_t VekUIDialog::closeDialogOf(VekUIView* view) {
    VekUIView* dialog = view ? view->ancestorOfViewType(VekUIViewType::Dialog) : nullptr;
    if (!dialog)
        return -1;
    if (dialog->parent()) {
        dialog->removeFromParent();
        return 1;
    }
    vekRelease(dialog);
    return 0;
}

// Example: the label's outer bottom is at 40, so the content goes to y 46. If the content ends at
// 100, the bar goes to y 106. Only the label's x is set here.
void VekUIDialog::stackChildren() {
    float y = 0.0f;
    if (label_) {
        label_->setX(0.0f);
        y = label_->outerBottom() + Gap;
        followWidth(label_, contentWidth());
    }
    if (content_) {
        content_->setY(y);
        y = content_->outerBottom() + Gap;
        followWidth(content_, contentWidth());
    }
    if (bar_)
        bar_->setY(y);
}

void VekUIDialog::layoutSubviews() {
    // The base lays out the children first, so the stack uses the sizes it just computed.
    VekUIView::layoutSubviews();
    stackChildren();
}

int32_t VekUIDialog::sizeToFit() {
    const VekRect2F before = *frame();
    // Children that changed size this pass are stacked again before they are measured.
    stackChildren();
    const int32_t result = VekUIView::sizeToFit();
    if (!hasAnyFlag(SizeToFitWidth | SizeToFitHeight))
        return result;
    // The minimum width, then the maximum for a message that wraps into a tall block: the
    // width only grows, so two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        // Example on an 800-unit display, with limits of 320 and 480. The shrink-wrap gives 250,
        // which the minimum raises to 320. If the label is 300 wide and 260 tall (above 300 × 0.75
        // = 225), the width becomes 480. The parts that fill the width rewrap, the stack is
        // shrink-wrapped again and 480 is restored. In round two the width already equals 480, so
        // the loop breaks.
        float width = frame()->width();
        if (minimumWidth_ > 0.0f && minimumWidth_ > width)
            width = minimumWidth_;
        // The check maxWidth() > width keeps this rule from ever narrowing the dialog.
        if (label_ && label_->outerWidth() > 0.0f && maxWidth() > 0.0f && maxWidth() > width &&
            label_->outerWidth() * TallMessageRatio < label_->outerHeight())
            width = maxWidth();
        if (width == frame()->width())
            break;
        editFrame()->setWidth(width);
        // The parts that fill the width wrap to it in this pass, so the height fits them now
        // rather than a frame later.
        for (VekUIView* part : {static_cast<VekUIView*>(label_), content_}) {
            if (part && part->hasFlags(FillParentWidth)) {
                part->setNeedsLayout(1);
                part->applyFillSize();
                part->layoutIfNeeded();
            }
        }
        stackChildren();
        VekUIView::sizeToFit();
        // The shrink-wrap narrows the dialog to its widest part again.
        if (frame()->width() < width)
            editFrame()->setWidth(width);
    }
    // The shrink-wrap undoes the widths on every pass; only a frame that really changed asks
    // for another.
    return frame()->isEqualRounded(&before) ? 0 : 1;
}

void VekUIDialog::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    // The message and the buttons share the ProportionalMedium font. The message text style has no
    // fallback.
    VekDrawStyle* background = theme->style(VekUIThemeStyle::DialogBackground);
    setBackgroundStyle(background ? background : theme->style(VekUIThemeStyle::MainBackground));
    VekFont* font = theme->font(VekUIThemeFontRole::ProportionalMedium);
    if (label_) {
        label_->setTextStyle(theme->textStyle(VekUIThemeStyle::DialogMessageText));
        label_->setFont(font);
    }
    if (bar_) {
        // The bar gets the theme first, and then its own background is cleared so the buttons sit
        // on the dialog's background. The button styles set after this win over what the recursion
        // gave them.
        bar_->applyTheme(theme, 1);
        bar_->setBackgroundStyle(nullptr);
        VekDrawStyle* buttonBackground = theme->style(VekUIThemeStyle::DialogButtonBackground);
        if (!buttonBackground)
            buttonBackground = theme->style(VekUIThemeStyle::ButtonBackground);
        VekDrawTextStyle* buttonText = theme->textStyle(VekUIThemeStyle::DialogButtonText);
        if (!buttonText)
            buttonText = theme->textStyle(VekUIThemeStyle::ButtonText);
        for (int32_t i = 0; i < bar_->childCount(); ++i) {
            VekUIView* child = bar_->childAt(uint32_t(i));
            if (!child)
                continue;
            child->setBackgroundStyle(buttonBackground);
            if (child->viewType() != VekUIViewType::Button)
                continue;
            // editLabelView also marks the button's label for layout, so the new style and font
            // are measured in the next pass.
            if (VekUILabel* label = static_cast<VekUIButton*>(child)->editLabelView()) {
                label->setTextStyle(buttonText);
                label->setFont(font);
            }
        }
    }
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i) {
            VekUIView* child = childAt(uint32_t(i));
            // The label and the bar are styled above and skipped here. The content view takes the
            // theme like any other child.
            if (child && child != label_ && child != bar_)
                child->applyTheme(theme, recurse);
        }
    setNeedsLayout(1);
}
