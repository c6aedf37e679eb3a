#pragma once

#include <cstdint>

// Time and frames measured under the caller's key. A sample starts on the first frame after it
// was made (seconds -1 until then) and counts every later one.
struct VekFrameSample {
    uint32_t key = 0;
    double seconds = -1.0;
    uint32_t frames = 0;

    void reset(uint32_t newKey = 0) {
        key = newKey;
        seconds = -1.0;
        frames = 0;
    }
    void advance(double dt) {
        if (seconds < 0.0) {
            seconds = 0.0;
            return;
        }
        seconds += dt;
        ++frames;
    }
};
