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
// The fourteen parts, 4 to 17 (not in show order), by their part's class.
constexpr int32_t Train = 4;
constexpr int32_t Title = 5;
constexpr int32_t Slogans = 6;
constexpr int32_t Technicolor = 7;
constexpr int32_t Credits = 8;
// The men in hoods.
constexpr int32_t Strips = 9;
constexpr int32_t ScaryHouse = 10;
constexpr int32_t Garden = 11;
// The greetings.
constexpr int32_t Airplanes = 12;
constexpr int32_t Arrows = 13;
constexpr int32_t Tunnel = 14;
constexpr int32_t Face = 15;
constexpr int32_t LiveSketch = 16;
constexpr int32_t EndScroller = 17;
constexpr int32_t FirstPart = Train;
constexpr int32_t LastPart = EndScroller;
constexpr int32_t Report = 18;
// A time-line part tag (1 to 14) plus this is the part's activity id.
constexpr int32_t PartTagOffset = 3;
} // namespace DemoActivityId
