/*
 * Checks VekMouseState button records with their move and drag deltas, the refusal of out-of-range
 * button indices, and the static pointer-hide count, which the last test resets first because
 * every instance shares it.
 */
#include "app/VekMouseState.h"

#include <gtest/gtest.h>

namespace {

TEST(VekMouseStateTest, PressMoveAndReleaseTrackDeltas) {
    VekMouseState mouse(2);
    EXPECT_EQ(mouse.press(0, VekPoint2I(10, 10)), 0);
    VekMouseButton* button = mouse.button(0);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->wasJustPressed());
    mouse.move(0, VekPoint2I(15, 7));
    // Move deltas are measured from the last position, (15,7) - (10,10) = (5,-3); drag deltas are
    // measured from the press point.
    EXPECT_EQ(button->moveDeltaX(), 5);
    EXPECT_EQ(button->moveDeltaY(), -3);
    EXPECT_EQ(button->dragDeltaX(), 5);
    mouse.move(0, VekPoint2I(20, 7));
    EXPECT_EQ(button->moveDeltaX(), 5);
    EXPECT_EQ(button->moveDeltaY(), 0);
    // After the move to (20,7) the move delta is (5,0), but the drag delta has grown to (10,-3).
    EXPECT_EQ(button->dragDeltaX(), 10);
    EXPECT_EQ(button->dragDeltaY(), -3);
    EXPECT_EQ(button->isDraggedBeyond(10, 100), 1);
    EXPECT_EQ(button->isDraggedBeyond(11, 4), 0);
    // The just-pressed flag no longer holds once the button has moved.
    EXPECT_FALSE(button->wasJustPressed());

    // A second press of a held button moves only the state's position.
    mouse.press(0, VekPoint2I(50, 50));
    EXPECT_EQ(mouse.x(), 50);
    EXPECT_EQ(button->pressPosition().x(), 10);

    mouse.release(0, VekPoint2I(21, 8));
    EXPECT_TRUE(button->wasJustReleased());
    // Release clears the drag delta and the button's position.
    EXPECT_EQ(button->dragDeltaX(), 0);
    EXPECT_EQ(button->position().x(), 0);
    EXPECT_EQ(mouse.pressedButtonCount(), 0);
}

TEST(VekMouseStateTest, ButtonIndicesOutsideTheRecordsAreRefused) {
    VekMouseState mouse(2);
    mouse.setPosition(VekPoint2I(3, 4));
    for (int index : {-1, 2, 200}) {
        EXPECT_EQ(mouse.press(index, VekPoint2I(9, 9)), -1);
        EXPECT_EQ(mouse.release(index, VekPoint2I(9, 9)), -1);
        EXPECT_EQ(mouse.move(index, VekPoint2I(9, 9)), -1);
        EXPECT_EQ(mouse.button(index), nullptr);
        EXPECT_EQ(mouse.isButtonPressed(index), 0);
    }
    EXPECT_EQ(mouse.x(), 3);
    VekMouseState zero(0);
    // A count of 0 still makes one button record.
    EXPECT_EQ(zero.buttonCount(), 1);
    mouse.press(1, VekPoint2I(1, 1));
    mouse.clearPressed();
    EXPECT_EQ(mouse.pressedButtonCount(), 0);
}

TEST(VekMouseStateTest, PointerHidingNests) {
    VekMouseState::resetPointerHideCount();
    VekMouseState::hidePointer();
    VekMouseState::hidePointer();
    VekMouseState::showPointer();
    EXPECT_TRUE(VekMouseState::isPointerHidden());
    VekMouseState::showPointer();
    EXPECT_FALSE(VekMouseState::isPointerHidden());
    // An unmatched show goes negative; the next hide only brings it back to 0.
    VekMouseState::showPointer();
    EXPECT_EQ(VekMouseState::pointerHideCount(), -1);
    VekMouseState::hidePointer();
    EXPECT_FALSE(VekMouseState::isPointerHidden());
}

} // namespace
