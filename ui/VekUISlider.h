#pragma once

#include "core/math/VekPoint2I.h"
#include "core/object/VekWeakReference.h"
#include "ui/VekUIView.h"

#include <cstdint>
#include <vector>

// Bits of a slider's flag byte.
namespace VekUISliderFlags {
constexpr uint8_t Horizontal = 1; // else vertical
constexpr uint8_t DragEnabled = 2;
} // namespace VekUISliderFlags

// A track with one draggable handle. The value (0 at the left or top, 1 at the other end; not
// clamped when set by code) places the handle; the handle size is its length as a fraction of
// the track (1 or more fills the track, 0 gives a handle of no length). The handle is a child
// control with tag 1, owned by the child list. Listeners are held weakly and told of every value
// change through setAnimatedProperty (ScrollX from a horizontal slider, ScrollY from a vertical
// one, index 0, the address of the float value). A drag along the track moves the handle once it
// has gone the UI scale from the press. Padding 2 on every side.
class VekUISlider : public VekUIView {
public:
    static constexpr int32_t HandleTag = 1;

    VekUISlider();
    explicit VekUISlider(uint32_t flags);
    explicit VekUISlider(const VekRect2F& frame, uint32_t flags = 0);
    ~VekUISlider() override;

    void setHorizontal(uint32_t horizontal);
    int32_t isHorizontal() const { return (sliderFlags_ & VekUISliderFlags::Horizontal) ? 1 : 0; }
    void setDragEnabled(uint32_t enable);
    int32_t isDragEnabled() const { return (sliderFlags_ & VekUISliderFlags::DragEnabled) ? 1 : 0; }
    // Borrowed (the child list holds it); null only when it could not be made.
    VekUIView* handle() const { return childWithTag(HandleTag); }

    float value() const { return value_; }
    float handleSize() const { return handleSize_; }
    // 0 when the value is unchanged; else stores it, marks the slider and its handle for layout,
    // tells the listeners and returns 1.
    int32_t setValue(float value);
    // The same, marking for layout only when relayout is set.
    int32_t updateValue(uint32_t relayout, float value);
    // 0 when unchanged; else 1 after a layout mark. Tells nobody.
    int32_t setHandleSize(float fraction);

    // Null and listed objects are ignored. Listeners may add or remove listeners, or release
    // the slider, while they are told; a dead listener is dropped.
    void addListener(VekObject* listener);
    // -1 for null or when not listed.
    int32_t indexOfListener(const VekObject* listener) const;
    // -1 for null, 0 when not listed, 1 when dropped.
    int32_t removeListener(VekObject* listener);
    // 0 when there were none, else 1.
    int32_t removeAllListeners();

    // ScrollX to a horizontal or ScrollY to a vertical slider sets the value and tells the
    // listeners; the other axis is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    void layoutSubviews() override;
    // The theme's slider background, and for the handle its slider handle style (else its button
    // background). The handle is styled here only: recurse is not used.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::Slider; }
    // Moves a pressed handle, then passes the event to the children.
    int32_t pointerDragged(int32_t button, VekMouseState* mouse) override;

private:
    void init();
    void updateHandle();
    void notifyListeners();
    void dragHandle(const VekPoint2I& moveDelta, const VekPoint2I& dragDelta);

    uint8_t sliderFlags_ = VekUISliderFlags::DragEnabled;
    float value_ = 0.0f;
    float handleSize_ = 0.0f;
    std::vector<VekWeakHolder> listeners_;
    // Walks in progress: entries are only emptied during them, and erased after the last.
    uint32_t notifying_ = 0;
};
