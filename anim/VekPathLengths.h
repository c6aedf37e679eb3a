#pragma once

#include <cstdint>

// Searches over a path's cumulative length table (entry i is the distance from point 0 to point
// i), shared by the path kinds that keep one.
namespace VekPathLengths {

// The index of the segment that holds a distance along a path of pointCount points, starting
// from a proportional guess so that a smoothly moving locator finds it in a step or two. Entries
// at or past tableSize count as 0; negative and NaN distances give 0, distances at or past the
// total length the last segment; the result is always a segment (below pointCount - 1), 0 for
// paths of fewer than three points.
uint32_t segmentAt(const float* lengths, uint32_t tableSize, uint32_t pointCount, float distance);

} // namespace VekPathLengths
