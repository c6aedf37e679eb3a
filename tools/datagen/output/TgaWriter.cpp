/*
 * Builds uncompressed TGA images in memory from pixel rows given top row first. grey and rgba both
 * pass their bytes per pixel to one encoder. It fills the 18-byte header, then writes the rows
 * either in the given order or reversed, swapping R and B in colour pixels because TGA stores
 * colour pixels blue first.
 */
#include "output/TgaWriter.h"

#include <cstddef>

namespace TgaWriter {

namespace {

constexpr uint8_t TopFirst = 0x20;

std::vector<uint8_t> encode(int width, int height, const uint8_t* pixels, bool topFirst,
                            int bytesPerPixel) {
    if (!pixels || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        return {};
    const size_t rowBytes = size_t(width) * size_t(bytesPerPixel);
    // Eighteen header bytes lead the file; those not set below (ID length, colour-map fields,
    // origin) stay zero from the vector's initialisation.
    std::vector<uint8_t> file(18 + rowBytes * size_t(height));
    file[2] = bytesPerPixel == 1 ? 3 : 2;
    file[12] = uint8_t(width & 0xFF);
    file[13] = uint8_t(width >> 8);
    file[14] = uint8_t(height & 0xFF);
    file[15] = uint8_t(height >> 8);
    file[16] = uint8_t(bytesPerPixel * 8);
    // The low bits count the alpha bits of a pixel.
    file[17] = uint8_t((topFirst ? TopFirst : 0) | (bytesPerPixel == 4 ? 8 : 0));
    uint8_t* at = file.data() + 18;
    for (int row = 0; row < height; ++row) {
        // For a bottom-first file the source rows are taken in reverse: with a height of 3 the
        // file holds rows 2, 1, 0.
        const uint8_t* source = pixels + rowBytes * size_t(topFirst ? row : height - 1 - row);
        if (bytesPerPixel == 1) {
            for (size_t i = 0; i < rowBytes; ++i)
                *at++ = source[i];
            continue;
        }
        for (int x = 0; x < width; ++x, source += 4) {
            *at++ = source[2];
            *at++ = source[1];
            *at++ = source[0];
            *at++ = source[3];
        }
    }
    return file;
}

} // namespace

std::vector<uint8_t> grey(int width, int height, const uint8_t* pixels, bool topFirst) {
    return encode(width, height, pixels, topFirst, 1);
}

std::vector<uint8_t> rgba(int width, int height, const uint8_t* pixels, bool topFirst) {
    return encode(width, height, pixels, topFirst, 4);
}

} // namespace TgaWriter
