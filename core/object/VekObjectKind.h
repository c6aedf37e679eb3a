#pragma once

#include <cstdint>

// What an object is, for code that holds mixed lists (update managers, scene writers).
enum class VekObjectKind : uint32_t {
    Plain = 0,
    Updater = 1,
    Object3D = 2,
    Camera = 3,
    TimeLine = 4,
    Scene = 5,
};
