// Dialogs in a real 2D GL context with a theme and font written to a temporary data directory,
// and dismissed or typed into through real pointer and key events.
#include "UIHostSupport.h"
#include "UITestSupport.h"

#include "core/text/VekCharCodec.h"
#include "core/text/VekStringU16.h"
#include "ui/VekUIButton.h"
#include "ui/VekUIDialog.h"
#include "ui/VekUIEditText.h"
#include "ui/VekUIInputDialog.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"

#include <optional>
#include <string>

using namespace UITest;
using namespace VekUIViewFlags;

namespace {

// The middle of a view on the display.
VekPoint2F middleOf(const VekUIView* view) {
    const VekRect2F frame = view->absoluteFrame();
    return VekPoint2F(frame.midX(), frame.midY());
}

class VekUIDialogTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        ASSERT_EQ(theme->load(data.writeWidgetTheme().c_str()), VekUIThemeLoadStatus::Loaded);
        ASSERT_NE(theme->font(VekUIThemeFontRole::ProportionalMedium), nullptr);
    }
    void TearDown() override {
        VekUITheme::releaseCurrent();
        Canvas2D::TearDown();
    }
    // A themed dialog in the root; borrowed.
    template <class D = VekUIDialog> D* dialog(const char* message) {
        auto* made = add(root.get(), new D);
        if (message)
            made->setMessage(message, 0);
        return made;
    }
    void draw() {
        clear();
        settle(root.get());
        root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    }

    DataDirectory data;
    Held<VekUITheme> theme{new VekUITheme};
    Held<VekUIView> root{new VekUIView(rect(0, 0, Width, Height))};
};

TEST_F(VekUIDialogTest, TheDialogCentresItselfWithinItsShareOfTheDisplay) {
    struct Case {
        const char* message;
        float width, height; // of the frame
    } cases[] = {
        {"Hi", 64, 16}, // at least 0.4 of the 160-unit display
        // One word a line at 56 units is taller than 0.75 of its width: widened to 0.6 (96),
        // where two words fit a line.
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 96, 40},
    };
    for (const Case& c : cases) {
        VekUIDialog* box = dialog(c.message);
        box->applyTheme(theme.get(), 1);
        draw();
        EXPECT_FLOAT_EQ(box->frame()->width(), c.width) << c.message;
        EXPECT_FLOAT_EQ(box->frame()->height(), c.height) << c.message;
        EXPECT_FLOAT_EQ(box->frame()->x(), (Width - c.width) / 2) << c.message;
        EXPECT_FLOAT_EQ(box->frame()->y(), (Height - c.height) / 2) << c.message;
        EXPECT_FLOAT_EQ(box->messageLabel()->outerWidth(), c.width - 8) << c.message;
        // The blue padding, and the message's first letter in white.
        const int x = int(box->frame()->x()), y = int(box->frame()->y());
        EXPECT_TRUE(near(at(x + 2, y + 2), 0x0000FF)) << c.message;
        EXPECT_TRUE(near(at(x + 6, y + 6), 0xFFFFFF)) << c.message;
        root->removeChild(box);
    }
    // A message of a hundred words stops at 0.9 of the display's height.
    std::string words;
    for (int i = 0; i < 100; ++i)
        words += "word ";
    VekUIDialog* tall = dialog(words.c_str());
    tall->applyTheme(theme.get(), 1);
    draw();
    EXPECT_FLOAT_EQ(tall->contentHeight(), 108.0f);
    EXPECT_FLOAT_EQ(tall->frame()->width(), 96.0f);
}

TEST_F(VekUIDialogTest, LabelContentAndButtonsStackSixUnitsApart) {
    struct Case {
        bool label, content;
        float contentY, barY;
    } cases[] = {
        {true, true, 14, 30},  // label 8 high, content 10 high
        {false, true, 0, 16},  // the content at the top
        {true, false, -1, 14}, // the bar right under the label
    };
    for (const Case& c : cases) {
        VekUIDialog* box = dialog(c.label ? "Hi" : nullptr);
        if (c.content) {
            Held<VekUIView> content(new VekUIView(rect(0, 0, 30, 10)));
            box->setContentView(content.get());
        }
        box->addButton("A", 0, 1, nullptr, nullptr);
        box->addButton("B", 0, 2, nullptr, nullptr);
        box->applyTheme(theme.get(), 1);
        draw();
        if (c.content) {
            EXPECT_FLOAT_EQ(box->contentView()->outerY(), c.contentY);
        }
        VekUIView* bar = box->buttonBar();
        EXPECT_FLOAT_EQ(bar->outerY(), c.barY) << c.label << c.content;
        EXPECT_FLOAT_EQ(bar->outerX(), 0.0f);
        // Each button: an 8-unit letter in 12 and 6 of padding, 8 and 2 of margin, in a row.
        ASSERT_EQ(box->buttonCount(), 2);
        EXPECT_FLOAT_EQ(box->buttonAt(0)->frame()->width(), 32.0f);
        EXPECT_FLOAT_EQ(box->buttonAt(0)->frame()->height(), 20.0f);
        EXPECT_FLOAT_EQ(box->buttonAt(0)->outerX(), 0.0f);
        EXPECT_FLOAT_EQ(box->buttonAt(1)->outerX(), 48.0f);
        EXPECT_FLOAT_EQ(box->frame()->height(), c.barY + 24 + 8);
        root->removeChild(box);
    }
}

TEST_F(VekUIDialogTest, ButtonsTakeTheDialogStylesAndLookupsStayInBounds) {
    VekUIDialog* box = dialog("Hi");
    EXPECT_EQ(box->buttonAt(0), nullptr); // no bar yet
    EXPECT_EQ(box->buttonCount(), 0);
    box->addButton("OK", 0, 7, nullptr, nullptr);
    EXPECT_EQ(box->buttonAt(1), nullptr);
    EXPECT_EQ(box->buttonAt(UINT32_MAX), nullptr);
    EXPECT_EQ(box->buttonWithTag(8), nullptr);
    ASSERT_NE(box->buttonWithTag(7), nullptr);
    EXPECT_EQ(box->buttonWithTag(7), box->buttonAt(0));
    // A bar child that is no button is not given out as one.
    add(box->buttonBar(), new VekUIView(rect(0, 0, 4, 4)))->setTag(9);
    EXPECT_EQ(box->buttonWithTag(9), nullptr);
    EXPECT_EQ(box->buttonAt(1), nullptr);

    box->applyTheme(theme.get(), 1);
    draw();
    // The button: the theme's button background (no dialog-button one), its text yellow.
    const VekRect2F button = box->buttonAt(0)->absoluteFrame();
    EXPECT_TRUE(near(at(int(button.x()) + 2, int(button.y()) + 2), 0xFF0000));
    EXPECT_TRUE(near(at(int(button.x()) + 14, int(button.y()) + 10), 0xFFFF00));
    EXPECT_EQ(box->buttonBar()->backgroundStyle(), nullptr);

    // Without a label there is nothing to edit; a view outside any dialog closes nothing.
    VekUIDialog* bare = dialog(nullptr);
    EXPECT_EQ(bare->editMessageLabel(), nullptr);
    ASSERT_NE(box->editMessageLabel(), nullptr);
    EXPECT_EQ(VekUIDialog::closeDialogOf(root.get()), -1);
    EXPECT_EQ(VekUIDialog::closeDialogOf(nullptr), -1);
    EXPECT_EQ(root->childCount(), 2);
}

TEST_F(VekUIDialogTest, AnInputDialogHoldsAThemedOneLineField) {
    auto* box = dialog<VekUIInputDialog>("Name?");
    VekUIEditText* field = box->editText();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 0u);
    EXPECT_EQ(VekUIInputDialog::editTextOfDialog(field), nullptr);
    std::string text = "unchanged";
    VekUIInputDialog::textOfDialog(text, field);
    EXPECT_EQ(text, "");
    field->setMaxLength(16);
    field->setText("\\u00e9t\\u20ac!", EscapeUnicode);
    box->applyTheme(theme.get(), 1);
    draw();
    // One line of the font high, in the dialog's width, under the label.
    EXPECT_FLOAT_EQ(field->contentHeight(), 8.0f);
    EXPECT_FLOAT_EQ(field->outerWidth(), box->contentWidth());
    EXPECT_FLOAT_EQ(field->outerY(), 14.0f);
    // Its own background, the edit text's green text (no input-dialog text style).
    const VekRect2F frame = field->absoluteFrame();
    EXPECT_TRUE(near(at(int(frame.x()) + 1, int(frame.y()) + 1), 0x800080));
    EXPECT_TRUE(near(at(int(frame.x()) + 4 + 8 + 2, int(frame.y()) + 8), 0x00FF00));
    VekUIInputDialog::textOfDialog(text, field);
    EXPECT_EQ(text, "\\u00e9t\\u20ac!");
    // A dialog whose content is not an edit text has no text to give.
    Held<VekUIView> other(new VekUIView);
    box->setContentView(other.get());
    EXPECT_EQ(box->editText(), nullptr);
    EXPECT_EQ(VekUIInputDialog::editTextOfDialog(other.get()), nullptr);
}

// The same dialogs clicked and typed into through the host.
class VekUIDialogInputTest : public HostedUI {
protected:
    void SetUp() override {
        HostedUI::SetUp();
        data.emplace();
        theme.object = new VekUITheme;
        ASSERT_EQ(theme->load(data->writeWidgetTheme().c_str()), VekUIThemeLoadStatus::Loaded);
    }
    void TearDown() override {
        VekUITheme::releaseCurrent();
        HostedUI::TearDown();
    }
    void clickOn(const VekUIView* view) {
        const VekPoint2F p = middleOf(view);
        click(int(p.x()), int(p.y()));
    }

    std::optional<DataDirectory> data;
    Held<VekUITheme> theme;
};

// Closes the dialog of the control it is called from and notes the result.
class Closer : public VekObject {
public:
    int32_t onClick(VekUIControl* control, uint32_t, const void*) {
        VekUIInputDialog::textOfDialog(typed, control);
        results.push_back(VekUIDialog::closeDialogOf(control));
        if (alsoDropRoot)
            alsoDropRoot->setRootView(nullptr);
        return 1;
    }
    std::vector<int32_t> results;
    std::string typed;
    VekActivity* alsoDropRoot = nullptr;
};

TEST_F(VekUIDialogInputTest, AButtonClosesItsOwnDialogFromItsAction) {
    Closer closer;
    auto* box = add(root, new VekUIDialog);
    box->setMessage("Quit?", 0);
    box->addButton("Yes", 0, 1, &closer, &Closer::onClick);
    box->applyTheme(theme.get(), 1);
    VekWeakHolder watch(box);
    layout();
    EXPECT_FLOAT_EQ(box->frame()->width(), 240.0f); // 0.4 of 600
    clickOn(box->buttonAt(0));
    EXPECT_EQ(closer.results, (std::vector<int32_t>{1}));
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(watch.get(), nullptr); // the tree held the last reference

    // A dialog with no parent, the activity's root, owned by the test: the action releases the
    // test's reference and the activity's, so only the dispatch keeps it alive to the end.
    auto* lone = new VekUIDialog;
    lone->addButton("Bye", 0, 2, &closer, &Closer::onClick);
    lone->applyTheme(theme.get(), 1);
    activity->setRootView(lone);
    closer.alsoDropRoot = activity;
    watch.set(lone);
    layout();
    clickOn(lone->buttonAt(0));
    EXPECT_EQ(closer.results, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(activity->rootView(), nullptr);
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(VekUIDialogInputTest, TypedTextIsReadBackFromTheDialog) {
    Closer closer;
    auto* box = add(root, new VekUIInputDialog);
    box->setMessage("Your name?", 0);
    box->addButton("OK", 0, 1, &closer, &Closer::onClick);
    box->editText()->setMaxLength(32);
    box->applyTheme(theme.get(), 1);
    layout();
    clickOn(box->editText());
    ASSERT_EQ(VekUIView::focusedView(), box->editText());
    type("Zo{\xC3\xA9} {\xE2\x82\xAC}5<BS>");
    layout();
    clickOn(box->buttonAt(0));
    EXPECT_EQ(closer.typed, "Zo\\u00e9 \\u20ac");
    EXPECT_EQ(closer.results, (std::vector<int32_t>{1}));
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
}

} // namespace
