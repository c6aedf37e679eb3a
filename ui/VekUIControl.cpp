/*
 * Turns pointer and key events into a small state machine and calls to a weakly held target. Each
 * pointer handler first gives the base view and its children the event, and only then runs the
 * control's own press, drag or release step. Those steps move the state between Normal, Pressed
 * and Marked, run the widget hooks, and fire the action for the events the mask selects. setState
 * keeps the focus in step with the Marked state, and focusGained and focusLost map focus changes
 * back onto it.
 */
#include "ui/VekUIControl.h"

#include "app/VekMouseState.h"

using namespace VekUIControlState;

VekUIControl::VekUIControl() = default;

VekUIControl::VekUIControl(uint32_t flags) : VekUIView(flags) {}

VekUIControl::VekUIControl(const VekRect2F& frame, uint32_t flags) : VekUIView(frame, flags) {}

VekUIControl::~VekUIControl() = default;

void VekUIControl::setAction(VekObject* target, VekUIControlAction action, uint16_t mask) {
    target_.set(target);
    action_ = std::move(action);
    eventMask_ = mask;
}

void VekUIControl::clearAction() {
    target_.clear();
    action_ = nullptr;
}

// The weak target is read once, so the pointer checked here is the one passed on. A dead target or
// a cleared callable yields 0, which the steps report as not consumed.
int32_t VekUIControl::fireAction(uint32_t event, const void* data) {
    VekObject* target = target_.get();
    if (!target || !action_)
        return 0;
    return action_(target, this, event, data);
}

void VekUIControl::enable() {
    if (state_ == Disabled)
        setState(Normal);
}

// state_ changes before the focus does. So if focusGained or focusLost is reached during the
// switch, it finds the state already settled and does not call setState again.
void VekUIControl::setState(uint8_t state) {
    if (state == state_)
        return;
    state_ = state;
    if (state == Marked) {
        if (acceptsFocus() && !isFocused())
            setFocusedView(this);
    } else if (isFocused()) {
        setFocusedView(nullptr);
    }
}

int32_t VekUIControl::focusGained() {
    if (state_ != Marked && isEnabled())
        setState(Marked);
    return 0;
}

int32_t VekUIControl::focusLost() {
    if (state_ == Marked)
        setState(Normal);
    return 0;
}

int32_t VekUIControl::pointerDown(int32_t button, VekMouseState* mouse) {
    // Children answer first. Here a positive base result ends the event; the up and drag handlers
    // below stop on any nonzero result.
    if (VekUIView::pointerDown(button, mouse) > 0)
        return 1;
    return mouse ? pressStep(float(mouse->x()), float(mouse->y())) : 0;
}

int32_t VekUIControl::pointerUp(int32_t button, VekMouseState* mouse) {
    if (VekUIView::pointerUp(button, mouse) != 0)
        return 1;
    return mouse ? releaseStep(float(mouse->x()), float(mouse->y())) : 0;
}

int32_t VekUIControl::pointerDragged(int32_t button, VekMouseState* mouse) {
    if (VekUIView::pointerDragged(button, mouse) != 0)
        return 1;
    return dragStep();
}

// Example with the state Normal, a point inside and Press in the mask. pressed() runs while the
// state is still Normal, the state becomes Pressed, and the action's result is returned. A second
// press while already Pressed returns 0 and fires nothing.
int32_t VekUIControl::pressStep(float x, float y) {
    if (state_ == Disabled)
        return 0;
    if (!contains(x, y)) {
        // A control left pressed by a release it never saw lets go on the next press elsewhere.
        if (state_ == Pressed)
            setState(Normal);
        return 0;
    }
    if (state_ == Pressed)
        return 0;
    pressed();
    setState(Pressed);
    return (eventMask_ & VekUIControlEvents::Press) ? fireAction(VekUIControlEvents::Press, nullptr)
                                                    : 0;
}

int32_t VekUIControl::dragStep() {
    if (state_ != Pressed)
        return 0;
    draggedWhilePressed();
    return (eventMask_ & VekUIControlEvents::Drag) ? fireAction(VekUIControlEvents::Drag, nullptr)
                                                   : 0;
}

// Only a press this control started can end in a click. Inside, clickAction runs before clicked()
// decides whether the control becomes Marked. A mask with Click returns the action's result in
// place of that 1.
int32_t VekUIControl::releaseStep(float x, float y) {
    if (state_ != Pressed)
        return 0;
    setState(Normal);
    if (!contains(x, y)) {
        if (state_ == Marked)
            setState(Normal);
        return 0;
    }
    clickAction();
    int32_t marked = 0;
    if (clicked()) {
        setState(Marked);
        marked = 1;
    }
    return (eventMask_ & VekUIControlEvents::Click) ? fireAction(VekUIControlEvents::Click, nullptr)
                                                    : marked;
}

int32_t VekUIControl::keyDown(const VekKey& key) {
    return (eventMask_ & VekUIControlEvents::KeyDown)
               ? fireAction(VekUIControlEvents::KeyDown, &key)
               : 0;
}

int32_t VekUIControl::keyUp(const VekKey& key) {
    return (eventMask_ & VekUIControlEvents::KeyUp) ? fireAction(VekUIControlEvents::KeyUp, &key)
                                                    : 0;
}
