#pragma once

#include <cstdint>

// The GL wrap parameter of each VekWrapMode, one table for sprites and meshes. Process-wide and
// writable, so a program can choose, say, GL_MIRRORED_REPEAT where the driver has it; GL 1.1 has
// no mirroring and no clip, so they draw as repeat and clamp to edge.
namespace VekGLWrapModes {

constexpr uint32_t Repeat = 0x2901;      // GL_REPEAT
constexpr uint32_t ClampToEdge = 0x812F; // GL_CLAMP_TO_EDGE

// Indexed by VekWrapMode: repeat, extend, mirrored_repeat, clip.
inline uint32_t table[4] = {Repeat, ClampToEdge, Repeat, ClampToEdge};

// Codes past the table read as repeat, GL's own default.
inline uint32_t glValue(uint8_t mode) {
    return mode < 4 ? table[mode] : Repeat;
}

} // namespace VekGLWrapModes
