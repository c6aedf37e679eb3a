/*
 * Keeps the process-wide UI scale, reads alignment bits out of flag words, and assembles
 * ready-made buttons and stacked scroll lists. The scale is set when a kit is constructed, from
 * the shared device, and is held in a static, so every reader sees 0 before then. Every alignment
 * picker goes through pick, which scans a fixed three-entry table in order; the imposed variants
 * match the children bits but answer with the own bit at the same index. The factories use nothrow
 * allocation and give null instead of a widget that is only partly built.
 */
#include "ui/VekUIKit.h"

#include "app/VekDevice.h"
#include "core/math/VekSize2F.h"
#include "render/VekTextAlignment.h"
#include "ui/VekUIButton.h"
#include "ui/VekUIImage.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUIView.h"

#include <new>

using namespace VekUIViewFlags;

namespace {

// The first of three bits present in flags mapped to its answer; the default when none is.
uint32_t pick(uint32_t flags, const uint32_t (&bits)[3], const uint32_t (&answers)[3],
              uint32_t defaultFlag) {
    // Table order is the priority: flags holding both AlignLeft and AlignRight give AlignLeft.
    for (int i = 0; i < 3; ++i)
        if (flags & bits[i])
            return answers[i];
    return defaultFlag;
}

// Each table runs left, centre, right (or top, centre, bottom); the index ties a children bit to
// its own bit in the imposed pickers.
constexpr uint32_t OwnX[3] = {AlignLeft, AlignCenterX, AlignRight};
constexpr uint32_t OwnY[3] = {AlignTop, AlignCenterY, AlignBottom};
constexpr uint32_t ChildrenX[3] = {ChildrenLeft, ChildrenCenterX, ChildrenRight};
constexpr uint32_t ChildrenY[3] = {ChildrenTop, ChildrenCenterY, ChildrenBottom};

} // namespace

VekUIKit::VekUIKit() {
    VekDevice* device = VekDevice::shared();
    // A display diagonal of 2000 units gives a scale of 10; with no shared device the scale stays
    // 0.
    scale_ = device ? device->displayDiagonalInUnits() * 0.005f : 0.0f;
}

VekUIKit::~VekUIKit() {
    VekUIView::dropFocusSlot();
}

uint8_t VekUIKit::horizontalAlignmentFlag(uint32_t flags, uint8_t defaultFlag) {
    return VekTextAlignment::horizontalFlag(flags, defaultFlag);
}

uint8_t VekUIKit::verticalAlignmentFlag(uint32_t flags, uint8_t defaultFlag) {
    return VekTextAlignment::verticalFlag(flags, defaultFlag);
}

uint32_t VekUIKit::ownHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, OwnX, OwnX, defaultFlag);
}

uint32_t VekUIKit::ownVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, OwnY, OwnY, defaultFlag);
}

uint32_t VekUIKit::childrenHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenX, ChildrenX, defaultFlag);
}

uint32_t VekUIKit::childrenVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenY, ChildrenY, defaultFlag);
}

uint32_t VekUIKit::imposedHorizontalAlignment(uint32_t flags, uint32_t defaultFlag) {
    // The ChildrenX bits are matched, but the answer at the same index comes from OwnX: flags with
    // ChildrenCenterX give AlignCenterX.
    return pick(flags, ChildrenX, OwnX, defaultFlag);
}

uint32_t VekUIKit::imposedVerticalAlignment(uint32_t flags, uint32_t defaultFlag) {
    return pick(flags, ChildrenY, OwnY, defaultFlag);
}

VekUIButton* VekUIKit::createButton(const char* text, uint32_t escapes, VekTexture* texture,
                                    const VekSize2F* size, uint8_t buttonFlags, uint32_t viewFlags,
                                    VekObject* target, VekUIControlAction action,
                                    VekDrawStyle* background, VekDrawTextStyle* textStyle,
                                    VekFont* font) {
    const VekRect2F frame(0.0f, 0.0f, size ? size->width() : 0.0f, size ? size->height() : 0.0f);
    auto* button = new (std::nothrow) VekUIButton(frame, buttonFlags, viewFlags);
    if (!button)
        return nullptr;
    // A child that could not be made leaves a partial widget: none is handed out.
    const bool complete = (!(buttonFlags & VekUIButtonFlags::HasLabel) || button->labelView()) &&
                          (!(buttonFlags & VekUIButtonFlags::HasImage) || button->imageView());
    // Only the children that were asked for are checked; with neither HasLabel nor HasImage, the
    // button as built counts as complete.
    if (!complete) {
        vekRelease(button);
        return nullptr;
    }
    // When the template overload is given a null member, the action it passes here is empty, and
    // it is handed on unchanged.
    button->setAction(target, std::move(action), VekUIControlEvents::Click);
    button->setBackgroundStyle(background);
    if (VekUILabel* label = button->labelView()) {
        label->setText(text, escapes);
        label->setTextStyle(textStyle);
        label->setFont(font);
        label->setClipsChildren(1);
    }
    // setImage is called only with HasImage, so a texture given without that flag is ignored.
    if (buttonFlags & VekUIButtonFlags::HasImage) {
        button->setImage(texture);
        // The picture follows the button's content size on both axes.
        if (VekUIImage* image = button->imageView())
            image->setSizingFlags(MatchParentWidth | MatchParentHeight);
    }
    return button;
}

VekUIScrollView* VekUIKit::createScrollView(const VekRect2F& frame, uint32_t flags,
                                            int32_t fitAcross) {
    // Any flags without StackVertically give a horizontal list, even when no stacking flag is set
    // at all.
    const bool vertical = flags & StackVertically;
    // Both views start marked for layout, so the first pass sizes the content to its children.
    uint32_t contentFlags = NeedsLayout;
    uint32_t viewFlags = NeedsLayout | ClipsChildren;
    if (vertical) {
        // The content grows in height with its children and fills the scroll view's width;
        // ChildrenLeft is the default when flags name no horizontal children alignment.
        contentFlags |= SizeToFitHeight | FillParentWidth | StackVertically |
                        childrenHorizontalAlignment(flags, ChildrenLeft);
        // fitAcross makes the scroll view follow the content on the axis that does not scroll.
        if (fitAcross)
            viewFlags |= SizeToFitWidth;
    } else {
        contentFlags |= SizeToFitWidth | FillParentHeight | StackHorizontally |
                        childrenVerticalAlignment(flags, ChildrenTop);
        if (fitAcross)
            viewFlags |= SizeToFitHeight;
    }
    // The content starts at the scroll view's size, placed at the origin of the scroll view's own
    // coordinates.
    auto* content = new (std::nothrow)
        VekUIView(VekRect2F(0.0f, 0.0f, frame.width(), frame.height()), contentFlags);
    auto* scroll = new (std::nothrow) VekUIScrollView(frame, viewFlags);
    // If either allocation failed, both objects are released and no list is handed out.
    if (!content || !scroll) {
        vekRelease(content);
        vekRelease(scroll);
        return nullptr;
    }
    scroll->setContentView(content);
    scroll->setHorizontalScrollEnabled(vertical ? 0 : 1);
    scroll->setVerticalScrollEnabled(vertical ? 1 : 0);
    // Dropped after setContentView has taken the content, which leaves the scroll view holding it.
    vekRelease(content);
    return scroll;
}
