#pragma once

#include <cstdint>

// The activities of the show's application, by id. A switch is recorded and applied at the
// start of the next step.
namespace DemoActivityId {
constexpr int32_t None = 0;
// Every resource group is loaded, then the demo start is requested.
constexpr int32_t Preload = 1;
constexpr int32_t Quit = 2;
// The time line and the music start.
constexpr int32_t DemoStart = 3;
// The fourteen parts, 4 to 17 (not in show order).
constexpr int32_t FirstPart = 4;
constexpr int32_t LastPart = 17;
constexpr int32_t EndScroller = 17;
constexpr int32_t Report = 18;
// A time-line part tag (1 to 14) plus this is the part's activity id.
constexpr int32_t PartTagOffset = 3;
} // namespace DemoActivityId
