// The touch tracker: press, move and release sequences, the drag threshold and the bounds.
#include "ui/VekTouchTracker.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

enum class Op { Press, Move, Release };

struct Step {
    Op op;
    uint32_t index;
    int32_t x, y;
    int32_t result;
    // The point afterwards (unchecked when the step is refused).
    int32_t positionX, positionY, moveX, moveY, dragX, dragY;
    uint8_t down, justPressed, justReleased;
    uint32_t downCount;
};

int32_t apply(VekTouchTracker& tracker, const Step& s) {
    const VekPoint2I p(s.x, s.y);
    switch (s.op) {
    case Op::Press:
        return tracker.press(s.index, &p);
    case Op::Move:
        return tracker.move(s.index, &p);
    case Op::Release:
        return tracker.release(s.index, &p);
    }
    return -2;
}

TEST(VekTouchTrackerTest, ASequenceOfEventsOnTwoPoints) {
    using enum Op;
    const Step steps[] = {
        {Press, 0, 10, 10, 0, 10, 10, 0, 0, 0, 0, 1, 1, 0, 1},
        // A second press while down changes nothing.
        {Press, 0, 99, 99, 0, 10, 10, 0, 0, 0, 0, 1, 1, 0, 1},
        {Move, 0, 15, 12, 0, 15, 12, 5, 2, 5, 2, 1, 0, 0, 1},
        {Move, 0, 20, 20, 0, 20, 20, 5, 8, 10, 10, 1, 0, 0, 1},
        {Press, 1, -4, 7, 0, -4, 7, 0, 0, 0, 0, 1, 1, 0, 2},
        {Release, 0, 21, 22, 0, 21, 22, 0, 0, 0, 0, 0, 0, 1, 1},
        // Moves count while the point is up, measured from the cleared positions.
        {Move, 0, 25, 26, 0, 25, 26, 25, 26, 25, 26, 0, 0, 0, 1},
        {Move, 1, -9, 7, 0, -9, 7, -5, 0, -5, 0, 1, 0, 0, 1},
        // Indices equal to the count and beyond are refused.
        {Press, 2, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {Move, 2, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {Release, 0xffffffffu, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        // Extreme positions: the deltas saturate instead of wrapping.
        {Release, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {Press, 1, Min, Max, 0, Min, Max, 0, 0, 0, 0, 1, 1, 0, 1},
        {Move, 1, Max, Min, 0, Max, Min, Max, Min, Max, Min, 1, 0, 0, 1},
        {Move, 1, Max, Max, 0, Max, Max, 0, Max, Max, 0, 1, 0, 0, 1},
        {Release, 1, Min, Min, 0, Min, Min, 0, 0, 0, 0, 0, 0, 1, 0},
    };
    VekTouchTracker tracker(2);
    int row = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(row++);
        ASSERT_EQ(apply(tracker, s), s.result);
        EXPECT_EQ(tracker.downCount(), s.downCount);
        if (s.result < 0)
            continue;
        const VekTouchPoint* p = tracker.point(s.index);
        EXPECT_EQ(p->positionX(), s.positionX);
        EXPECT_EQ(p->positionY(), s.positionY);
        EXPECT_EQ(p->moveDeltaX(), s.moveX);
        EXPECT_EQ(p->moveDeltaY(), s.moveY);
        EXPECT_EQ(p->dragDeltaX(), s.dragX);
        EXPECT_EQ(p->dragDeltaY(), s.dragY);
        EXPECT_EQ(p->isDown(), s.down);
        EXPECT_EQ(p->justPressed(), s.justPressed);
        EXPECT_EQ(p->justReleased(), s.justReleased);
    }
}

TEST(VekTouchTrackerTest, DragExceedsComparesEitherAxisWhateverItsSign) {
    VekTouchTracker tracker(1);
    const VekPoint2I start(100, 100), dragged(90, 107);
    tracker.press(0, &start);
    tracker.move(0, &dragged);
    const VekTouchPoint* p = tracker.point(0);
    EXPECT_EQ(p->dragExceeds(10, 100), 1);
    EXPECT_EQ(p->dragExceeds(100, 7), 1);
    EXPECT_EQ(p->dragExceeds(11, 8), 0);

    // The largest drag there is: its size does not overflow on the way.
    const VekPoint2I far(Max, Min), back(Min, Max);
    tracker.release(0, &far);
    tracker.press(0, &far);
    tracker.move(0, &back);
    EXPECT_EQ(p->dragDeltaX(), Min);
    EXPECT_EQ(p->dragExceeds(Max, Max), 1);
}

TEST(VekTouchTrackerTest, CountsResetsAndBounds) {
    VekTouchTracker none(0);
    EXPECT_EQ(none.count(), 1u);
    EXPECT_NE(none.point(0), nullptr);
    EXPECT_EQ(none.point(1), nullptr);
    EXPECT_EQ(none.press(0, nullptr), -1);

    // Every point down: the count goes past what a signed byte holds.
    VekTouchTracker all(255);
    const VekPoint2I p(1, 2);
    for (uint32_t i = 0; i < 255; ++i)
        ASSERT_EQ(all.press(i, &p), 0);
    EXPECT_EQ(all.press(255, &p), -1);
    EXPECT_EQ(all.downCount(), 255u);

    all.resetAll();
    EXPECT_EQ(all.downCount(), 0u);
    EXPECT_EQ(all.point(7)->justPressed(), 0);
    EXPECT_EQ(all.point(7)->justReleased(), 0);
    // Positions stay; a fresh press takes again.
    EXPECT_EQ(all.point(7)->positionY(), 2);
    all.press(7, &p);
    EXPECT_EQ(all.point(7)->justPressed(), 1);

    // A new init starts from zeroed points; destroy leaves none.
    all.init(3);
    EXPECT_EQ(all.count(), 3u);
    EXPECT_EQ(all.downCount(), 0u);
    EXPECT_EQ(all.point(0)->positionX(), 0);
    all.destroy();
    EXPECT_EQ(all.count(), 0u);
    EXPECT_EQ(all.press(0, &p), -1);
    EXPECT_EQ(all.point(0), nullptr);
}

} // namespace
