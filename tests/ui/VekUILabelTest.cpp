// Labels over a real font file (solid 8 x 8 glyph cells) in a real 2D GL context.
#include "UITestSupport.h"

#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekVertexArrayData.h"
#include "ui/VekUILabel.h"

#include <cmath>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;
using namespace VekUILabelFlags;

namespace {

class VekUILabelTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        ASSERT_GE(VekFont::getOrLoad(data.writeTinyFont().c_str(), font.out()), 0);
    }
    // A label in a root the size of the window, laid out; borrowed.
    VekUILabel* label(const VekRect2F& frame, const char* text, uint16_t labelFlags = 0,
                      uint32_t viewFlags = 0) {
        auto* made = add(root.get(), new VekUILabel(frame, labelFlags, viewFlags));
        made->setFont(font.get());
        made->setText(text, 0);
        root->layoutIfNeeded();
        return made;
    }
    void draw() { drawFrame(root.get()); }
    // Which of the cells along a row (every Cell units from x, at y) are lit: "#" or ".".
    std::string row(int x, int y, int cells) {
        std::string lit;
        for (int i = 0; i < cells; ++i)
            lit += near(at(x + i * Cell + Cell / 2, y), Black) ? '.' : '#';
        return lit;
    }

    DataDirectory data;
    Held<VekFont> font;
    Held<VekUIView> root{new VekUIView(rect(0, 0, Width, Height))};
};

TEST_F(VekUILabelTest, TextIsAlignedInTheContentBox) {
    struct Case {
        uint8_t alignment;
        int x, y; // where the two-letter text's first cell starts
    } cases[] = {
        {0, 10, 10},     {1 | 8, 10, 10}, {2, 94, 10},      {4, 52, 10},
        {4 | 2, 52, 10},                                                  // centre wins over right
        {16, 10, 22},    {32, 10, 16},    {2 | 32, 94, 16}, {64, 10, 10}, // baseline: as top
    };
    for (const Case& c : cases) {
        VekUILabel* text = label(rect(10, 10, 100, 20), "AB");
        text->setTextAlignment(c.alignment);
        draw();
        EXPECT_TRUE(near(at(c.x + 2, c.y + 2), White)) << int(c.alignment);
        EXPECT_TRUE(near(at(c.x + 14, c.y + 6), White)) << int(c.alignment);
        EXPECT_TRUE(near(at(c.x - 3, c.y + 4), Black)) << int(c.alignment);
        EXPECT_TRUE(near(at(c.x + 19, c.y + 4), Black)) << int(c.alignment);
        root->removeChild(text);
    }
}

TEST_F(VekUILabelTest, SeveralLinesWrapAtTheWidthOrBreakOnlyAtLineEnds) {
    struct Case {
        uint32_t lineMode;
        uint16_t flags;
        const char* text;
        std::vector<std::string> rows; // cells lit on each line
        float height;                  // size to fit
    } cases[] = {
        {0, 0, "AAA AAA", {"###.", "###.", "...."}, 16},
        {0, NoWordWrap, "AAA AAA\nA", {"###.###", "#......"}, 16},
        {2, 0, "AA\nAA\nAA\nAA", {"##.", "##.", "..."}, 16}, // four lines, two shown
        {1, 0, "A\r\nB", {"#..#"}, 8},                       // one line: breaks are blanks
    };
    for (const Case& c : cases) {
        auto* text = add(root.get(), new VekUILabel(rect(10, 10, 40, 0), c.flags, SizeToFitHeight));
        text->setFont(font.get());
        text->setLineMode(c.lineMode);
        text->setText(c.text, 0);
        draw();
        EXPECT_FLOAT_EQ(text->contentHeight(), c.height) << c.text;
        for (size_t line = 0; line < c.rows.size(); ++line)
            EXPECT_EQ(row(10, 10 + int(line) * Cell + 4, int(c.rows[line].size())), c.rows[line])
                << c.text << ", line " << line;
        root->removeChild(text);
    }
}

TEST_F(VekUILabelTest, SizeToFitMeasuresTheTextWithinTheMaximum) {
    VekUILabel* text = label(rect(0, 0, 1, 1), "ABCDE", 0, SizeToFitWidth | SizeToFitHeight);
    EXPECT_FLOAT_EQ(text->contentWidth(), 40.0f);
    EXPECT_FLOAT_EQ(text->contentHeight(), 8.0f);
    text->setMaxWidth(24.0f);
    root->layoutIfNeeded();
    EXPECT_FLOAT_EQ(text->contentWidth(), 24.0f);
    // Without a font nothing is measured.
    text->setFont(nullptr);
    text->setText("ABCDEFGH", 0);
    root->layoutIfNeeded();
    EXPECT_FLOAT_EQ(text->contentWidth(), 24.0f);
    EXPECT_EQ(text->setTickerSpeedInLines(4), -1);
    text->setFont(font.get());
    EXPECT_EQ(text->setTickerSpeedInLines(4), 0);
    EXPECT_FLOAT_EQ(text->ticker()->speed, 32.0f);
}

TEST_F(VekUILabelTest, ATickerOffsetMovesTheDrawnTextAndItsClipCutsIt) {
    // "A", a blank, then eight letters: 80 units in a view of 40.
    VekUILabel* text = label(rect(10, 10, 40, 8), "A AAAAAAAA", 0, ClipsChildren);
    ASSERT_NE(text->ticker(), nullptr);
    text->setTickerSpeed(20.0f);
    draw();
    EXPECT_EQ(row(10, 14, 3), "#.#");
    text->advance(1.0); // the pause at the rest position
    text->advance(0.2); // then 4 units on
    EXPECT_FLOAT_EQ(text->ticker()->offset, 4.0f);
    draw();
    EXPECT_TRUE(near(at(12, 14), White));
    EXPECT_TRUE(near(at(15, 14), Black)); // the blank, moved left
    EXPECT_TRUE(near(at(24, 14), White));
    EXPECT_TRUE(near(at(7, 14), Black)); // the first letter is cut off at the edge
    EXPECT_TRUE(near(at(53, 14), Black));
}

struct TickerStep {
    double dt;
    float offset;
    bool hidden;
};

struct TickerCase {
    const char* name;
    uint16_t flags;
    std::vector<TickerStep> steps;
};

// L = 40, T = 80, 10 units a second, a pause of one second.
TEST_F(VekUILabelTest, TheTickerAdvancesThroughItsModes) {
    const float middle = 20.0f; // (T - L) / 2
    const TickerCase cases[] = {
        {"linear",
         0,
         {{0.5, 0, false}, // pausing at the rest position
          {0.5, 0, false},
          {1, 10, false},
          {12, 130, false}, // past the end of the text
          {1, -40, false},  // in again from the far side
          {3, -10, false},
          {2, 0, false}, // halted at the rest position
          {0.5, 0, false},
          {1, 0, false},
          {1, 10, false}}},
        {"entering",
         TickerEntersFromOutside,
         {{1, -40, false}, {2, -20, false}, {2.5, 0, false}, {1, 0, false}, {1, 10, false}}},
        {"once", TickerRunOnce, {{1, 0, false}, {13, 130, false}, {1, 140, false}}},
        {"once, hiding",
         TickerRunOnce | TickerHideWhenPassed,
         {{1, 0, false}, {13, 130, false}, {1, 140, true}}},
        {"eased",
         TickerEased,
         {{1, middle - 60.0f * (1.0f - std::sin(float(M_PI) * 50.0f / 120.0f)), false},
          {1, middle, false}, // the pause in the middle
          {1, middle, false},
          {6, 80, false},    // gone at the far side
          {1, -40, false}}}, // and back at the near side
        {"eased, once",
         TickerEased | TickerRunOnce | TickerHideWhenPassed,
         {{2, middle, false}, {1, middle, false}, {6, 80, false}, {1, 80, true}, {5, 80, true}}},
    };
    for (const TickerCase& c : cases) {
        VekUILabel* text = label(rect(0, 0, 40, 8), "AAAAAAAAAA", c.flags);
        text->setTickerSpeed(10.0f);
        text->setNeedsLayout(1);
        root->layoutIfNeeded();
        ASSERT_NE(text->ticker(), nullptr) << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            text->advance(c.steps[i].dt);
            EXPECT_NEAR(text->ticker()->offset, c.steps[i].offset, 1e-3) << c.name << " " << i;
            EXPECT_EQ(text->isHidden() != 0, c.steps[i].hidden) << c.name << " " << i;
        }
        root->removeChild(text);
    }
}

TEST_F(VekUILabelTest, ATickerExistsOnlyWhileNeededAndKeepsItsProgress) {
    VekUILabel* text = label(rect(0, 0, 40, 8), "AAA");
    EXPECT_EQ(text->ticker(), nullptr);
    text->setText("AAAAAAAAAA", 0); // 80 units
    root->layoutIfNeeded();
    ASSERT_NE(text->ticker(), nullptr);
    EXPECT_FLOAT_EQ(text->ticker()->remainingPause, 1.0f);
    text->setTickerSpeed(10.0f);
    text->setNeedsLayout(1); // the new speed sets the ticker up again at the next layout
    root->layoutIfNeeded();
    text->advance(1.0);
    text->advance(2.0);
    EXPECT_FLOAT_EQ(text->ticker()->position, 60.0f);
    // Twice as long: the position scales with it.
    text->setText("AAAAAAAAAAAAAAAAAAAA", 0);
    root->layoutIfNeeded();
    EXPECT_FLOAT_EQ(text->ticker()->position, 120.0f);
    EXPECT_EQ(text->isTickerOut(), 0);
    // Fits again: a configured ticker stays, a default one goes.
    text->setText("A", 0);
    root->layoutIfNeeded();
    EXPECT_NE(text->ticker(), nullptr);
    text->resetTickerSpeed();
    text->startTicker(0);
    EXPECT_EQ(text->dropDefaultTicker(), 0);
    root->layoutIfNeeded();
    EXPECT_EQ(text->ticker(), nullptr);
    text->stopTicker();
    text->setText("AAAAAAAAAA", 0);
    root->layoutIfNeeded();
    EXPECT_EQ(text->ticker(), nullptr);
}

TEST_F(VekUILabelTest, ATickerSetUpWithoutTextLengthIsSetUpAgainRatherThanDividedBy) {
    // Always running, but with no font the text has no length.
    VekUILabel* text = label(rect(0, 0, 40, 8), "AAAAAAAAAA", TickerAlways);
    text->setFont(nullptr);
    root->layoutIfNeeded();
    ASSERT_NE(text->ticker(), nullptr);
    EXPECT_EQ(text->ticker()->textLength, 0.0f);
    text->advance(1.0);
    text->advance(0.1);
    text->setFont(font.get());
    root->layoutIfNeeded();
    EXPECT_FLOAT_EQ(text->ticker()->textLength, 80.0f);
    EXPECT_FLOAT_EQ(text->ticker()->position, 40.0f); // a fresh set-up, not 80 x p / 0
    EXPECT_FLOAT_EQ(text->ticker()->offset, 0.0f);
    for (int i = 0; i < 30; ++i)
        text->advance(0.5);
    EXPECT_FALSE(std::isnan(text->ticker()->offset));
}

TEST_F(VekUILabelTest, ALabelDrawsItsTextStylesStateSubStyleAndKeepsItsQuads) {
    VekUILabel* text = label(rect(10, 10, 40, 8), "AA", KeepGlyphCache);
    Held<VekDrawTextStyle> style(
        new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1), 0));
    style->getOrCreateSubStyle(VekDrawStyleState::Pressed)
        ->setColor(VekDrawStyleColor::Main, VekColor4F(0, 1, 0, 1));
    text->setTextStyle(style.get());
    draw();
    EXPECT_TRUE(near(at(14, 14), White));
    clear();
    root->drawTree(nullptr, nullptr, VekUIControlState::Pressed);
    EXPECT_TRUE(near(at(14, 14), Green));
    // The kept quads are drawn again as they are; a change of text is drawn after its layout.
    text->setText("A AA", 0);
    draw();
    EXPECT_TRUE(near(at(22, 14), Black));
    EXPECT_TRUE(near(at(30, 14), White));
}

TEST_F(VekUILabelTest, KeptQuadsDrawFromGLBuffersAsTheFontsOwnCacheDoes) {
    // The same shadowed text twice, kept and through the font's cache, on rows of their own.
    Held<VekDrawTextStyle> style(new VekDrawTextStyle(
        VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1), VekDrawStyleFlags::Shadow));
    VekUILabel* kept = label(rect(10, 10, 200, 8), "AB A  B", KeepGlyphCache);
    VekUILabel* plain = label(rect(10, 40, 200, 8), "AB A  B");
    kept->setTextStyle(style.get());
    plain->setTextStyle(style.get());
    draw();
    ASSERT_NE(kept->glyphCache(), nullptr);
    const uint32_t vertices = kept->glyphCache()->vertexBufferName();
    const uint32_t indices = kept->glyphCache()->indexBufferName();
    ASSERT_NE(vertices, 0u);
    EXPECT_TRUE(glIsBuffer(vertices));
    EXPECT_TRUE(glIsBuffer(indices));
    EXPECT_EQ(plain->glyphCache(), nullptr);
    GLint bound[2] = {-1, -1};
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound[0]);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound[1]);
    EXPECT_EQ(bound[0], 0);
    EXPECT_EQ(bound[1], 0);
    EXPECT_EQ(row(10, 12, 8), "##.#..#.");
    EXPECT_EQ(row(10, 12, 8), row(10, 42, 8));
    // Every pixel of the kept row, its shadow's edges included, as in the other.
    for (int y = 9; y < 20; ++y)
        for (int x = 8; x < 72; ++x)
            ASSERT_TRUE(near(at(x, y), at(x, y + 30) >> 8)) << x << ", " << y;

    // A new text is uploaded again and drawn; the names stay.
    kept->setText("B  BA", 0);
    draw();
    EXPECT_EQ(row(10, 12, 6), "#..##.");
    EXPECT_EQ(kept->glyphCache()->vertexBufferName(), vertices);

    // The buffers go with the label.
    root->removeChild(kept);
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(indices));
    draw();
    EXPECT_EQ(row(10, 42, 8), "##.#..#.");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
