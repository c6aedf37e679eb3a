#pragma once

#include <cstdint>

// The host's input tables: raw key codes (0x00 to 0x7F; 0x80 added on release) to engine key
// codes, and message qualifier bits to engine modifier bits.
namespace HostKeyMap {

constexpr uint32_t NoKey = 0xFFFF;
constexpr uint16_t ReleaseBit = 0x80;

// The engine key of a raw code (the release bit is ignored); NoKey when the code has none.
uint32_t engineKey(uint16_t rawCode);
uint16_t qualifierToModifiers(uint16_t qualifier);

} // namespace HostKeyMap
