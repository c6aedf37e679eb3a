/*
 * Tests for how views lay out children, hold them by reference count, keep a single focused view,
 * route presses, update and draw their trees, plus VekUIKit's alignment and scale helpers. LogView
 * records each hook it overrides as a line in the shared viewJournal, which the fixture clears
 * before each test, and tests compare the journal with the expected order of calls. Drawing tests
 * read the GL model-view matrix, so they need a GL context and a current matrix stack.
 */
#include "TestGL.h"
#include "UITestSupport.h"

#include "app/VekDevice.h"
#include "app/VekMouseState.h"
#include "platform/VekGL.h"
#include "render/VekMatrixStack.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VekUIViewFlags;

namespace {

using UITest::rect;

// Shared by every LogView; the order of lines is the order the hooks ran.
std::vector<std::string> viewJournal;

// A view that logs its hooks under a name.
class LogView : public VekUIView {
public:
    // focusable decides acceptsFocus, and consumes makes pointerDown claim the press by returning
    // 1.
    explicit LogView(std::string name, const VekRect2F& frame = VekRect2F(), uint32_t flags = 0,
                     bool focusable = false, bool consumes = false)
        : VekUIView(frame, flags), name_(std::move(name)), focusable_(focusable),
          consumes_(consumes) {}
    int32_t acceptsFocus() override { return focusable_ ? 1 : 0; }
    int32_t focusGained() override {
        viewJournal.push_back(name_ + " gained");
        return 0;
    }
    int32_t focusLost() override {
        viewJournal.push_back(name_ + " lost");
        return 0;
    }
    void advance(double) override { viewJournal.push_back(name_ + " advance"); }
    int32_t pointerDown(int32_t button, VekMouseState* mouse) override {
        viewJournal.push_back(name_ + " down");
        // A view that does not consume defers to the base handler, whose result the caller sees.
        return consumes_ ? 1 : VekUIView::pointerDown(button, mouse);
    }
    void drawContent(uint8_t) override {
        GLdouble m[16];
        // Elements 12 and 13 of GL's column-major matrix are the x and y translation, truncated to
        // whole numbers in the log.
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        viewJournal.push_back(name_ + " at " + std::to_string(int(m[12])) + "," +
                              std::to_string(int(m[13])));
    }

private:
    std::string name_;
    bool focusable_;
    bool consumes_;
};

class VekUIViewTest : public ::testing::Test {
protected:
    void SetUp() override { viewJournal.clear(); }
};

TEST_F(VekUIViewTest, SizeToFitWrapsTheChildrenAndMovesThemToTheOrigin) {
    // The parent wraps its children's extent: x from 10 to 80 gives width 70, y from 5 to 40 gives
    // height 35, and the children move by (-10, -5), so a lands at (0, 15) and b at y 0.
    auto* parent = new VekUIView(SizeToFitWidth | SizeToFitHeight);
    auto* a = new VekUIView(rect(10, 20, 20, 10));
    auto* b = new VekUIView(rect(50, 5, 30, 35));
    parent->addChild(a);
    parent->addChild(b);
    // layoutIfNeeded returns 1 when it laid out and 0 when nothing was pending.
    EXPECT_EQ(parent->layoutIfNeeded(), 1);
    EXPECT_FLOAT_EQ(parent->contentWidth(), 70);
    EXPECT_FLOAT_EQ(parent->contentHeight(), 35);
    EXPECT_FLOAT_EQ(a->frame()->x(), 0);
    EXPECT_FLOAT_EQ(a->frame()->y(), 15);
    EXPECT_FLOAT_EQ(b->frame()->y(), 0);
    EXPECT_FALSE(parent->needsLayout());
    EXPECT_EQ(parent->layoutIfNeeded(), 0);

    // With every child hidden the size stays.
    a->setHidden(1);
    b->setHidden(1);
    parent->setNeedsLayout(1);
    parent->layoutIfNeeded();
    EXPECT_FLOAT_EQ(parent->contentWidth(), 70);
    vekRelease(a);
    vekRelease(b);
    vekRelease(parent);

    // Only the width fits the children, so with none it becomes 0 while the height keeps its 40.
    auto* empty = new VekUIView(rect(0, 0, 40, 40), SizeToFitWidth);
    empty->layoutIfNeeded();
    EXPECT_FLOAT_EQ(empty->contentWidth(), 0);
    EXPECT_FLOAT_EQ(empty->contentHeight(), 40);
    vekRelease(empty);
}

TEST_F(VekUIViewTest, RowsAlignAndReverse) {
    struct Case {
        uint32_t flags;
        float first;
        float second;
    } cases[] = {
        {StackHorizontally | ChildrenCenterX, 25, 45},
        {StackHorizontally | ChildrenCenterX | StackReversed, 55, 25},
        {StackHorizontally | ChildrenRight, 50, 70},
        {StackHorizontally, 0, 20},
        {StackHorizontally | StackReversed, 30, 0}, // reversed and packed to the left
    };
    for (const Case& c : cases) {
        auto* row = new VekUIView(rect(0, 0, 100, 10), c.flags);
        auto* a = new VekUIView(rect(0, 0, 20, 10));
        auto* b = new VekUIView(rect(0, 0, 30, 10));
        row->addChild(a);
        row->addChild(b);
        row->layoutIfNeeded();
        EXPECT_FLOAT_EQ(a->outerX(), c.first) << c.flags;
        EXPECT_FLOAT_EQ(b->outerX(), c.second) << c.flags;
        vekRelease(a);
        vekRelease(b);
        vekRelease(row);
    }
}

TEST_F(VekUIViewTest, ImposedAlignmentWinsOverTheChildsOwn) {
    auto* parent = new VekUIView(rect(0, 0, 100, 50), ChildrenCenterX);
    auto* child = new VekUIView(rect(0, 0, 20, 10), AlignRight | AlignBottom);
    VekMargins margins(5, 0, 0, 0);
    child->setMargins(&margins);
    parent->addChild(child);
    parent->layoutIfNeeded();
    // The parent's horizontal centring replaces the child's AlignRight: outer width 20 plus left
    // margin 5 is 25, centred in 100 gives 37.5. The parent imposes nothing vertically, so the
    // child's AlignBottom still gives 50 - 10 = 40.
    EXPECT_FLOAT_EQ(child->outerX(), 37.5f);
    EXPECT_FLOAT_EQ(child->outerY(), 40.0f);

    auto* free = new VekUIView(rect(0, 0, 100, 50));
    auto* right = new VekUIView(rect(0, 0, 20, 10), AlignRight);
    free->addChild(right);
    free->layoutIfNeeded();
    // Without an imposed alignment the child's own AlignRight holds: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(right->outerX(), 80.0f);
    vekRelease(right);
    vekRelease(free);
    vekRelease(child);
    vekRelease(parent);
}

TEST_F(VekUIViewTest, RootFillsTheDisplayWithoutACamera) {
    VekDevice::shared()->setPixelAspect(1.0f);
    VekDevice::shared()->setDisplaySize(640, 360);
    auto* root = new VekUIView(rect(5, 5, 1, 1), FillParentWidth | FillParentHeight);
    // With no parent the fill size comes from the display; the first call changes the frame and
    // returns 1, the second finds nothing to change.
    EXPECT_EQ(root->applyFillSize(), 1);
    EXPECT_FLOAT_EQ(root->outerX(), 0);
    EXPECT_FLOAT_EQ(root->outerWidth(), 640);
    EXPECT_FLOAT_EQ(root->outerHeight(), 360);
    EXPECT_EQ(root->applyFillSize(), 0);
    vekRelease(root);
}

TEST_F(VekUIViewTest, ChildrenAreRetainedAndAddingAgainMovesToTheEnd) {
    auto* parent = new VekUIView;
    auto* a = new VekUIView;
    auto* b = new VekUIView;
    parent->addChild(a);
    parent->addChild(b);
    // Adding a child retains it, so it has the caller's reference plus the parent's.
    EXPECT_EQ(a->retainCount(), 2);
    // Adding a child again takes no second reference and moves it to the end of the list.
    parent->addChild(a);
    EXPECT_EQ(a->retainCount(), 2);
    EXPECT_EQ(parent->childAt(1), a);
    EXPECT_EQ(a->parent(), parent);
    vekRelease(b); // the parent still holds it
    // Removing a child drops the parent's reference and its parent link.
    parent->removeChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->retainCount(), 1);
    vekRelease(a);
    vekRelease(parent); // frees b with it
}

TEST_F(VekUIViewTest, FocusIsHeldWeaklyAndLostByHidingOrRefusal) {
    auto* field = new LogView("field", VekRect2F(), 0, true);
    auto* label = new LogView("label");
    VekUIView::setFocusedView(field);
    EXPECT_EQ(VekUIView::focusedView(), field);
    EXPECT_EQ(field->isFocused(), 1);
    // A view that refuses focus clears the focus instead, and the field is told it lost it.
    VekUIView::setFocusedView(label);
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    EXPECT_EQ(viewJournal, (std::vector<std::string>{"field gained", "field lost"}));

    VekUIView::setFocusedView(field);
    // Hiding the focused view drops the focus, and showing it again does not restore it.
    field->setHidden(1);
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    field->setHidden(-1);
    EXPECT_FALSE(field->isHidden());
    EXPECT_EQ(VekUIView::focusedView(), nullptr);

    VekUIView::setFocusedView(field);
    {
        VekUIKit kit; // the kit's end drops the focus without telling the view
    }
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    EXPECT_EQ(viewJournal.back(), "field gained");
    vekRelease(field);
    vekRelease(label);
}

TEST_F(VekUIViewTest, PressesGoToTheTopmostChildAndStopAtClippingParents) {
    auto* root = new VekUIView(rect(0, 0, 200, 200));
    auto* clip = new LogView("clip", rect(0, 0, 50, 50), ClipsChildren);
    auto* inside = new LogView("inside", rect(0, 0, 100, 100), 0, false, true);
    auto* under = new LogView("under", rect(100, 100, 50, 50), 0, false, true);
    auto* over = new LogView("over", rect(100, 100, 50, 50), 0, false, true);
    auto* ghost = new LogView("ghost", rect(100, 100, 50, 50), IgnorePointer, false, true);
    clip->addChild(inside);
    root->addChild(clip);
    root->addChild(under);
    root->addChild(over);
    root->addChild(ghost);
    VekMouseState mouse(1);
    mouse.setPosition(VekPoint2I(120, 120));
    // All three views at (100, 100) contain the point; ghost ignores the pointer, so over, the
    // topmost of the rest, takes the press and under is never asked.
    EXPECT_EQ(root->pointerDown(0, &mouse), 1);
    EXPECT_EQ(viewJournal, (std::vector<std::string>{"over down"}));

    viewJournal.clear();
    over->setHidden(1);
    under->setHidden(1);
    mouse.setPosition(VekPoint2I(80, 80)); // inside the child, outside its clipping parent
    // The press reaches the clipping view's hook but not its child, and since clip does not
    // consume, the result is 0.
    EXPECT_EQ(root->pointerDown(0, &mouse), 0);
    EXPECT_EQ(viewJournal, (std::vector<std::string>{"clip down"}));
    for (VekUIView* v : {static_cast<VekUIView*>(clip), static_cast<VekUIView*>(inside),
                         static_cast<VekUIView*>(under), static_cast<VekUIView*>(over),
                         static_cast<VekUIView*>(ghost)})
        vekRelease(v);
    vekRelease(root);
}

TEST_F(VekUIViewTest, UpdateTreeSkipsHiddenSubtreesAndPropertiesMoveAndHide) {
    auto* root = new LogView("root");
    auto* shown = new LogView("shown");
    auto* hidden = new LogView("hidden");
    auto* below = new LogView("below");
    hidden->addChild(below);
    root->addChild(shown);
    root->addChild(hidden);
    hidden->setHidden(1);
    // The hidden view and everything below it are skipped, and views advance parent first.
    root->updateTree(0.1);
    EXPECT_EQ(viewJournal, (std::vector<std::string>{"root advance", "shown advance"}));

    shown->setNeedsLayout(0);
    float x = 12.0f;
    // Moving a view leaves its layout flag unchanged, while a change of width marks it as needing
    // layout.
    shown->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionX), 0, &x);
    EXPECT_FLOAT_EQ(shown->frame()->x(), 12.0f);
    EXPECT_FALSE(shown->needsLayout());
    float width = 30.0f;
    shown->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Width), 0, &width);
    EXPECT_TRUE(shown->needsLayout());
    int8_t hide = 1;
    shown->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Hide), 0, &hide);
    EXPECT_TRUE(shown->isHidden());
    // Neither a null value for Hide nor the other property id shows the view again.
    shown->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Hide), 0, nullptr);
    shown->setAnimatedProperty(nullptr, 52, 0, &x);
    EXPECT_TRUE(shown->isHidden());
    vekRelease(below);
    vekRelease(shown);
    vekRelease(hidden);
    vekRelease(root);
}

TEST_F(VekUIViewTest, ChildrenDrawInTheirParentsContentCoordinates) {
    ASSERT_TRUE(TestGL::ensure());
    // As the application has it: the current stack keeps the model-view matrix.
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto* root = new LogView("root", rect(10, 20, 100, 100));
    VekMargins padding(3, 0, 4, 0);
    root->setPadding(&padding);
    auto* child = new LogView("child", rect(5, 6, 10, 10));
    auto* grandchild = new LogView("grandchild", rect(1, 2, 3, 3));
    root->addChild(child);
    child->addChild(grandchild);
    // Each view draws its own content first and then its children, translated to its content
    // origin.
    root->drawTree(nullptr, nullptr, 255);
    // Content origin (13, 24); y is negated for GL's upward axis. Translations nest.
    EXPECT_EQ(viewJournal,
              (std::vector<std::string>{"root at 0,0", "child at 13,-24", "grandchild at 18,-30"}));
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // After drawing, the translation is back to zero and both the matrix stack and GL's model-view
    // stack are at their starting depth, so every push was matched by a pop.
    EXPECT_EQ(m[12], 0.0);
    EXPECT_EQ(m[13], 0.0);
    EXPECT_EQ(VekMatrixStack::current()->depth(), 0u);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    VekMatrixStack::destroyCurrent();
    vekRelease(grandchild);
    vekRelease(child);
    vekRelease(root);
}

TEST(VekUIKitTest, AlignmentPickersAndScale) {
    VekDevice::shared()->setPixelAspect(1.0f);
    VekDevice::shared()->setDisplaySize(600, 800);
    // The kit is built after the display size and pixel aspect are set, and its static helpers are
    // read while it exists.
    VekUIKit kit;
    EXPECT_FLOAT_EQ(VekUIKit::scale(), 5.0f);
    EXPECT_EQ(VekUIKit::horizontalAlignmentFlag(6, 1), 4);
    EXPECT_EQ(VekUIKit::horizontalAlignmentFlag(0, 1), 1);
    EXPECT_EQ(VekUIKit::horizontalAlignmentFlag(8, 2), 2);
    EXPECT_EQ(VekUIKit::verticalAlignmentFlag(16 | 64, 8), 16);
    EXPECT_EQ(VekUIKit::verticalAlignmentFlag(3, 8), 8);
}

} // namespace
