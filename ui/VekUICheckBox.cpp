/*
 * Builds a check box from up to two state pictures and one label, all children found again by tag
 * through childWithTag. The flag constructors ask the current theme for pictures and make a label;
 * createImageView and createLabelView add children, move pictures ahead of the label and sync
 * which picture shows. setChecked flips the Checked bit of checkFlags_, which updatePictures,
 * layoutSubviews and applyTheme all read, so changing it marks the box for layout. Layout sizes
 * only the current state's picture and the label from the content rect, and applyTheme gives each
 * child a style through a three-step fallback.
 */
#include "ui/VekUICheckBox.h"

#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekGraphicData.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUIButton.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"
#include "ui/VekUIVectorImage.h"

#include <new>

using namespace VekUIViewFlags;

namespace {

// Without a font the gap between picture and text.
constexpr float DefaultGap = 4.0f;

} // namespace

VekUICheckBox::VekUICheckBox(uint8_t flags) : checkFlags_(flags) {
    makeChildren();
}

VekUICheckBox::VekUICheckBox(uint8_t flags, uint32_t viewFlags)
    : VekUIControl(viewFlags), checkFlags_(flags) {
    makeChildren();
}

// This constructor leaves checkFlags_ at 0 and makes no children; pictures and label come only
// from createImageView and createLabelView.
VekUICheckBox::VekUICheckBox(const VekRect2F& frame) : VekUIControl(frame) {}

void VekUICheckBox::makeChildren() {
    if (checkFlags_ & VekUICheckBoxFlags::HasImages)
        if (VekUITheme* theme = VekUITheme::current()) {
            // A picture the theme lacks is simply not made.
            createImageView(theme->checkBoxImage(true), CheckedTag, VekUIImageFlags::KeepAspect);
            createImageView(theme->checkBoxImage(false), UncheckedTag, VekUIImageFlags::KeepAspect);
        }
    // The label starts with a null font; applyTheme later gives it the medium font.
    if (checkFlags_ & VekUICheckBoxFlags::HasLabel)
        createLabelView(nullptr, VekUILabelFlags::KeepGlyphCache);
}

VekUILabel* VekUICheckBox::labelView() const {
    return static_cast<VekUILabel*>(childWithTag(LabelTag));
}

VekUIImage* VekUICheckBox::imageView(int32_t tag) const {
    if (tag != CheckedTag && tag != UncheckedTag)
        return nullptr;
    return static_cast<VekUIImage*>(childWithTag(tag));
}

// The label's index is read again for each picture because moving one shifts the label. Children
// [label, checked, unchecked]: checked at 1 > 0 goes to 0, giving [checked, label, unchecked]; the
// label is now at 1, and unchecked at 2 > 1 goes to 1, giving [checked, unchecked, label].
void VekUICheckBox::putPicturesBeforeLabel() {
    for (int32_t tag : {CheckedTag, UncheckedTag}) {
        VekUIView* picture = imageView(tag);
        const int32_t label = indexOfChild(labelView());
        if (picture && label >= 0 && indexOfChild(picture) > label)
            insertChild(picture, uint32_t(label));
    }
}

// With both pictures exactly one shows; with only one, nothing shows in the other state.
void VekUICheckBox::updatePictures() {
    if (VekUIView* checked = imageView(CheckedTag))
        checked->setHidden(isChecked() ? 0 : 1);
    if (VekUIView* unchecked = imageView(UncheckedTag))
        unchecked->setHidden(isChecked() ? 1 : 0);
}

int32_t VekUICheckBox::createImageView(VekGraphicData* picture, uint8_t tag, uint8_t imageFlags) {
    if (!picture || (tag != CheckedTag && tag != UncheckedTag))
        return -1;
    if (imageView(tag))
        return 1;
    VekUIImage* image = nullptr;
    // A texture becomes a bitmap image sized like a button's child, vector art a vector image that
    // fills the height and matches the width; any other graphic type is rejected with -1.
    if (picture->graphicType() == VekGraphicType::Texture) {
        image =
            new (std::nothrow) VekUIBitmapImage(imageFlags, VekUIButton::childSizingFlags(flags()));
        if (image)
            image->setTexture(static_cast<VekTexture*>(picture));
    } else if (picture->graphicType() == VekGraphicType::VertexArray) {
        image =
            new (std::nothrow) VekUIVectorImage(imageFlags, FillParentHeight | MatchParentWidth);
        if (image)
            image->setVectorImage(static_cast<VekVertexArrayData*>(picture));
    } else {
        return -1;
    }
    if (!image)
        return -1;
    image->setTag(tag);
    addChild(image);
    // Drops the reference from new; the child list keeps the image.
    vekRelease(image);
    checkFlags_ |= VekUICheckBoxFlags::HasImages;
    putPicturesBeforeLabel();
    updatePictures();
    setNeedsLayout(1);
    return 0;
}

int32_t VekUICheckBox::createLabelView(VekFont* font, uint16_t labelFlags) {
    if (labelView())
        return 1;
    auto* label = new (std::nothrow) VekUILabel(labelFlags, VekUIButton::childSizingFlags(flags()));
    if (!label)
        return -1;
    label->setTag(LabelTag);
    label->setClipsChildren(1);
    label->setFont(font);
    label->setTextAlignment(VekUIButton::childLabelAlignment(flags()));
    addChild(label);
    vekRelease(label);
    checkFlags_ |= VekUICheckBoxFlags::HasLabel;
    putPicturesBeforeLabel();
    setNeedsLayout(1);
    return 0;
}

// The layout is marked because layoutSubviews sizes the picture of the current state, which has
// just changed.
int32_t VekUICheckBox::setChecked(int32_t value) {
    if (value == 1 && !isChecked()) {
        checkFlags_ |= VekUICheckBoxFlags::Checked;
        updatePictures();
        setNeedsLayout(1);
        return 2;
    }
    if (value == 0 && isChecked()) {
        checkFlags_ &= uint8_t(~VekUICheckBoxFlags::Checked);
        updatePictures();
        setNeedsLayout(1);
        return 1;
    }
    return 0;
}

void VekUICheckBox::clickAction() {
    setChecked(isChecked() ? 0 : 1);
}

// Returns the label child (tag 3), not a picture.
VekUILabel* VekUICheckBox::editCheckView() {
    return static_cast<VekUILabel*>(editChildWithTag(LabelTag));
}

VekUIView* VekUICheckBox::editChildWithTag(int32_t tag) {
    VekUIView* child = childWithTag(tag);
    if (child) {
        child->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return child;
}

void VekUICheckBox::setImageSize(const VekSize2F& size) {
    for (int32_t tag : {CheckedTag, UncheckedTag}) {
        VekUIView* picture = imageView(tag);
        if (!picture)
            continue;
        picture->clearFlags(SizingMask);
        VekRect2F frame = *picture->frame();
        frame.setSize(size.width(), size.height());
        picture->setFrame(frame);
    }
    setNeedsLayout(1);
}

void VekUICheckBox::layoutSubviews() {
    VekUILabel* label = labelView();
    VekUIView* picture = imageView(isChecked() ? CheckedTag : UncheckedTag);
    const VekRect2F content = contentRect();
    if (label && picture) {
        // Half a line of the label's font: a 20-unit line height gives a gap of 10.
        const float gap =
            label->font() ? label->font()->getLineHeight(label->textStyle()) * 0.5f : DefaultGap;
        if (hasFlags(StackHorizontally)) {
            const bool reversed = hasFlags(StackReversed);
            // The gap margin goes on one side in a forward row and on the other in a reversed row.
            const VekMargins margins(reversed ? gap : 0.0f, reversed ? 0.0f : gap, 0.0f, 0.0f);
            picture->setMargins(&margins);
        }
        // The picture is as wide as the content is tall, plus the gap: content 24 tall with gap 10
        // gives 34.
        if (picture->hasFlags(MatchParentWidth))
            picture->setWidth(gap + content.height());
        if (picture->hasFlags(MatchParentHeight))
            picture->setHeight(content.height());
        // The label takes what the picture's outer width leaves: content 200 wide with an outer
        // width of 44 gives 156.
        if (label->hasFlags(MatchParentWidth))
            label->setWidth(content.width() - picture->outerWidth());
        if (label->hasFlags(MatchParentHeight))
            label->setHeight(content.height());
        return;
    }
    // A lone child, label or picture, takes the whole content size on its matching axes.
    if (VekUIView* only = label ? static_cast<VekUIView*>(label) : picture) {
        if (only->hasFlags(MatchParentWidth))
            only->setWidth(content.width());
        if (only->hasFlags(MatchParentHeight))
            only->setHeight(content.height());
    }
}

void VekUICheckBox::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    setBackgroundStyle(nullptr);
    // Returns the first non-null style of the three slots, so a theme with only one state's style
    // still styles both.
    auto pick = [theme](VekUIThemeStyle first, VekUIThemeStyle second, VekUIThemeStyle last) {
        if (VekDrawStyle* style = theme->style(first))
            return style;
        if (VekDrawStyle* style = theme->style(second))
            return style;
        return theme->style(last);
    };
    VekUILabel* label = labelView();
    if (label) {
        label->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
        label->setBackgroundStyle(nullptr);
        // The state is read only here, so checking the box later keeps the old text style until
        // the theme is applied again.
        const VekUIThemeStyle own = isChecked() ? VekUIThemeStyle::CheckBoxTextChecked
                                                : VekUIThemeStyle::CheckBoxTextUnchecked;
        const VekUIThemeStyle other = isChecked() ? VekUIThemeStyle::CheckBoxTextUnchecked
                                                  : VekUIThemeStyle::CheckBoxTextChecked;
        // Text slots hold text styles only.
        label->setTextStyle(
            static_cast<VekDrawTextStyle*>(pick(own, other, VekUIThemeStyle::LabelText)));
    }
    VekUIImage* checked = imageView(CheckedTag);
    VekUIImage* unchecked = imageView(UncheckedTag);
    if (checked)
        checked->setImageStyle(pick(VekUIThemeStyle::CheckBoxImageChecked,
                                    VekUIThemeStyle::CheckBoxImageUnchecked,
                                    VekUIThemeStyle::Image));
    if (unchecked)
        unchecked->setImageStyle(pick(VekUIThemeStyle::CheckBoxImageUnchecked,
                                      VekUIThemeStyle::CheckBoxImageChecked,
                                      VekUIThemeStyle::Image));
    // The label and pictures are skipped so recursion does not overwrite the styles just set on
    // them.
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i) {
            VekUIView* child = childAt(uint32_t(i));
            if (child && child != label && child != checked && child != unchecked)
                child->applyTheme(theme, recurse);
        }
    setNeedsLayout(1);
}
