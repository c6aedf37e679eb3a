/*
 * Scrolls one content child by moving it to a negative origin inside this view's content box. The
 * range on each axis is the content's outer size minus the content box, and every offset setter
 * clamps into it. Optional slider bars are extra children: this view retains them, listens to
 * them, and sizes their handles from the shown-to-outer ratio. Bar changes come back through
 * setAnimatedProperty as fractions. The updatingBar_ flag stops the loop that would follow when
 * this view moves a bar itself. Dragging needs a press on the visible content (Pressed) plus
 * DragScroll, and pointerUp clears both states.
 */
#include "ui/VekUIScrollView.h"

#include "app/VekMouseState.h"
#include "ui/VekUIKit.h"
#include "ui/VekUISlider.h"
#include "ui/VekUITheme.h"

#include <cmath>
#include <new>

using namespace VekUIScrollFlags;
using namespace VekUIViewFlags;

namespace {

// p within 0 and range; anything not above 0 (NaN too) is 0.
float clampOffset(float p, float range) {
    // Example: clampOffset(-3, 10) gives 0, clampOffset(12, 10) gives 10, and clampOffset(NaN, 10)
    // gives 0 because every comparison with NaN is false.
    if (!(p > 0.0f))
        return 0.0f;
    return p > range ? range : p;
}

} // namespace

VekUIScrollView::VekUIScrollView() = default;

VekUIScrollView::VekUIScrollView(uint32_t flags) : VekUIView(flags) {}

VekUIScrollView::VekUIScrollView(const VekRect2F& frame, uint32_t flags)
    : VekUIView(frame, flags) {}

// Each member is released only when set; clearing leaves no dangling pointer for later base
// teardown.
VekUIScrollView::~VekUIScrollView() {
    // Only this view's own holds; the child list lets go of them in the base destructor.
    vekReleaseAndClear(content_);
    vekReleaseAndClear(horizontalBar_);
    vekReleaseAndClear(verticalBar_);
}

void VekUIScrollView::setContentView(VekUIView* view) {
    // The same view again must survive its own removal below.
    Hold keep(view);
    // Whether bars existed before the swap decides whether new ones are made for the new content.
    bool hadBars = horizontalBar_ || verticalBar_;
    if (content_) {
        removeChild(content_);
        vekReleaseAndClear(content_);
    }
    // The bars' handle sizes and values were taken from the old content, so they go with it.
    takeOutBars(true, true);
    if (view) {
        // A new content starts unscrolled; layout then clamps it against the new range.
        view->editFrame()->setOrigin(0.0f, 0.0f);
        content_ = view->retain();
        addChild(view);
        if (hadBars && showsScrollBars())
            createScrollBars(0);
    }
    setNeedsLayoutRecursive(1);
}

// The content's size sets this view's range and bar handles, so both are marked.
VekUIView* VekUIScrollView::editContentView() {
    if (content_) {
        content_->setNeedsLayout(1);
        setNeedsLayout(1);
    }
    return content_;
}

float VekUIScrollView::rangeX() const {
    // Example: a content 300 wide in a 200-wide box gives 100. A smaller content gives a negative
    // range, which the offset code treats as nothing to scroll.
    return content_ ? content_->outerWidth() - contentWidth() : 0.0f;
}

float VekUIScrollView::rangeY() const {
    return content_ ? content_->outerHeight() - contentHeight() : 0.0f;
}

void VekUIScrollView::setContentOffsetX(uint32_t asFraction, float value) {
    if ((scrollFlags_ & HorizontalDisabled) || !content_)
        return;
    float range = rangeX();
    // With no positive range, the content is pinned to the origin and the bar shows 0; this also
    // keeps a later division by range away from zero.
    if (!(range > 0.0f)) {
        content_->setX(0.0f);
        if (horizontalBar_)
            updateBar(horizontalBar_, 1, 0.0f);
        return;
    }
    // Example with range 100: fraction 0.25 gives p 25, so the content's x becomes -25 and the bar
    // 0.25. Absolute 150 clamps to 100, so the bar shows 1.
    float p = asFraction ? clampOffset(value, 1.0f) * range : clampOffset(value, range);
    content_->setX(-p);
    if (horizontalBar_)
        updateBar(horizontalBar_, 1, p / range);
}

void VekUIScrollView::setContentOffsetY(uint32_t asFraction, float value) {
    if ((scrollFlags_ & VerticalDisabled) || !content_)
        return;
    float range = rangeY();
    if (!(range > 0.0f)) {
        content_->setY(0.0f);
        if (verticalBar_)
            updateBar(verticalBar_, 1, 0.0f);
        return;
    }
    float p = asFraction ? clampOffset(value, 1.0f) * range : clampOffset(value, range);
    content_->setY(-p);
    if (verticalBar_)
        updateBar(verticalBar_, 1, p / range);
}

float VekUIScrollView::contentOffsetX(uint32_t asFraction) const {
    float range = rangeX();
    if ((scrollFlags_ & HorizontalDisabled) || !content_ || !(range > 0.0f))
        return 0.0f;
    // The offset is read back from the content's outer x. Example: outer x -25 with range 100
    // gives 25, or 0.25 as a fraction.
    float offset = -content_->outerX();
    return asFraction ? offset / range : offset;
}

float VekUIScrollView::contentOffsetY(uint32_t asFraction) const {
    float range = rangeY();
    if ((scrollFlags_ & VerticalDisabled) || !content_ || !(range > 0.0f))
        return 0.0f;
    float offset = -content_->outerY();
    return asFraction ? offset / range : offset;
}

void VekUIScrollView::updateBar(VekUISlider* bar, uint32_t relayout, float value) {
    // The bar tells its listeners, this view among them; reacting would set the offset and the
    // bar again, and a value that does not survive the round trip exactly would recurse.
    bool outer = updatingBar_;
    updatingBar_ = true;
    bar->updateValue(relayout, value);
    // The previous value is restored rather than cleared, so a nested call does not drop an outer
    // call's guard.
    updatingBar_ = outer;
}

void VekUIScrollView::setHorizontalScrollEnabled(uint32_t enable) {
    if (!enable) {
        scrollFlags_ |= HorizontalDisabled;
        // Only this axis's bar is taken out; the other axis keeps its own.
        takeOutBars(true, false);
        return;
    }
    scrollFlags_ &= uint8_t(~HorizontalDisabled);
    // createScrollBars(0) makes only the bars that are missing for enabled axes.
    if (scrollFlags_ & ShowsBars)
        createScrollBars(0);
}

void VekUIScrollView::setVerticalScrollEnabled(uint32_t enable) {
    if (!enable) {
        scrollFlags_ |= VerticalDisabled;
        takeOutBars(false, true);
        return;
    }
    scrollFlags_ &= uint8_t(~VerticalDisabled);
    if (scrollFlags_ & ShowsBars)
        createScrollBars(0);
}

void VekUIScrollView::setShowsScrollBars(uint32_t show) {
    if (show) {
        scrollFlags_ |= ShowsBars;
        createScrollBars(0);
        // The new bars have no length until layout places them.
        setNeedsLayout(1);
        return;
    }
    scrollFlags_ &= uint8_t(~ShowsBars);
    takeOutBars(true, true);
}

void VekUIScrollView::setDragScrollEnabled(uint32_t enable) {
    if (enable)
        scrollFlags_ |= DragScroll;
    else
        scrollFlags_ &= uint8_t(~DragScroll);
}

void VekUIScrollView::takeOutBars(bool horizontal, bool vertical) {
    if (horizontal && horizontalBar_)
        removeChild(horizontalBar_);
    if (vertical && verticalBar_)
        removeChild(verticalBar_);
    removeScrollBars(horizontal, vertical);
}

void VekUIScrollView::createScrollBars(uint32_t recreate) {
    // With recreate, existing bars are discarded so fresh ones pick up the current theme and
    // content.
    if (recreate)
        takeOutBars(true, true);
    if (!(scrollFlags_ & HorizontalDisabled) && !horizontalBar_) {
        uint32_t flags = AlignLeft | AlignBottom;
        // Fitted to its content, the view puts the bar under it rather than at its bottom.
        if (hasFlags(SizeToFitHeight) && (scrollFlags_ & VerticalDisabled))
            flags = AlignLeft;
        horizontalBar_ = makeBar(true, flags);
    }
    if (!(scrollFlags_ & VerticalDisabled) && !verticalBar_) {
        uint32_t flags = AlignRight | AlignTop;
        if (hasFlags(SizeToFitWidth) && (scrollFlags_ & HorizontalDisabled))
            flags = AlignTop;
        verticalBar_ = makeBar(false, flags);
    }
}

VekUISlider* VekUIScrollView::makeBar(bool horizontal, uint32_t flags) {
    // The bar is zero long along its axis and BarThickness across; placeHorizontalBar or
    // placeVerticalBar later gives it its length.
    VekRect2F frame(0.0f, 0.0f, horizontal ? 0.0f : BarThickness, horizontal ? BarThickness : 0.0f);
    auto* bar = new (std::nothrow) VekUISlider(frame, flags);
    // On allocation failure nothing is added and the bar pointer stays null.
    if (!bar)
        return nullptr;
    bar->setHorizontal(horizontal ? 1 : 0);
    bar->applyCurrentTheme(1);
    if (content_) {
        float outer = horizontal ? content_->outerWidth() : content_->outerHeight();
        float shown = horizontal ? contentWidth() : contentHeight();
        // Example: 200 shown of a 400 content gives a handle of 0.5. A content with no size gives
        // a full handle.
        bar->setHandleSize(outer > 0.0f ? shown / outer : 1.0f);
        bar->setValue(horizontal ? contentOffsetX(1) : contentOffsetY(1));
    }
    bar->addListener(this);
    addChild(bar);
    // removeScrollBars clears this flag again once neither bar remains.
    addFlags(LayoutAgainAfterChildren);
    return bar;
}

void VekUIScrollView::removeScrollBars(uint32_t horizontal, uint32_t vertical) {
    if (horizontal)
        vekReleaseAndClear(horizontalBar_);
    if (vertical)
        vekReleaseAndClear(verticalBar_);
    if (!horizontalBar_ && !verticalBar_)
        clearFlags(LayoutAgainAfterChildren);
}

int32_t VekUIScrollView::endDrag() {
    scrollFlags_ &= uint8_t(~Pressed);
    // Pressed is always cleared. The result is 1 only when a content drag was in progress, so the
    // caller can keep the release from the children.
    if (content_ && (scrollFlags_ & Dragging)) {
        scrollFlags_ &= uint8_t(~Dragging);
        return 1;
    }
    return 0;
}

void VekUIScrollView::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                          const void* value) {
    VekUIView::setAnimatedProperty(source, propertyId, index, value);
    // Values that arrive while updateBar runs are this view's own echo and are ignored. Other
    // changes are read as fractions of the range.
    if (!value || updatingBar_)
        return;
    float fraction = *static_cast<const float*>(value);
    if (propertyId == uint32_t(VekAnimatedPropertyId::ScrollX))
        setContentOffsetX(1, fraction);
    else if (propertyId == uint32_t(VekAnimatedPropertyId::ScrollY))
        setContentOffsetY(1, fraction);
}

void VekUIScrollView::placeHorizontalBar(float shortenBy) {
    // shortenBy leaves the corner free for the other bar.
    horizontalBar_->setWidth(contentWidth() - shortenBy);
    horizontalBar_->setHeight(BarThickness);
    // The bar goes under a fitted view's content; otherwise the content keeps its children
    // clear of it.
    if (hasFlags(SizeToFitHeight))
        horizontalBar_->setY(content_->outerBottom());
    else
        content_->setPaddingBottom(horizontalBar_->outerHeight());
    float outer = content_->outerWidth();
    horizontalBar_->setHandleSize(outer > 0.0f ? contentWidth() / outer : 1.0f);
    // Relayout 0: the bar is being placed within this layout already.
    updateBar(horizontalBar_, 0, contentOffsetX(1));
}

void VekUIScrollView::placeVerticalBar(float shortenBy) {
    verticalBar_->setHeight(contentHeight() - shortenBy);
    verticalBar_->setWidth(BarThickness);
    if (hasFlags(SizeToFitWidth))
        verticalBar_->setX(content_->outerRight());
    else
        content_->setPaddingRight(verticalBar_->outerWidth());
    float outer = content_->outerHeight();
    verticalBar_->setHandleSize(outer > 0.0f ? contentHeight() / outer : 1.0f);
    updateBar(verticalBar_, 0, contentOffsetY(1));
}

void VekUIScrollView::layoutSubviews() {
    if (!content_)
        return;
    // A content that shrank or a view that grew keeps its offset within the new range.
    setContentOffsetX(0, contentOffsetX(0));
    setContentOffsetY(0, contentOffsetY(0));
    if (!(scrollFlags_ & ShowsBars)) {
        // The content fills the view across the axis that cannot scroll.
        bool horizontalOff = scrollFlags_ & HorizontalDisabled;
        bool verticalOff = scrollFlags_ & VerticalDisabled;
        // Only when exactly one axis scrolls is the content stretched across the other axis,
        // unless this view sizes to fit along that axis.
        if (verticalOff && !horizontalOff && !hasFlags(SizeToFitHeight)) {
            content_->setY(0.0f);
            content_->setHeight(contentHeight());
        }
        if (!verticalOff && horizontalOff && !hasFlags(SizeToFitWidth)) {
            content_->setX(0.0f);
            content_->setWidth(contentWidth());
        }
        return;
    }
    if (verticalBar_ && horizontalBar_) {
        // Each bar is shortened by the other's thickness so the two do not overlap in the corner.
        placeVerticalBar(horizontalBar_->outerHeight());
        placeHorizontalBar(verticalBar_->outerWidth());
    } else if (verticalBar_) {
        content_->setX(0.0f);
        placeVerticalBar(0.0f);
    } else if (horizontalBar_) {
        content_->setY(0.0f);
        placeHorizontalBar(0.0f);
    }
}

void VekUIScrollView::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    VekDrawStyle* style = theme->style(VekUIThemeStyle::ScrollViewBackground);
    // Without a ScrollViewBackground style the theme's MainBackground is used.
    setBackgroundStyle(style ? style : theme->style(VekUIThemeStyle::MainBackground));
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i)
            if (VekUIView* child = childAt(uint32_t(i)))
                child->applyTheme(theme, recurse);
    setNeedsLayout(1);
}

int32_t VekUIScrollView::pointerDown(int32_t button, VekMouseState* mouse) {
    // Children take the press first; only an unclaimed press can start a content drag.
    if (VekUIView::pointerDown(button, mouse) > 0)
        return 1;
    return mouse ? pressHitTest(float(mouse->x()), float(mouse->y())) : 0;
}

int32_t VekUIScrollView::pressHitTest(float x, float y) {
    if (!content_)
        return 0;
    VekRect2F area = content_->absoluteFrame();
    // With ClipsChildren, only the visible part of the content counts. An empty intersection means
    // nothing can be pressed.
    if (hasFlags(ClipsChildren)) {
        VekRect2F own = absoluteFrame();
        VekRect2F shown;
        if (shown.setIntersection(&area, &own) == 0)
            return 0;
        area = shown;
    }
    if (!area.containsPoint(x, y))
        return 0;
    // Pressed is what dragContent needs before it moves anything.
    scrollFlags_ |= Pressed;
    return 1;
}

int32_t VekUIScrollView::pointerDragged(int32_t button, VekMouseState* mouse) {
    if (mouse)
        if (VekMouseButton* record = mouse->button(button))
            if (dragContent(record->moveDelta(), record->dragDelta()) > 0)
                return 1;
    return VekUIView::pointerDragged(button, mouse);
}

int32_t VekUIScrollView::dragContent(const VekPoint2I& moveDelta, const VekPoint2I& dragDelta) {
    // Both Pressed and DragScroll must be set.
    if (!content_ || (scrollFlags_ & (Pressed | DragScroll)) != (Pressed | DragScroll))
        return 0;
    // Tested on every event: a drag back near the press point goes to the children again.
    float threshold = VekUIKit::scale();
    bool horizontal = isHorizontalScrollEnabled();
    bool vertical = isVerticalScrollEnabled();
    if (!(horizontal && std::fabs(float(dragDelta.x())) >= threshold) &&
        !(vertical && std::fabs(float(dragDelta.y())) >= threshold))
        return 0;
    if (!(scrollFlags_ & Dragging)) {
        scrollFlags_ |= Dragging;
        // The first drag past the threshold cancels the children's presses, so a button under the
        // finger does not fire on release.
        content_->cancelPressedChildren();
    }
    VekRect2F area = contentRect();
    const VekRect2F* frame = content_->frame();
    if (horizontal && frame->width() > area.width()) {
        // The content's x stays between the box width minus the content width and 0. Example: box
        // 200, content 500, x -250 moved by -100 gives -350; since -350 + 500 is below 200, x
        // becomes -300.
        float x = frame->x() + float(moveDelta.x());
        if (x > 0.0f)
            x = 0.0f;
        else if (x + frame->width() < area.width())
            x = area.width() - frame->width();
        content_->setFrameOrigin(x, frame->y());
        if (horizontalBar_)
            updateBar(horizontalBar_, 1, contentOffsetX(1));
    }
    if (vertical && frame->height() > area.height()) {
        float y = frame->y() + float(moveDelta.y());
        if (y > 0.0f)
            y = 0.0f;
        else if (y + frame->height() < area.height())
            y = area.height() - frame->height();
        // frame points at the content's live frame, so the x set just above is kept here.
        content_->setFrameOrigin(frame->x(), y);
        if (verticalBar_)
            updateBar(verticalBar_, 1, contentOffsetY(1));
    }
    return 1;
}

int32_t VekUIScrollView::pointerUp(int32_t button, VekMouseState* mouse) {
    // A release that ends a drag of the content is the scroll view's alone.
    if (endDrag())
        return 1;
    return VekUIView::pointerUp(button, mouse);
}
