#pragma once

#include <cstdint>

// How texture coordinates outside 0 to 1 are treated; files name them "repeat", "extend",
// "mirrored_repeat" and "clip" (VekTexture::wrapModeFromName).
enum class VekWrapMode : uint8_t {
    Repeat = 0,
    Extend = 1,
    MirroredRepeat = 2,
    Clip = 3,
};
