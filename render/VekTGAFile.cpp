#include "render/VekTGAFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

constexpr size_t HeaderSize = 18;
constexpr uint8_t TypeTrueColor = 2;
constexpr uint8_t TypeGrey = 3;
constexpr uint8_t TypeRunLength = 10;
constexpr uint8_t DescriptorTopFirst = 0x20;
constexpr uint32_t MaxPacketPixels = 128;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

uint16_t little16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// Serves the packets of a run-length image from the file in large reads, never more than the
// file holds.
class PacketReader {
public:
    explicit PacketReader(FILE* file) : file_(file) {}

    bool take(uint8_t* target, size_t count) {
        while (count > 0) {
            if (position_ == end_ && !refill())
                return false;
            const size_t n = std::min(count, end_ - position_);
            std::memcpy(target, buffer_ + position_, n);
            position_ += n;
            target += n;
            count -= n;
        }
        return true;
    }

private:
    bool refill() {
        position_ = 0;
        end_ = std::fread(buffer_, 1, sizeof(buffer_), file_);
        return end_ > 0;
    }

    FILE* file_;
    uint8_t buffer_[16384];
    size_t position_ = 0;
    size_t end_ = 0;
};

template <uint32_t Size> void fillRun(uint8_t* target, const uint8_t* value, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i, target += Size)
        std::memcpy(target, value, Size);
}

// Fixed sizes let the copies become single stores.
void fillRun(uint8_t* target, const uint8_t* value, uint64_t count, uint32_t bytesPerPixel) {
    if (bytesPerPixel == 4)
        fillRun<4>(target, value, count);
    else if (bytesPerPixel == 3)
        fillRun<3>(target, value, count);
    else
        std::memset(target, value[0], size_t(count));
}

// Expands packets until the buffer holds pixelCount pixels. A packet that runs past the end of
// the image is cut there.
bool readPackets(FILE* file, uint8_t* pixels, uint64_t pixelCount, uint32_t bytesPerPixel) {
    PacketReader reader(file);
    uint64_t filled = 0;
    while (filled < pixelCount) {
        uint8_t header = 0;
        if (!reader.take(&header, 1))
            return false;
        const uint64_t count = std::min<uint64_t>((header & 0x7F) + 1, pixelCount - filled);
        uint8_t* target = pixels + filled * bytesPerPixel;
        if (header & 0x80) {
            uint8_t value[4];
            if (!reader.take(value, bytesPerPixel))
                return false;
            fillRun(target, value, count, bytesPerPixel);
        } else if (!reader.take(target, size_t(count * bytesPerPixel))) {
            return false;
        }
        filled += count;
    }
    return true;
}

// B, G, R(, A) to R, G, B(, A).
void swapRedBlue(uint8_t* pixels, uint64_t pixelCount, uint32_t bytesPerPixel) {
    if (bytesPerPixel == 4) {
        for (uint64_t i = 0; i < pixelCount; ++i, pixels += 4) {
            uint32_t p;
            std::memcpy(&p, pixels, 4);
            // Bytes 0 and 2 trade places whatever the host's byte order.
            const uint32_t low = p & 0x000000FFu, high = p & 0x00FF0000u;
            p = (p & 0xFF00FF00u) | low << 16 | high >> 16;
            std::memcpy(pixels, &p, 4);
        }
    } else if (bytesPerPixel == 3) {
        for (uint64_t i = 0; i < pixelCount; ++i, pixels += 3)
            std::swap(pixels[0], pixels[2]);
    }
}

void reverseRows(uint8_t* pixels, uint32_t height, size_t rowBytes) {
    for (uint32_t i = 0; i < height / 2; ++i)
        std::swap_ranges(pixels + size_t(i) * rowBytes, pixels + size_t(i + 1) * rowBytes,
                         pixels + size_t(height - 1 - i) * rowBytes);
}

// The least number of bytes that can hold pixelCount pixels of the image type.
uint64_t leastPixelBytes(uint8_t type, uint64_t pixelCount, uint32_t bytesPerPixel) {
    if (type != TypeRunLength)
        return pixelCount * bytesPerPixel;
    // Each packet holds at most 128 pixels in at least a header and one pixel value.
    return (pixelCount + MaxPacketPixels - 1) / MaxPacketPixels * (1 + bytesPerPixel);
}

} // namespace

std::unique_ptr<uint8_t[]> VekTGAFile::read(const char* path, uint32_t* width, uint32_t* height,
                                            uint8_t* bytesPerPixel, int32_t bottomUp) {
    if (!width || !height || !bytesPerPixel)
        return nullptr;
    *width = *height = 0;
    *bytesPerPixel = 0;
    if (!path)
        return nullptr;
    FileHandle file(std::fopen(path, "rb"));
    if (!file)
        return nullptr;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    uint8_t header[HeaderSize];
    if (std::fread(header, 1, HeaderSize, file.get()) != HeaderSize)
        return nullptr;

    const uint8_t type = header[2];
    if (type != TypeTrueColor && type != TypeGrey && type != TypeRunLength)
        return nullptr;
    const uint8_t depth = header[16];
    if (depth != 8 && depth != 24 && depth != 32)
        return nullptr;
    const uint32_t bpp = depth / 8;
    const uint32_t w = little16(header + 12);
    const uint32_t h = little16(header + 14);
    // 65535 x 65535 x 4 needs more than 32 bits.
    const uint64_t pixelCount = uint64_t(w) * h;
    const uint64_t size = pixelCount * bpp;

    uint64_t offset = HeaderSize + header[0];
    if (header[1] == 1)
        offset += uint64_t(little16(header + 5)) * ((header[7] + 7u) / 8u);
    // A file too short for the pixels it declares is refused before anything is allocated, so a
    // few bytes cannot ask for gigabytes.
    const uint64_t fileSize = uint64_t(info.st_size);
    if (offset > fileSize || fileSize - offset < leastPixelBytes(type, pixelCount, bpp))
        return nullptr;
    if (std::fseek(file.get(), long(offset), SEEK_SET) != 0)
        return nullptr;

    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size_t(size)]);
    if (!pixels)
        return nullptr;
    if (type == TypeRunLength) {
        if (!readPackets(file.get(), pixels.get(), pixelCount, bpp))
            return nullptr;
    } else if (std::fread(pixels.get(), 1, size_t(size), file.get()) != size) {
        return nullptr;
    }
    file.reset();

    swapRedBlue(pixels.get(), pixelCount, bpp);
    const bool topFirst = header[17] & DescriptorTopFirst;
    const bool wantTopFirst = bottomUp != 1;
    if (topFirst != wantTopFirst)
        reverseRows(pixels.get(), h, size_t(w) * bpp);

    *width = w;
    *height = h;
    *bytesPerPixel = uint8_t(bpp);
    return pixels;
}

std::unique_ptr<uint8_t[]> VekTGAFile::read(const std::string& path, uint32_t* width,
                                            uint32_t* height, uint8_t* bytesPerPixel,
                                            int32_t bottomUp) {
    return read(path.c_str(), width, height, bytesPerPixel, bottomUp);
}

int8_t VekTGAFile::write(const char* path, int32_t width, int32_t height, int32_t bytesPerPixel,
                         const uint8_t* pixels, int32_t topLeft) {
    // The header holds sizes in 16 bits; a larger one would be written truncated.
    if (!path || !pixels || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
        bytesPerPixel != 3)
        return VekTGAWriteStatus::BadArguments;
    uint8_t header[HeaderSize] = {};
    header[2] = TypeTrueColor;
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 24;
    header[17] = topLeft ? DescriptorTopFirst : 0;

    FILE* file = std::fopen(path, "wb");
    if (!file)
        return VekTGAWriteStatus::OpenFailed;
    if (std::fwrite(header, 1, HeaderSize, file) != HeaderSize) {
        std::fclose(file);
        return VekTGAWriteStatus::HeaderFailed;
    }
    const size_t size = size_t(width) * size_t(height) * 3;
    const bool written = std::fwrite(pixels, 1, size, file) == size;
    // The close flushes the last bytes, so its failure loses pixels too.
    if (std::fclose(file) != 0 || !written)
        return VekTGAWriteStatus::PixelsFailed;
    return VekTGAWriteStatus::Written;
}
