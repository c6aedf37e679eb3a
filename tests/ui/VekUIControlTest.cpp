// A control's steps in order, driven with a pointer state of its own.
#include "ui/VekUIControl.h"
#include "app/VekMouseState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> steps;

// Logs its hooks with the state it saw, and asks to be marked after a click.
class StepControl : public VekUIControl {
public:
    StepControl() : VekUIControl(VekRect2F(10, 10, 50, 20)) {}
    int32_t acceptsFocus() override { return 1; }
    void pressed() override { steps.push_back("pressed " + std::to_string(state())); }
    void clickAction() override { steps.push_back("clickAction " + std::to_string(state())); }
    int32_t clicked() override {
        steps.push_back("clicked");
        return 1;
    }
};

class StepTarget : public VekObject {
public:
    int32_t onEvent(VekUIControl* control, uint32_t event, const void*) {
        steps.push_back("event " + std::to_string(event) + " " + std::to_string(control->state()));
        return 5;
    }
};

TEST(VekUIControlTest, StepsRunInOrderAndAClickThatAsksMarksTheControl) {
    auto* control = new StepControl;
    StepTarget target;
    control->setAction(&target, &StepTarget::onEvent,
                       VekUIControlEvents::Press | VekUIControlEvents::Click);
    VekMouseState mouse(1);
    mouse.press(0, VekPoint2I(20, 20));
    EXPECT_EQ(control->pointerDown(0, &mouse), 5);
    mouse.release(0, VekPoint2I(20, 20));
    EXPECT_EQ(control->pointerUp(0, &mouse), 5);
    EXPECT_EQ(steps, (std::vector<std::string>{"pressed 255", "event 1 1", "clickAction 255",
                                               "clicked", "event 2 2"}));
    EXPECT_EQ(control->state(), VekUIControlState::Marked);
    EXPECT_EQ(VekUIView::focusedView(), control);

    // Without the click event in the mask the noted mark is the answer.
    steps.clear();
    control->setEventMask(VekUIControlEvents::Press);
    mouse.press(0, VekPoint2I(20, 20));
    control->pointerDown(0, &mouse);
    EXPECT_EQ(VekUIView::focusedView(), nullptr); // pressed: no longer marked
    EXPECT_EQ(control->pointerUp(0, &mouse), 1);

    // A control left pressed by a lost release lets go at the next press elsewhere.
    control->clearAction();
    mouse.press(0, VekPoint2I(20, 20));
    control->pointerDown(0, &mouse);
    EXPECT_EQ(control->state(), VekUIControlState::Pressed);
    mouse.press(0, VekPoint2I(200, 200));
    EXPECT_EQ(control->pointerDown(0, &mouse), 0);
    EXPECT_EQ(control->state(), VekUIControlState::Normal);
    EXPECT_EQ(control->fireAction(VekUIControlEvents::Press, nullptr), 0);
    vekRelease(control);
}

} // namespace
