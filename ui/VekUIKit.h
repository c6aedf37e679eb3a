#pragma once

#include <cstdint>

// The user interface's process-wide pieces: the UI scale, the focus slot's release at shutdown
// and the alignment pickers. The application owns one.
class VekUIKit {
public:
    VekUIKit();
    ~VekUIKit();
    VekUIKit(const VekUIKit&) = delete;
    VekUIKit& operator=(const VekUIKit&) = delete;

    static float scale() { return scale_; }

    // The first of left (1), centre (4), right (2) set in flags; the default otherwise.
    static uint8_t horizontalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);
    // The first of 8, 16, 32, 64, 128 set in flags; the default otherwise.
    static uint8_t verticalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);

private:
    static inline float scale_ = 0.0f;
};
