/*
 * Builds a control with an optional image child and an optional label child, looked up each time
 * by tag instead of kept in fields. Only the constructors that take button flags create children
 * up front. createImageView and createLabelView each add their child if it is missing, derive its
 * sizing from the button's fit flags and keep the image ordered before the label. layoutSubviews
 * sizes the children that match the parent along the stacking direction, and applyTheme styles the
 * label and image from the theme.
 */
#include "ui/VekUIButton.h"

#include "render/VekFont.h"
#include "render/VekTexture.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"

#include <new>

using namespace VekUIViewFlags;

VekUIButton::VekUIButton() = default;

VekUIButton::VekUIButton(const VekRect2F& frame) : VekUIControl(frame) {}

VekUIButton::VekUIButton(uint8_t buttonFlags, uint32_t viewFlags) : VekUIControl(viewFlags) {
    buttonFlags_ = buttonFlags;
    makeChildren();
}

VekUIButton::VekUIButton(const VekRect2F& frame, uint8_t buttonFlags, uint32_t viewFlags)
    : VekUIControl(frame, viewFlags) {
    buttonFlags_ = buttonFlags;
    makeChildren();
}

void VekUIButton::makeChildren() {
    if (buttonFlags_ & VekUIButtonFlags::HasImage)
        createImageView(nullptr, VekUIImageFlags::KeepAspect);
    if (buttonFlags_ & VekUIButtonFlags::HasLabel)
        createLabelView(nullptr, VekUILabelFlags::KeepGlyphCache);
}

// Example: a parent that fits only its height gives a child that fits its height and matches the
// parent's width; with neither fit flag, the child matches both.
uint32_t VekUIButton::childSizingFlags(uint32_t parentFlags) {
    const bool fitWidth = parentFlags & SizeToFitWidth;
    const bool fitHeight = parentFlags & SizeToFitHeight;
    if (fitWidth && fitHeight)
        return SizeToFitWidth | SizeToFitHeight;
    if (fitHeight)
        return SizeToFitHeight | MatchParentWidth;
    if (fitWidth)
        return SizeToFitWidth | MatchParentHeight;
    return MatchParentWidth | MatchParentHeight;
}

// Picks the alignment by the stacking flags: horizontal and reversed first, then horizontal, then
// vertical, then none.
uint8_t VekUIButton::childLabelAlignment(uint32_t parentFlags) {
    if (parentFlags & StackHorizontally)
        return (parentFlags & StackReversed) ? 34 : 33;
    if (parentFlags & StackVertically)
        return 12;
    return 9;
}

VekUILabel* VekUIButton::labelView() const {
    // The child carrying LabelTag is cast to a label without a type check.
    return static_cast<VekUILabel*>(childWithTag(LabelTag));
}

VekUIImage* VekUIButton::imageView() const {
    return static_cast<VekUIImage*>(childWithTag(ImageTag));
}

void VekUIButton::putImageBeforeLabel() {
    VekUIView* image = imageView();
    const int32_t label = indexOfChild(labelView());
    // Inserting at the label's index puts the image directly before the label; nothing moves when
    // the image already comes first.
    if (image && label >= 0 && indexOfChild(image) > label)
        insertChild(image, uint32_t(label));
}

int32_t VekUIButton::createImageView(VekTexture* texture, uint8_t imageFlags) {
    // An existing image is left as is, and the given texture is not applied to it.
    if (imageView())
        return 1;
    auto* image = new (std::nothrow) VekUIBitmapImage(imageFlags, childSizingFlags(flags()));
    if (!image)
        return -1;
    image->setTag(ImageTag);
    image->setTexture(texture);
    addChild(image);
    vekRelease(image);
    buttonFlags_ |= VekUIButtonFlags::HasImage;
    putImageBeforeLabel();
    setNeedsLayout(1);
    return 0;
}

int32_t VekUIButton::createLabelView(VekFont* font, uint16_t labelFlags) {
    if (labelView())
        return 1;
    auto* label = new (std::nothrow) VekUILabel(labelFlags, childSizingFlags(flags()));
    if (!label)
        return -1;
    label->setTag(LabelTag);
    label->setClipsChildren(1);
    label->setFont(font);
    label->setTextAlignment(childLabelAlignment(flags()));
    addChild(label);
    vekRelease(label);
    buttonFlags_ |= VekUIButtonFlags::HasLabel;
    putImageBeforeLabel();
    setNeedsLayout(1);
    return 0;
}

void VekUIButton::setImage(VekTexture* texture) {
    VekUIImage* image = imageView();
    // An image view of another type is removed, and a bitmap image with KeepAspect is created in
    // its place.
    if (image && image->viewType() != VekUIViewType::BitmapImage) {
        removeChild(image);
        image = nullptr;
    }
    if (image)
        image->setTexture(texture);
    else
        createImageView(texture, VekUIImageFlags::KeepAspect);
    setNeedsLayout(1);
}

// Marks both the label and the button for layout, since the caller is expected to change the
// label.
VekUILabel* VekUIButton::editLabelView() {
    VekUILabel* label = labelView();
    if (label) {
        label->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return label;
}

VekUIImage* VekUIButton::editImageView() {
    VekUIImage* image = imageView();
    if (image) {
        image->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return image;
}

void VekUIButton::setImageSize(const VekSize2F& size) {
    VekUIImage* image = imageView();
    if (!image)
        return;
    // Clearing the sizing flags keeps layoutSubviews from overriding the explicit size set here.
    image->clearFlags(SizingMask);
    VekRect2F frame = *image->frame();
    frame.setSize(size.width(), size.height());
    image->setFrame(frame);
    setNeedsLayout(1);
}

void VekUIButton::layoutSubviews() {
    VekUIView* label = labelView();
    VekUIView* image = imageView();
    const VekRect2F content = contentRect();
    if (label && image) {
        if (hasFlags(StackHorizontally)) {
            // Horizontal stacking makes a matching image square: content 200 x 40 gives an image
            // 40 x 40 and a label width of 200 minus the image's outer width.
            if (image->hasFlags(MatchParentWidth))
                image->setWidth(content.height());
            if (image->hasFlags(MatchParentHeight))
                image->setHeight(content.height());
            if (label->hasFlags(MatchParentWidth))
                label->setWidth(content.width() - image->outerWidth());
            if (label->hasFlags(MatchParentHeight))
                label->setHeight(content.height());
        } else if (hasFlags(StackVertically)) {
            if (label->hasFlags(MatchParentWidth))
                label->setWidth(content.width());
            // In vertical stacking the label gets one line plus its margins; a label without a
            // font gets only the margins.
            if (label->hasFlags(MatchParentHeight)) {
                const auto* text = static_cast<VekUILabel*>(label);
                const float line =
                    text->font() ? text->font()->getLineHeight(text->textStyle()) : 0.0f;
                label->setHeight(line + label->marginTop() + label->marginBottom());
            }
            if (image->hasFlags(MatchParentWidth))
                image->setWidth(content.width());
            if (image->hasFlags(MatchParentHeight))
                image->setHeight(content.height() - label->outerHeight());
        }
        return;
    }
    // A lone child fills the whole content rectangle along each axis it matches.
    if (VekUIView* only = label ? label : image) {
        if (only->hasFlags(MatchParentWidth))
            only->setWidth(content.width());
        if (only->hasFlags(MatchParentHeight))
            only->setHeight(content.height());
    }
}

void VekUIButton::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::ButtonBackground));
    VekUILabel* label = labelView();
    VekUIImage* image = imageView();
    if (label) {
        // A label stacked under an image gets the small proportional font; any other label gets
        // the medium one.
        const bool underPicture = hasFlags(StackVertically) && image;
        label->setFont(theme->font(underPicture ? VekUIThemeFontRole::ProportionalSmall
                                                : VekUIThemeFontRole::ProportionalMedium));
        label->setBackgroundStyle(theme->style(VekUIThemeStyle::LabelBackground));
        VekDrawTextStyle* text = theme->textStyle(VekUIThemeStyle::ButtonText);
        // When the theme has no ButtonText style, the label falls back to LabelText.
        label->setTextStyle(text ? text : theme->textStyle(VekUIThemeStyle::LabelText));
    }
    if (image)
        image->applyTheme(theme, recurse);
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i) {
            VekUIView* child = childAt(uint32_t(i));
            if (child && child != label && child != image)
                child->applyTheme(theme, recurse);
        }
    setNeedsLayout(1);
}
