/*
 * Loads textures from TGA files or as blank pixel buffers, keeps their pixels on the CPU, uploads
 * them as GL 2D textures, and reads and writes single pixels. Every texture registers itself in
 * the shared container_, which request searches by name hash so that the same path asked for twice
 * can reuse one texture. request runs the steps in order: find or create, fill the pixels, upload,
 * then drop the pixels unless KeepPixels is set. upload derives the GL formats from the pixel
 * format and bytes per pixel, and builds mipmaps on the CPU or through GLU. Pixel access works on
 * the CPU copy only, so it finds nothing once an upload without KeepPixels has dropped the pixels.
 */
#include "render/VekTexture.h"

#include "core/io/VekFileSystem.h"
#include "core/math/VekColor.h"
#include "core/math/VekColor4F.h"
#include "core/text/VekUtils.h"
#include "platform/VekGL.h"
#include "render/VekImage.h"
#include "render/VekTGAFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// The index is the VekWrapMode value, because wrapModeFromName casts the matching index straight
// to the enum.
const char* const WrapModeNames[] = {"repeat", "extend", "mirrored_repeat", "clip"};

// internal is the format GL stores; data is the layout of the bytes handed over. A 0 in either
// field means no match, and upload then refuses.
struct GLFormats {
    GLenum internal = 0;
    GLenum data = 0;
};

// Internal format by pixel format 1 to 5.
const GLenum InternalFormats[] = {GL_RGBA, GL_RGB, GL_LUMINANCE_ALPHA, GL_LUMINANCE, GL_ALPHA};

// One byte per pixel could be grey or alpha, so the pixel format decides; any other format at one
// byte gives 0.
GLenum dataFormatFor(int8_t bytesPerPixel, uint8_t pixelFormat) {
    switch (bytesPerPixel) {
    case 4:
        return GL_RGBA;
    case 3:
        return GL_RGB;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 1:
        return pixelFormat == VekPixelFormatGray    ? GL_LUMINANCE
               : pixelFormat == VekPixelFormatAlpha ? GL_ALPHA
                                                    : 0;
    default:
        return 0;
    }
}

bool isPowerOfTwo(uint32_t size) {
    // size & (size - 1) clears the lowest set bit: 64 & 63 is 0, but 48 & 47 is 32. Zero has to be
    // excluded separately, because 0 & anything is 0.
    return size != 0 && (size & (size - 1)) == 0;
}

// Whether the image goes up as it is: GLU scales other sizes (to a power of two, and down to the
// largest size GL takes) before it builds the chain.
bool uploadsUnscaled(uint32_t width, uint32_t height) {
    GLint largest = 0;
    // Asks GL on every call, so a GL context must be current.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return isPowerOfTwo(width) && isPowerOfTwo(height) && width <= uint32_t(largest) &&
           height <= uint32_t(largest);
}

// One level of a mipmap chain from the one above: each texel the mean of the 2 x 2 block it
// covers (of the 2 texels once a side is down to 1), rounded as GLU's box filter rounds, so the
// chain matches what gluBuild2DMipmaps builds from a power-of-two image.
void halveLevel(const uint8_t* in, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                uint8_t* out) {
    const size_t rowBytes = size_t(width) * bytesPerPixel;
    // For a single row or column, pairs along the longer side are averaged with truncation: a 4 x
    // 1 image gives 2 x 1 from pixels (0, 1) and (2, 3).
    if (width == 1 || height == 1) {
        // In a single column the neighbour is the next row, one rowBytes further on.
        const size_t step = width == 1 ? rowBytes : bytesPerPixel;
        const size_t count = size_t(std::max(width, height) / 2);
        for (size_t i = 0; i < count; ++i, in += 2 * step, out += bytesPerPixel)
            for (uint32_t c = 0; c < bytesPerPixel; ++c)
                out[c] = uint8_t((unsigned(in[c]) + in[c + step]) / 2);
        return;
    }
    // The 2 x 2 case adds 2 before dividing by 4, so it rounds to nearest: 3, 5, 7 and 9 give (24
    // + 2) / 4 = 6.
    const uint32_t outWidth = width / 2;
    uint8_t* row = out;
    for (uint32_t y = 0; y < height / 2; ++y) {
        const uint8_t* top = in + size_t(2 * y) * rowBytes;
        const uint8_t* bottom = top + rowBytes;
        for (uint32_t x = 0; x < outWidth;
             ++x, top += 2 * bytesPerPixel, bottom += 2 * bytesPerPixel, row += bytesPerPixel)
            for (uint32_t c = 0; c < bytesPerPixel; ++c)
                row[c] = uint8_t((unsigned(top[c]) + top[c + bytesPerPixel] + bottom[c] +
                                  bottom[c + bytesPerPixel] + 2) /
                                 4);
    }
}

// Uploads a power-of-two image and its whole mipmap chain, halving on the CPU level by level:
// false when the scratch memory could not be had (nothing then uploaded past level 0).
bool uploadMipmapChain(const GLFormats& formats, uint32_t width, uint32_t height,
                       uint32_t bytesPerPixel, const uint8_t* pixels) {
    // Told the chain's length first, the driver makes room for every level with level 0;
    // otherwise level 1 makes it allocate and copy the whole texture again.
    GLint lastLevel = 0;
    // Counts the halvings of the longer side: 256 x 64 gives 8, so the chain has levels 0 to 8.
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++lastLevel;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(formats.internal), GLsizei(width), GLsizei(height), 0,
                 formats.data, GL_UNSIGNED_BYTE, pixels);
    // A 1 x 1 image has no level below 0.
    if (width == 1 && height == 1)
        return true;
    // Two scratch levels, each written from the other: the first holds a quarter of the image.
    const size_t firstBytes =
        size_t(std::max(width / 2, 1u)) * size_t(std::max(height / 2, 1u)) * bytesPerPixel;
    std::unique_ptr<uint8_t[]> scratch(new (std::nothrow)
                                           uint8_t[firstBytes + firstBytes / 2 + bytesPerPixel]);
    if (!scratch)
        return false;
    uint8_t* buffers[2] = {scratch.get(), scratch.get() + firstBytes};
    const uint8_t* source = pixels;
    GLint level = 0;
    // Level 1 reads the caller's pixels, and each later level reads the buffer the previous one
    // wrote, so halveLevel never reads and writes the same memory.
    while (width > 1 || height > 1) {
        uint8_t* target = buffers[level % 2];
        halveLevel(source, width, height, bytesPerPixel, target);
        // A side that reaches 1 stays at 1 while the other keeps halving: 8 x 2 goes to 4 x 1,
        // then 2 x 1, then 1 x 1.
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
        ++level;
        glTexImage2D(GL_TEXTURE_2D, level, GLint(formats.internal), GLsizei(width), GLsizei(height),
                     0, formats.data, GL_UNSIGNED_BYTE, target);
        source = target;
    }
    return true;
}

// x = size * u truncated towards zero; false when that falls outside 0 to size - 1 (NaN too).
bool indexOf(float u, uint32_t size, uint32_t* index) {
    const float scaled = float(size) * u;
    // The negated test rejects NaN as well as negative values. u = 1 gives exactly size and is
    // rejected, while 0.999 on a size of 256 gives 255.
    if (!(scaled >= 0.0f) || scaled >= float(size))
        return false;
    *index = std::min(uint32_t(scaled), size - 1);
    return true;
}

} // namespace

VekTexture::VekTexture() {
    // Registers every new texture, so findInContainer can return it from then on.
    container_.push_back(this);
}

VekTexture::~VekTexture() {
    // The pixels and the GL object go first, then the entry, so the container never points at a
    // destroyed texture.
    pixels_.reset();
    deleteTextureObject();
    auto it = std::find(container_.begin(), container_.end(), this);
    if (it != container_.end())
        container_.erase(it);
}

void VekTexture::init() {
    pixels_.reset();
    // The GL object is deleted before flags_ is cleared, because deleteTextureObject acts only
    // while the Uploaded bit is still set.
    deleteTextureObject();
    glName_ = 0;
    width_ = height_ = 0;
    bytesPerPixel_ = 0;
    pixelFormat_ = VekPixelFormatDefault;
    flags_ = 0;
    setName(nullptr);
    setNameHash(0);
    // Registering twice would leave a dangling entry behind when the texture dies.
    if (std::find(container_.begin(), container_.end(), this) == container_.end())
        container_.push_back(this);
}

void VekTexture::deleteTextureObject() {
    // Only a texture flagged Uploaded owns a GL name. glName_ keeps its old value after the
    // delete, but the cleared flag marks it as stale.
    if (!(flags_ & VekTextureFlags::Uploaded))
        return;
    const GLuint name = glName_;
    glDeleteTextures(1, &name);
    flags_ &= uint8_t(~VekTextureFlags::Uploaded);
}

// Requests

VekTexture* VekTexture::findInContainer(uint32_t hash, uint8_t mode) {
    // Only the reuse bits count. A hash of 0, or no reuse bit at all, asks for no lookup.
    mode &= VekTextureLoadFlags::ReuseAny;
    if (hash == 0 || mode == 0)
        return nullptr;
    // Entries are searched in registration order and the first match wins; null entries are
    // skipped.
    for (VekTexture* texture : container_) {
        if (!texture || texture->nameHash() != hash)
            continue;
        const bool shareable = texture->isShareable();
        // ReuseAny matches any sharing state, while each of the other two modes matches only one.
        if (mode == VekTextureLoadFlags::ReuseAny ||
            (mode == VekTextureLoadFlags::ReuseShareable && shareable) ||
            (mode == VekTextureLoadFlags::ReuseNotShareable && !shareable))
            return texture;
    }
    return nullptr;
}

int32_t VekTexture::getOrCreate(uint32_t hash, VekTexture** out, uint8_t loadFlags,
                                uint8_t textureFlags, uint8_t pixelFormat) {
    // *out must be null on entry, so a pointer the caller already holds is refused rather than
    // overwritten.
    if (!out || *out)
        return VekTextureStatus::BadArguments;
    if (VekTexture* found = findInContainer(hash, loadFlags)) {
        *out = found->retain();
        return VekTextureStatus::Reused;
    }
    auto* texture = new (std::nothrow) VekTexture;
    if (!texture)
        return VekTextureStatus::Failed;
    // Uploaded is a state, not a request: taken from the caller it would claim a texture object
    // that was never made.
    texture->flags_ = textureFlags & uint8_t(~VekTextureFlags::Uploaded);
    texture->setNameHash(hash);
    texture->pixelFormat_ = pixelFormat;
    *out = texture;
    return VekTextureStatus::Created;
}

template <class Fill>
int32_t VekTexture::request(const char* path, VekTexture** out, uint8_t loadFlags,
                            uint8_t textureFlags, uint8_t pixelFormat, Fill fill) {
    if (!path)
        return VekTextureStatus::BadArguments;
    // A negative result from getOrCreate comes back unchanged; only Created and Reused continue.
    const int32_t result =
        getOrCreate(VekUtils::hashString(path), out, loadFlags, textureFlags, pixelFormat);
    if (result < 0)
        return result;
    VekTexture* texture = *out;
    const bool uploadNow = loadFlags & VekTextureLoadFlags::Upload;

    if (result == VekTextureStatus::Created) {
        texture->setName(VekFileSystem::fileName(path).c_str());
        // If the fill or the upload fails, *out is left pointing at the new texture, which the
        // caller still holds.
        if (fill(texture) < 0)
            return VekTextureStatus::ReadFailed;
        // Pixels go only with an upload (which drops them itself unless they are to be kept): a
        // texture loaded for a later upload must still have them then.
        if (uploadNow && texture->upload() < 0)
            return VekTextureStatus::Failed;
        return VekTextureStatus::Created;
    }

    // Reused: its own flags stay as they are.
    if (textureFlags & VekTextureFlags::KeepPixels) {
        // The pixels may have been dropped by an earlier upload, so they are read again before
        // anything else uses them.
        if (!texture->hasPixels() && fill(texture) < 0)
            return VekTextureStatus::ReadFailed;
        if (uploadNow && !texture->isUploaded() && texture->upload() < 0)
            return VekTextureStatus::Failed;
        return VekTextureStatus::Reused;
    }
    // A texture that is already uploaded is never read or uploaded again here.
    if (uploadNow && !texture->isUploaded()) {
        if (!texture->hasPixels() && fill(texture) < 0)
            return VekTextureStatus::ReadFailed;
        if (texture->upload() < 0)
            return VekTextureStatus::Failed;
    }
    // Another holder may have asked for the pixels to be kept.
    if (texture->isUploaded() && !texture->keepsPixels())
        texture->freePixels();
    return VekTextureStatus::Reused;
}

int32_t VekTexture::load(const char* path, VekTexture** out, uint8_t loadFlags,
                         uint8_t textureFlags, uint8_t pixelFormat) {
    return request(path, out, loadFlags, textureFlags, pixelFormat,
                   [path](VekTexture* texture) { return texture->loadImage(path); });
}

int32_t VekTexture::loadDefault(const char* path, VekTexture** out) {
    // loadDefaults supplies the flags and pixel format, so every loadDefault call behaves the same
    // until those defaults change.
    return load(path, out, loadDefaults.loadFlags, loadDefaults.textureFlags,
                loadDefaults.pixelFormat);
}

int32_t VekTexture::createEmpty(const char* name, VekTexture** out, uint8_t loadFlags,
                                uint8_t textureFlags, int32_t width, int32_t height,
                                uint8_t pixelFormat) {
    return request(
        name, out, loadFlags, textureFlags, pixelFormat,
        [width, height](VekTexture* texture) { return texture->createPixels(width, height); });
}

void VekTexture::printContainer() {
    // Writes one line to stdout for each container entry, null slots included.
    std::printf("-------- print textures container --------\n");
    for (size_t i = 0; i < container_.size(); ++i) {
        const VekTexture* texture = container_[i];
        if (!texture) {
            std::printf("%d: ptr=NULL\n", int(i));
            continue;
        }
        const std::string* name = texture->getName();
        std::printf("%d: ptr=%p, hash=%ud, refs=%d, sharing=%d, name=%s, hash=%ud\n", int(i),
                    static_cast<const void*>(texture), unsigned(texture->nameHash()),
                    int(texture->retainCount()), texture->isShareable() ? 1 : 0,
                    name ? name->c_str() : "NULL", unsigned(texture->nameHash()));
    }
    std::printf("---------------------------------------\n");
}

VekWrapMode VekTexture::wrapModeFromName(const char* name) {
    // Names must match exactly, case included. A null or unknown name gives Repeat.
    if (name)
        for (uint8_t mode = 0; mode < std::size(WrapModeNames); ++mode)
            if (std::strcmp(name, WrapModeNames[mode]) == 0)
                return VekWrapMode(mode);
    return VekWrapMode::Repeat;
}

const char* VekTexture::wrapModeName(uint8_t mode) {
    // A mode past the table gives null.
    return mode < std::size(WrapModeNames) ? WrapModeNames[mode] : nullptr;
}

int32_t VekTexture::bytesPerPixelForFormat(uint8_t format) {
    switch (format) {
    case VekPixelFormatRGBA:
        return 4;
    case VekPixelFormatRGB:
        return 3;
    case VekPixelFormatGrayAlpha:
        return 2;
    case VekPixelFormatGray:
    case VekPixelFormatAlpha:
        return 1;
    // Any format not listed, the default one included, counts as 3 bytes.
    default:
        return 3;
    }
}

// Pixels and GL

int32_t VekTexture::loadImage(const char* path) {
    if (!path)
        return -1;
    const uint32_t hash = VekUtils::hashString(path);
    // A buffer already read from a path with the same hash is kept, and the call returns 1 without
    // touching the file. Otherwise the old pixels and GL object are dropped before the new read.
    if (pixels_) {
        if (nameHash() == hash)
            return 1;
        pixels_.reset();
        deleteTextureObject();
    }
    uint32_t width = 0, height = 0;
    uint8_t bytesPerPixel = 0;
    // bottomUp 1 puts the bottom row first, which is the order glTexImage2D expects.
    pixels_ = VekTGAFile::read(path, &width, &height, &bytesPerPixel, 1);
    // A failed read leaves no pixels, zero sizes and no GL object.
    if (!pixels_) {
        width_ = height_ = 0;
        bytesPerPixel_ = 0;
        deleteTextureObject();
        return -1;
    }
    width_ = width;
    height_ = height;
    bytesPerPixel_ = int8_t(bytesPerPixel);
    setNameHash(hash);
    setName(VekFileSystem::fileName(path).c_str());
    return 0;
}

int32_t VekTexture::upload(bool force) {
    // Returns 1 when already uploaded, unless force replaces the GL object; -2 without pixels; -1
    // when no GL format fits; 0 once uploaded.
    if (flags_ & VekTextureFlags::Uploaded) {
        if (!force)
            return 1;
        deleteTextureObject();
    }
    if (!pixels_)
        return -2;

    GLFormats formats;
    // The choice is stored in pixelFormat_, so a later upload reuses it. One byte per pixel
    // becomes Alpha only when the name contains "alpha", and Gray otherwise.
    if (pixelFormat_ == VekPixelFormatDefault) {
        const std::string* name = getName();
        switch (bytesPerPixel_) {
        case 4:
            pixelFormat_ = VekPixelFormatRGBA;
            break;
        case 3:
            pixelFormat_ = VekPixelFormatRGB;
            break;
        case 2:
            pixelFormat_ = VekPixelFormatGrayAlpha;
            break;
        case 1:
            pixelFormat_ = name && name->find("alpha") != std::string::npos ? VekPixelFormatAlpha
                                                                            : VekPixelFormatGray;
            break;
        default:
            break;
        }
    }
    // InternalFormats starts at RGBA, which is 1; a format outside RGBA to Alpha leaves internal
    // at 0.
    if (pixelFormat_ >= VekPixelFormatRGBA && pixelFormat_ <= VekPixelFormatAlpha)
        formats.internal = InternalFormats[pixelFormat_ - 1];
    // The two formats can differ: RGB with 4 bytes per pixel gives internal GL_RGB and data
    // GL_RGBA.
    formats.data = dataFormatFor(bytesPerPixel_, pixelFormat_);
    // GL would reject the image and leave an empty texture object behind that looks uploaded.
    if (formats.internal == 0 || formats.data == 0)
        return -1;

    GLuint name = 0;
    glGenTextures(1, &name);
    glName_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows carry no padding: 3 pixels at 3 bytes make 9-byte rows, which GL's default alignment of
    // 4 would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The texture environment is state of the texture unit, not of this object, so it affects
    // every later draw on that unit.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (flags_ & VekTextureFlags::Mipmaps) {
        // A power-of-two image within GL's limit gets the CPU chain. Any other size, or a failed
        // scratch allocation, falls back to GLU for the whole chain.
        if (!uploadsUnscaled(width_, height_) ||
            !uploadMipmapChain(formats, width_, height_, uint32_t(bytesPerPixel_), pixels_.get()))
            gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(formats.internal), GLint(width_), GLint(height_),
                              formats.data, GL_UNSIGNED_BYTE, pixels_.get());
        // Minification samples the nearest mipmap level and filters linearly within it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(formats.internal), GLsizei(width_), GLsizei(height_),
                     0, formats.data, GL_UNSIGNED_BYTE, pixels_.get());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // The flag is set only after the GL calls. uploadCount_ counts every upload, forced re-uploads
    // included.
    flags_ |= VekTextureFlags::Uploaded;
    ++uploadCount_;
    // Once the pixels are dropped, pixel access and flipVertical fail until the pixels are loaded
    // again.
    if (!(flags_ & VekTextureFlags::KeepPixels))
        pixels_.reset();
    return 0;
}

int32_t VekTexture::bind() {
    // bind uploads on first use, and any upload failure comes back as -5.
    if (!(flags_ & VekTextureFlags::Uploaded) && upload() < 0)
        return -5;
    glBindTexture(GL_TEXTURE_2D, glName_);
    return 0;
}

// The levels stay in GL; only the min filter changes so that they are no longer sampled. The
// texture is left bound, and later uploads build no mipmaps.
int32_t VekTexture::dropMipmaps() {
    if (!(flags_ & VekTextureFlags::Mipmaps))
        return 1;
    flags_ &= uint8_t(~VekTextureFlags::Mipmaps);
    if (flags_ & VekTextureFlags::Uploaded) {
        glBindTexture(GL_TEXTURE_2D, glName_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return 0;
}

int32_t VekTexture::deleteGLTexture() {
    // Returns 2 when there is no GL object to delete.
    if (!(flags_ & VekTextureFlags::Uploaded))
        return 2;
    deleteTextureObject();
    return 0;
}

int32_t VekTexture::createPixels(int32_t width, int32_t height) {
    if (width < 1 || height < 1)
        return -1;
    // The old buffer is freed first, so a failed allocation leaves no pixels and zero sizes. The
    // () zero-fills the new buffer.
    pixels_.reset();
    const int32_t bytesPerPixel = bytesPerPixelForFormat(pixelFormat_);
    pixels_.reset(new (std::nothrow)
                      uint8_t[size_t(width) * size_t(height) * size_t(bytesPerPixel)]());
    if (!pixels_) {
        width_ = height_ = 0;
        bytesPerPixel_ = 0;
        return -2;
    }
    width_ = uint32_t(width);
    height_ = uint32_t(height);
    bytesPerPixel_ = int8_t(bytesPerPixel);
    return 0;
}

int32_t VekTexture::freePixels() {
    pixels_.reset();
    return 0;
}

int32_t VekTexture::flipVertical() {
    if (!pixels_)
        return -1;
    const size_t rowBytes = size_t(width_) * size_t(bytesPerPixel_);
    uint8_t* pixels = pixels_.get();
    // Swaps row i with row height - 1 - i; with an odd height the middle row stays in place.
    for (uint32_t i = 0; i < height_ / 2; ++i)
        std::swap_ranges(pixels + size_t(i) * rowBytes, pixels + size_t(i + 1) * rowBytes,
                         pixels + size_t(height_ - 1 - i) * rowBytes);
    return 0;
}

// Pixel access

uint8_t* VekTexture::pixelAddress(uint32_t x, uint32_t y) const {
    if (!pixels_ || x >= width_ || y >= height_)
        return nullptr;
    // Pixels are stored row by row: x 2, y 1 at width 4 and 3 bytes per pixel is at (4 + 2) x 3 =
    // 18.
    return pixels_.get() + (size_t(y) * width_ + x) * size_t(bytesPerPixel_);
}

bool VekTexture::indexOfUV(float u, float v, uint32_t* x, uint32_t* y) const {
    // Each axis is mapped on its own, and both must be in range.
    return indexOf(u, width_, x) && indexOf(v, height_, y);
}

int32_t VekTexture::pixelAt(uint32_t x, uint32_t y, uint8_t** out) {
    uint8_t* pixel = pixelAddress(x, y);
    if (!out || !pixel)
        return -1;
    *out = pixel;
    // Returns the bytes per pixel, so the caller knows how many bytes *out covers.
    return bytesPerPixel_;
}

int32_t VekTexture::pixelAtUV(uint8_t** out, float u, float v) {
    uint32_t x = 0, y = 0;
    return indexOfUV(u, v, &x, &y) ? pixelAt(x, y, out) : -1;
}

int32_t VekTexture::colorAt(uint32_t x, uint32_t y, VekColor4F* out) const {
    const uint8_t* pixel = pixelAddress(x, y);
    if (!out || !pixel)
        return -1;
    // The pixel's byte count tells VekImage how to read its channels.
    VekImage::colorOfPixel(pixel, bytesPerPixel_, out);
    return 0;
}

int32_t VekTexture::colorAtUV(VekColor4F* out, float u, float v) const {
    uint32_t x = 0, y = 0;
    return indexOfUV(u, v, &x, &y) ? colorAt(x, y, out) : -1;
}

int32_t VekTexture::setPixel(uint32_t x, uint32_t y, const uint8_t* bytes) {
    uint8_t* pixel = pixelAddress(x, y);
    if (!bytes || !pixel)
        return -1;
    std::memcpy(pixel, bytes, size_t(bytesPerPixel_));
    return 0;
}

int32_t VekTexture::setPixelUV(float u, float v, const uint8_t* bytes) {
    uint32_t x = 0, y = 0;
    return indexOfUV(u, v, &x, &y) ? setPixel(x, y, bytes) : -1;
}

int32_t VekTexture::setColorAt(uint32_t x, uint32_t y, const VekColor4F* color) {
    uint8_t* pixel = pixelAddress(x, y);
    if (!color || !pixel)
        return -1;
    // Every byte is computed before the switch. One- and two-byte pixels take the grey of red,
    // green and blue; alpha is dropped for one- and three-byte pixels.
    const uint8_t red = VekColor::byteFromFloat(color->red());
    const uint8_t green = VekColor::byteFromFloat(color->green());
    const uint8_t blue = VekColor::byteFromFloat(color->blue());
    const uint8_t alpha = VekColor::byteFromFloat(color->alpha());
    const uint8_t grey =
        VekColor::byteFromFloat(VekColor::greyOf(color->red(), color->green(), color->blue()));
    switch (bytesPerPixel_) {
    case 1:
        pixel[0] = grey;
        break;
    case 2:
        pixel[0] = grey;
        pixel[1] = alpha;
        break;
    case 3:
    case 4: {
        // A 3-byte pixel gets only the first three bytes: red, green, blue.
        const uint8_t bytes[4] = {red, green, blue, alpha};
        std::memcpy(pixel, bytes, size_t(bytesPerPixel_));
        break;
    }
    default:
        break;
    }
    return 0;
}

int32_t VekTexture::setColorAtUV(float u, float v, const VekColor4F* color) {
    uint32_t x = 0, y = 0;
    return indexOfUV(u, v, &x, &y) ? setColorAt(x, y, color) : -1;
}

int32_t VekTexture::fillChannels(uint32_t offset, const uint8_t* bytes, uint32_t count) {
    // Writes count bytes at offset inside every pixel: at 4 bytes per pixel, offset 3 and count 1
    // set every alpha. count must be below bytes per pixel, so all channels can never be filled at
    // once. With no image, bytes per pixel is 0 and the call returns -1 before the pixel check.
    const uint32_t bytesPerPixel = bytesPerPixel_ > 0 ? uint32_t(bytesPerPixel_) : 0;
    // Past the pixel's own bytes the copy would run into the next pixel and, at the last one,
    // past the buffer.
    if (!bytes || count >= bytesPerPixel || offset > bytesPerPixel - count)
        return -1;
    if (!pixels_)
        return -2;
    const uint64_t pixelCount = uint64_t(width_) * height_;
    uint8_t* pixel = pixels_.get() + offset;
    for (uint64_t i = 0; i < pixelCount; ++i, pixel += bytesPerPixel)
        std::memcpy(pixel, bytes, count);
    return 0;
}
