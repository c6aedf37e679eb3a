// The scroll view's offsets, bars and layout (pointer handling goes through real events
// elsewhere).
#include "ui/VekUIScrollView.h"
#include "UITestSupport.h"
#include "ui/VekUISlider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace VekUIViewFlags;

namespace {

using UITest::rect;
using UITest::settle;

bool sameRect(const VekRect2F& a, const VekRect2F& b) {
    return a.isEqual(&b);
}

// A scroll view of 100 x 100 over a content of the given size; vertical scrolling only.
VekUIScrollView* makeVertical(float contentHeight) {
    auto* view = new VekUIScrollView(rect(0, 0, 100, 100), ClipsChildren);
    auto* content = new VekUIView(rect(0, 0, 100, contentHeight));
    view->setContentView(content);
    vekRelease(content);
    view->setHorizontalScrollEnabled(0);
    view->setVerticalScrollEnabled(1);
    settle(view);
    return view;
}

// Records the values a slider reports.
class BarValueLog : public VekObject {
public:
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void* value) override {
        values.push_back(*static_cast<const float*>(value));
    }
    std::vector<float> values;
};

TEST(VekUIScrollViewTest, OffsetsStayWithinTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        uint32_t asFraction;
        float value;
        float offset; // in units, of a range of 300
    } cases[] = {
        {0, 150, 150},  {0, 1000, 300}, {0, -10, 0},   {0, nan, 0},
        {1, 0.25f, 75}, {1, 1.5f, 300}, {1, -0.2f, 0}, {1, nan, 0},
    };
    VekUIScrollView* view = makeVertical(400);
    VekUIView* content = view->contentView();
    VekUISlider* bar = view->verticalBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        view->setContentOffsetY(c.asFraction, c.value);
        EXPECT_FLOAT_EQ(content->outerY(), -c.offset) << c.asFraction << " " << c.value;
        EXPECT_FLOAT_EQ(view->contentOffsetY(0), c.offset);
        EXPECT_FLOAT_EQ(view->contentOffsetY(1), c.offset / 300);
        EXPECT_FLOAT_EQ(bar->value(), c.offset / 300);
    }
    // The disabled axis neither moves nor reports.
    view->setContentOffsetX(0, 50);
    EXPECT_EQ(content->outerX(), 0.0f);
    EXPECT_EQ(view->contentOffsetX(0), 0.0f);

    // An updater's fraction scrolls too.
    float fraction = 0.5f;
    view->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ScrollY), 0, &fraction);
    EXPECT_FLOAT_EQ(content->outerY(), -150);
    vekRelease(view);

    // A content no taller than the view: every request puts it at 0.
    view = makeVertical(80);
    view->setContentOffsetY(1, 0.5f);
    EXPECT_EQ(view->contentView()->outerY(), 0.0f);
    EXPECT_EQ(view->contentOffsetY(1), 0.0f);
    EXPECT_EQ(view->verticalBar()->value(), 0.0f);
    vekRelease(view);
}

TEST(VekUIScrollViewTest, ABarValueThatDoesNotSurviveTheRoundTripSettlesAtOnce) {
    // A fraction whose offset, divided back, gives another float.
    const float range = 300.0f;
    float sent = 0.0f;
    for (int i = 1; i < 1000 && sent == 0.0f; ++i) {
        float v = float(i) / 1000.0f;
        if ((v * range) / range != v)
            sent = v;
    }
    ASSERT_NE(sent, 0.0f);
    VekUIScrollView* view = makeVertical(400);
    VekUISlider* bar = view->verticalBar();
    BarValueLog log;
    bar->addListener(&log);
    bar->setValue(sent);
    float offset = sent * range;
    EXPECT_EQ(view->contentOffsetY(0), offset);
    EXPECT_EQ(bar->value(), offset / range);
    EXPECT_EQ(view->contentOffsetY(1), bar->value());
    ASSERT_FALSE(log.values.empty());
    for (float value : log.values)
        EXPECT_EQ(value, bar->value());
    vekRelease(view);
}

TEST(VekUIScrollViewTest, BarsFollowTheAxesTheSwitchAndTheContent) {
    auto* view = new VekUIScrollView(rect(0, 0, 100, 100));
    EXPECT_EQ(view->scrollFlags(), VekUIScrollFlags::ShowsBars);
    auto* content = new VekUIView(rect(0, 0, 100, 400));
    view->setContentView(content);
    EXPECT_EQ(view->childCount(), 1);
    view->setHorizontalScrollEnabled(0);
    view->setVerticalScrollEnabled(1);
    ASSERT_NE(view->verticalBar(), nullptr);
    EXPECT_EQ(view->horizontalBar(), nullptr);
    EXPECT_EQ(view->childCount(), 2);
    EXPECT_TRUE(view->hasFlags(LayoutAgainAfterChildren));
    EXPECT_EQ(view->verticalBar()->indexOfListener(view), 0);
    EXPECT_EQ(view->verticalBar()->flags() & OwnAlignmentMask, AlignRight | AlignTop);

    view->setVerticalScrollEnabled(0);
    EXPECT_EQ(view->verticalBar(), nullptr);
    EXPECT_EQ(view->childCount(), 1);
    EXPECT_FALSE(view->hasFlags(LayoutAgainAfterChildren));
    view->setShowsScrollBars(0);
    view->setVerticalScrollEnabled(1); // no bars while they are not shown
    EXPECT_EQ(view->verticalBar(), nullptr);
    view->setShowsScrollBars(1);
    ASSERT_NE(view->verticalBar(), nullptr);

    // A new content takes the old one's place, bars and all.
    auto* replacement = new VekUIView(rect(0, 0, 100, 50));
    view->setContentView(replacement);
    vekRelease(replacement);
    EXPECT_EQ(content->parent(), nullptr);
    EXPECT_EQ(content->retainCount(), 1);
    vekRelease(content);
    EXPECT_EQ(view->childCount(), 2);
    ASSERT_NE(view->verticalBar(), nullptr);
    EXPECT_EQ(view->indexOfChild(view->verticalBar()), 1);
    EXPECT_EQ(view->verticalBar()->indexOfListener(view), 0);

    // The same content again survives its own removal.
    view->setContentView(view->contentView());
    EXPECT_EQ(view->contentView(), replacement);
    EXPECT_EQ(replacement->retainCount(), 2);
    view->setContentView(nullptr);
    EXPECT_EQ(view->childCount(), 0);
    EXPECT_EQ(view->verticalBar(), nullptr);
    vekRelease(view);
}

TEST(VekUIScrollViewTest, LayoutPlacesTheBarsAndFillsAcrossAFixedAxis) {
    // Both bars: each shortened by the other, the content padded for both.
    auto* both = new VekUIScrollView(rect(0, 0, 200, 100));
    auto* content = new VekUIView(rect(0, 0, 400, 300));
    both->setContentView(content);
    vekRelease(content);
    both->createScrollBars(0);
    settle(both);
    VekUISlider* vertical = both->verticalBar();
    VekUISlider* horizontal = both->horizontalBar();
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_TRUE(sameRect(vertical->outerFrame(), rect(186, 0, 14, 86)));
    EXPECT_TRUE(sameRect(horizontal->outerFrame(), rect(0, 86, 186, 14)));
    EXPECT_FLOAT_EQ(content->paddingRight(), 14);
    EXPECT_FLOAT_EQ(content->paddingBottom(), 14);
    EXPECT_FLOAT_EQ(vertical->handleSize(), 100.0f / 300.0f);
    EXPECT_FLOAT_EQ(horizontal->handleSize(), 0.5f);
    vekRelease(both);

    // A view fitted to its width puts the bar beside the content instead of padding it.
    auto* fitted = new VekUIScrollView(rect(0, 0, 10, 100), SizeToFitWidth);
    auto* column = new VekUIView(rect(0, 0, 150, 300));
    fitted->setContentView(column);
    vekRelease(column);
    fitted->setHorizontalScrollEnabled(0);
    fitted->setVerticalScrollEnabled(1);
    settle(fitted);
    EXPECT_EQ(fitted->verticalBar()->flags() & OwnAlignmentMask, AlignTop);
    EXPECT_FLOAT_EQ(fitted->verticalBar()->outerX(), 150);
    EXPECT_FLOAT_EQ(fitted->contentWidth(), 164);
    EXPECT_FLOAT_EQ(column->paddingRight(), 0);
    vekRelease(fitted);

    // Without bars the content fills the axis that cannot scroll.
    auto* row = new VekUIScrollView(rect(0, 0, 100, 80));
    auto* strip = new VekUIView(rect(0, 5, 300, 10));
    row->setContentView(strip);
    vekRelease(strip);
    row->setShowsScrollBars(0);
    row->setVerticalScrollEnabled(0);
    settle(row);
    EXPECT_TRUE(sameRect(strip->outerFrame(), rect(0, 0, 300, 80)));
    row->setContentOffsetX(1, 1.0f);
    EXPECT_FLOAT_EQ(strip->outerX(), -200);
    // A content that shrinks is brought back within the new range by the next layout.
    strip->setWidth(150);
    row->editContentView();
    settle(row);
    EXPECT_FLOAT_EQ(strip->outerX(), -50);
    vekRelease(row);
}

} // namespace
