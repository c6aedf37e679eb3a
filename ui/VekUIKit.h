#pragma once

#include <cstdint>

// The user interface's process-wide pieces: the UI scale (the display diagonal in units times
// 0.005, 0 until a kit is made; the drag threshold of scroll views and sliders), the focus slot's
// release at shutdown and the alignment pickers. The application owns one.
class VekUIKit {
public:
    VekUIKit();
    // Drops the focus slot without telling the focused view.
    ~VekUIKit();
    VekUIKit(const VekUIKit&) = delete;
    VekUIKit& operator=(const VekUIKit&) = delete;

    static float scale() { return scale_; }

    // Text alignment. The first of left (1), centre (4), right (2) set in flags; the default
    // otherwise.
    static uint8_t horizontalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);
    // The first of 8, 16, 32, 64, 128 set in flags; the default otherwise.
    static uint8_t verticalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);

    // View alignment, on a view's flag word: the first bit of the group found (left before
    // centre before right, top before centre before bottom), or the default when none is set.
    static uint32_t ownHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t ownVerticalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t childrenHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t childrenVerticalAlignment(uint32_t flags, uint32_t defaultFlag);
    // The alignment a view imposes on its children, as the children's own bit (ChildrenLeft
    // gives AlignLeft, and so on).
    static uint32_t imposedHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t imposedVerticalAlignment(uint32_t flags, uint32_t defaultFlag);

private:
    static inline float scale_ = 0.0f;
};
