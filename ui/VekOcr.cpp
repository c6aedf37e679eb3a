/*
 * Turns pen strokes into a grid of '0' and '1' cells and compares such grids with reference letter
 * patterns. init sets up a 5 by 7 grid and copies the reference table. setBounds splits a box into
 * column and row edges; it must run before recognize, because until then every edge is 0.
 * recognize marks each cell a stroke point lies in, walking along segments longer than the step so
 * the cells between points are marked too. It hands back a NUL-terminated, row-major string.
 * matchCells scores that string against every pattern with scoreCells and picks a letter,
 * favouring an expected one that scores close to the best.
 */
#include "ui/VekOcr.h"

#include "anim/VekPolyline2F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekRect2F.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// The grid is stored row-major with GridWidth cells per row, so cell (column, row) is at GridWidth
// * row + column.
constexpr uint32_t GridWidth = 5;
constexpr uint32_t GridHeight = 7;

// One reference letter. cells is compared cell by cell with grids from recognize, so it scores
// only if it has GridWidth * GridHeight characters.
struct ReferencePattern {
    char letter;
    const char* cells;
};

// Two patterns of Z are the same: the first one wins every tie.
constexpr ReferencePattern ReferencePatterns[] = {
    {'A', "00100011101101111011111111101110001"}, {'A', "00100001000101001010111111101110001"},
    {'B', "11100100101001011110100011001111110"}, {'B', "11110100111000111110100011001111110"},
    {'B', "11100010100101001110010010101111110"}, {'B', "11110010110100101110010010101111110"},
    {'B', "11110010110101001100010100101111110"}, {'B', "11110100101111010011100011101111110"},
    {'B', "11111100011011111111100011000111111"}, {'C', "01111110001000010000100001100001111"},
    {'C', "01110110111000010000100001101101110"}, {'C', "01110110001000010000100001101101110"},
    {'C', "11111100001000010000100001000011111"}, {'C', "01111110001000010000100001000011111"},
    {'D', "11110100111000110001100011001111110"}, {'D', "11110010110100101001010010101111110"},
    {'D', "11100101101001110001100111011011100"}, {'D', "11110100111001110001100111011011100"},
    {'D', "11100101101001110001100111001111110"}, {'E', "11111100001000011110100001000011111"},
    {'E', "11111100001111010000100001000011111"}, {'E', "11111100001000010000111101000011111"},
    {'F', "11111100001000011110100001000010000"}, {'F', "11111100001111010000100001000010000"},
    {'F', "11111100001000010000111101000010000"}, {'G', "01110110111000010111100011101101111"},
    {'G', "01110110001000010111100011101101111"}, {'G', "01110110111000010000101111101101111"},
    {'G', "01110110001011110001100011101101111"}, {'G', "01110110001011110001100011101101101"},
    {'G', "01110110111000010111100011101101101"}, {'G', "01110110111000010111100011100101111"},
    {'G', "01110110001000010111100011100101111"}, {'G', "01110110111000010000101111100101111"},
    {'G', "01110110001000010000101111100101111"}, {'G', "11111100001000010000101111000111111"},
    {'G', "11111100001000010111100011000111111"}, {'G', "11111100001011110001100011000111111"},
    {'H', "10001100011000111111100011000110001"}, {'H', "10001100011111110001100011000110001"},
    {'H', "10001100011000110001111111000110001"}, {'H', "10010100101001010010111111001010010"},
    {'H', "10010100101001011111100001001010010"}, {'H', "10010100101111110010100101001010010"},
    {'I', "10000100001000010000100001000010000"}, {'I', "00001000110011000110011001100010000"},
    {'I', "10000110000110001100001100001100001"}, {'I', "11111001000010000100001000010011111"},
    {'J', "11111000010000100001100011101101110"}, {'J', "11111000010000100001000011000111111"},
    {'J', "00111000010000100001100011101101110"}, {'J', "00001000010000100001100011101101110"},
    {'K', "10001100111011011100101101001110001"}, {'K', "10001100111011010100111001111010011"},
    {'K', "10011101101110011000111001011010011"}, {'L', "10000100001000010000100001000011111"},
    {'M', "10001110111111110101100011000110001"}, {'M', "10001100011101111011111111010110101"},
    {'M', "10001110111101111111101011000110001"}, {'N', "10001110011110110101101111001110001"},
    {'N', "11001110011110110101101111001110011"}, {'N', "10001110011100111101101011011110011"},
    {'O', "11111100011000110001100011000111111"}, {'O', "01110110111000110001100011101101110"},
    {'O', "01110110111000110001100011000111111"}, {'P', "11111100011001111110100001000010000"},
    {'P', "11110100111000110010111001000010000"}, {'P', "11111100011111110000100001000010000"},
    {'P', "11110100111000110011111101000010000"}, {'P', "11110100111000110001100111111010000"},
    {'Q', "01110110111000110001101111101101111"}, {'Q', "11111100011000110001101011011111111"},
    {'Q', "11110100101001010010100101011011111"}, {'Q', "11110100101001010010101101111000011"},
    {'R', "11111100011001111110101101001110001"}, {'R', "11111100011000110011111101011010011"},
    {'R', "11110100111000110011111101011010011"}, {'R', "11111100011111111100101001011010011"},
    {'R', "11110100101111011100101001011010011"}, {'S', "01111100001100001110000110000111111"},
    {'S', "01110110111100001110000111101101110"}, {'S', "01110110001000011111000010001111110"},
    {'S', "01110110000111000011000010001111110"}, {'S', "01110110000111000011000011101101110"},
    {'T', "11111001000010000100001000010000100"}, {'U', "10001100011000110001100011000111111"},
    {'U', "10001100011000110001100011101101110"}, {'V', "10001100011101101010010100111000100"},
    {'W', "10001100011000110101111111101110001"}, {'W', "10101101011111111011110111000110001"},
    {'W', "10001100011010111111110111101110001"}, {'W', "10001100011000110001101011111111011"},
    {'X', "10001110110111000100011101101110001"}, {'X', "11011011100010001110010101101110001"},
    {'X', "10001110110101001110001000111011011"}, {'Y', "10001100011101101110001000010000100"},
    {'Y', "10001100011101101010011100010000100"}, {'Y', "10001110110111000100001000010000100"},
    {'Z', "11111000110011001100010001100011111"}, {'Z', "11111000110011001100010001100011111"},
};

// Used to skip stroke points with a NaN or infinite coordinate.
bool isFinitePoint(const VekPoint2F& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

VekOcr::VekOcr() {
    init();
}

VekOcr::~VekOcr() = default;

void VekOcr::init() {
    gridSize_.set(GridWidth, GridHeight);
    cellCount_ = GridWidth * GridHeight;
    // One more edge than bands: 6 column edges and 8 row edges.
    columnEdges_.assign(GridWidth + 1, 0.0f);
    rowEdges_.assign(GridHeight + 1, 0.0f);
    patterns_.clear();
    patterns_.reserve(std::size(ReferencePatterns));
    for (const ReferencePattern& reference : ReferencePatterns)
        patterns_.push_back({uint16_t(reference.letter), reference.cells});
}

int32_t VekOcr::setBounds(const VekRect2F* box) {
    if (!box || cellCount_ == 0 || gridSize_.width() == 0 || gridSize_.height() == 0)
        return VekOcrStatus::BadArgument;
    const uint32_t columns = gridSize_.width();
    const uint32_t rows = gridSize_.height();
    for (uint32_t c = 0; c < columns; ++c)
        columnEdges_[c] = box->x() + float(c) * box->width() / float(columns);
    columnEdges_[columns] = box->x() + box->width();
    for (uint32_t r = 0; r < rows; ++r)
        rowEdges_[r] = box->y() + float(r) * box->height() / float(rows);
    rowEdges_[rows] = box->y() + box->height();
    return 0;
}

int32_t VekOcr::cellIndexOf(const VekPoint2F* point) const {
    if (!point)
        return VekOcrStatus::BadArgument;
    // A box with negative width or height has decreasing edges, so every point is Outside.
    const float x = point->x();
    const float y = point->y();
    // Written so that NaN is outside too.
    if (!(x >= columnEdges_.front() && x <= columnEdges_.back() && y >= rowEdges_.front() &&
          y <= rowEdges_.back()))
        return VekOcrStatus::Outside;
    // Returns the first band containing v, so a point on an inner edge goes to the lower band: x =
    // 2 in the example above lands in column 0, not column 1.
    auto band = [](const std::vector<float>& edges, float v) -> int32_t {
        for (size_t i = 0; i + 1 < edges.size(); ++i)
            if (edges[i] <= v && v <= edges[i + 1])
                return int32_t(i);
        return -1;
    };
    const int32_t column = band(columnEdges_, x);
    const int32_t row = band(rowEdges_, y);
    if (column < 0 || row < 0)
        return -1;
    // With those columns and rows 2 units high, the point (3, 5) is in column 1 and row 2, which
    // is cell 5 * 2 + 1 = 11.
    return int32_t(gridSize_.width()) * row + column;
}

void VekOcr::mark(char* cells, float x, float y) const {
    const VekPoint2F p(x, y);
    const int32_t index = cellIndexOf(&p);
    // Negative results (Outside, or no band found) and indices past the grid are ignored.
    if (index >= 0 && uint32_t(index) < cellCount_)
        cells[index] = '1';
}

void VekOcr::walk(char* cells, const VekPoint2F& a, const VekPoint2F& b, float step) const {
    const float dx = b.x() - a.x();
    const float dy = b.y() - a.y();
    // Ends far apart enough to overflow have no walkable line between them.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Positions are stepped along the axis with the larger change, so consecutive positions are at
    // most step apart on it and less on the other. The other coordinate is taken from the line
    // through a and b.
    const bool alongY = std::fabs(dx) < std::fabs(dy);
    const float span = alongY ? std::fabs(dy) : std::fabs(dx);
    // The positions are counted, never accumulated, so a step too small to move a large
    // coordinate cannot stall the walk; a very fine step is widened to the bound.
    float steps = std::floor(span / step);
    // Also true when steps is NaN. Under the cap there are MaxWalkPositions positions, and the
    // last one still reaches b, because step becomes span / (MaxWalkPositions - 1).
    if (!(steps < float(MaxWalkPositions))) {
        steps = float(MaxWalkPositions - 1);
        step = span / steps;
    }
    // For a = (0, 0), b = (10, 4) and step 2, steps is 5. The positions are x = 0, 2, 4, 6, 8, 10
    // with y = 0, 0.8, 1.6, 2.4, 3.2, 4. When span is not a multiple of step the walk stops short
    // of b, and b is marked by the next pass of the loop in recognize.
    const uint32_t last = uint32_t(steps);
    for (uint32_t k = 0; k <= last; ++k) {
        const float offset = float(k) * step;
        if (alongY) {
            const float y = a.y() + (dy < 0.0f ? -offset : offset);
            mark(cells, a.x() + (y - a.y()) / dy * dx, y);
        } else {
            const float x = a.x() + (dx < 0.0f ? -offset : offset);
            mark(cells, x, a.y() + (x - a.x()) / dx * dy);
        }
    }
}

int32_t VekOcr::recognize(VekPolyline2F** strokes, int32_t strokeCount, char** cells,
                          uint32_t* cellCount, float step) {
    // *cells must be null on entry. On success it receives a new[] array of cellCount_ + 1 chars,
    // owned by the caller.
    if (!strokes || strokeCount < 1 || !cells || *cells || !cellCount)
        return VekOcrStatus::BadArgument;
    char* grid = new (std::nothrow) char[cellCount_ + 1];
    if (!grid)
        return VekOcrStatus::NoMemory;
    // Every cell starts as '0'; the extra char ends the string.
    std::memset(grid, '0', cellCount_);
    grid[cellCount_] = '\0';
    *cells = grid;
    *cellCount = cellCount_;

    // A box at least ten times taller than wide can only hold an I; a flat one is never thin.
    const float width = columnEdges_.back() - columnEdges_.front();
    const float height = rowEdges_.back() - rowEdges_.front();
    if (height > 0.0f && width <= 0.1f * height) {
        for (const VekOcrPattern& pattern : patterns_) {
            if (pattern.letter == 'I' && pattern.cells.size() == cellCount_) {
                std::memcpy(grid, pattern.cells.data(), cellCount_);
                break;
            }
        }
        return 0;
    }

    // A non-finite or non-positive step becomes 0, which marks only the stroke points themselves.
    if (!(std::isfinite(step) && step > 0.0f))
        step = 0.0f;
    // Null strokes count as having no points and are skipped.
    for (int32_t s = 0; s < strokeCount; ++s) {
        const VekPolyline2F* stroke = strokes[s];
        const uint32_t count = stroke ? stroke->pointCount() : 0;
        for (uint32_t j = 0; j < count; ++j) {
            const VekPoint2F& a = *stroke->pointAt(j);
            if (!isFinitePoint(a))
                continue;
            const VekPoint2F* b = j + 1 < count ? stroke->pointAt(j + 1) : nullptr;
            // A point is marked on its own when it is the last of its stroke, when its neighbour
            // is not finite, or when the neighbour is within step on both axes. Otherwise one
            // change exceeds step, so walk always gets a span larger than a positive step.
            if (step == 0.0f || !b || !isFinitePoint(*b) ||
                (step >= std::fabs(b->x() - a.x()) && step >= std::fabs(b->y() - a.y())))
                mark(grid, a.x(), a.y());
            else
                walk(grid, a, *b, step);
        }
    }
    return 0;
}

float VekOcr::scoreCells(const char* a, int32_t lengthA, const char* b, int32_t lengthB) {
    if (!a || !b || lengthA <= 0 || lengthB <= 0 || lengthA != lengthB)
        return VekOcrStatus::NoScore;
    float score = 0.0f;
    // Each equal cell adds 0.5 and each different cell takes 0.5 away. For 35 cells the range is
    // -17.5 to 17.5, and 30 matches with 5 mismatches score 12.5.
    for (int32_t i = 0; i < lengthA; ++i)
        score += a[i] == b[i] ? 0.5f : -0.5f;
    return score;
}

uint16_t VekOcr::matchCells(const char* cells, uint32_t length, float* score,
                            uint16_t expected) const {
    if (!cells || !score || length == 0 || patterns_.empty())
        return VekOcrStatus::NoLetter;
    // A pattern of another length scores NoScore. Because the comparisons below are strict, such a
    // score never replaces these start values.
    float best = VekOcrStatus::NoScore;
    uint16_t bestLetter = VekOcrStatus::NoLetter;
    float expectedBest = VekOcrStatus::NoScore;
    for (const VekOcrPattern& pattern : patterns_) {
        // A length past 32 bits turns negative here and compares with nothing.
        const float s =
            scoreCells(cells, int32_t(length), pattern.cells.data(), int32_t(pattern.cells.size()));
        // Strictly greater, so among equal scores the earliest pattern keeps the lead.
        if (s > best) {
            best = s;
            bestLetter = pattern.letter;
        }
        if (pattern.letter == expected && s > expectedBest)
            expectedBest = s;
    }
    // The expected letter wins when its best score is above 85 percent of the overall best. With a
    // best of 15 for O and 13 for an expected Q, 12.75 < 13, so Q is returned with 13. With 12 for
    // Q, O is returned with 15.
    if (bestLetter == expected || !(best * 0.85f < expectedBest)) {
        *score = best;
        return bestLetter;
    }
    *score = expectedBest;
    return expected;
}
