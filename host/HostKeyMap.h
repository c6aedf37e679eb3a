#pragma once

#include <cstdint>

// The host's input tables: raw key codes (0x00 to 0x7F; 0x80 added on release) to engine key
// codes, message qualifier bits to engine modifier bits, and the chords the host answers itself.
namespace HostKeyMap {

constexpr uint32_t NoKey = 0xFFFF;
constexpr uint16_t ReleaseBit = 0x80;

// The engine key of a raw code (the release bit is ignored); NoKey when the code has none.
uint32_t engineKey(uint16_t rawCode);
uint16_t qualifierToModifiers(uint16_t qualifier);

// What the host itself does with a key press.
enum class Chord : uint8_t { None, ToggleFullscreen, Quit };

// The chord of an engine key with engine modifiers: F11 and Alt+Return toggle full screen, as
// Linux programs do; with a command modifier (either Super key, as many PC keyboards have only
// one), F toggles full screen too and Q quits. Anything else is None.
Chord chordOf(uint32_t engineKey, uint16_t modifiers);
// True for a chord the application must not see: Alt+Return, whose Return would end the show
// or start it from the launcher.
bool isHostOnly(uint32_t engineKey, uint16_t modifiers);

} // namespace HostKeyMap
