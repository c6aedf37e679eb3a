/*
 * Makes a button that cycles through an owned list of UTF-16 text items, shown by a label beside
 * an optional picture. The picture comes from the current theme, as a bitmap or a vector image
 * depending on its graphic type. addItem and clickAction both go through selectIndex, which clamps
 * the index, updates the label and asks for layout. layoutSubviews sizes the picture as a square
 * from the label's line height and gives the label the width that is left.
 */
#include "ui/VekUICycleButton.h"

#include "core/text/VekStringU16.h"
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

// The picture is this part of the line height, followed by a gap of half its size.
constexpr float PictureShare = 0.8f;

} // namespace

VekUICycleButton::VekUICycleButton() {
    makeChildren();
}

VekUICycleButton::VekUICycleButton(uint32_t viewFlags) : VekUIControl(viewFlags) {
    makeChildren();
}

VekUICycleButton::~VekUICycleButton() {
    for (VekStringU16*& item : items_)
        vekReleaseAndClear(item);
}

// With no theme, no picture, or a graphic of any other type, the row has only the label. Each
// child is released right after addChild, so the child list is its only holder. The label's sizing
// flags are read from flags() after the row flags are added.
void VekUICycleButton::makeChildren() {
    addFlags(StackHorizontally | ChildrenLeft | ChildrenCenterY);
    VekUITheme* theme = VekUITheme::current();
    VekGraphicData* picture = theme ? theme->cycleButtonImage() : nullptr;
    const uint32_t pictureFlags = MatchParentWidth | MatchParentHeight | AlignCenterY;
    VekUIImage* image = nullptr;
    if (picture && picture->graphicType() == VekGraphicType::Texture) {
        image = new (std::nothrow) VekUIBitmapImage(VekUIImageFlags::KeepAspect, pictureFlags);
        if (image)
            image->setTexture(static_cast<VekTexture*>(picture));
    } else if (picture && picture->graphicType() == VekGraphicType::VertexArray) {
        image = new (std::nothrow) VekUIVectorImage(VekUIImageFlags::KeepAspect, pictureFlags);
        if (image)
            image->setVectorImage(static_cast<VekVertexArrayData*>(picture));
    }
    if (image) {
        image->setTag(ImageTag);
        addChild(image);
        vekRelease(image);
    }
    auto* label = new (std::nothrow)
        VekUILabel(VekUILabelFlags::KeepGlyphCache, VekUIButton::childSizingFlags(flags()));
    if (!label)
        return;
    label->setTag(LabelTag);
    label->setClipsChildren(1);
    label->setTextAlignment(33);
    addChild(label);
    vekRelease(label);
}

// Reselecting the current index does the first-item work. Example: the list is empty and selected_
// is -1; after one push the count is 1, so -1 clamps to 0, which differs from -1, and the label
// shows the first item. Later items leave the selection as it is, with no relayout.
int16_t VekUICycleButton::addItem(const char* text, uint32_t escapes) {
    if (items_.size() >= MaxItems)
        return Refused;
    auto* item = new (std::nothrow) VekStringU16(text, escapes);
    if (!item)
        return Refused;
    items_.push_back(item);
    return selectIndex(selected_);
}

const VekStringU16* VekUICycleButton::itemAt(uint32_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

// Examples with 3 items: 5 becomes 2 and -4 becomes 0. With no items any index becomes -1. An
// unchanged index returns early, without touching the label or the layout.
int16_t VekUICycleButton::selectIndex(int32_t index) {
    const int32_t count = int32_t(items_.size());
    if (index >= count)
        index = count - 1;
    if (index < 0)
        index = count > 0 ? 0 : -1;
    if (index == selected_)
        return selected_;
    selected_ = int16_t(index);
    if (VekUILabel* label = labelView())
        label->setText(index >= 0 ? items_[size_t(index)] : nullptr);
    setNeedsLayout(1);
    return selected_;
}

// With 3 items and 2 selected, the next index is 0. With none, 0 clamps to -1, equal to selected_,
// so nothing changes.
void VekUICycleButton::clickAction() {
    selectIndex(selected_ + 1 < int32_t(items_.size()) ? selected_ + 1 : 0);
}

VekUILabel* VekUICycleButton::labelView() const {
    return static_cast<VekUILabel*>(childWithTag(LabelTag));
}

VekUIImage* VekUICycleButton::imageView() const {
    return static_cast<VekUIImage*>(childWithTag(ImageTag));
}

VekUILabel* VekUICycleButton::editLabelView() {
    VekUILabel* label = labelView();
    if (label) {
        label->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return label;
}

VekUIImage* VekUICycleButton::editImageView() {
    VekUIImage* image = imageView();
    if (image) {
        image->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return image;
}

void VekUICycleButton::layoutSubviews() {
    VekUILabel* label = labelView();
    VekUIImage* image = imageView();
    const VekRect2F content = contentRect();
    // The picture first: the label takes what it leaves.
    if (image && label) {
        // Example: a line height of 20 gives a side of 16 and a gap of 8. Without a font, or with
        // a zero line height, the label's content height is used in its place.
        const float line = label->font() ? label->font()->getLineHeight(label->textStyle()) : 0.0f;
        const float side = PictureShare * (line > 0.0f ? line : label->contentHeight());
        const VekMargins margins(0.0f, side * 0.5f, 0.0f, 0.0f);
        image->setMargins(&margins);
        image->setContentHeight(side);
        image->setContentWidth(side);
    }
    if (label) {
        // The label takes the content width less the picture's outer width, so the two fit in one
        // row.
        if (label->hasFlags(MatchParentWidth))
            label->setWidth(content.width() - (image ? image->outerWidth() : 0.0f));
        if (label->hasFlags(MatchParentHeight))
            label->setHeight(content.height());
    }
}

void VekUICycleButton::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::CycleButtonBackground));
    VekUILabel* label = labelView();
    VekUIImage* image = imageView();
    if (label) {
        VekDrawTextStyle* text = theme->textStyle(VekUIThemeStyle::CycleButtonText);
        label->setTextStyle(text ? text : theme->textStyle(VekUIThemeStyle::LabelText));
    }
    if (image) {
        VekDrawStyle* style = theme->style(VekUIThemeStyle::CycleButtonImage);
        image->setImageStyle(style ? style : theme->style(VekUIThemeStyle::Image));
    }
    // The label and the picture got their cycle-button styles above and are left out of the
    // recursive pass.
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i) {
            VekUIView* child = childAt(uint32_t(i));
            if (child && child != label && child != image)
                child->applyTheme(theme, recurse);
        }
    setNeedsLayout(1);
}
