// The console view end to end: lines typed with real key and text events through the platform
// and the host, run by a controller, answered into the output, drawn with a theme and font
// written to a temporary data directory.
#include "UIHostSupport.h"
#include "UITestSupport.h"

#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "ui/VekCommandLine.h"
#include "ui/VekCommandLineController.h"
#include "ui/VekUICommandLineView.h"
#include "ui/VekUIEditText.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUITheme.h"

#include <optional>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;

namespace {

// A shell with a few commands; it keeps the lines it was given.
class Shell : public VekCommandLineController {
public:
    const VekCommandLineCommand* commandTable() const override { return Table; }

    std::string help(VekCommandLine*) { return "HELP LINES CLOSE"; }
    // LINES n: an answer of n lines.
    std::string lines(VekCommandLine* line) {
        const std::string* count = line->word(1, 0);
        std::string out;
        for (int i = 0, n = count ? std::atoi(count->c_str()) : 0; i < n; ++i) {
            out += i ? "\n" : "";
            out += std::to_string(i);
        }
        return out;
    }
    // Takes the console out of the tree, which held its last reference, and lets go of
    // this shell.
    std::string close(VekCommandLine*) {
        if (console)
            console->removeFromParent();
        console = nullptr;
        vekRelease(this);
        return "closed";
    }

    VekUIView* console = nullptr;

private:
    static const VekCommandLineCommand Table[];
};

const VekCommandLineCommand Shell::Table[] = {
    {"HELP", static_cast<VekCommandLineHandler>(&Shell::help)},
    {"LINES", static_cast<VekCommandLineHandler>(&Shell::lines)},
    {"CLOSE", static_cast<VekCommandLineHandler>(&Shell::close)},
    {nullptr, nullptr},
};

class VekUICommandLineViewTest : public HostedUI {
protected:
    void SetUp() override {
        HostedUI::SetUp();
        data.emplace();
        theme.object = new VekUITheme;
        ASSERT_EQ(theme->load(data->writeWidgetTheme().c_str()), VekUIThemeLoadStatus::Loaded);
        console = add(root, new VekUICommandLineView(FillParentWidth | FillParentHeight));
        console->applyTheme(theme.get(), 1);
        console->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
        shell = new Shell;
        shell->console = console;
        shell->setOutput(console);
        console->setCommandHandler(shell);
        layout();
        clickOn(console->inputField());
        ASSERT_EQ(VekUIView::focusedView(), console->inputField());
    }
    void TearDown() override {
        vekReleaseAndClear(shell);
        VekUITheme::releaseCurrent();
        HostedUI::TearDown();
    }
    void clickOn(const VekUIView* view) {
        const VekRect2F frame = view->absoluteFrame();
        click(int(frame.midX()), int(frame.midY()));
    }
    // The output lines' texts, oldest first.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        VekUIView* column = console->outputScrollView()->contentView();
        for (int32_t i = 0; i < column->childCount(); ++i) {
            const VekStringU16* text = static_cast<VekUILabel*>(column->childAt(i))->text();
            out.push_back(text ? text->toString(0) : ""); // an empty line has no text
        }
        return out;
    }
    VekUILabel* line(int32_t index) const {
        return static_cast<VekUILabel*>(
            console->outputScrollView()->contentView()->childAt(uint32_t(index)));
    }
    std::string input() const {
        std::string out;
        console->inputField()->textAsString(out, 0);
        return out;
    }

    std::optional<DataDirectory> data;
    Held<VekUITheme> theme;
    VekUICommandLineView* console = nullptr;
    Shell* shell = nullptr;
};

TEST_F(VekUICommandLineViewTest, TypedCommandsAreEchoedRunAndAnswered) {
    type("help<Ret>");
    EXPECT_EQ(VekUIView::focusedView(), console->inputField()); // typing goes on
    type("Foo bar<Ret>");
    type("<Ret>"); // nothing typed: no echo, and the empty line answers a blank
    EXPECT_EQ(lines(), (std::vector<std::string>{"help", "HELP LINES CLOSE", "Foo bar",
                                                 "Unknown command: Foo", " "}));
    EXPECT_EQ(line(0)->textStyle(), console->commandTextStyle());
    EXPECT_EQ(line(1)->textStyle(), console->outputTextStyle());
    EXPECT_EQ(input(), "");
    EXPECT_EQ(console->historyCount(), 2u);

    // An input holding an empty text echoes an empty line; still no history entry.
    type("a<BS>");
    ASSERT_NE(console->inputField()->text(), nullptr);
    type("<Ret>");
    EXPECT_EQ(lines().size(), 7u);
    EXPECT_EQ(lines().at(5), "");
    EXPECT_EQ(line(5)->textStyle(), console->commandTextStyle());
    EXPECT_EQ(lines().at(6), " ");
    EXPECT_EQ(console->historyCount(), 2u);
}

TEST_F(VekUICommandLineViewTest, TheOutputKeepsItsLastThirtyTwoLines) {
    for (int i = 0; i < 33; ++i)
        console->print(("line " + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(console->lineCount(), 32);
    EXPECT_EQ(lines().front(), "line 1");
    EXPECT_EQ(lines().back(), "line 32");
    // An answer of thousands of lines is one output line; the view scrolls to its end.
    type("lines 3000<Ret>");
    layout();
    EXPECT_EQ(console->lineCount(), 32);
    EXPECT_FLOAT_EQ(line(31)->outerHeight(), 3000.0f * 8.0f);
    EXPECT_EQ(lines().at(30), "lines 3000");
    console->clearLines();
    EXPECT_EQ(console->lineCount(), 0);
    console->addLine(static_cast<const VekStringU16*>(nullptr));
    console->addLine(nullptr, 0, 1);
    EXPECT_EQ(console->lineCount(), 0);
}

TEST_F(VekUICommandLineViewTest, UpAndDownWalkTheLastThirtyOneLines) {
    std::string script;
    for (int i = 0; i < 40; ++i)
        script += 'c' + std::to_string(i) + "<Ret>";
    type(script);
    ASSERT_EQ(console->historyCount(), 31u);
    EXPECT_EQ(console->historyPosition(), -1);
    for (int i = 39; i >= 9; --i) {
        type("<Up>");
        EXPECT_EQ(input(), 'c' + std::to_string(i));
    }
    type("<Up>"); // the oldest kept stays
    EXPECT_EQ(input(), "c9");
    EXPECT_EQ(console->historyPosition(), 30);
    type("<Down><Down>");
    EXPECT_EQ(input(), "c11");
    // The cursor is at the end: typing appends; a submit starts from the newest again.
    type("x<Ret><Down>");
    EXPECT_EQ(input(), "c11x");
    EXPECT_EQ(console->historyPosition(), 0);
    console->clearHistory();
    type("<Up>");
    EXPECT_EQ(console->historyStep(1), 0);
}

TEST_F(VekUICommandLineViewTest, TheInputTakesOneHundredAndTwentyEightCharacters) {
    EXPECT_EQ(console->maxInputLength(), 128u);
    type(std::string(129, 'k'));
    EXPECT_EQ(input(), std::string(128, 'k'));
    type("<Ret>");
    EXPECT_EQ(lines().back(), "Unknown command: " + std::string(128, 'k'));
    console->setMaxInputLength(4);
    type("abcdef");
    EXPECT_EQ(input(), "abcd");
}

TEST_F(VekUICommandLineViewTest, AHandlerMayCloseTheConsoleAndDropItself) {
    VekWeakHolder watchConsole(console);
    VekWeakHolder watchShell(shell);
    shell = nullptr; // the console's command lets it go
    type("close<Ret>");
    EXPECT_EQ(watchConsole.get(), nullptr);
    EXPECT_EQ(watchShell.get(), nullptr);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    console = nullptr;
}

TEST_F(VekUICommandLineViewTest, AGoneHandlerRunsNothing) {
    vekReleaseAndClear(shell);
    type("help<Ret>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"help"}));
    // A member of any object as the handler, and null clearing it.
    struct Recorder : VekObject {
        int32_t take(VekObject* source, const std::string* line) {
            seen.push_back(*line);
            EXPECT_NE(source, nullptr);
            return 0;
        }
        std::vector<std::string> seen;
    } recorder;
    console->setCommandHandler(&recorder, &Recorder::take);
    type("{\xC3\xA9}t{\xE2\x82\xAC}<Ret>");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"\\u00e9t\\u20ac"}));
    console->setCommandHandler(static_cast<VekCommandLineController*>(nullptr));
    type("again<Ret>");
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(VekUICommandLineViewTest, HidingDropsTheFocusAndShowingFocusesTheInput) {
    console->setHidden(1);
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    type("lost");
    EXPECT_EQ(input(), "");
    console->setHidden(0);
    EXPECT_EQ(VekUIView::focusedView(), console->inputField());
    type("ok");
    EXPECT_EQ(input(), "ok");
    // Hiding while another view holds the focus leaves it there.
    auto* other = add(root, new VekUIEditText(rect(0, 0, 10, 10)));
    VekUIView::setFocusedView(other);
    ASSERT_EQ(VekUIView::focusedView(), other);
    console->setHidden(1);
    EXPECT_EQ(VekUIView::focusedView(), other);
    VekUIView::setFocusedView(nullptr);
}

TEST_F(VekUICommandLineViewTest, StylesScaleAndFontReachEveryLine) {
    type("help<Ret>");
    VekDrawTextStyle* command = console->commandTextStyle();
    VekDrawTextStyle* output = console->outputTextStyle();
    // Null or the same style changes nothing; a new one replaces the old on its lines only.
    console->setOutputTextStyle(nullptr);
    console->setCommandTextStyle(command);
    EXPECT_EQ(console->outputTextStyle(), output);
    Held<VekDrawTextStyle> bigger(output->clone());
    console->setOutputTextStyle(bigger.get());
    EXPECT_EQ(line(0)->textStyle(), command);
    EXPECT_EQ(line(1)->textStyle(), bigger.get());
    console->setTextScale(1, 0, 0, 2.0f);
    layout();
    EXPECT_FLOAT_EQ(line(1)->outerHeight(), 16.0f);
    EXPECT_FLOAT_EQ(line(0)->outerHeight(), 8.0f);
    // The theme again gives every line the output style, echoed commands included.
    console->applyTheme(theme.get(), 0);
    EXPECT_EQ(line(0)->textStyle(), console->outputTextStyle());
    EXPECT_NE(console->commandTextStyle(), console->outputTextStyle());
    // Without a font the lines and the input have no height.
    console->setFont(nullptr);
    EXPECT_EQ(line(0)->font(), nullptr);
    layout();
    EXPECT_FLOAT_EQ(console->inputField()->contentHeight(), 0.0f);
    EXPECT_FLOAT_EQ(console->outputScrollView()->outerHeight(),
                    320.0f - console->inputField()->outerHeight());
}

// The console drawn in the shared 2D context, its lines submitted and printed directly.
class VekUICommandLineViewDrawTest : public Canvas2D {
protected:
    void TearDown() override {
        VekUITheme::releaseCurrent();
        Canvas2D::TearDown();
    }
};

TEST_F(VekUICommandLineViewDrawTest, EchoesAnswersAndInputAreDrawnInTheirStyles) {
    constexpr uint32_t Cyan = 0x00FFFF, Silver = 0xC0C0C0, Dark = 0x404040, Grey = 0x202020;
    DataDirectory data;
    Held<VekUITheme> theme(new VekUITheme);
    ASSERT_EQ(theme->load(data.writeWidgetTheme().c_str()), VekUIThemeLoadStatus::Loaded);
    Held<VekUIView> root(new VekUIView(rect(0, 0, Width, Height)));
    auto* console = add(root.get(), new VekUICommandLineView(FillParentWidth | FillParentHeight));
    console->applyTheme(theme.get(), 1);
    console->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
    Held<Shell> shell(new Shell);
    shell->setOutput(console);
    console->setCommandHandler(shell.get());
    console->setInputText("help", 0);
    console->submit();
    console->setInputText("ab", 0);
    clear();
    for (int pass = 0; pass < 64 && root->layoutIfNeeded(); ++pass) {
    }
    root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    // The echo cyan and the answer silver, a line of the font each, after a padding of 0.32
    // of a line; the console's background beside them.
    EXPECT_TRUE(near(at(6, 4), Cyan));
    EXPECT_TRUE(near(at(6, 12), Silver));
    EXPECT_TRUE(near(at(100, 4), Grey));
    // The input at the bottom, one line high in paddings of 0.32 and 0.12 of a line, with its
    // own background and the output's text style.
    const VekUIEditText* field = console->inputField();
    EXPECT_FLOAT_EQ(field->contentHeight(), 8.0f);
    EXPECT_NEAR(field->outerHeight(), 8.0f * 1.24f, 1e-4);
    EXPECT_FLOAT_EQ(field->absoluteFrame().maxY(), float(Height));
    EXPECT_FLOAT_EQ(console->outputScrollView()->outerHeight(), Height - field->outerHeight());
    const VekRect2F box = field->absoluteFrame();
    EXPECT_TRUE(near(at(int(box.maxX()) - 4, int(box.midY())), Dark));
    EXPECT_TRUE(near(at(int(box.x()) + 6, int(box.midY())), Silver));
}

} // namespace
