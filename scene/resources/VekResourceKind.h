#pragma once

#include <cstdint>

// What a slot of the resource list holds; the value is the index of its "type" name in the
// list's kind table. Unknown stands for a missing or unknown name: such a slot never loads.
enum class VekResourceKind : int32_t {
    Unknown = -1,
    Mesh = 0,
    Texture = 1,
    Scene = 2,
    Sound = 3,
    Music = 4,
    MusicStream = 5,
    Particles = 6,
    Font = 7,
    FontInfo = 8,
    FontInfoSet = 9,
    MeshAnimFrames = 10,
    TextureAnimFrames = 11,
    TimeLine = 12,
};
