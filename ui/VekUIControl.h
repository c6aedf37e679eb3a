#pragma once

#include "core/object/VekWeakReference.h"
#include "ui/VekUIView.h"

#include <cstdint>
#include <functional>

class VekUIControl;

// Events of a control's action; a bit set (the action's mask) whose bits are also the event
// codes passed to the action.
namespace VekUIControlEvents {
constexpr uint16_t Press = 1;        // a press starts inside the control
constexpr uint16_t Click = 2;        // a press is released inside the control
constexpr uint16_t Drag = 4;         // the pointer moves while the control is pressed
constexpr uint16_t FocusIn = 8;      // the edit text gains the focus
constexpr uint16_t FocusOut = 16;    // the edit text loses the focus
constexpr uint16_t Character = 32;   // the edit text takes a character
constexpr uint16_t TextChanged = 64; // the edit text's text changed
constexpr uint16_t Return = 128;     // Return pressed in the edit text
constexpr uint16_t KeyDown = 256;    // data: the VekKey
constexpr uint16_t KeyUp = 512;      // data: the VekKey
} // namespace VekUIControlEvents

// What a control calls: the live target (never null), the control, the event code and its data.
// Returns the action's result, which the pointer step passes on (positive consumes the event).
using VekUIControlAction = std::function<int32_t(VekObject* target, VekUIControl* control,
                                                 uint32_t event, const void* data)>;

// A view that reacts to the pointer and the keyboard: a state byte (VekUIControlState: normal,
// disabled, pressed, marked), press-and-release with hit testing on its absolute frame (edges
// included), and an action: a weakly held target and a callable, called for the events the mask
// selects. A dead target is skipped silently. A click is a press and a release both inside;
// dragging out and releasing outside fires nothing.
class VekUIControl : public VekUIView {
public:
    VekUIControl();
    explicit VekUIControl(uint32_t flags);
    explicit VekUIControl(const VekRect2F& frame, uint32_t flags = 0);
    ~VekUIControl() override;

    // Holds the target weakly (null: no target), replacing the previous action.
    void setAction(VekObject* target, VekUIControlAction action, uint16_t mask);
    // A member function of the target's class, e.g. setAction(screen, &Screen::onStart, Click).
    template <class T>
    void setAction(T* target, int32_t (T::*member)(VekUIControl*, uint32_t, const void*),
                   uint16_t mask) {
        VekUIControlAction action;
        if (member)
            action = [member](VekObject* live, VekUIControl* control, uint32_t event,
                              const void* data) {
                return (static_cast<T*>(live)->*member)(control, event, data);
            };
        setAction(target, std::move(action), mask);
    }
    // Drops the target and the callable; the mask stays.
    void clearAction();
    // 0 without a live target or a callable, else the action's result.
    int32_t fireAction(uint32_t event, const void* data);
    uint16_t eventMask() const { return eventMask_; }
    void setEventMask(uint16_t mask) { eventMask_ = mask; }

    // State 0; enable returns a disabled control to normal.
    void disable() { setState(VekUIControlState::Disabled); }
    void enable();

    // Marked takes the focus when the control accepts it; any other state gives it up.
    void setState(uint8_t state) override;
    uint8_t state() const override { return state_; }
    int32_t isEnabled() override { return state_ > VekUIControlState::Disabled ? 1 : 0; }
    int32_t isDisabled() override { return state_ == VekUIControlState::Disabled ? 1 : 0; }
    VekUIViewType viewType() const override { return VekUIViewType::Control; }
    int32_t focusGained() override;
    int32_t focusLost() override;
    // The children first, then the control's own press, release or drag step.
    int32_t pointerDown(int32_t button, VekMouseState* mouse) override;
    int32_t pointerUp(int32_t button, VekMouseState* mouse) override;
    int32_t pointerDragged(int32_t button, VekMouseState* mouse) override;
    // The key events fire the action when the mask asks for them.
    int32_t keyDown(const VekKey& key) override;
    int32_t keyUp(const VekKey& key) override;

    // Hooks for widgets: a press started inside (before the state becomes pressed), the pointer
    // moved while pressed (before the drag event), a click (before the click event).
    virtual void pressed() {}
    virtual void draggedWhilePressed() {}
    virtual void clickAction() {}

private:
    int32_t pressStep(float x, float y);
    int32_t releaseStep(float x, float y);
    int32_t dragStep();
    bool contains(float x, float y) const { return absoluteFrame().containsPoint(x, y); }

    uint8_t state_ = VekUIControlState::Normal;
    uint16_t eventMask_ = 0;
    VekWeakHolder target_;
    VekUIControlAction action_;
};
