#pragma once

#include <cstdint>

// One glyph of a bitmap font: its character, its rectangle in the atlas and its advance. The
// edges are texels (x from the atlas's left, y from its top) until the font divides them by the
// atlas size; from then on they are texture coordinates from 0 to 1.
struct VekFontGlyph {
    uint16_t charCode = 0;
    float leftU = 0.0f;
    float topV = 0.0f;
    float rightU = 0.0f;
    float bottomV = 0.0f;
    // Advance in pixels: right minus left in texels.
    uint16_t width = 0;

    void init(uint16_t code, uint16_t advance, float left, float top, float right, float bottom) {
        charCode = code;
        width = advance;
        leftU = left;
        topV = top;
        rightU = right;
        bottomV = bottom;
    }
    uint16_t getWidth() const { return width; }
};
