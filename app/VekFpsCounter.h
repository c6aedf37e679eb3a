#pragma once

#include <cstdint>

// Frames per second, published at most once a second.
struct VekFpsCounter {
    double seconds = 0.0; // since the last published value
    uint32_t frames = 0;  // since then
    float fps = 0.0f;     // 0 until the first second has passed

    void reset() { *this = VekFpsCounter(); }
};
