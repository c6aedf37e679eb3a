// Edit texts typed into through real key and text-input events, and drawn with a real font (solid
// 8 x 8 cells) in a real 2D GL context.
#include "UIHostSupport.h"
#include "UITestSupport.h"

#include "core/object/VekKey.h"
#include "core/text/VekCharCodec.h"
#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "ui/VekCharFilterNumbers.h"
#include "ui/VekUIEditText.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;
// The label's flags have a KeepGlyphCache of their own, so the edit text's is named in full.
using VekUIEditTextFlags::BreakOnlyAtLineEnds;
using VekUIEditTextFlags::MultiLine;

namespace {

constexpr uint16_t AllEvents = VekUIControlEvents::FocusIn | VekUIControlEvents::FocusOut |
                               VekUIControlEvents::Character | VekUIControlEvents::TextChanged |
                               VekUIControlEvents::Return;

std::string textOf(const VekUIEditText* field) {
    return field->text() ? field->text()->toString(EscapeUnicode) : std::string();
}

// Logs the field's events: "8", "16", "128", "32:<unit>", "64:<text>".
class EventLog : public VekObject {
public:
    int32_t onEvent(VekUIControl*, uint32_t event, const void* data) {
        std::string entry = std::to_string(event);
        if (data &&
            (event == VekUIControlEvents::Character || event == VekUIControlEvents::TextChanged))
            entry += ":" + static_cast<const VekStringU16*>(data)->toString(EscapeUnicode);
        entries.push_back(entry);
        return 0;
    }
    std::vector<std::string> entries;
};

class VekUIEditTextKeysTest : public HostedUI {
protected:
    void SetUp() override {
        HostedUI::SetUp();
        ASSERT_GE(VekFont::getOrLoad(data.writeTinyFont().c_str(), font.out()), 0);
    }
    // A field in the root at (10, 10), laid out; borrowed.
    VekUIEditText* field(uint8_t editFlags, float width, uint32_t maxLength, const char* text) {
        auto* made = add(root, new VekUIEditText(rect(10, 10, width, 40), editFlags));
        made->setFont(font.get());
        made->setMaxLength(maxLength);
        made->setText(text, 0);
        made->setAction(&log, &EventLog::onEvent, AllEvents);
        layout();
        return made;
    }

    DataDirectory data;
    Held<VekFont> font;
    EventLog log;
};

TEST_F(VekUIEditTextKeysTest, KeySequencesEditTheTextAndReportEachStep) {
    struct Case {
        const char* name;
        uint8_t flags;
        float width;
        uint32_t maxLength;
        const char* text;
        const char* keys;
        const char* result;
        uint32_t index;
        int32_t column, line;
        std::vector<std::string> events; // after the click's "8"
    } cases[] = {
        {"editing keys",
         0,
         200,
         64,
         "",
         "abc<Left><Left>x<End>y<Home><Del><BS>",
         "xbcy",
         0,
         0,
         0,
         {"32:a", "64:a", "32:b", "64:ab", "32:c", "64:abc", "32:x", "64:axbc", "32:y",
          "64:axbcy"}},
        {"accented characters",
         0,
         200,
         64,
         "",
         "{\xC3\xA9}{\xE2\x82\xAC}a<Left><BS>",
         "\\u00e9a",
         1,
         1,
         0,
         {"32:\\u00e9", "64:\\u00e9", "32:\\u20ac", "64:\\u00e9\\u20ac", "32:a",
          "64:\\u00e9\\u20aca"}},
        {"return ends a single line",
         0,
         200,
         64,
         "",
         "ab<Ret>c",
         "ab",
         2,
         2,
         0,
         {"32:a", "64:a", "32:b", "64:ab", "16", "128"}},
        {"line breaks only",
         MultiLine | BreakOnlyAtLineEnds,
         200,
         64,
         "",
         "ab<Ret>cd<Up>x<Down><End>y",
         "abx\rcdy",
         7,
         3,
         1,
         {"32:a", "64:a", "32:b", "64:ab", "32:\r", "64:ab\r", "32:c", "64:ab\rc", "32:d",
          "64:ab\rcd", "32:x", "64:abx\rcd", "32:y", "64:abx\rcdy"}},
        // Five cells wide: "abc " stays on the first line, the next word wraps.
        {"wrapped",
         MultiLine,
         40,
         64,
         "abc def",
         "<Down><Home>x",
         "abc xdef",
         5,
         1,
         1,
         {"32:x", "64:abc xdef"}},
        {"limit 0 still moves", 0, 200, 0, "", "ab<Left><Right>", "", 0, 0, 0, {}},
        {"limit reached",
         0,
         200,
         3,
         "",
         "abcd",
         "abc",
         3,
         3,
         0,
         {"32:a", "64:a", "32:b", "64:ab", "32:c", "64:abc"}},
        {"at the ends",
         MultiLine,
         200,
         64,
         "ab",
         "<Up><Left><BS><End><Del><Down><Right>",
         "ab",
         2,
         2,
         0,
         {}},
        {"a character beyond 16 bits types nothing",
         0,
         200,
         64,
         "a",
         "{\xF0\x9F\x98\x80}<End>",
         "a",
         1,
         1,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.entries.clear();
        VekUIEditText* edit = field(c.flags, c.width, c.maxLength, c.text);
        click(20, 15);
        ASSERT_EQ(VekUIView::focusedView(), edit);
        type(c.keys);
        layout();
        EXPECT_EQ(textOf(edit), c.result);
        EXPECT_EQ(edit->cursorIndex(), c.index);
        EXPECT_EQ(edit->cursorPosition().x(), c.column);
        EXPECT_EQ(edit->cursorPosition().y(), c.line);
        std::vector<std::string> events{"8"};
        events.insert(events.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(log.entries, events);
        root->removeChild(edit);
    }
}

TEST_F(VekUIEditTextKeysTest, FocusComesWithAClickAndGoesOnceWithReturnOrAnotherView) {
    VekUIEditText* edit = field(0, 200, 64, "");
    auto* other = add(root, new VekUIEditText(rect(10, 100, 200, 20)));
    click(300, 200); // outside: nothing takes the focus
    EXPECT_EQ(VekUIView::focusedView(), nullptr);
    click(20, 15);
    EXPECT_EQ(edit->state(), VekUIControlState::Marked);
    type("a<Ret>");
    click(20, 15);
    VekUIView::setFocusedView(other);
    EXPECT_EQ(edit->state(), VekUIControlState::Normal);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"8", "32:a", "64:a", "16", "128", "8", "16"}));
    // A disabled field refuses the focus.
    edit->disable();
    click(20, 15);
    EXPECT_EQ(VekUIView::focusedView(), other);
}

TEST_F(VekUIEditTextKeysTest, ShorteningTheTextKeepsTheCursorInsideIt) {
    VekUIEditText* edit = field(0, 200, 64, "abcdef");
    click(20, 15);
    type("<End>");
    edit->setMaxLength(3);
    EXPECT_EQ(textOf(edit), "abc");
    EXPECT_EQ(edit->cursorIndex(), 3u);
    EXPECT_EQ(edit->cursorPosition().x(), 3);
    type("<BS>x<Del>");
    EXPECT_EQ(textOf(edit), "abx");

    edit->setMaxLength(64);
    edit->setText("a1b2c3d", 0);
    type("<End>");
    Held<VekCharFilterNumbers> digits(new VekCharFilterNumbers);
    edit->setCharFilter(digits.get());
    EXPECT_EQ(textOf(edit), "123");
    EXPECT_EQ(edit->cursorIndex(), 3u);
    type("<BS><BS>x9");
    EXPECT_EQ(textOf(edit), "19");

    // On the third line of a multi-line text, cut back to the first.
    VekUIEditText* lines = field(MultiLine | BreakOnlyAtLineEnds, 200, 64, "ab\ncd\nef");
    click(20, 15);
    type("<Down><Down><End>");
    EXPECT_EQ(lines->cursorPosition().y(), 2);
    lines->setMaxLength(4);
    EXPECT_EQ(textOf(lines), "ab\nc");
    EXPECT_EQ(lines->cursorIndex(), 4u);
    EXPECT_EQ(lines->cursorPosition().x(), 1);
    EXPECT_EQ(lines->cursorPosition().y(), 1);
    type("<BS><BS>");
    EXPECT_EQ(textOf(lines), "ab");
}

TEST_F(VekUIEditTextKeysTest, KeysThatTypeNothingAreLeftForTheActivity) {
    VekUIEditText* edit = field(0, 200, 64, "");
    Held<VekCharFilterNumbers> digits(new VekCharFilterNumbers);
    edit->setCharFilter(digits.get());
    VekKey key;
    struct Case {
        uint32_t code;
        uint16_t character;
        int32_t consumed;
    } cases[] = {
        {'a', 'a', 0},         // refused by the filter
        {'a', 0, 0},           // a character the platform could not give
        {'1', '1', 1},         // typed
        {9, 9, 0},             // Tab: a control character
        {276, 0, 1},           // Left moves even where nothing can go
        {13, 13, 1},           // Return on a single line
        {VekKey::NoKey, 0, 0}, // no key at all
    };
    for (const Case& c : cases) {
        key.set(c.code, 0, c.character, 0);
        EXPECT_EQ(edit->keyDown(key), c.consumed) << c.code << " " << c.character;
    }
    EXPECT_EQ(textOf(edit), "1");
}

TEST_F(VekUIEditTextKeysTest, BadInputGivesClearResults) {
    // A megabyte for a 128-unit field: cut, its line breaks blanks.
    VekUIEditText* edit = field(0, 200, 128, "");
    std::string huge(1 << 20, 'x');
    huge[5] = '\n';
    huge[6] = '\r';
    edit->setText(huge.c_str(), 0);
    EXPECT_EQ(edit->text()->length(), 128u);
    EXPECT_EQ(textOf(edit).substr(0, 8), "xxxxx  x");

    // Limit 0 leaves an empty text; so does a filter that refuses everything.
    edit->setMaxLength(0);
    ASSERT_NE(edit->text(), nullptr);
    EXPECT_EQ(edit->text()->length(), 0u);
    edit->setMaxLength(8);
    edit->setText("abc", 0);
    Held<VekCharFilterNumbers> digits(new VekCharFilterNumbers);
    edit->setCharFilter(digits.get());
    EXPECT_EQ(textOf(edit), "");
    EXPECT_EQ(edit->cursorIndex(), 0u);

    // Cursor places out of range are clamped.
    edit->setCharFilter(nullptr);
    edit->setText("abcd", 0);
    edit->setCursorIndex(UINT32_MAX);
    EXPECT_EQ(edit->cursorIndex(), 4u);
    edit->setCursorPosition(-5, -5);
    EXPECT_EQ(edit->cursorIndex(), 0u);
    edit->setCursorPosition(99, 99);
    EXPECT_EQ(edit->cursorIndex(), 4u);
    EXPECT_EQ(edit->cursorPosition().y(), 0);

    // Wrapping with no width, or less, puts one unit on each line.
    for (float width : {0.0f, 4.0f}) {
        VekUIEditText* narrow = field(MultiLine, width, 64, "abc de");
        const VekMargins padding(8.0f, 8.0f, 0.0f, 0.0f);
        narrow->setPadding(&padding);
        layout();
        narrow->setCursorIndex(6);
        EXPECT_EQ(narrow->cursorPosition().y(), 4) << width;
        EXPECT_EQ(narrow->text()->partCount(), 5u) << width;
    }
    // Nothing at all: no text, font or limit.
    auto* bare = add(root, new VekUIEditText);
    VekKey key;
    key.set(VekKeyCode::Backspace, 0, 8, 0);
    EXPECT_EQ(bare->keyDown(key), 1);
    key.set(279, 0, 0, 0);
    EXPECT_EQ(bare->keyDown(key), 1);
    bare->setText(static_cast<const VekStringU16*>(nullptr));
    layout();
    EXPECT_EQ(bare->caret().width(), 0.0f);
}

// Drawing: the caret and the scrolled, aligned text in a green style.
class VekUIEditTextDrawTest : public Canvas2D {
protected:
    static constexpr uint32_t Green = 0x00FF00, Black = 0x000000;

    void SetUp() override {
        Canvas2D::SetUp();
        ASSERT_GE(VekFont::getOrLoad(data.writeTinyFont().c_str(), font.out()), 0);
        const VekColor4F green(0.0f, 1.0f, 0.0f, 1.0f);
        style.object = new VekDrawTextStyle(VekFillMode::FlatColor, green, 0);
    }
    void TearDown() override {
        VekUIView::setFocusedView(nullptr);
        Canvas2D::TearDown();
    }
    VekUIEditText* field(const VekRect2F& frame, const char* text, uint8_t alignment) {
        auto* made = add(root.get(), new VekUIEditText(frame, VekUIEditTextFlags::KeepGlyphCache,
                                                       ClipsChildren));
        made->setFont(font.get());
        made->setTextStyle(style.get());
        made->setMaxLength(64);
        made->setTextAlignment(alignment);
        made->setText(text, 0);
        return made;
    }
    void draw() { drawFrame(root.get()); }

    DataDirectory data;
    Held<VekFont> font;
    Held<VekDrawTextStyle> style;
    Held<VekUIView> root{new VekUIView(rect(0, 0, Width, Height))};
};

TEST_F(VekUIEditTextDrawTest, ACaretPastTheRightEdgeScrollsTheTextByExactlyTheOverhang) {
    // 56 units of text in a 40-unit box: the caret at the end (56 to 58) sticks out by 18.
    VekUIEditText* edit = field(rect(10, 10, 40, 8), "abcdefg", 0);
    edit->setCursorIndex(7);
    VekUIView::setFocusedView(edit);
    draw();
    EXPECT_FLOAT_EQ(edit->textRect().x(), -18.0f);
    EXPECT_FLOAT_EQ(edit->textRect().width(), 56.0f);
    // "g" ends at 48, the caret fills 48 to 50, the box clips the rest.
    EXPECT_TRUE(near(at(44, 14), Green));
    EXPECT_TRUE(near(at(49, 14), Green));
    EXPECT_TRUE(near(at(52, 14), Black));
    EXPECT_TRUE(near(at(8, 14), Black));

    // Unfocused, the caret goes but the scroll stays.
    VekUIView::setFocusedView(nullptr);
    draw();
    EXPECT_TRUE(near(at(44, 14), Green));
    EXPECT_TRUE(near(at(49, 14), Black));

    // Home brings the text back by the caret's distance from the left edge.
    edit->setCursorIndex(0);
    draw();
    EXPECT_FLOAT_EQ(edit->textRect().x(), 0.0f);
    EXPECT_TRUE(near(at(12, 14), Green));
}

TEST_F(VekUIEditTextDrawTest, TheCaretFollowsTheAlignedLine) {
    struct Case {
        uint8_t alignment;
        float caretX, caretY; // in the content box
        int pixelX, pixelY;   // on the window: the middle of the caret
    } cases[] = {
        {1 | 8, 16, 0, 27, 14},   // after "ab" at the left
        {4 | 8, 58, 0, 69, 14},   // the line centred: 42 to 58
        {2 | 8, 100, 0, 109, 14}, // at the right edge, scrolled back by its width
        {1 | 16, 16, 22, 27, 36}, // at the bottom
        {1 | 32, 16, 11, 27, 25}, // in the middle
    };
    for (const Case& c : cases) {
        VekUIEditText* edit = field(rect(10, 10, 100, 30), "ab", c.alignment);
        edit->setCursorIndex(2);
        VekUIView::setFocusedView(edit);
        draw();
        EXPECT_FLOAT_EQ(edit->caret().x() + edit->textRect().x(), std::min(c.caretX, 98.0f))
            << int(c.alignment);
        EXPECT_FLOAT_EQ(edit->caret().y(), c.caretY) << int(c.alignment);
        EXPECT_FLOAT_EQ(edit->caret().height(), 8.0f);
        EXPECT_TRUE(near(at(c.pixelX, c.pixelY), Green)) << int(c.alignment);
        VekUIView::setFocusedView(nullptr);
        draw();
        EXPECT_TRUE(near(at(c.pixelX, c.pixelY), Black)) << int(c.alignment);
        root->removeChild(edit);
    }
}

TEST_F(VekUIEditTextDrawTest, AnEmptyFocusedFieldShowsItsCaretAndSizeToFitMeasuresTheText) {
    VekUIEditText* edit = field(rect(10, 10, 100, 20), "", 0);
    VekUIView::setFocusedView(edit);
    draw();
    EXPECT_TRUE(near(at(11, 14), Green));

    auto* fitted =
        add(root.get(), new VekUIEditText(rect(10, 50, 1, 1), MultiLine | BreakOnlyAtLineEnds,
                                          SizeToFitWidth | SizeToFitHeight));
    fitted->setFont(font.get());
    fitted->setMaxLength(64);
    fitted->setText("abc\nde", 0);
    draw();
    EXPECT_FLOAT_EQ(fitted->contentWidth(), 24.0f);
    EXPECT_FLOAT_EQ(fitted->contentHeight(), 16.0f);
    EXPECT_TRUE(near(at(12, 60), 0xFFFFFF)); // no style: the font's white
}

} // namespace
