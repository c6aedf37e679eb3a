#pragma once

#include "core/math/VekSize2US.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <string>
#include <vector>

class VekPoint2F;
class VekPolyline2F;
class VekRect2F;

// One reference pattern: the letter it stands for and its cell string.
struct VekOcrPattern {
    uint16_t letter = 0;
    std::string cells;
};

// Results of the recogniser.
namespace VekOcrStatus {
constexpr int32_t BadArgument = -1;
constexpr int32_t NoMemory = -2;
// cellIndexOf: the point lies outside the grid.
constexpr int32_t Outside = -2;
// matchCells: no letter.
constexpr uint16_t NoLetter = 0xFFFF;
// scoreCells: strings that cannot be compared.
constexpr float NoScore = -100000.0f;
} // namespace VekOcrStatus

// Recognises one capital letter drawn as strokes: the strokes are rasterised into a grid of 5
// columns by 7 rows spread over the letter's bounding rectangle, written as a string of 35
// characters '0' and '1' (row by row from the top, each row left to right), and compared with
// 100 reference patterns of the letters A to Z. Owns its patterns and grid edges. The box and the
// strokes share one unit and y direction; a box ten or more times taller than wide reads as I
// without looking at the strokes, and before setBounds every edge is 0.
class VekOcr : public VekObject {
public:
    VekOcr();
    ~VekOcr() override;

    // Spreads the grid over the box: 0; -1 for a null box.
    int32_t setBounds(const VekRect2F* box);
    // The cell of a point: 5 x row + column, a point on an inner edge counting to the left
    // column and the upper row; -2 outside the grid (edges count as inside; non-finite points
    // are outside); -1 for a null point.
    int32_t cellIndexOf(const VekPoint2F* point) const;
    // Rasterises the strokes into a new cell string of 35 characters and a terminating zero, which
    // the caller deletes with delete[]; *cellCount = 35. With step <= 0 only the points' cells are
    // set; with a larger step each segment is walked at that spacing (in at most
    // MaxWalkPositions positions) so that sparse points leave no gaps. Null and empty strokes,
    // non-finite points and points outside the grid are skipped; a step that is not a finite
    // number above 0 counts as 0. 0; -1 for null strokes or cellCount, a count below 1, a null
    // cells or a non-null *cells (nothing is allocated then); -2 when memory runs out.
    int32_t recognize(VekPolyline2F** strokes, int32_t strokeCount, char** cells,
                      uint32_t* cellCount, float step);
    // The letter whose pattern scores best against the cells (the first in table order among
    // equals), with its score in *score; 0xFFFF for null cells or score, a length of 0 or when
    // nothing compares. An expected letter (0xFFFF for none) wins whenever its best pattern
    // scores above 0.85 of the overall best; *score is then its own best.
    uint16_t matchCells(const char* cells, uint32_t length, float* score, uint16_t expected) const;
    // +0.5 per equal and -0.5 per different character (-17.5 to 17.5 for 35 cells);
    // -100000.0 when either string is null, a length is 0 or below, or the lengths differ.
    static float scoreCells(const char* a, int32_t lengthA, const char* b, int32_t lengthB);

    const VekSize2US& gridSize() const { return gridSize_; }
    uint32_t cellCount() const { return cellCount_; }
    // Borrowed (the recogniser owns them), in table order.
    const std::vector<VekOcrPattern>& patterns() const { return patterns_; }
    const std::vector<float>& columnEdges() const { return columnEdges_; }
    const std::vector<float>& rowEdges() const { return rowEdges_; }

    // The most positions a segment is walked in: a finer step is widened to fit, which can only
    // miss a cell the segment grazes for less than this share of its length.
    static constexpr uint32_t MaxWalkPositions = 4096;

private:
    void init();
    // Sets the cell of a point that lies in the grid.
    void mark(char* cells, float x, float y) const;
    // Marks the cells along the segment from a to b at the given spacing.
    void walk(char* cells, const VekPoint2F& a, const VekPoint2F& b, float step) const;

    std::vector<VekOcrPattern> patterns_;
    VekSize2US gridSize_;
    uint32_t cellCount_ = 0;
    std::vector<float> columnEdges_;
    std::vector<float> rowEdges_;
};
