#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VekColor4F;

// A plain pixel buffer outside the texture system, with TGA load and save: width x height pixels
// of 1 (grey), 2 (grey, alpha), 3 (R, G, B) or 4 (R, G, B, A) bytes, rows without padding. An
// empty image has no pixels and every size 0; a size below 1 leaves the image empty.
class VekImage : public VekObject {
public:
    VekImage() = default;
    // Allocates the pixels (contents undefined); empty when a value is below 1 or memory is short.
    VekImage(int32_t width, int32_t height, int32_t bytesPerPixel);
    ~VekImage() override = default;

    // Replaces the contents with an undefined buffer: 0, -1 a value below 1 or bytes per pixel
    // above 127 (image unchanged), -2 no memory (image left empty).
    int32_t create(int32_t width, int32_t height, int32_t bytesPerPixel);
    // Frees the pixels and the name; every size becomes 0.
    void clear();
    // Reads a TGA file (bottomUp as VekTGAFile::read): 0, or -1 for a null path or a failed read
    // (the image is then empty). The name becomes the path.
    int32_t load(const char* path, int32_t bottomUp);
    // Writes the bytes as they are stored, with the bottom row declared first: right for pixels
    // read back from GL as B, G, R. 0; -1 an empty image; -2 writing failed (always for other than
    // 3 bytes per pixel).
    int32_t save(const char* path) const;

    // Owned by the image; null when empty.
    uint8_t* getPixels() { return pixels_.get(); }
    const uint8_t* getPixels() const { return pixels_.get(); }
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    int8_t getBytesPerPixel() const { return bytesPerPixel_; }
    // Borrowed (the image holds it); null when unnamed.
    const std::string* getName() const { return name_ ? &*name_ : nullptr; }
    VekImage* retain() {
        VekObject::retain();
        return this;
    }

    // The bytes per pixel, with the pixel's address in out (owned by the image); -1 outside, when
    // empty or for a null out.
    int32_t pixelAt(uint32_t x, uint32_t y, uint8_t** out);
    // The pixel as a colour: grey sets r, g and b (alpha untouched with 1 byte), 3 bytes give
    // alpha 1. 0, or -1 outside, when empty or for a null out.
    int32_t colorAt(uint32_t x, uint32_t y, VekColor4F* out) const;
    // The colour of one pixel of that many bytes, as colorAt makes it; other sizes leave out
    // unchanged. Shared with textures.
    static void colorOfPixel(const uint8_t* pixel, int32_t bytesPerPixel, VekColor4F* out);

private:
    std::unique_ptr<uint8_t[]> pixels_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int8_t bytesPerPixel_ = 0;
    std::optional<std::string> name_;
};
