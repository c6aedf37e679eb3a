/*
 * Tests the OCR that reads pointer strokes as letters on a 5 by 7 grid of cells. Strokes are
 * recorded into polylines, the OCR is given a bounding box with setBounds, and then recognize
 * walks each segment at a step and marks every cell it passes. The result is a 35-character string
 * of '0' and '1', indexed row by row from the top left. matchCells scores that string against a
 * table of letter patterns and returns the best letter, or 0xFFFF for no match.
 */
#include "VekOcrStrokes.h"

#include "anim/VekPolyline2F.h"
#include "anim/VekPolyline2FCreator.h"
#include "app/VekMouseState.h"
#include "core/math/VekRect2F.h"
#include "ui/VekOcr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Used both as steps and as coordinates: a non-finite step falls back to the points alone, and
// non-finite points are skipped.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Strokes as the pointer gives them, recorded into polylines that keep their bounds.
class Strokes {
public:
    // KeepPaths keeps every finished polyline in the creator so that polylines() can borrow them,
    // and the Bounds flag makes each polyline track the box that bounds() joins.
    Strokes()
        : creator_(VekPathCreatorFlag::Enabled | VekPathCreatorFlag::KeepPaths, 16,
                   VekPolylineFlag::Bounds) {}

    // Each stroke is a list of x, y pairs, pressed at the first and released at the last.
    void draw(const std::vector<std::vector<int>>& strokes) {
        VekMouseState mouse;
        for (const std::vector<int>& stroke : strokes) {
            // Walks the stroke in x, y pairs, so an odd trailing coordinate is ignored.
            for (size_t i = 0; i + 1 < stroke.size(); i += 2) {
                mouse.setPosition(VekPoint2I(stroke[i], stroke[i + 1]));
                if (i == 0)
                    creator_.beginStroke(&mouse);
                else
                    creator_.continueStroke(&mouse);
            }
            // Releases at the position of the last pair, which the mouse still holds.
            creator_.endStroke(&mouse);
        }
    }
    // Points as floats, without the pointer's rounding.
    void add(std::initializer_list<VekPoint2F> points) {
        // Starts a new polyline even for an empty list, which is how the skipping test gets an
        // empty stroke.
        creator_.addPolyline();
        for (const VekPoint2F& p : points)
            creator_.addStrokePoint(false, p.x(), p.y());
    }

    // Borrowed (the creator holds them).
    std::vector<VekPolyline2F*> polylines() const {
        std::vector<VekPolyline2F*> all;
        for (uint32_t i = 0; i < creator_.polylineCount(); ++i)
            all.push_back(creator_.polylineAt(i));
        return all;
    }
    VekRect2F bounds() const {
        VekRect2F box;
        for (uint32_t i = 0; i < creator_.polylineCount(); ++i)
            box.setUnion(i == 0 ? nullptr : &box, creator_.polylineAt(i)->bounds());
        return box;
    }

private:
    VekPolyline2FCreator creator_;
};

// The cell string of the strokes in the box, or "error n".
std::string cellsOf(VekOcr& ocr, std::vector<VekPolyline2F*> strokes, float step) {
    // recognize refuses a string that is already there, so this must start null; the string it
    // allocates is freed here with delete[].
    char* cells = nullptr;
    uint32_t count = 0;
    const int32_t result =
        ocr.recognize(strokes.data(), int32_t(strokes.size()), &cells, &count, step);
    std::unique_ptr<char[]> owned(cells);
    if (result != 0)
        return "error " + std::to_string(result);
    EXPECT_EQ(count, 35u);
    EXPECT_EQ(cells[35], '\0');
    return std::string(cells, count);
}

std::string cellsOf(VekOcr& ocr, const Strokes& strokes, float step) {
    // Fits the grid to the union of the strokes, as a drawn letter would be.
    const VekRect2F box = strokes.bounds();
    EXPECT_EQ(ocr.setBounds(&box), 0);
    return cellsOf(ocr, strokes.polylines(), step);
}

// A cell string with the given cells set.
std::string withCells(std::set<int> set) {
    // Index is row times 5 plus column, so {0, 1, 2, 3, 4} is the top row.
    std::string cells(35, '0');
    for (int i : set)
        cells[size_t(i)] = '1';
    return cells;
}

// Empty when the table has no pattern for the letter.
std::string patternOf(const VekOcr& ocr, char letter) {
    for (const VekOcrPattern& pattern : ocr.patterns())
        if (pattern.letter == uint16_t(letter))
            return pattern.cells;
    return "";
}

TEST(VekOcrTest, LettersDrawnSlowlyAndFastReadAsDrawn) {
    VekOcr ocr;
    for (const RecordedLetter& recorded : recordedLetters()) {
        SCOPED_TRACE(std::string(1, recorded.letter) + (recorded.fast ? " fast" : " slow"));
        Strokes strokes;
        strokes.draw(recorded.strokes);
        const std::string cells = cellsOf(ocr, strokes, 2.0f);
        float score = 0.0f;
        // An expected letter of 0xFFFF means none is favoured, so the plain best score wins.
        EXPECT_EQ(ocr.matchCells(cells.c_str(), uint32_t(cells.size()), &score, 0xFFFF),
                  uint16_t(recorded.letter))
            << cells;
        EXPECT_GT(score, 0.0f);
        // The fast points alone leave cells out that the walk between them fills.
        if (recorded.fast) {
            EXPECT_NE(cellsOf(ocr, strokes, 0.0f), cells);
        }
    }
}

// The 50 by 70 box makes cells 10 units square, and a coordinate on an edge belongs to the lower
// cell. In the along-x case the step runs along the longer extent: x 5, 15, 25, 35, 45 with y 5,
// 7.5, 10, 12.5, 15 give cells 0, 1, 2 (y 10 is still row 0), 8 and 9.
TEST(VekOcrTest, SegmentsAreWalkedAtTheStep) {
    VekOcr ocr;
    const VekRect2F box(0, 0, 50, 70);
    ASSERT_EQ(ocr.setBounds(&box), 0);
    struct Case {
        const char* name;
        std::initializer_list<VekPoint2F> points;
        float step;
        std::set<int> cells;
    };
    const std::set<int> diagonal = {0, 6, 11, 12, 17, 23, 28, 29, 34};
    const Case cases[] = {
        {"points only", {{5, 5}, {45, 65}}, 0.0f, {0, 34}},
        {"along y", {{5, 5}, {45, 65}}, 5.0f, diagonal},
        {"along y, drawn upwards", {{45, 65}, {5, 5}}, 5.0f, diagonal},
        {"along x", {{5, 5}, {45, 15}}, 10.0f, {0, 1, 2, 8, 9}},
        {"a step longer than the segment", {{5, 5}, {45, 65}}, 60.0f, {0, 34}},
        {"a step that is not a number", {{5, 5}, {45, 65}}, NaN, {0, 34}},
        {"an infinite step", {{5, 5}, {45, 65}}, Inf, {0, 34}},
        {"a negative step", {{5, 5}, {45, 65}}, -5.0f, {0, 34}},
        // Dense enough to catch the cells the line only grazes between steps of 5.
        {"a vanishing step", {{5, 5}, {45, 65}}, 1e-30f, {0, 5, 6, 11, 12, 17, 22, 23, 28, 29, 34}},
        {"one point", {{25, 35}}, 5.0f, {17}},
        {"points outside", {{-20, 5}, {70, 5}, {25, 100}}, 0.0f, {}},
        {"a segment leaving the box", {{5, 5}, {5, 200}}, 5.0f, {0, 5, 10, 15, 20, 25, 30}},
        {"non-finite points", {{5, 5}, {NaN, 30}, {45, Inf}, {45, 65}}, 5.0f, {0, 34}},
        {"ends too far apart to subtract", {{3e38f, 5}, {-3e38f, 5}}, 5.0f, {}},
    };
    // Each case builds fresh strokes against the same box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strokes strokes;
        strokes.add(c.points);
        EXPECT_EQ(cellsOf(ocr, strokes.polylines(), c.step), withCells(c.cells));
    }

    // Huge coordinates with a small step end, and still mark the cells along the line.
    const VekRect2F huge(0, 0, 5e30f, 7e30f);
    ASSERT_EQ(ocr.setBounds(&huge), 0);
    Strokes across;
    across.add({{0, 0}, {5e30f, 7e30f}});
    EXPECT_EQ(cellsOf(ocr, across.polylines(), 1e-3f),
              withCells({0, 5, 6, 11, 12, 17, 22, 23, 28, 29, 34}));
}

// A null entry and an empty polyline are both passed over, and a list holding only null gives an
// all-'0' string rather than an error.
TEST(VekOcrTest, StrokesThatAreMissingOrEmptyAreSkipped) {
    VekOcr ocr;
    const VekRect2F box(0, 0, 50, 70);
    ocr.setBounds(&box);
    Strokes strokes;
    strokes.add({{5, 5}, {45, 5}});
    strokes.add({});
    std::vector<VekPolyline2F*> list = strokes.polylines();
    list.insert(list.begin() + 1, nullptr);
    EXPECT_EQ(cellsOf(ocr, list, 5.0f), withCells({0, 1, 2, 3, 4}));
    std::vector<VekPolyline2F*> nothing = {nullptr};
    EXPECT_EQ(cellsOf(ocr, nothing, 5.0f), withCells({}));
}

// The single point at the box corner would otherwise mark only cell 0. With 90 high, 9 wide is
// exactly a tenth and counts as thin, while 9.5 does not.
TEST(VekOcrTest, ThinBoxesReadAsIWithoutLookingAtTheStrokes) {
    VekOcr ocr;
    struct Case {
        float width, height;
        bool thin;
    };
    // Thin means at most a tenth as wide as high; a box without height is never thin.
    const Case cases[] = {{0, 90, true}, {9, 90, true},  {9.5f, 90, false},
                          {0, 0, false}, {60, 0, false}, {60, 90, false}};
    const std::string i = patternOf(ocr, 'I');
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const VekRect2F box(100, 20, c.width, c.height);
        ASSERT_EQ(ocr.setBounds(&box), 0);
        Strokes strokes;
        strokes.add({{100, 20}});
        const std::string cells = cellsOf(ocr, strokes.polylines(), 0.0f);
        if (c.thin)
            EXPECT_EQ(cells, i);
        else
            EXPECT_EQ(cells, withCells({0}));
    }
}

// cellIndexOf returns -1 for a null point and -2 for a point outside the grid.
TEST(VekOcrTest, GridEdgesAndCellsOfPoints) {
    VekOcr ocr;
    EXPECT_EQ(ocr.gridSize().width(), 5u);
    EXPECT_EQ(ocr.gridSize().height(), 7u);
    EXPECT_EQ(ocr.cellCount(), 35u);
    // Before any box every edge is 0: only the origin is inside.
    EXPECT_EQ(ocr.columnEdges(), std::vector<float>(6, 0.0f));
    EXPECT_EQ(ocr.rowEdges(), std::vector<float>(8, 0.0f));
    const VekPoint2F origin(0, 0), elsewhere(1, 1);
    EXPECT_EQ(ocr.cellIndexOf(&origin), 0);
    EXPECT_EQ(ocr.cellIndexOf(&elsewhere), -2);

    // Edges every 10 units from the box origin. Both the near and the far edges are inside, so
    // (10, 20) is cell 0 and (60, 90) is cell 34.
    const VekRect2F box(10, 20, 50, 70);
    ASSERT_EQ(ocr.setBounds(&box), 0);
    EXPECT_EQ(ocr.columnEdges(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(ocr.rowEdges(), (std::vector<float>{20, 30, 40, 50, 60, 70, 80, 90}));
    struct Case {
        float x, y;
        int32_t cell;
    };
    const Case cases[] = {
        {10, 20, 0},   {20, 25, 0},   {20.001f, 25, 1}, {35, 30, 2},     {35, 30.01f, 7},
        {60, 90, 34},  {59, 85, 34},  {60.01f, 25, -2}, {9.99f, 25, -2}, {35, 90.5f, -2},
        {NaN, 25, -2}, {35, NaN, -2}, {Inf, 25, -2},    {-Inf, 25, -2},
    };
    for (const Case& c : cases) {
        const VekPoint2F p(c.x, c.y);
        EXPECT_EQ(ocr.cellIndexOf(&p), c.cell) << c.x << ", " << c.y;
    }
    EXPECT_EQ(ocr.cellIndexOf(nullptr), -1);
    EXPECT_EQ(ocr.setBounds(nullptr), -1);
}

// A score adds 0.5 for each matching cell and subtracts 0.5 for each differing one, so 35 matches
// give 17.5 and 35 differences give -17.5.
TEST(VekOcrTest, EveryPatternMatchesItselfFully) {
    VekOcr ocr;
    ASSERT_EQ(ocr.patterns().size(), 100u);
    for (const VekOcrPattern& pattern : ocr.patterns()) {
        SCOPED_TRACE(pattern.cells);
        ASSERT_EQ(pattern.cells.size(), 35u);
        float score = 0.0f;
        EXPECT_EQ(ocr.matchCells(pattern.cells.c_str(), 35, &score, 0xFFFF), pattern.letter);
        EXPECT_EQ(score, 17.5f);
    }
    const std::string l = patternOf(ocr, 'L');
    std::string inverse = l;
    for (char& c : inverse)
        c = c == '1' ? '0' : '1';
    EXPECT_EQ(VekOcr::scoreCells(l.c_str(), 35, inverse.c_str(), 35), -17.5f);
}

TEST(VekOcrTest, AnExpectedLetterWinsAboveEightyFivePercentOfTheBest) {
    VekOcr ocr;
    // This F pattern and this P pattern differ in two cells.
    const std::string f = ocr.patterns()[23].cells;
    const std::string p = ocr.patterns()[67].cells;
    ASSERT_EQ(VekOcr::scoreCells(f.c_str(), 35, p.c_str(), 35), 15.5f);
    std::string between = f;
    // Copies only the first cell where P differs, leaving the string one cell away from each
    // pattern: 17 minus 0.5 gives 16.5 against both.
    for (size_t i = 0; i < 35; ++i)
        if (f[i] != p[i]) {
            between[i] = p[i];
            break;
        }
    struct Case {
        const std::string* cells;
        uint16_t expected;
        uint16_t letter;
        float score;
    };
    // The expected letter wins when its best score is at least 0.85 of the overall best, here 0.85
    // times 17.5, which is 14.875. Otherwise the overall best is returned.
    const Case cases[] = {
        {&f, 0xFFFF, 'F', 17.5f},
        {&f, 'P', 'P', 15.5f}, // 15.5 is above 0.85 x 17.5
        {&f, 'T', 'F', 17.5f}, // T's best is far below
        {&f, 'F', 'F', 17.5f},
        {&between, 0xFFFF, 'F', 16.5f}, // a tie goes to the first in table order
        {&between, 'P', 'P', 16.5f},
    };
    for (const Case& c : cases) {
        float score = 0.0f;
        EXPECT_EQ(ocr.matchCells(c.cells->c_str(), 35, &score, c.expected), c.letter)
            << "expected " << c.expected;
        EXPECT_EQ(score, c.score);
    }
}

TEST(VekOcrTest, BadInputGivesClearResults) {
    VekOcr ocr;
    const VekRect2F box(0, 0, 50, 70);
    ocr.setBounds(&box);
    Strokes strokes;
    strokes.add({{5, 5}, {45, 65}});
    std::vector<VekPolyline2F*> list = strokes.polylines();

    // A string already there is refused and left alone; nothing is allocated.
    char existing[] = "x";
    char* cells = existing;
    uint32_t count = 99;
    EXPECT_EQ(ocr.recognize(list.data(), 1, &cells, &count, 1.0f), -1);
    EXPECT_EQ(cells, existing);
    EXPECT_EQ(count, 99u);
    cells = nullptr;
    // A null list, a count of zero or below, or a null output pointer each fail with -1 before
    // anything is allocated.
    EXPECT_EQ(ocr.recognize(nullptr, 1, &cells, &count, 1.0f), -1);
    EXPECT_EQ(ocr.recognize(list.data(), 0, &cells, &count, 1.0f), -1);
    EXPECT_EQ(ocr.recognize(list.data(), -3, &cells, &count, 1.0f), -1);
    EXPECT_EQ(ocr.recognize(list.data(), 1, nullptr, &count, 1.0f), -1);
    EXPECT_EQ(ocr.recognize(list.data(), 1, &cells, nullptr, 1.0f), -1);
    EXPECT_EQ(cells, nullptr);

    // Strings of another length compare with nothing.
    const std::string a = patternOf(ocr, 'A');
    float score = 1.0f;
    // -100000 is the score reported whenever a string cannot be compared: a wrong or non-positive
    // length, or a null pointer.
    EXPECT_EQ(ocr.matchCells(a.c_str(), 34, &score, 0xFFFF), 0xFFFF);
    EXPECT_EQ(score, -100000.0f);
    EXPECT_EQ(ocr.matchCells(a.c_str(), 34, &score, 'A'), 0xFFFF);
    EXPECT_EQ(score, -100000.0f);
    EXPECT_EQ(ocr.matchCells(a.c_str(), 0, &score, 'A'), 0xFFFF);
    EXPECT_EQ(ocr.matchCells(nullptr, 35, &score, 'A'), 0xFFFF);
    EXPECT_EQ(ocr.matchCells(a.c_str(), 35, nullptr, 'A'), 0xFFFF);
    EXPECT_EQ(VekOcr::scoreCells(a.c_str(), 35, a.c_str(), 34), -100000.0f);
    EXPECT_EQ(VekOcr::scoreCells(a.c_str(), 0, a.c_str(), 0), -100000.0f);
    EXPECT_EQ(VekOcr::scoreCells(a.c_str(), -1, a.c_str(), -1), -100000.0f);
    EXPECT_EQ(VekOcr::scoreCells(nullptr, 35, a.c_str(), 35), -100000.0f);
}

} // namespace
