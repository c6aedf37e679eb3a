#pragma once

#include <type_traits>

// Four float channels in the order GL's colour arrays read them, with no virtual table, so that
// an array of them can be handed to glColorPointer as it is. Opaque white by default.
struct VekColorRGBA4F {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

static_assert(std::is_standard_layout_v<VekColorRGBA4F> && sizeof(VekColorRGBA4F) == 16,
              "colour arrays are read by GL as packed floats");
