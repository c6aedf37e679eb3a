#pragma once

#include <cstdint>

// Bits of a text alignment word: one horizontal and one vertical choice. When a word holds
// several of one kind, the pickers below choose; 0 means Left | Top.
namespace VekTextAlignment {
constexpr uint32_t Left = 1;
constexpr uint32_t Right = 2;
constexpr uint32_t Centre = 4;
constexpr uint32_t Top = 8;
constexpr uint32_t Bottom = 16;
constexpr uint32_t Middle = 32;
// The baseline of the line on the anchor.
constexpr uint32_t Baseline = 64;
// Halfway between the line's top and its baseline on the anchor.
constexpr uint32_t HalfBaseline = 128;

// The first of Left, Centre, Right set in flags; the default otherwise.
uint8_t horizontalFlag(uint32_t flags, uint8_t defaultFlag);
// The first of Top, Bottom, Middle, Baseline, HalfBaseline set in flags; the default otherwise.
uint8_t verticalFlag(uint32_t flags, uint8_t defaultFlag);
} // namespace VekTextAlignment
