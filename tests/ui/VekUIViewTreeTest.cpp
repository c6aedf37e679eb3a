// The view tree's layout, layout marks, lookups and removals, focus rules and the pickers.
#include "TestGL.h"
#include "UITestSupport.h"

#include "app/VekDevice.h"
#include "platform/VekGL.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIControl.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

using namespace VekUIViewFlags;

namespace {

using UITest::add;
using UITest::rect;

// Drives VekUIView and its kit helpers through case tables. Each layout case builds a parent with
// children, runs applyFillSize, then calls layoutIfNeeded until it reports no more work, and
// compares the content size and each child's outer frame. Marking cases clear the layout mark,
// make one change and check whether the mark comes back. The tree and focus tests log the removal
// hooks and focus calls of their subclasses into treeJournal, a shared vector that is cleared
// right before the calls under check, so calls made during setup never count. The geometry test
// shows that VekMargins takes its sides as left, right, top, bottom.
std::vector<std::string> treeJournal;

// One child's starting frame, flags and margins; the zero margins by default keep the outer frame
// equal to the frame.
struct ChildShape {
    VekRect2F frame;
    uint32_t flags = 0;
    VekMargins margins{0, 0, 0, 0};
};

// One layout scenario: the parent's flags, frame and padding, the children to add in order, and
// the expected results indexed in that same order.
struct LayoutCase {
    const char* name;
    uint32_t flags;
    VekRect2F frame;
    VekMargins padding;
    std::vector<ChildShape> children;
    VekSize2F content;                 // the parent's content size afterwards
    std::vector<VekRect2F> childOuter; // each child's outer frame afterwards
};

TEST(VekUIViewLayoutTest, LayoutCases) {
    VekDevice::shared()->setPixelAspect(1.0f);
    // The display size is what the display-relative cases measure against: a right-aligned child
    // 20 wide lands at 640 - 20 = 620, and a filling root with no camera takes 640 x 360.
    VekDevice::shared()->setDisplaySize(640, 360);
    const VekMargins none(0, 0, 0, 0);
    // Size-to-fit trace: the children span x 10..80 and y 5..40, so the content is 70 x 35 and
    // every child shifts by (-10, -5). With only the width fitted, the height stays 40 and y is
    // not shifted. Stacked rows share the free width: 100 - 50 = 50, so centring starts at 25, and
    // reversing puts the 30-wide child first. Margins of left 2 and right 3 widen each outer frame
    // by 5.
    const LayoutCase cases[] = {
        {"size to fit wraps and shifts",
         SizeToFitWidth | SizeToFitHeight,
         rect(0, 0, 0, 0),
         none,
         {{rect(10, 20, 20, 10)}, {rect(50, 5, 30, 35)}},
         {70, 35},
         {rect(0, 15, 20, 10), rect(40, 0, 30, 35)}},
        {"size to fit one axis keeps the other",
         SizeToFitWidth,
         rect(0, 0, 5, 40),
         none,
         {{rect(10, 20, 20, 10)}, {rect(50, 5, 30, 35)}},
         {70, 40},
         {rect(0, 20, 20, 10), rect(40, 5, 30, 35)}},
        {"size to fit without children", SizeToFitWidth, rect(0, 0, 40, 40), none, {}, {0, 40}, {}},
        {"hidden children keep the size",
         SizeToFitWidth | SizeToFitHeight,
         rect(0, 0, 40, 40),
         none,
         {{rect(10, 10, 5, 5), Hidden}},
         {40, 40},
         {rect(10, 10, 5, 5)}},
        {"centred row",
         StackHorizontally | ChildrenCenterX,
         rect(0, 0, 100, 10),
         none,
         {{rect(0, 0, 20, 10)}, {rect(0, 0, 30, 10)}},
         {100, 10},
         {rect(25, 0, 20, 10), rect(45, 0, 30, 10)}},
        {"reversed centred row",
         StackHorizontally | ChildrenCenterX | StackReversed,
         rect(0, 0, 100, 10),
         none,
         {{rect(0, 0, 20, 10)}, {rect(0, 0, 30, 10)}},
         {100, 10},
         {rect(55, 0, 20, 10), rect(25, 0, 30, 10)}},
        {"row to the right",
         StackHorizontally | ChildrenRight,
         rect(0, 0, 100, 10),
         none,
         {{rect(0, 0, 20, 10)}, {rect(0, 0, 30, 10)}},
         {100, 10},
         {rect(50, 0, 20, 10), rect(70, 0, 30, 10)}},
        {"reversed row packed left",
         StackHorizontally | StackReversed,
         rect(0, 0, 100, 10),
         none,
         {{rect(0, 0, 20, 10)}, {rect(0, 0, 30, 10)}},
         {100, 10},
         {rect(30, 0, 20, 10), rect(0, 0, 30, 10)}},
        {"row with margins",
         StackHorizontally,
         rect(0, 0, 100, 10),
         none,
         {{rect(0, 0, 20, 10), 0, {2, 3, 0, 0}}, {rect(0, 0, 30, 10), 0, {2, 3, 0, 0}}},
         {100, 10},
         {rect(0, 0, 25, 10), rect(25, 0, 35, 10)}},
        {"centred column keeps x",
         StackVertically | ChildrenCenterY,
         rect(0, 0, 50, 100),
         none,
         {{rect(7, 0, 10, 20)}, {rect(3, 0, 10, 30)}},
         {50, 100},
         {rect(7, 25, 10, 20), rect(3, 45, 10, 30)}},
        {"imposed against own alignment",
         ChildrenCenterX,
         rect(0, 0, 100, 50),
         none,
         {{rect(0, 0, 20, 10), AlignRight | AlignBottom, {5, 0, 0, 0}}},
         {100, 50},
         {rect(37.5f, 40, 25, 10)}},
        {"own alignment alone",
         0,
         rect(0, 0, 100, 50),
         none,
         {{rect(0, 0, 20, 10), AlignRight}, {rect(0, 0, 20, 10), AlignCenterX | AlignCenterY}},
         {100, 50},
         {rect(80, 0, 20, 10), rect(40, 20, 20, 10)}},
        {"alignment in the content box",
         ChildrenRight | ChildrenBottom,
         rect(0, 0, 100, 50),
         {10, 0, 5, 5},
         {{rect(0, 0, 20, 10)}},
         {90, 40},
         {rect(70, 30, 20, 10)}},
        {"aligned against the display",
         AlignToDisplay | ChildrenRight,
         rect(0, 0, 100, 50),
         none,
         {{rect(0, 0, 20, 10)}},
         {100, 50},
         {rect(620, 0, 20, 10)}},
        {"a child fills the content box",
         0,
         rect(0, 0, 100, 50),
         {10, 10, 10, 10},
         {{rect(3, 3, 1, 1), FillParentWidth | FillParentHeight, {2, 2, 0, 0}}},
         {80, 30},
         {rect(0, 0, 80, 30)}},
        {"a root fills the display without a camera",
         FillParentWidth | FillParentHeight,
         rect(5, 5, 1, 1),
         none,
         {},
         {640, 360},
         {}},
    };
    // The parent's ChildrenCenterX overrides a child's own AlignRight, giving (100 - 25) / 2 =
    // 37.5, while the child's AlignBottom still holds, giving 50 - 10 = 40. Padding {10, 0, 5, 5}
    // leaves a 90 x 40 content box, and positions are measured inside it.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new VekUIView(c.frame, c.flags);
        parent->setPadding(&c.padding);
        std::vector<VekUIView*> children;
        for (const ChildShape& shape : c.children) {
            auto* child = add(parent, new VekUIView(shape.frame, shape.flags));
            child->setMargins(&shape.margins);
            children.push_back(child);
        }
        // As the activity does it.
        parent->applyFillSize();
        // layoutIfNeeded returns nonzero while it still did work; the cap of 8 passes ends a
        // layout that never settles, and the needsLayout check after the loop then fails.
        for (int pass = 0; pass < 8 && parent->layoutIfNeeded(); ++pass) {
        }
        EXPECT_FALSE(parent->needsLayout());
        EXPECT_FLOAT_EQ(parent->contentWidth(), c.content.width());
        EXPECT_FLOAT_EQ(parent->contentHeight(), c.content.height());
        // For cases without children this loop does not run, so childOuter may be empty.
        for (size_t i = 0; i < children.size(); ++i) {
            VekRect2F outer = children[i]->outerFrame();
            EXPECT_TRUE(outer.isEqual(&c.childOuter[i]))
                << "child " << i << ": " << outer.x() << "," << outer.y() << " " << outer.width()
                << "x" << outer.height();
        }
        vekRelease(parent);
    }
}

TEST(VekUIViewLayoutTest, MaxSizeCapsSizeToFitAndItsRecordFollowsTheRules) {
    auto* view = new VekUIView(SizeToFitWidth | SizeToFitHeight);
    add(view, new VekUIView(rect(0, 0, 300, 200)));
    // The cap applies to the fitted width only: the 300-wide child gives a width of 120, and the
    // unbounded height stays at the child's 200.
    view->setMaxWidth(120);
    // An unset bound reads as -1.
    EXPECT_FLOAT_EQ(view->maxHeight(), -1.0f);
    view->layoutIfNeeded();
    EXPECT_FLOAT_EQ(view->contentWidth(), 120);
    EXPECT_FLOAT_EQ(view->contentHeight(), 200);

    view->setMaxHeight(50);
    view->setMaxWidth(-1); // the height still bounds: the record stays
    EXPECT_FLOAT_EQ(view->maxWidth(), -1.0f);
    EXPECT_FLOAT_EQ(view->maxHeight(), 50.0f);
    view->layoutIfNeeded();
    EXPECT_FLOAT_EQ(view->contentWidth(), 300);
    EXPECT_FLOAT_EQ(view->contentHeight(), 50);
    view->setMaxHeight(0); // neither bounds now: the record goes
    EXPECT_FLOAT_EQ(view->maxHeight(), -1.0f);
    // The mark is cleared first so that the check below shows a setMaxHeight with no record to
    // free leaves it unset.
    view->setNeedsLayout(0);
    view->setMaxHeight(0); // nothing to free, nothing to mark
    EXPECT_FALSE(view->needsLayout());
    vekRelease(view);
}

TEST(VekUIViewLayoutTest, GeometryKeepsFrameMarginsAndPaddingApart) {
    auto* parent = new VekUIView(rect(100, 50, 200, 100));
    VekMargins padding(4, 6, 8, 2);
    parent->setPadding(&padding);
    auto* child = add(parent, new VekUIView(rect(10, 20, 30, 40)));
    VekMargins margins(1, 2, 3, 4);
    child->setMargins(&margins);
    // Margins (1, 2, 3, 4) are left, right, top, bottom: outerX = 10 - 1 = 9, outerRight = 10 + 30
    // + 2 = 42, outerBottom = 20 + 40 + 4 = 64.
    EXPECT_FLOAT_EQ(child->outerX(), 9);
    EXPECT_FLOAT_EQ(child->outerRight(), 42);
    EXPECT_FLOAT_EQ(child->outerBottom(), 64);
    // The absolute origin adds the parent's origin and its left and top padding: 100 + 4 + 10 =
    // 114 and 50 + 8 + 20 = 78.
    VekPoint2F absolute = child->absoluteOrigin();
    EXPECT_FLOAT_EQ(absolute.x(), 114);
    EXPECT_FLOAT_EQ(absolute.y(), 78);
    // The content edges sit in from the frame by the right and bottom padding: 300 - 6 = 294 and
    // 150 - 2 = 148.
    EXPECT_FLOAT_EQ(parent->contentRight(), 294);
    EXPECT_FLOAT_EQ(parent->contentBottom(), 148);

    child->setWidth(13); // outer: the frame is what the margins leave, never below 0
    EXPECT_FLOAT_EQ(child->frame()->width(), 10);
    // A height of 2 minus a top margin of 3 and a bottom margin of 4 would be -5, so the frame
    // height clamps to 0.
    child->setHeight(2);
    EXPECT_FLOAT_EQ(child->frame()->height(), 0);
    // setOrigin places the outer frame, so the frame itself sits in by the left and top margins.
    child->setOrigin(0, 0);
    EXPECT_FLOAT_EQ(child->frame()->x(), 1);
    EXPECT_FLOAT_EQ(child->frame()->y(), 3);

    // A content width of 100 plus left padding 4 and right padding 6 gives a frame width of 110.
    parent->setContentWidth(100);
    EXPECT_FLOAT_EQ(parent->frame()->width(), 110);
    // With left padding 4, a content origin of 0 puts the frame at -4.
    parent->setContentOrigin(0, 0);
    EXPECT_FLOAT_EQ(parent->frame()->x(), -4);
    // Dropping the left padding widens the content to 110 - 6 = 104.
    parent->setPaddingLeft(0);
    EXPECT_FLOAT_EQ(parent->contentWidth(), 104);
    // A null content rect drops the padding record and zeroes the frame; a null outer frame drops
    // the margins record.
    parent->setContentRect(nullptr);
    EXPECT_EQ(parent->padding(), nullptr);
    EXPECT_TRUE(parent->frame()->isZero());
    child->setOuterFrame(nullptr);
    EXPECT_EQ(child->margins(), nullptr);

    child->setPaddingTop(3); // a record with that side only
    ASSERT_NE(child->padding(), nullptr);
    EXPECT_FLOAT_EQ(child->padding()->top(), 3);
    EXPECT_FLOAT_EQ(child->padding()->left(), 0);
    vekRelease(parent);
}

// One change applied to a view whose layout mark has just been cleared; marks is whether
// needsLayout should be set afterwards.
struct MarkCase {
    const char* name;
    uint32_t flags; // of the view under test
    std::function<void(VekUIView*)> change;
    bool marks;
};

TEST(VekUIViewLayoutTest, MarkingRules) {
    const VekMargins margins(1, 1, 1, 1);
    auto newChild = [](uint32_t flags = 0) { return new VekUIView(rect(0, 0, 10, 10), flags); };
    // Each view is 50 wide inside 1-unit margins, so its outer width is 52. setWidth takes the
    // outer width, so 52 changes nothing and 40 marks. Moves, hiding, and clipping never mark.
    // Size, padding, a new bound and sizing flags do. Adding a child marks only when the child
    // aligns itself, or when the parent fits its size or lays out again after its children.
    // Inserting into such a parent does not mark, and a removal marks only a parent that aligns
    // its children.
    const MarkCase cases[] = {
        {"the same margins again", 0, [&](VekUIView* v) { v->setMargins(&margins); }, false},
        {"moving", 0,
         [](VekUIView* v) {
             v->setX(30);
             v->setOrigin(5, 6);
         },
         false},
        {"moving by property", 0,
         [](VekUIView* v) {
             float x = 9;
             // Position changes made through the animated-property path are held to the same rule
             // as setX and setOrigin.
             v->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionX), 0, &x);
             v->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionY), 0, &x);
         },
         false},
        {"a new width", 0, [](VekUIView* v) { v->setWidth(40); }, true},
        {"the same width", 0, [](VekUIView* v) { v->setWidth(52); }, false},
        {"a width by property", 0,
         [](VekUIView* v) {
             float w = 9;
             v->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Width), 0, &w);
         },
         true},
        {"a moved frame of the same size", 0, [](VekUIView* v) { v->setFrame(rect(7, 7, 50, 50)); },
         false},
        {"editing the frame", 0, [](VekUIView* v) { v->editFrame(); }, true},
        {"padding", 0, [&](VekUIView* v) { v->setPadding(&margins); }, true},
        {"no padding side of 0", 0,
         [](VekUIView* v) {
             // A side of 0 on a view without padding creates no record.
             v->setPaddingLeft(0);
             EXPECT_EQ(v->padding(), nullptr);
         },
         false},
        {"no bound to drop", 0, [](VekUIView* v) { v->setMaxWidth(-1); }, false},
        {"a bound", 0, [](VekUIView* v) { v->setMaxWidth(10); }, true},
        {"hiding and showing", 0,
         [](VekUIView* v) {
             v->setHidden(1);
             v->setHidden(0);
         },
         false},
        {"clipping", 0, [](VekUIView* v) { v->setClipsChildren(1); }, false},
        {"sizing flags", 0, [](VekUIView* v) { v->setSizingFlags(SizeToFitWidth); }, true},
        {"a plain child", 0, [&](VekUIView* v) { add(v, newChild()); }, false},
        {"an aligned child", 0, [&](VekUIView* v) { add(v, newChild(AlignRight)); }, true},
        {"a child of a fitting view", SizeToFitWidth, [&](VekUIView* v) { add(v, newChild()); },
         true},
        {"a child of a view laid out again", LayoutAgainAfterChildren,
         [&](VekUIView* v) { add(v, newChild()); }, true},
        {"an insertion into a view laid out again", LayoutAgainAfterChildren,
         [&](VekUIView* v) {
             VekUIView* child = newChild();
             // insertChild takes its own reference, so the case gives up the one it got from new.
             v->insertChild(child, 0);
             vekRelease(child);
         },
         false},
        {"a removal from an aligning view", ChildrenCenterX,
         [&](VekUIView* v) { v->removeChildAt(0); }, true},
        {"a removal from a plain view", 0, [&](VekUIView* v) { v->removeChildAt(0); }, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same view: a 50 x 50 frame, 1-unit margins and one plain
        // child.
        auto* view = new VekUIView(rect(0, 0, 50, 50), c.flags);
        view->setMargins(&margins);
        add(view, newChild());
        view->setNeedsLayout(0);
        c.change(view);
        EXPECT_EQ(view->needsLayout() != 0, c.marks);
        vekRelease(view);
    }
}

// Logs its hooks under its tag.
class HookView : public VekUIView {
public:
    // The tag names the view in the journal lines, such as "0 lost 2" and "2 left 0".
    explicit HookView(int32_t tag, uint32_t flags = 0) : VekUIView(flags) { setTag(tag); }
    void childRemoved(VekUIView* child) override {
        treeJournal.push_back(std::to_string(tag()) + " lost " + std::to_string(child->tag()));
    }
    void removedFromParent(VekUIView* parent) override {
        treeJournal.push_back(std::to_string(tag()) + " left " + std::to_string(parent->tag()));
    }
};

TEST(VekUIViewTreeTest, LookupsInsertionsAndRemovals) {
    treeJournal.clear();
    auto* parent = new HookView(0);
    auto* outside = new VekUIView;
    EXPECT_EQ(parent->indexOfChild(outside), -1); // no children yet
    auto* a = add(parent, new HookView(1));
    auto* b = add(parent, new HookView(2, Hidden));
    auto* c = add(parent, new HookView(2));
    EXPECT_EQ(parent->indexOfChild(nullptr), -1);
    // indexOfChild gives -1 for null or for a parent with no children, and -2 when the parent has
    // children but the view is not among them.
    EXPECT_EQ(parent->indexOfChild(outside), -2);
    EXPECT_EQ(parent->indexOfChild(c), 2);
    // childWithTag returns the first match in child order, so the hidden b wins over c.
    EXPECT_EQ(parent->childWithTag(2), b);
    EXPECT_EQ(parent->childWithTag(9), nullptr);

    // Insertions: at the front, past the end, and a child moved within its parent.
    auto* d = new HookView(3);
    // Index 0 puts d at the front, index 99 past the end appends e, and reinserting a moves it to
    // the front.
    parent->insertChild(d, 0);
    auto* e = new HookView(4);
    parent->insertChild(e, 99);
    parent->insertChild(a, 0);
    // d holds the test's reference from new plus the parent's; a's count of 1 shows that moving a
    // child within its parent adds no reference.
    EXPECT_EQ(d->retainCount(), 2);
    EXPECT_EQ(a->retainCount(), 1);
    std::vector<VekUIView*> order;
    for (int i = 0; i < parent->childCount(); ++i)
        order.push_back(parent->childAt(uint32_t(i)));
    EXPECT_EQ(order, (std::vector<VekUIView*>{a, d, b, c, e}));

    treeJournal.clear();
    // An index past the end removes nothing and logs nothing.
    parent->removeChildAt(99);
    parent->removeChildWithTag(2); // the first with the tag only
    // The child's removedFromParent hook runs before the parent's childRemoved.
    EXPECT_EQ(treeJournal, (std::vector<std::string>{"2 left 0", "0 lost 2"}));
    EXPECT_EQ(parent->childWithTag(2), c);

    // Consecutive hidden children all go.
    d->setHidden(1);
    // The order is now a, d, c, e, so the hidden d and c are adjacent.
    c->setHidden(1);
    parent->removeHiddenChildren();
    // Only a and e remain.
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(d->parent(), nullptr);
    // The parent let go of its reference, leaving the test's, which is released next.
    EXPECT_EQ(d->retainCount(), 1);
    vekRelease(d);

    // A child given to another parent leaves the first.
    outside->addChild(e);
    EXPECT_EQ(parent->indexOfChild(e), -2);
    EXPECT_EQ(e->parent(), outside);
    vekRelease(e);

    // dumpTree(1) indents two spaces per level starting at the given depth, writing each view as
    // "ptr=..., tag=..., ref=...".
    std::string dump = parent->dumpTree(1);
    EXPECT_EQ(dump.rfind("  ptr=", 0), 0u);
    EXPECT_NE(dump.find(", tag=0, ref=1\n"), std::string::npos);
    EXPECT_NE(dump.find("\n    ptr="), std::string::npos);
    EXPECT_NE(dump.find(", tag=1, ref=1\n"), std::string::npos);

    parent->removeAllChildren();
    EXPECT_EQ(parent->childCount(), 0);
    vekRelease(outside);
    vekRelease(parent);
}

TEST(VekUIViewTreeTest, ChildrenWideSettersAndAncestors) {
    auto* scroll = new VekUIScrollView(rect(0, 0, 100, 100));
    auto* content = new VekUIView;
    scroll->setContentView(content);
    // The scroll view holds the content from here on, so the test gives up the reference it got
    // from new.
    vekRelease(content);
    auto* first = add(content, new VekUIControl);
    auto* second = add(content, new VekUIControl);
    auto* plain = add(content, new VekUIView);
    // ancestorOfViewType starts at the view itself, then climbs through the content view to the
    // scroll view.
    EXPECT_EQ(first->ancestorOfViewType(VekUIViewType::Control), first);
    EXPECT_EQ(first->ancestorOfViewType(VekUIViewType::ScrollView), scroll);
    EXPECT_EQ(plain->ancestorOfViewType(VekUIViewType::Slider), nullptr);

    content->setChildrenState(VekUIControlState::Pressed);
    second->disable();
    // cancelPressedChildren returns pressed children to Normal and leaves a disabled one as it is.
    content->cancelPressedChildren();
    EXPECT_EQ(first->state(), VekUIControlState::Normal);
    EXPECT_EQ(second->state(), VekUIControlState::Disabled);
    EXPECT_EQ(plain->state(), VekUIControlState::Normal);

    // Only the children lose pointer events; the content view keeps its own.
    content->disableChildrenPointerEvents();
    EXPECT_EQ(first->acceptsPointerEvents(), 0);
    EXPECT_EQ(content->acceptsPointerEvents(), 1);
    content->enableChildrenPointerEvents();
    EXPECT_EQ(plain->acceptsPointerEvents(), 1);
    content->setChildrenHidden(1);
    EXPECT_TRUE(first->isHidden() && second->isHidden() && plain->isHidden());
    // -1 shows the children again.
    content->setChildrenHidden(-1);
    EXPECT_FALSE(first->isHidden());
    vekRelease(scroll);
}

TEST(VekUIViewTreeTest, AViewDeletedWhileListedLeavesItsParentWithoutASecondRelease) {
    auto* parent = new VekUIView;
    auto* keep = add(parent, new VekUIView);
    auto* child = new VekUIView;
    parent->addChild(child);
    vekRelease(child);
    vekRelease(child); // one release too many: deleted while the parent still lists it
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->childAt(0), keep);
    vekRelease(parent);
}

TEST(VekUIViewTreeTest, ScissorBoxesStayWithinGLIntegers) {
    VekDevice::shared()->setPixelAspect(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int32_t limit = 1 << 30;
    struct Case {
        VekRect2F clip;
        VekRect2I box;
    } cases[] = {
        {rect(10, 20, 30, 40), VekRect2I(15, 340, 30, 40)}, // y from the bottom of 400
        {rect(10.9f, 20.5f, 30.9f, 40.9f), VekRect2I(15, 338, 30, 40)},
        {rect(nan, nan, nan, nan), VekRect2I(0, 0, 0, 0)},
        {rect(-inf, 0, inf, 1e30f), VekRect2I(-limit, -limit, limit, limit)},
        {rect(0, 0, -5, -5), VekRect2I(5, 405, 0, 0)},
    };
    for (const Case& c : cases) {
        VekRect2I box = VekUIView::scissorBoxForClip(c.clip, VekPoint2F(5, 0), 400.0f);
        EXPECT_TRUE(box.isEqual(&c.box))
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
}

TEST(VekUIViewTreeTest, DrawingWithoutAMatrixStackLeavesTheModelViewAsItWas) {
    ASSERT_TRUE(TestGL::ensure());
    ASSERT_EQ(VekMatrixStack::current(), nullptr);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The translation sits in elements 12 and 13 of the column-major model-view matrix; drawing
    // the nested, offset views must leave it at (3, 4).
    glTranslatef(3, 4, 0);
    auto* root = new VekUIView(rect(10, 20, 100, 100));
    auto* child = add(root, new VekUIView(rect(5, 6, 10, 10)));
    add(child, new VekUIView);
    add(root, new VekUIView);
    root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[12], 3);
    EXPECT_FLOAT_EQ(m[13], 4);
    glLoadIdentity();
    vekRelease(root);
}

// Accepts the focus and logs its focus calls under a name.
class FocusView : public VekUIView {
public:
    explicit FocusView(std::string name, bool accepts = true)
        : name_(std::move(name)), accepts_(accepts) {}
    // The accepts flag lets one class serve as both a view that takes the focus and a label that
    // refuses it.
    int32_t acceptsFocus() override { return accepts_ ? 1 : 0; }
    int32_t focusGained() override {
        treeJournal.push_back(name_ + " gained");
        return 0;
    }
    int32_t focusLost() override {
        treeJournal.push_back(name_ + " lost");
        return 0;
    }

private:
    std::string name_;
    bool accepts_;
};

// A control that logs its focus calls and then behaves as a control does.
class FocusControl : public VekUIControl {
public:
    explicit FocusControl(bool accepts) : accepts_(accepts) {}
    int32_t acceptsFocus() override { return accepts_ ? 1 : 0; }
    int32_t focusGained() override {
        treeJournal.push_back("c gained");
        // Calling the base keeps the control's own focus handling, such as its state changes,
        // after logging.
        return VekUIControl::focusGained();
    }
    int32_t focusLost() override {
        treeJournal.push_back("c lost");
        return VekUIControl::focusLost();
    }

private:
    bool accepts_;
};

// A fresh set of views for each case, so no focus or parent link carries over between cases.
struct FocusViews {
    FocusView* a = new FocusView("a");
    FocusView* b = new FocusView("b");
    FocusView* label = new FocusView("label", false);
    VekUIView* parent = new VekUIView;
    FocusControl* control = new FocusControl(true);
    FocusControl* refusing = new FocusControl(false);

    // The focus is cleared before the releases, so no listed view is released while still focused.
    ~FocusViews() {
        VekUIView::setFocusedView(nullptr);
        for (VekUIView* view :
             std::initializer_list<VekUIView*>{a, b, label, parent, control, refusing})
            vekRelease(view);
    }
    // Names the focused view for comparison; any view other than a, b or the control reads as
    // "other".
    std::string focused() const {
        VekUIView* view = VekUIView::focusedView();
        if (!view)
            return "none";
        if (view == a)
            return "a";
        if (view == b)
            return "b";
        return view == control ? "c" : "other";
    }
};

// before sets up the focus; told is the journal expected from change alone, and focused is the
// name the view set reports afterwards.
struct FocusCase {
    const char* name;
    std::function<void(FocusViews&)> before; // the treeJournal is cleared after it
    std::function<void(FocusViews&)> change;
    std::vector<std::string> told;
    const char* focused;
};

TEST(VekUIViewFocusTest, FocusRules) {
    auto focus = [](VekUIView* view) { VekUIView::setFocusedView(view); };
    auto nothing = [](FocusViews&) {};
    // Rules shown: asking again tells nothing, and a refusing view or null leaves no focus after
    // telling the old holder. Hiding the view itself clears the focus, but hiding its parent does
    // not. removeChild clears it, but removeChildAt does not. A control gains the focus with the
    // Marked state and loses it when it leaves that state or is disabled. A VekUIKit going out of
    // scope drops the focus without any focusLost call.
    const FocusCase cases[] = {
        {"a view that accepts takes it",
         nothing,
         [&](FocusViews& v) { focus(v.a); },
         {"a gained"},
         "a"},
        {"asking again changes nothing",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews& v) { focus(v.a); },
         {},
         "a"},
        {"another view takes it",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews& v) { focus(v.b); },
         {"a lost", "b gained"},
         "b"},
        {"a refusing view leaves none",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews& v) { focus(v.label); },
         {"a lost"},
         "none"},
        {"null clears it",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews&) { focus(nullptr); },
         {"a lost"},
         "none"},
        {"hiding clears it and showing does not give it back",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews& v) {
             v.a->setHidden(1);
             v.a->setHidden(-1);
         },
         {"a lost"},
         "none"},
        {"hiding a parent keeps it",
         [&](FocusViews& v) {
             v.parent->addChild(v.a);
             focus(v.a);
         },
         [&](FocusViews& v) { v.parent->setHidden(1); },
         {},
         "a"},
        {"removeChild clears it",
         [&](FocusViews& v) {
             v.parent->addChild(v.a);
             focus(v.a);
         },
         [&](FocusViews& v) { v.parent->removeChild(v.a); },
         {"a lost"},
         "none"},
        {"removeChildAt keeps it",
         [&](FocusViews& v) {
             v.parent->addChild(v.a);
             focus(v.a);
         },
         [&](FocusViews& v) { v.parent->removeChildAt(0); },
         {},
         "a"},
        {"the last release clears it, told once",
         [&](FocusViews& v) {
             v.b->retain(); // the case's own reference, given up below
             focus(v.b);
         },
         [&](FocusViews& v) {
             // The case's reference and the view set's reference both go, so the last release
             // clears the focus; b is replaced so the destructor has a live view to release.
             vekRelease(v.b);
             vekRelease(v.b);
             v.b = new FocusView("b");
         },
         {"b lost"},
         "none"},
        {"a control takes it as it is marked",
         nothing,
         [&](FocusViews& v) { focus(v.control); },
         {"c gained"},
         "c"},
        {"a marked control losing it is told once",
         [&](FocusViews& v) { focus(v.control); },
         [&](FocusViews&) { focus(nullptr); },
         {"c lost"},
         "none"},
        {"a control leaving the marked state gives it up once",
         [&](FocusViews& v) { focus(v.control); },
         [&](FocusViews& v) { v.control->setState(VekUIControlState::Normal); },
         {"c lost"},
         "none"},
        {"a disabled control gives it up",
         [&](FocusViews& v) { focus(v.control); },
         [&](FocusViews& v) { v.control->disable(); },
         {"c lost"},
         "none"},
        {"marking a control that refuses leaves the focus",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews& v) { v.refusing->setState(VekUIControlState::Marked); },
         {},
         "a"},
        {"the kit's end drops it untold",
         [&](FocusViews& v) { focus(v.a); },
         [&](FocusViews&) { VekUIKit kit; },
         {},
         "none"},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        FocusViews views;
        c.before(views);
        treeJournal.clear();
        c.change(views);
        EXPECT_EQ(treeJournal, c.told);
        EXPECT_EQ(views.focused(), c.focused);
    }
    FocusViews views;
    // A control that refuses the focus still takes the Marked state; it just does not take the
    // focus.
    views.refusing->setState(VekUIControlState::Marked);
    EXPECT_EQ(views.refusing->state(), VekUIControlState::Marked);
    views.control->disable();
    focus(views.control); // a disabled control holds the focus but is not marked
    EXPECT_EQ(views.control->state(), VekUIControlState::Disabled);
}

// The second argument, 7, is what a picker returns when the flags hold no alignment of the kind it
// looks for.
TEST(VekUIKitTest, ViewAlignmentPickers) {
    struct Case {
        uint32_t (*picker)(uint32_t, uint32_t);
        uint32_t flags;
        uint32_t expected;
    } cases[] = {
        {VekUIKit::ownHorizontalAlignment, AlignRight | AlignCenterX, AlignCenterX},
        {VekUIKit::ownHorizontalAlignment, ChildrenLeft, 7},
        {VekUIKit::ownVerticalAlignment, AlignBottom | AlignTop, AlignTop},
        {VekUIKit::childrenHorizontalAlignment, ChildrenRight | AlignLeft, ChildrenRight},
        {VekUIKit::childrenVerticalAlignment, ChildrenCenterY | ChildrenBottom, ChildrenCenterY},
        {VekUIKit::imposedHorizontalAlignment, ChildrenLeft | ChildrenRight, AlignLeft},
        {VekUIKit::imposedHorizontalAlignment, AlignLeft, 7},
        {VekUIKit::imposedVerticalAlignment, ChildrenBottom, AlignBottom},
        {VekUIKit::imposedVerticalAlignment, ChildrenCenterY | AlignTop, AlignCenterY},
    };
    // Centre wins over right, and top over bottom. The imposed pickers turn a parent's Children
    // flag into the matching Align flag, and they ignore the parent's own Align flags.
    for (const Case& c : cases)
        EXPECT_EQ(c.picker(c.flags, 7), c.expected) << std::hex << c.flags;
}

} // namespace
