#pragma once

#include <cstdint>

// Layout of an image's or texture's pixels; Default derives it from the bytes per pixel.
enum VekPixelFormat : uint8_t {
    VekPixelFormatDefault = 0,
    VekPixelFormatRGBA = 1,
    VekPixelFormatRGB = 2,
    VekPixelFormatGrayAlpha = 3,
    VekPixelFormatGray = 4,
    VekPixelFormatAlpha = 5,
};
