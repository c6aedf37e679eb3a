// Buttons, check boxes, cycle buttons and the kit's factories, over real fonts, pictures and GL.
#include "UITestSupport.h"

#include "app/VekMouseState.h"
#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUIButton.h"
#include "ui/VekUICheckBox.h"
#include "ui/VekUICycleButton.h"
#include "ui/VekUIKit.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUITheme.h"
#include "ui/VekUIVectorImage.h"

#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;

namespace {

// Logs the events it is told and answers with result; sees the check box's state at the time.
class WidgetTarget : public VekObject {
public:
    // Exercises buttons, check boxes, cycle buttons and the kit's button and scroll-view factories
    // on the Canvas2D fixture, which draws the root view and lets tests read back pixels. SetUp
    // loads a small font and two 4 x 4 single-colour textures, red and green; these serve as
    // pictures and as colours to look for. makeTheme installs a theme that uses them for the check
    // box, and TearDown releases the current theme. Controls report to WidgetTarget::onEvent,
    // which logs each event number, adds the check box's state at the time of the call, and
    // answers with result. click sends a press and a release at one point through the root and
    // returns the release's answer.
    int32_t onEvent(VekUIControl* control, uint32_t event, const void*) {
        std::string entry = std::to_string(event);
        if (control->viewType() == VekUIViewType::CheckBox)
            entry += static_cast<VekUICheckBox*>(control)->isChecked() ? " checked" : " unchecked";
        entries.push_back(entry);
        return result;
    }
    std::vector<std::string> entries;
    int32_t result = 1;
};

class VekUIWidgetsTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        // A negative result means the load failed, and the assert stops the test there.
        ASSERT_GE(VekFont::getOrLoad(data.writeTinyFont().c_str(), font.out()), 0);
        const std::string red = data.write("red.tga", tga(4, 4, [](int, int) { return Red; }));
        const std::string green =
            data.write("green.tga", tga(4, 4, [](int, int) { return Green; }));
        ASSERT_GE(VekTexture::loadDefault(red.c_str(), unchecked.out()), 0);
        ASSERT_GE(VekTexture::loadDefault(green.c_str(), checked.out()), 0);
    }
    void TearDown() override {
        VekUITheme::releaseCurrent();
        Canvas2D::TearDown();
    }
    // A current theme with the check-box pictures (unchecked red, checked green).
    VekUITheme* makeTheme() {
        auto* theme = new VekUITheme;
        theme->setCheckBoxImage(false, unchecked.get());
        theme->setCheckBoxImage(true, checked.get());
        vekRelease(theme); // the current slot keeps it
        return theme;
    }
    void draw() { drawFrame(root.get()); }
    // A press and a release at (x, y), as the activity hands them to the root.
    int32_t click(int x, int y, int32_t* pressed = nullptr) {
        VekMouseState mouse(1);
        mouse.setPosition(VekPoint2I(x, y));
        // The press result goes out only when asked for; the return is the release's result.
        const int32_t down = root->pointerDown(0, &mouse);
        if (pressed)
            *pressed = down;
        return root->pointerUp(0, &mouse);
    }

    DataDirectory data;
    Held<VekFont> font;
    Held<VekTexture> unchecked;
    Held<VekTexture> checked;
    // The root covers the whole canvas, so canvas pixel coordinates and root coordinates agree.
    Held<VekUIView> root{new VekUIView(rect(0, 0, Width, Height))};
};

TEST_F(VekUIWidgetsTest, AButtonKeepsItsPictureBeforeItsText) {
    Held<VekUIButton> both(
        new VekUIButton(VekUIButtonFlags::HasLabel | VekUIButtonFlags::HasImage, 0));
    // Built with both flags, the button puts its picture at index 0 and its label at index 1.
    ASSERT_EQ(both->childCount(), 2);
    EXPECT_EQ(both->childAt(0), both->imageView());
    EXPECT_EQ(both->childAt(1), both->labelView());
    // Asking for a label that already exists answers 1 and adds nothing.
    EXPECT_EQ(both->createLabelView(font.get(), 0), 1);

    // The text first, the picture later: the picture still goes before it.
    Held<VekUIButton> later(new VekUIButton(VekUIButtonFlags::HasLabel, 0));
    add(later.get(), new VekUIView); // a child of the caller's at the end
    // Creating the picture answers 0 and places it at index 0, ahead of both the label and the
    // caller's child.
    EXPECT_EQ(later->createImageView(unchecked.get(), VekUIImageFlags::KeepAspect), 0);
    EXPECT_EQ(later->indexOfChild(later->imageView()), 0);
    EXPECT_EQ(later->indexOfChild(later->labelView()), 1);

    // A vector picture in the image's place is replaced by a bitmap one with the texture.
    Held<VekUIButton> vector(new VekUIButton(VekUIButtonFlags::HasLabel, 0));
    auto* art = new VekUIVectorImage(VekUIImageFlags::KeepAspect, 0);
    // The tag makes the vector image count as the button's picture, so setImage swaps it for a
    // bitmap image and the child count stays at 2.
    art->setTag(VekUIButton::ImageTag);
    vector->insertChild(art, 0);
    vekRelease(art);
    vector->setImage(checked.get());
    ASSERT_NE(vector->imageView(), nullptr);
    EXPECT_EQ(vector->imageView()->viewType(), VekUIViewType::BitmapImage);
    EXPECT_EQ(vector->imageView()->texture(), checked.get());
    EXPECT_EQ(vector->childCount(), 2);
    EXPECT_EQ(vector->indexOfChild(vector->imageView()), 0);

    // Without the children the edit calls give null and change nothing.
    Held<VekUIButton> bare(new VekUIButton(rect(0, 0, 10, 10)));
    // The mark is cleared first so the check below shows that setImageSize with no picture does
    // not mark.
    bare->setNeedsLayout(0);
    EXPECT_EQ(bare->editLabelView(), nullptr);
    EXPECT_EQ(bare->editImageView(), nullptr);
    bare->setImageSize(VekSize2F(5, 5));
    EXPECT_FALSE(bare->needsLayout());
}

TEST_F(VekUIWidgetsTest, AButtonSizesItsChildrenByItsOwnFlags) {
    struct Case {
        const char* name;
        uint8_t buttonFlags;
        uint32_t viewFlags;
        VekRect2F label; // outer frames after layout
        VekRect2F image;
    } cases[] = {
        {"fitted text", VekUIButtonFlags::HasLabel, SizeToFitWidth | SizeToFitHeight,
         rect(0, 0, 16, 8), VekRect2F()},
        {"filled text", VekUIButtonFlags::HasLabel, 0, rect(0, 0, 100, 20), VekRect2F()},
        {"row", VekUIButtonFlags::HasLabel | VekUIButtonFlags::HasImage, StackHorizontally,
         rect(20, 0, 80, 20), rect(0, 0, 20, 20)},
        {"column", VekUIButtonFlags::HasLabel | VekUIButtonFlags::HasImage, StackVertically,
         rect(0, 12, 100, 8), rect(0, 0, 100, 12)},
    };
    for (const Case& c : cases) {
        // Each case adds its button to the shared root and removes it at the end, so cases do not
        // stack up.
        auto* button =
            add(root.get(), new VekUIButton(rect(0, 0, 100, 20), c.buttonFlags, c.viewFlags));
        button->labelView()->setFont(font.get());
        button->labelView()->setText("AB", 0);
        if (VekUIImage* image = button->imageView())
            image->setTexture(unchecked.get());
        root->layoutIfNeeded();
        const VekRect2F label = button->labelView()->outerFrame();
        EXPECT_TRUE(label.isEqual(&c.label))
            << c.name << ": label " << label.x() << "," << label.y() << " " << label.width() << "x"
            << label.height();
        if (VekUIImage* image = button->imageView()) {
            const VekRect2F frame = image->outerFrame();
            EXPECT_TRUE(frame.isEqual(&c.image))
                << c.name << ": image " << frame.x() << "," << frame.y() << " " << frame.width()
                << "x" << frame.height();
        }
        root->removeChild(button);
    }
}

TEST_F(VekUIWidgetsTest, APressedButtonDrawsItsLabelsPressedSubStyle) {
    Held<VekDrawTextStyle> text(
        new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1), 0));
    // The Pressed sub-styles turn the text green and the background red, which the pixel checks
    // below tell apart from white and blue.
    text->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(0, 1, 0, 1));
    Held<VekDrawStyle> background(flat(Blue));
    background->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(1, 0, 0, 1));
    WidgetTarget target;
    const VekSize2F size(60, 20);
    auto* button =
        VekUIKit::createButton("AB", 0, nullptr, &size, VekUIButtonFlags::HasLabel, 0, &target,
                               &WidgetTarget::onEvent, background.get(), text.get(), font.get());
    ASSERT_NE(button, nullptr);
    button->setOrigin(10, 10);
    add(root.get(), button);
    draw();
    // Before the press, the text at (12, 12) is white and the background at (40, 15) is blue.
    EXPECT_TRUE(near(at(12, 12), White));
    EXPECT_TRUE(near(at(40, 15), Blue));

    VekMouseState mouse(1);
    mouse.setPosition(VekPoint2I(20, 15));
    EXPECT_EQ(root->pointerDown(0, &mouse), 0); // the click-only action lets the press pass
    EXPECT_EQ(button->state(), VekUIControlState::Pressed);
    draw();
    EXPECT_TRUE(near(at(12, 12), Green));
    EXPECT_TRUE(near(at(40, 15), Red));
    // Nothing is logged on the press; the release answers 1 and logs one event.
    EXPECT_TRUE(target.entries.empty());
    EXPECT_EQ(root->pointerUp(0, &mouse), 1);
    EXPECT_EQ(target.entries, (std::vector<std::string>{"2"}));
}

TEST_F(VekUIWidgetsTest, ACheckBoxTogglesAndShowsThePictureOfItsState) {
    makeTheme();
    WidgetTarget target;
    auto* box = add(root.get(),
                    new VekUICheckBox(VekUICheckBoxFlags::HasLabel | VekUICheckBoxFlags::HasImages,
                                      StackHorizontally));
    box->setFrame(rect(10, 10, 100, 20));
    box->setAction(&target, &WidgetTarget::onEvent, VekUIControlEvents::Click);
    // Three children with the label last: the two pictures come before it.
    ASSERT_EQ(box->childCount(), 3);
    EXPECT_EQ(box->indexOfChild(box->labelView()), 2);
    box->labelView()->setText("A", 0);
    draw();
    // Unchecked, the red picture shows at (20, 20).
    EXPECT_TRUE(near(at(20, 20), Red));
    // Without a font the gap is 4 units: the picture is 20 x 20, the label starts at 24.
    EXPECT_FLOAT_EQ(box->labelView()->outerX(), 24.0f);

    // The click toggles the box before the action runs, so the log reads checked.
    click(20, 20);
    EXPECT_EQ(target.entries, (std::vector<std::string>{"2 checked"}));
    draw();
    EXPECT_TRUE(near(at(20, 20), Green));
    // Once checked, the unchecked picture is hidden.
    EXPECT_TRUE(box->imageView(VekUICheckBox::UncheckedTag)->isHidden());

    struct Step {
        int32_t value, result, checked;
    } steps[] = {{1, 0, 1}, {5, 0, 1}, {0, 1, 0}, {0, 0, 0}, {1, 2, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(box->setChecked(s.value), s.result) << s.value;
        EXPECT_EQ(box->isChecked(), s.checked) << s.value;
    }

    // Reversed, the gap goes to the left of the picture.
    auto* reversed = add(
        root.get(), new VekUICheckBox(VekUICheckBoxFlags::HasLabel | VekUICheckBoxFlags::HasImages,
                                      StackHorizontally | StackReversed));
    reversed->setFrame(rect(10, 40, 100, 20));
    reversed->labelView()->setFont(font.get());
    root->layoutIfNeeded();
    const VekMargins* margins = reversed->imageView(VekUICheckBox::UncheckedTag)->margins();
    ASSERT_NE(margins, nullptr);
    EXPECT_FLOAT_EQ(margins->left(), 4.0f); // half the line height
    EXPECT_FLOAT_EQ(margins->right(), 0.0f);
}

TEST_F(VekUIWidgetsTest, ACheckBoxMakesOnlyThePicturesTheThemeHas) {
    // No theme: no pictures, and the calls on them do nothing.
    Held<VekUICheckBox> plain(
        new VekUICheckBox(VekUICheckBoxFlags::HasLabel | VekUICheckBoxFlags::HasImages));
    // Without a theme there are no pictures, only the label.
    EXPECT_EQ(plain->childCount(), 1);
    plain->setImageSize(VekSize2F(10, 10));
    EXPECT_EQ(plain->editChildWithTag(VekUICheckBox::CheckedTag), nullptr);
    EXPECT_NE(plain->editCheckView(), nullptr);
    // Both calls are refused with -1: one with a null texture, the other with 3 as its second
    // argument.
    EXPECT_EQ(plain->createImageView(nullptr, 1, 1), -1);
    EXPECT_EQ(plain->createImageView(checked.get(), 3, 1), -1);

    // A theme with only the unchecked picture, as vector art.
    VekUITheme* theme = makeTheme();
    Held<VekVertexArrayData> art(new VekVertexArrayData);
    ASSERT_GE(art->loadFile(data.write("box.vva", TopHalfVVA).c_str()), 0);
    // The theme keeps only the unchecked picture, as vector art.
    theme->setCheckBoxImage(true, nullptr);
    theme->setCheckBoxImage(false, art.get());
    Held<VekUICheckBox> half(new VekUICheckBox(VekUICheckBoxFlags::HasImages));
    // Without the label flag, the unchecked picture is the only child.
    ASSERT_EQ(half->childCount(), 1);
    EXPECT_EQ(half->imageView(VekUICheckBox::UncheckedTag)->viewType(), VekUIViewType::VectorImage);
    half->setChecked(1);
    EXPECT_TRUE(half->imageView(VekUICheckBox::UncheckedTag)->isHidden());
    // There is no checked picture, so editCheckView gives null.
    EXPECT_EQ(half->editCheckView(), nullptr);
    half->setImageSize(VekSize2F(12, 12));
    EXPECT_FLOAT_EQ(half->imageView(VekUICheckBox::UncheckedTag)->frame()->width(), 12.0f);
}

TEST_F(VekUIWidgetsTest, ACycleButtonStepsThroughItsItems) {
    Held<VekUICycleButton> cycle(new VekUICycleButton);
    // Empty, the button selects -1 and shows no text.
    EXPECT_EQ(cycle->selectedIndex(), -1);
    EXPECT_EQ(cycle->labelView()->text(), nullptr);
    EXPECT_EQ(cycle->imageView(), nullptr); // no theme, no picture
    // The first item answers 0, becomes selected and shows its text.
    EXPECT_EQ(cycle->addItem("ONE", 0), 0);
    EXPECT_EQ(cycle->labelView()->text()->toString(0), "ONE");
    cycle->addItem("TWO", 0);
    cycle->addItem("THREE", 0);
    EXPECT_EQ(cycle->selectedIndex(), 0);

    struct Step {
        int32_t index;
        int16_t selected;
        const char* shown;
    } steps[] = {{7, 2, "THREE"}, {-3, 0, "ONE"}, {1, 1, "TWO"}};
    for (const Step& s : steps) {
        EXPECT_EQ(cycle->selectIndex(s.index), s.selected) << s.index;
        EXPECT_EQ(cycle->labelView()->text()->toString(0), s.shown) << s.index;
    }
    // Selecting the index already selected does not mark the layout.
    cycle->setNeedsLayout(0);
    cycle->selectIndex(1);
    EXPECT_FALSE(cycle->needsLayout());

    // A click past the last item comes back to the first, before the action hears of it.
    WidgetTarget target;
    cycle->setAction(&target, &WidgetTarget::onEvent, VekUIControlEvents::Click);
    // Starting at the last item, the click wraps to 0 before the action runs; one event is logged.
    cycle->selectIndex(2);
    cycle->setFrame(rect(10, 10, 80, 20));
    // Held keeps its own reference, so the root gets an extra one.
    add(root.get(), cycle->retain());
    click(20, 20);
    EXPECT_EQ(cycle->selectedIndex(), 0);
    EXPECT_EQ(target.entries, (std::vector<std::string>{"2"}));
}

TEST_F(VekUIWidgetsTest, ACycleButtonRefusesItemsItsIndexCannotReach) {
    Held<VekUICycleButton> cycle(new VekUICycleButton);
    for (uint32_t i = 0; i < VekUICycleButton::MaxItems; ++i)
        ASSERT_EQ(cycle->addItem("X", 0), 0);
    // One item past MaxItems is refused and the count stays at MaxItems.
    EXPECT_EQ(cycle->addItem("Y", 0), VekUICycleButton::Refused);
    EXPECT_EQ(cycle->itemCount(), VekUICycleButton::MaxItems);
    // A far index clamps to the last one; clickAction from there wraps to 0.
    EXPECT_EQ(cycle->selectIndex(100000), int16_t(VekUICycleButton::MaxItems - 1));
    cycle->clickAction();
    EXPECT_EQ(cycle->selectedIndex(), 0);
}

TEST_F(VekUIWidgetsTest, ACycleButtonPutsTheThemesPictureBeforeItsText) {
    VekUITheme* theme = makeTheme();
    theme->setCycleButtonImage(checked.get());
    auto* cycle = add(root.get(), new VekUICycleButton);
    cycle->setFrame(rect(10, 10, 100, 20));
    cycle->labelView()->setFont(font.get());
    cycle->addItem("AB", 0);
    ASSERT_NE(cycle->imageView(), nullptr);
    EXPECT_EQ(cycle->indexOfChild(cycle->imageView()), 0);
    draw();
    // A square of 0.8 line heights, a gap of half that, then the text, all centred vertically.
    const VekRect2F picture = cycle->imageView()->outerFrame();
    EXPECT_FLOAT_EQ(picture.width(), 6.4f + 3.2f);
    EXPECT_FLOAT_EQ(cycle->imageView()->contentHeight(), 6.4f);
    EXPECT_FLOAT_EQ(cycle->labelView()->outerX(), 9.6f);
    EXPECT_FLOAT_EQ(cycle->labelView()->outerWidth(), 100.0f - 9.6f);
    // x 13 falls inside the picture (10 to 16.4), which is green; x 21 is past it, on the white
    // text.
    EXPECT_TRUE(near(at(13, 20), Green));
    EXPECT_TRUE(near(at(21, 20), White));
}

TEST_F(VekUIWidgetsTest, TheScrollViewFactoryBuildsStackingLists) {
    struct Case {
        uint32_t flags;
        int32_t fitAcross;
        uint32_t contentFlags, viewFlags;
        bool horizontal;
    } cases[] = {
        {StackVertically, 0, 0x1431, 0x3, false},
        {StackVertically | ChildrenCenterX | ChildrenRight, 1, 0x2431, 0xB, false},
        {StackVertically | ChildrenRight, 0, 0x4431, 0x3, false},
        {0, 0, 0x8249, 0x3, true},
        {ChildrenBottom, 1, 0x20249, 0x13, true},
    };
    // A case with StackVertically makes a vertical list with only the vertical bar; without it,
    // the list is horizontal with only the horizontal bar. LayoutAgainAfterChildren is masked off
    // the scroll view's flags, so only the other bits are compared.
    for (const Case& c : cases) {
        Held<VekUIScrollView> scroll(
            VekUIKit::createScrollView(rect(0, 0, 100, 50), c.flags, c.fitAcross));
        ASSERT_NE(scroll.get(), nullptr);
        ASSERT_NE(scroll->contentView(), nullptr);
        EXPECT_EQ(scroll->contentView()->flags(), c.contentFlags) << std::hex << c.flags;
        EXPECT_EQ(scroll->flags() & ~LayoutAgainAfterChildren, c.viewFlags) << std::hex << c.flags;
        EXPECT_EQ(scroll->contentView()->retainCount(), 2); // the scroll view's two holds
        EXPECT_EQ(scroll->isHorizontalScrollEnabled(), c.horizontal ? 1 : 0);
        EXPECT_EQ(scroll->isVerticalScrollEnabled(), c.horizontal ? 0 : 1);
        EXPECT_EQ(scroll->horizontalBar() != nullptr, c.horizontal);
        EXPECT_EQ(scroll->verticalBar() != nullptr, !c.horizontal);
    }
}

TEST_F(VekUIWidgetsTest, AListOfFactoryButtonsScrollsAndClicks) {
    WidgetTarget target;
    auto* list =
        add(root.get(), VekUIKit::createScrollView(rect(10, 10, 100, 40), StackVertically, 0));
    const VekSize2F size(80, 20);
    for (const char* text : {"A", "BB", "CCC", "DDDD"}) {
        auto* button =
            VekUIKit::createButton(text, 0, nullptr, &size, VekUIButtonFlags::HasLabel, 0, &target,
                                   &WidgetTarget::onEvent, nullptr, nullptr, font.get());
        button->setTag(int32_t(std::string(text).size()));
        add(list->contentView(), button);
    }
    root->layoutIfNeeded();
    // Four rows of 20 stack to 80 in a 40-high view.
    EXPECT_FLOAT_EQ(list->contentView()->outerHeight(), 80.0f);
    // The expected pixels show the end of the list: the content is scrolled by 80 - 40 = 40, so
    // the third and fourth rows fill the view.
    list->setContentOffsetY(1, 1.0f);
    draw();
    // The last two rows show: "CCC" from y 10, "DDDD" from y 30.
    EXPECT_TRUE(near(at(33, 14), White));
    EXPECT_TRUE(near(at(41, 14), Black));
    EXPECT_TRUE(near(at(41, 34), White));
    // The action now answers 0; the click at y 35 falls on the "DDDD" row and must still log
    // exactly one event.
    target.result = 0;
    click(30, 35);
    ASSERT_EQ(target.entries.size(), 1u);
}

} // namespace
