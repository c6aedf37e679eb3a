/*
 * Translates the window system's key input into engine terms and decides which presses the host
 * acts on itself. engineKey indexes a 128-entry table by the low seven bits of the raw code, so a
 * release finds the same entry as its press and no code reads past the table; entries marked N
 * hold the same value as NoKey. qualifierToModifiers sets engine bits for each qualifier bit. The
 * loop then gives chordOf and isHostOnly the converted key and modifiers.
 */
#include "host/HostKeyMap.h"

#include "core/object/VekKey.h"
#include "platform/VekPlatform.h"

namespace HostKeyMap {
namespace {

constexpr uint16_t N = 0xFFFF;

// Indexed by raw code; engine codes follow the SDL 1.2 key-symbol numbering.
constexpr uint16_t rawToEngine[128] = {
    // 0x00
    0x60, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x2D, 0x3D, 0x5C, N, 0x100,
    // 0x10
    0x71, 0x77, 0x65, 0x72, 0x74, 0x79, 0x75, 0x69, 0x6F, 0x70, 0x5B, 0x5D, N, 0x101, 0x102, 0x103,
    // 0x20
    0x61, 0x73, 0x64, 0x66, 0x67, 0x68, 0x6A, 0x6B, 0x6C, 0x3B, 0x27, N, N, 0x104, 0x105, 0x106,
    // 0x30
    N, 0x7A, 0x78, 0x63, 0x76, 0x62, 0x6E, 0x6D, 0x2C, 0x2E, 0x2F, N, 0x10A, 0x107, 0x108, 0x109,
    // 0x40
    0x20, 0x08, 0x09, 0x10F, 0x0D, 0x1B, 0x7F, 0x115, 0x118, 0x119, 0x10D, 0x124, 0x111, 0x112,
    0x113, 0x114,
    // 0x50
    0x11A, 0x11B, 0x11C, 0x11D, 0x11E, 0x11F, 0x120, 0x121, 0x122, 0x123, 0x118, 0x119, 0x10B,
    0x10C, 0x10E, 0x13B,
    // 0x60
    0x130, 0x12F, 0x12D, 0x132, 0x134, 0x133, 0x137, 0x138, N, N, N, 0x12E, 0x13C, 0x12C, 0x13,
    0x125,
    // 0x70
    0x116, 0x117, N, N, N, N, N, N, N, N, N, N, N, N, N, N};

} // namespace

uint32_t engineKey(uint16_t rawCode) {
    return rawToEngine[rawCode & 0x7F];
}

uint16_t qualifierToModifiers(uint16_t qualifier) {
    uint16_t modifiers = 0;
    if (qualifier & VekQualifier::LeftShift)
        modifiers |= 0x0001;
    if (qualifier & VekQualifier::RightShift)
        modifiers |= 0x0002;
    if (qualifier & VekQualifier::CapsLock)
        modifiers |= 0x0200;
    // Control is one qualifier here, so it sets two modifier bits at once.
    if (qualifier & VekQualifier::Control)
        modifiers |= 0x000C;
    if (qualifier & VekQualifier::LeftAlt)
        modifiers |= 0x0010;
    if (qualifier & VekQualifier::RightAlt)
        modifiers |= 0x0020;
    if (qualifier & VekQualifier::LeftCommand)
        modifiers |= 0x0040;
    if (qualifier & VekQualifier::RightCommand)
        modifiers |= 0x0080;
    if (qualifier & VekQualifier::NumericPad)
        modifiers |= 0x0100;
    return modifiers;
}

namespace {

constexpr uint16_t AnyCommand = VekKeyModifiers::LeftCommand | VekKeyModifiers::RightCommand;
constexpr uint16_t AnyAlt = VekKeyModifiers::LeftAlt | VekKeyModifiers::RightAlt;

} // namespace

Chord chordOf(uint32_t engineKey, uint16_t modifiers) {
    // F11 and Alt+Return are checked before the command test, so they toggle whether or not a
    // Super key is held.
    if (engineKey == VekKeyCode::F11 || isHostOnly(engineKey, modifiers))
        return Chord::ToggleFullscreen;
    if (!(modifiers & AnyCommand))
        return Chord::None;
    if (engineKey == VekKeyCode::LetterF)
        return Chord::ToggleFullscreen;
    return engineKey == VekKeyCode::LetterQ ? Chord::Quit : Chord::None;
}

bool isHostOnly(uint32_t engineKey, uint16_t modifiers) {
    return engineKey == VekKeyCode::Return && (modifiers & AnyAlt);
}

} // namespace HostKeyMap
