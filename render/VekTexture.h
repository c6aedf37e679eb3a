#pragma once

#include "core/io/VekPixelFormat.h"
#include "render/VekGraphicData.h"
#include "render/VekWrapMode.h"

#include <cstdint>
#include <memory>
#include <vector>

class VekColor4F;

// Bits of a texture's own flags.
namespace VekTextureFlags {
// Requests that reuse shared textures may return it.
constexpr uint8_t Shareable = 1;
// The GL name holds a texture object.
constexpr uint8_t Uploaded = 2;
// Upload builds mipmaps.
constexpr uint8_t Mipmaps = 4;
// The pixels stay after upload.
constexpr uint8_t KeepPixels = 8;
} // namespace VekTextureFlags

// Bits of a request's load flags.
namespace VekTextureLoadFlags {
constexpr uint8_t ReuseShareable = 1;
constexpr uint8_t ReuseNotShareable = 2;
constexpr uint8_t ReuseAny = 3;
// Upload as soon as the pixels are there.
constexpr uint8_t Upload = 4;
} // namespace VekTextureLoadFlags

// Status codes of texture requests (load, createEmpty, getOrCreate).
namespace VekTextureStatus {
constexpr int32_t Created = 0;
constexpr int32_t Reused = 1;
// No memory, or the upload failed.
constexpr int32_t Failed = -1;
constexpr int32_t BadArguments = -2;
constexpr int32_t ReadFailed = -3;
} // namespace VekTextureStatus

// What a request leaves out: reuse a shareable texture and upload at once; new textures are
// shareable and build mipmaps.
struct VekTextureLoadDefaults {
    uint8_t loadFlags = VekTextureLoadFlags::ReuseShareable | VekTextureLoadFlags::Upload;
    uint8_t textureFlags = VekTextureFlags::Shareable | VekTextureFlags::Mipmaps;
    uint8_t pixelFormat = VekPixelFormatDefault;
};

// A 2D texture: the pixels of a TGA file (rows bottom-first, as GL expects, no padding), its GL
// texture object and flags saying how it is shared, uploaded and kept. Every live texture is in
// one process-wide container, so a file that many holders use is read and uploaded once: a
// request names the file and may reuse a live texture with the hash of the same path. The name
// is the file-name part of that path and only decides between grey and alpha at upload.
// Everything that touches GL (upload, bind, delete, destruction of an uploaded texture) needs the
// current GL context.
class VekTexture : public VekGraphicData {
public:
    // Process-wide and writable: a preload may switch the load flags to reuse without upload
    // while it loads, so that the uploads happen later.
    static inline VekTextureLoadDefaults loadDefaults;

    // Empty and registered in the container.
    VekTexture();
    // Frees the pixels, deletes the texture object and leaves the container.
    ~VekTexture() override;
    // Drops pixels and texture object and resets every field to a new texture's; registers the
    // texture unless it already is.
    void init();
    uint8_t graphicType() const override { return VekGraphicType::Texture; }

    // Requests. out must be non-null and empty; on success it holds one reference for the caller.
    // With load flag 1 or 2 a matching live texture is retained: 1. Otherwise a new texture with
    // these flags (but never Uploaded), hash and pixel format: 0. -1 no memory, -2 unusable out.
    static int32_t getOrCreate(uint32_t hash, VekTexture** out,
                               uint8_t loadFlags = loadDefaults.loadFlags,
                               uint8_t textureFlags = loadDefaults.textureFlags,
                               uint8_t pixelFormat = loadDefaults.pixelFormat);
    // Borrowed (the container holds it): the oldest texture with the hash whose sharing suits
    // the mode (bit 1 shareable, bit 2 not shareable, both any); null for hash 0 or mode 0.
    static VekTexture* findInContainer(uint32_t hash, uint8_t mode);
    // Gets or creates the texture keyed by the hash of the whole path and reads its TGA file: 0
    // created, 1 reused, -1 no memory or the upload failed, -2 null path or unusable out, -3
    // reading failed. After -1 or -3 out still holds the texture (the caller releases it); a new
    // one then stays registered without pixels, so a later request reads the file again.
    static int32_t load(const char* path, VekTexture** out,
                        uint8_t loadFlags = loadDefaults.loadFlags,
                        uint8_t textureFlags = loadDefaults.textureFlags,
                        uint8_t pixelFormat = loadDefaults.pixelFormat);
    // load with the defaults record.
    static int32_t loadDefault(const char* path, VekTexture** out);
    // As load with zero-filled pixels of the given size in place of a file; the name is
    // registered by its hash. -2 null name or unusable out, -3 the pixels could not be made.
    static int32_t createEmpty(const char* name, VekTexture** out, uint8_t loadFlags,
                               uint8_t textureFlags, int32_t width, int32_t height,
                               uint8_t pixelFormat);
    // Debug dump of the container to standard output.
    static void printContainer();
    // Borrowed pointers, oldest first.
    static const std::vector<VekTexture*>& container() { return container_; }

    // Repeat for null, empty and unknown names.
    static VekWrapMode wrapModeFromName(const char* name);
    // Null for codes above 3.
    static const char* wrapModeName(uint8_t mode);
    // 4, 3, 2, 1, 1 for rgba, rgb, gray_alpha, gray, alpha; 3 for anything else.
    static int32_t bytesPerPixelForFormat(uint8_t format);

    // Reads the TGA file at path, bottom row first: 0 read, 1 unchanged (the pixels of this very
    // path are still there), -1 null path or a failed read (the texture object is then deleted).
    // A texture whose pixels were dropped is always read again and keeps its texture object.
    int32_t loadImage(const char* path);
    // Creates the texture object from the pixels: 0, 1 already uploaded (force replaces it), -1
    // no GL format fits the pixel format and size, -2 no pixels. Frees the pixels unless
    // KeepPixels is set. Leaves the texture bound to GL_TEXTURE_2D, the unpack alignment at 1 and
    // the texture environment in modulate mode.
    int32_t upload(bool force = false);
    // Uploads first when needed (-5 when that fails), then binds to GL_TEXTURE_2D: 0.
    int32_t bind();
    // 0 deleted, 2 when there was no texture object.
    int32_t deleteGLTexture();
    // From now on samples the full-size image only, for a texture never drawn smaller than its
    // size: there the mipmap lookup costs the software rasteriser per pixel and picks the same
    // texels. A later upload builds no mipmaps; an uploaded texture switches its minifying filter
    // to linear and stays bound to GL_TEXTURE_2D. 0, or 1 when it built none already.
    int32_t dropMipmaps();
    // Zero-filled pixels with the bytes per pixel of the pixel format: 0, -1 a size below 1, -2
    // no memory (every size then 0).
    int32_t createPixels(int32_t width, int32_t height);
    int32_t freePixels();
    // Reverses the row order in place: 0, or -1 without pixels.
    int32_t flipVertical();

    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    int8_t getBytesPerPixel() const { return bytesPerPixel_; }
    uint8_t getPixelFormat() const { return pixelFormat_; }
    // Owned by the texture; null when there are none (never read, or dropped after upload).
    uint8_t* getPixels() { return pixels_.get(); }
    const uint8_t* getPixels() const { return pixels_.get(); }
    bool hasPixels() const { return pixels_ != nullptr; }
    bool isSquare() const { return width_ == height_; }
    uint8_t flags() const { return flags_; }
    bool isShareable() const { return flags_ & VekTextureFlags::Shareable; }
    bool isUploaded() const { return flags_ & VekTextureFlags::Uploaded; }
    bool buildsMipmaps() const { return flags_ & VekTextureFlags::Mipmaps; }
    bool keepsPixels() const { return flags_ & VekTextureFlags::KeepPixels; }
    // Valid while uploaded.
    uint32_t glName() const { return glName_; }
    // Counts the uploads of this object's life: a copy of its pixels made elsewhere is stale when
    // this has changed, even when GL gave the same name back.
    uint32_t uploadCount() const { return uploadCount_; }
    VekTexture* retain() {
        VekObject::retain();
        return this;
    }

    // Pixel access. Every one gives -1 outside the pixels, without pixels or for a null pointer
    // argument. The UV forms take fractions of the texture: x = width * u truncated, so u = 1 is
    // already outside, and a negative product is outside.
    // The bytes per pixel, with the pixel's address in out (owned by the texture).
    int32_t pixelAt(uint32_t x, uint32_t y, uint8_t** out);
    int32_t pixelAtUV(uint8_t** out, float u, float v);
    // As VekImage::colorAt: 0.
    int32_t colorAt(uint32_t x, uint32_t y, VekColor4F* out) const;
    int32_t colorAtUV(VekColor4F* out, float u, float v) const;
    // Copies bytes-per-pixel bytes into the pixel: 0.
    int32_t setPixel(uint32_t x, uint32_t y, const uint8_t* bytes);
    int32_t setPixelUV(float u, float v, const uint8_t* bytes);
    // 1 byte: the grey mean of r, g, b; 2: grey and alpha; 3: r, g, b; 4: all four. 0.
    int32_t setColorAt(uint32_t x, uint32_t y, const VekColor4F* color);
    int32_t setColorAtUV(float u, float v, const VekColor4F* color);
    // Copies count bytes to byte offset of every pixel: 0; -1 null bytes, count not below the
    // bytes per pixel, or offset + count past the pixel; -2 without pixels.
    int32_t fillChannels(uint32_t offset, const uint8_t* bytes, uint32_t count);

private:
    // The shared end of load and createEmpty: fill makes the pixels (0) or fails (negative).
    template <class Fill>
    static int32_t request(const char* path, VekTexture** out, uint8_t loadFlags,
                           uint8_t textureFlags, uint8_t pixelFormat, Fill fill);
    // The pixel index of a texture coordinate pair; false outside.
    bool indexOfUV(float u, float v, uint32_t* x, uint32_t* y) const;
    uint8_t* pixelAddress(uint32_t x, uint32_t y) const;
    void deleteTextureObject();

    uint32_t glName_ = 0;
    // Never reset, not even by init: the count only grows.
    uint32_t uploadCount_ = 0;
    std::unique_ptr<uint8_t[]> pixels_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int8_t bytesPerPixel_ = 0;
    uint8_t pixelFormat_ = VekPixelFormatDefault;
    uint8_t flags_ = 0;

    static inline std::vector<VekTexture*> container_;
};
