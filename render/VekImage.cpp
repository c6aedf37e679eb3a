/*
 * Keeps one owned pixel buffer with its sizes and an optional name: create and load replace it,
 * clear empties it, and save hands it to VekTGAFile. pixelAt and colorAt locate a pixel at byte
 * offset (y * width + x) * bytesPerPixel in the packed rows, and colorAt converts it through the
 * shared colorOfPixel.
 */
#include "render/VekImage.h"

#include "core/math/VekColor.h"
#include "core/math/VekColor4F.h"
#include "render/VekTGAFile.h"

#include <new>

VekImage::VekImage(int32_t width, int32_t height, int32_t bytesPerPixel) {
    create(width, height, bytesPerPixel);
}

int32_t VekImage::create(int32_t width, int32_t height, int32_t bytesPerPixel) {
    // The bytes per pixel are kept in a signed byte; a larger value would be stored wrongly and
    // every address computed from it would miss the buffer.
    if (width < 1 || height < 1 || bytesPerPixel < 1 || bytesPerPixel > 127)
        return -1;
    // Cleared only after the checks pass, so bad sizes leave the image as it was, while a failed
    // allocation below leaves it empty and unnamed.
    clear();
    // Multiplied in size_t rather than int32_t: 2048 x 2048 x 4 is 16,777,216 bytes.
    const size_t size = size_t(width) * size_t(height) * size_t(bytesPerPixel);
    pixels_.reset(new (std::nothrow) uint8_t[size]);
    if (!pixels_)
        return -2;
    width_ = uint32_t(width);
    height_ = uint32_t(height);
    bytesPerPixel_ = int8_t(bytesPerPixel);
    return 0;
}

void VekImage::clear() {
    pixels_.reset();
    name_.reset();
    width_ = height_ = 0;
    bytesPerPixel_ = 0;
}

int32_t VekImage::load(const char* path, int32_t bottomUp) {
    // Cleared first, so a null path or a failed read leaves the image empty.
    clear();
    if (!path)
        return -1;
    uint32_t width = 0, height = 0;
    uint8_t bytesPerPixel = 0;
    pixels_ = VekTGAFile::read(path, &width, &height, &bytesPerPixel, bottomUp);
    if (!pixels_)
        return -1;
    width_ = width;
    height_ = height;
    bytesPerPixel_ = int8_t(bytesPerPixel);
    name_ = path;
    return 0;
}

int32_t VekImage::save(const char* path) const {
    if (width_ < 1 || height_ < 1 || bytesPerPixel_ < 1 || !pixels_)
        return -1;
    const int8_t result = VekTGAFile::write(path, int32_t(width_), int32_t(height_), bytesPerPixel_,
                                            pixels_.get(), 0);
    // Any negative result from the writer becomes -2.
    return result < 0 ? -2 : 0;
}

int32_t VekImage::pixelAt(uint32_t x, uint32_t y, uint8_t** out) {
    if (!out || x >= width_ || y >= height_ || !pixels_)
        return -1;
    *out = pixels_.get() + (size_t(y) * width_ + x) * size_t(bytesPerPixel_);
    return bytesPerPixel_;
}

int32_t VekImage::colorAt(uint32_t x, uint32_t y, VekColor4F* out) const {
    if (!out || x >= width_ || y >= height_ || !pixels_)
        return -1;
    colorOfPixel(pixels_.get() + (size_t(y) * width_ + x) * size_t(bytesPerPixel_), bytesPerPixel_,
                 out);
    return 0;
}

void VekImage::colorOfPixel(const uint8_t* p, int32_t bytesPerPixel, VekColor4F* out) {
    switch (bytesPerPixel) {
    case 1:
        out->setGrey(VekColor::floatFromByte(p[0]));
        break;
    case 2:
        out->setGreyAlpha(VekColor::floatFromByte(p[0]), VekColor::floatFromByte(p[1]));
        break;
    case 3:
        out->set(VekColor::floatFromByte(p[0]), VekColor::floatFromByte(p[1]),
                 VekColor::floatFromByte(p[2]), 1.0f);
        break;
    case 4:
        out->set(VekColor::floatFromByte(p[0]), VekColor::floatFromByte(p[1]),
                 VekColor::floatFromByte(p[2]), VekColor::floatFromByte(p[3]));
        break;
    default:
        break;
    }
}
