#pragma once

#include "core/math/VekPoint2I.h"
#include "ui/VekUIView.h"

#include <cstdint>

class VekUISlider;

// Bits of a scroll view's flag byte.
namespace VekUIScrollFlags {
constexpr uint8_t HorizontalDisabled = 1;
constexpr uint8_t VerticalDisabled = 2;
constexpr uint8_t Pressed = 4;  // the last press no child took landed on the content
constexpr uint8_t Dragging = 8; // a drag of the content started since that press
constexpr uint8_t ShowsBars = 16;
constexpr uint8_t DragScroll = 32;
} // namespace VekUIScrollFlags

// Shows one larger content view through its own rectangle and scrolls it by moving the content
// view's frame: by code (the offsets, ScrollX and ScrollY), by the handle of a scroll bar (a
// slider whose value is the offset as a fraction of the range), or, when drag scrolling is on,
// by dragging the content itself past the UI scale. No inertia. The range of an axis is the
// content's outer size less this view's content size; an offset is minus the content's outer
// position, kept within 0 and the range. The content view and the bars are retained and are also
// children. Starts with bars shown, both axes enabled and drag scrolling off.
class VekUIScrollView : public VekUIView {
public:
    static constexpr float BarThickness = 14.0f;

    VekUIScrollView();
    explicit VekUIScrollView(uint32_t flags);
    explicit VekUIScrollView(const VekRect2F& frame, uint32_t flags = 0);
    ~VekUIScrollView() override;

    // Borrowed (this view holds it); null when none.
    VekUIView* contentView() const { return content_; }
    // Replaces the content (null leaves none) at origin (0, 0); bars that were there are made
    // anew for the enabled axes. Retains the view.
    void setContentView(VekUIView* view);
    // Marks the content and this view for layout and returns the content (borrowed).
    VekUIView* editContentView();

    // asFraction: the value is a fraction of the range, else view units. Out-of-range values
    // (NaN among them) are held at 0 and the range; a disabled axis or no content does nothing.
    void setContentOffsetX(uint32_t asFraction, float value);
    void setContentOffsetY(uint32_t asFraction, float value);
    // 0 for a disabled axis, no content or no range.
    float contentOffsetX(uint32_t asFraction) const;
    float contentOffsetY(uint32_t asFraction) const;

    void setHorizontalScrollEnabled(uint32_t enable);
    void setVerticalScrollEnabled(uint32_t enable);
    int32_t isHorizontalScrollEnabled() const {
        return (scrollFlags_ & VekUIScrollFlags::HorizontalDisabled) ? 0 : 1;
    }
    int32_t isVerticalScrollEnabled() const {
        return (scrollFlags_ & VekUIScrollFlags::VerticalDisabled) ? 0 : 1;
    }
    void setShowsScrollBars(uint32_t show);
    int32_t showsScrollBars() const { return (scrollFlags_ & VekUIScrollFlags::ShowsBars) ? 1 : 0; }
    void setDragScrollEnabled(uint32_t enable);
    int32_t isDragScrollEnabled() const {
        return (scrollFlags_ & VekUIScrollFlags::DragScroll) ? 1 : 0;
    }
    uint8_t scrollFlags() const { return scrollFlags_; }
    // Borrowed; null when the axis has no bar.
    VekUISlider* horizontalBar() const { return horizontalBar_; }
    VekUISlider* verticalBar() const { return verticalBar_; }

    // Bars for the enabled axes that have none; recreate drops the existing ones first.
    void createScrollBars(uint32_t recreate);
    // Releases the chosen bars; the caller has taken them out of the children.
    void removeScrollBars(uint32_t horizontal, uint32_t vertical);
    // Forgets the press; 1 when a drag of the content was going on.
    int32_t endDrag();
    // 1 (and the press noted) when the point lies on the content as shown.
    int32_t pressHitTest(float x, float y);
    // Moves the content by the move delta once the drag delta passes the UI scale on an enabled
    // axis, within the range; 1 when the drag is the scroll view's.
    int32_t dragContent(const VekPoint2I& moveDelta, const VekPoint2I& dragDelta);

    // ScrollX and ScrollY (fractions) scroll the enabled axis.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    void layoutSubviews() override;
    // The theme's scroll-view background, else its main background.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::ScrollView; }
    int32_t pointerDown(int32_t button, VekMouseState* mouse) override;
    int32_t pointerUp(int32_t button, VekMouseState* mouse) override;
    int32_t pointerDragged(int32_t button, VekMouseState* mouse) override;

private:
    float rangeX() const;
    float rangeY() const;
    // Sets a bar's value without reacting to the bar's own notification of it.
    void updateBar(VekUISlider* bar, uint32_t relayout, float value);
    // Takes the chosen bars out of the children and releases them.
    void takeOutBars(bool horizontal, bool vertical);
    // A new bar listening to this view, added as a child; null when it could not be made.
    VekUISlider* makeBar(bool horizontal, uint32_t flags);
    // Sizes a bar along its side, shortened by the other bar's thickness when both show.
    void placeHorizontalBar(float shortenBy);
    void placeVerticalBar(float shortenBy);

    VekUIView* content_ = nullptr;
    uint8_t scrollFlags_ = VekUIScrollFlags::ShowsBars;
    VekUISlider* horizontalBar_ = nullptr;
    VekUISlider* verticalBar_ = nullptr;
    bool updatingBar_ = false;
};
