/*
 * Implements the slider: a child handle control, found by tag, is placed in layoutSubviews from
 * the value and the handle size. The value changes through setValue or updateValue, through
 * setAnimatedProperty, or through a drag on the pressed handle. Each change ends in
 * notifyListeners, which sends the value as ScrollX or ScrollY, by orientation. A drag moves the
 * handle's frame first and derives the value from it. The other paths store the value and let
 * layout move the handle.
 */
#include "ui/VekUISlider.h"

#include "app/VekMouseState.h"
#include "ui/VekUIControl.h"
#include "ui/VekUIKit.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace VekUIViewFlags;

VekUISlider::VekUISlider() {
    init();
}

VekUISlider::VekUISlider(uint32_t flags) : VekUIView(flags) {
    init();
}

VekUISlider::VekUISlider(const VekRect2F& frame, uint32_t flags) : VekUIView(frame, flags) {
    init();
}

VekUISlider::~VekUISlider() = default;

// Each constructor runs this, and this is what makes the handle.
void VekUISlider::init() {
    VekMargins padding(2.0f, 2.0f, 2.0f, 2.0f);
    setPadding(&padding);
    updateHandle();
}

// Only a real change re-flags the handle. Listeners are not told, though later notifications carry
// the other property id.
void VekUISlider::setHorizontal(uint32_t horizontal) {
    uint8_t flags = horizontal ? uint8_t(sliderFlags_ | VekUISliderFlags::Horizontal)
                               : uint8_t(sliderFlags_ & ~VekUISliderFlags::Horizontal);
    if (flags == sliderFlags_)
        return;
    sliderFlags_ = flags;
    updateHandle();
}

void VekUISlider::setDragEnabled(uint32_t enable) {
    if (enable)
        sliderFlags_ |= VekUISliderFlags::DragEnabled;
    else
        sliderFlags_ &= uint8_t(~VekUISliderFlags::DragEnabled);
}

// An existing handle keeps its style and state, and only its alignment and sizing flags are
// swapped. A new handle is released after addChild, so the child list owns it. If allocation
// fails, there is no handle until layoutSubviews calls here again.
void VekUISlider::updateHandle() {
    uint32_t flags = isHorizontal() ? (AlignTop | FillParentHeight) : (AlignLeft | FillParentWidth);
    if (VekUIView* current = handle()) {
        current->clearFlags(OwnAlignmentMask | SizingMask);
        current->addFlags(flags);
    } else if (auto* created = new (std::nothrow) VekUIControl(flags)) {
        created->setTag(HandleTag);
        addChild(created);
        vekRelease(created);
    }
    setNeedsLayout(1);
}

int32_t VekUISlider::setValue(float value) {
    return updateValue(1, value);
}

// The comparison is exact, so setting the same value returns 0. NaN never equals itself, so it is
// stored and sent on every call.
int32_t VekUISlider::updateValue(uint32_t relayout, float value) {
    if (value == value_)
        return 0;
    value_ = value;
    if (relayout)
        setNeedsLayoutRecursive(1);
    notifyListeners();
    return 1;
}

int32_t VekUISlider::setHandleSize(float fraction) {
    if (fraction == handleSize_)
        return 0;
    handleSize_ = fraction;
    setNeedsLayoutRecursive(1);
    return 1;
}

void VekUISlider::addListener(VekObject* listener) {
    if (!listener || indexOfListener(listener) >= 0)
        return;
    listeners_.emplace_back(listener);
}

int32_t VekUISlider::indexOfListener(const VekObject* listener) const {
    if (!listener)
        return -1;
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].peek() == listener)
            return int32_t(i);
    return -1;
}

int32_t VekUISlider::removeListener(VekObject* listener) {
    if (!listener)
        return -1;
    int32_t index = indexOfListener(listener);
    if (index < 0)
        return 0;
    // During a walk the entry is only emptied, so the walk's indices stay true.
    if (notifying_)
        listeners_[size_t(index)].clear();
    else
        listeners_.erase(listeners_.begin() + index);
    return 1;
}

// During a walk the entries are only emptied; notifyListeners erases them when the outermost walk
// ends.
int32_t VekUISlider::removeAllListeners() {
    if (listeners_.empty())
        return 0;
    if (notifying_)
        for (VekWeakHolder& entry : listeners_)
            entry.clear();
    else
        listeners_.clear();
    return 1;
}

void VekUISlider::notifyListeners() {
    // A listener may release this slider or change the list: the slider is held until the walk
    // ends, and entries are erased only then, so none is skipped or read after being freed.
    // Listeners added during the walk hear of the next change.
    Hold hold(this);
    ++notifying_;
    uint32_t id =
        uint32_t(isHorizontal() ? VekAnimatedPropertyId::ScrollX : VekAnimatedPropertyId::ScrollY);
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i)
        if (VekObject* listener = listeners_[i].get())
            listener->setAnimatedProperty(this, id, 0, &value_);
    // Erases entries emptied by removal and entries whose listener has died. Example: with A, B
    // and C listed, A removes B while it is told. B's entry is skipped, C is told, and the list is
    // then A, C.
    if (--notifying_ == 0)
        std::erase_if(listeners_, [](VekWeakHolder& entry) { return entry.get() == nullptr; });
}

// An own-axis value equal to the current one stops here. So when two sliders listen to each other,
// the echo ends after one round.
void VekUISlider::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                      const void* value) {
    VekUIView::setAnimatedProperty(source, propertyId, index, value);
    if (!value)
        return;
    uint32_t own =
        uint32_t(isHorizontal() ? VekAnimatedPropertyId::ScrollX : VekAnimatedPropertyId::ScrollY);
    if (propertyId != own)
        return;
    float newValue = *static_cast<const float*>(value);
    if (newValue == value_)
        return;
    value_ = newValue;
    setNeedsLayoutRecursive(1);
    notifyListeners();
}

// Example: track 100, handle size 0.25 and value 0.4 give length 25 at position (100 − 25) × 0.4 =
// 30. A size of 1 or more fills the track at 0, whatever the value.
void VekUISlider::layoutSubviews() {
    VekUIView* current = handle();
    if (!current) {
        updateHandle();
        return;
    }
    bool horizontal = isHorizontal();
    float track = horizontal ? contentWidth() : contentHeight();
    float length = track;
    float position = 0.0f;
    if (handleSize_ < 1.0f) {
        length = handleSize_ * track;
        position = (track - length) * value_;
    }
    if (horizontal) {
        current->setX(position);
        current->setWidth(length);
    } else {
        current->setY(position);
        current->setHeight(length);
    }
}

void VekUISlider::applyTheme(VekUITheme* theme, int32_t) {
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::SliderBackground));
    if (VekUIView* current = handle()) {
        VekDrawStyle* style = theme->style(VekUIThemeStyle::SliderHandle);
        current->setBackgroundStyle(style ? style
                                          : theme->style(VekUIThemeStyle::ButtonBackground));
    }
    setNeedsLayout(1);
}

int32_t VekUISlider::pointerDragged(int32_t button, VekMouseState* mouse) {
    if (mouse)
        if (VekMouseButton* record = mouse->button(button))
            dragHandle(record->moveDelta(), record->dragDelta());
    return VekUIView::pointerDragged(button, mouse);
}

// Acts only on a pressed handle. The drag delta since the press must reach the UI scale; then the
// move delta shifts the handle within the area. Example: area 100, handle 25 at 60, move +20 gives
// 80, which is held at 75; span 75 gives value 1.
void VekUISlider::dragHandle(const VekPoint2I& moveDelta, const VekPoint2I& dragDelta) {
    VekUIView* current = handle();
    if (!isDragEnabled() || !current || current->state() != VekUIControlState::Pressed)
        return;
    bool horizontal = isHorizontal();
    float dragged = float(horizontal ? dragDelta.x() : dragDelta.y());
    if (std::fabs(dragged) < VekUIKit::scale())
        return;
    VekRect2F area = contentRect();
    const VekRect2F* frame = current->frame();
    float areaLength = horizontal ? area.width() : area.height();
    float length = horizontal ? frame->width() : frame->height();
    float position =
        (horizontal ? frame->x() : frame->y()) + float(horizontal ? moveDelta.x() : moveDelta.y());
    if (position < 0.0f)
        position = 0.0f;
    else if (position + length > areaLength)
        position = areaLength - length;
    if (horizontal)
        current->setFrameOrigin(position, frame->y());
    else
        current->setFrameOrigin(frame->x(), position);
    float span = areaLength - length;
    // This is the inverse of layoutSubviews' placement. A handle that fills the area has no span,
    // and the value becomes 0.
    float value = span != 0.0f ? position / span : 0.0f;
    if (value == value_)
        return;
    // The handle already sits where the value puts it: no layout mark.
    value_ = value;
    notifyListeners();
}
