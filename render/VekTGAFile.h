#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Status codes of VekTGAFile::write.
namespace VekTGAWriteStatus {
constexpr int8_t Written = 0;
constexpr int8_t BadArguments = -1;
constexpr int8_t OpenFailed = -2;
constexpr int8_t HeaderFailed = -3;
constexpr int8_t PixelsFailed = -4;
} // namespace VekTGAWriteStatus

// Reads and writes TGA files, the engine's one raster format. Read: uncompressed true colour
// (type 2), grey (3) and run-length true colour (10), each at 8, 24 or 32 bits per pixel; the
// pixels come back as R, G, B(, A) or grey, rows without padding, in the row order asked for.
// Write: 24-bit type 2 only, the bytes as given. Stateless.
class VekTGAFile {
public:
    // A new buffer of width x height x bytes-per-pixel bytes (owned by the caller), or null on any
    // failure: no file, short header, unsupported type or depth, a file too short for the pixels
    // it declares, no memory or a null output. With bottomUp 1 the first row is the bottom one
    // (GL's order), with any other value the top one. The outputs are 0 after a failure. A width
    // or height of 0 reads as an empty, non-null buffer.
    static std::unique_ptr<uint8_t[]> read(const char* path, uint32_t* width, uint32_t* height,
                                           uint8_t* bytesPerPixel, int32_t bottomUp = 0);
    static std::unique_ptr<uint8_t[]> read(const std::string& path, uint32_t* width,
                                           uint32_t* height, uint8_t* bytesPerPixel,
                                           int32_t bottomUp = 0);

    // Writes a 24-bit type-2 file: the pixels exactly as given, so they must already be B, G, R
    // in the row order the descriptor states (top row first when topLeft is non-zero, else bottom
    // row first). Returns a VekTGAWriteStatus; only 3 bytes per pixel are accepted. A failed
    // write leaves a partial file.
    static int8_t write(const char* path, int32_t width, int32_t height, int32_t bytesPerPixel,
                        const uint8_t* pixels, int32_t topLeft);
};
