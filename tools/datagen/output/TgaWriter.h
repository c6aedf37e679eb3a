#pragma once

#include <cstdint>
#include <vector>

// TGA files in memory, in the two forms the engine's writer does not make: 8-bit grey (type 3)
// and 32-bit true colour with alpha (type 2). Pixels come top row first, grey bytes or R, G, B, A;
// the file stores them top row first (descriptor bit 5) or bottom row first, as asked. Empty for
// a size below 1 or above the format's 65535.
namespace TgaWriter {

std::vector<uint8_t> grey(int width, int height, const uint8_t* pixels, bool topFirst = true);
std::vector<uint8_t> rgba(int width, int height, const uint8_t* pixels, bool topFirst = true);

} // namespace TgaWriter
