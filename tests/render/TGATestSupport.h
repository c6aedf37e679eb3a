#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds TGA files byte by byte for tests, independently of the engine's reader and writer.
namespace TGATest {

// Colours as 0xRRGGBB, the form the pictures take them in.
constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x00FF00,
                   Blue = 0x0000FF;

// A picture in the engine's order: rows top first, each pixel's bytes R, G, B(, A) or grey.
struct Picture {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bytesPerPixel = 0;
    std::vector<uint8_t> bytes;

    const uint8_t* pixel(uint32_t x, uint32_t y) const {
        return bytes.data() + (size_t(y) * width + x) * bytesPerPixel;
    }
    // The same bytes with the rows in the other order.
    std::vector<uint8_t> bottomFirst() const {
        std::vector<uint8_t> rows;
        const size_t rowBytes = size_t(width) * bytesPerPixel;
        for (uint32_t y = height; y-- > 0;)
            rows.insert(rows.end(), bytes.begin() + y * rowBytes,
                        bytes.begin() + (y + 1) * rowBytes);
        return rows;
    }
};

// Every byte distinct enough to catch swapped channels, rows or columns.
inline Picture numbered(uint16_t width, uint16_t height, uint8_t bytesPerPixel) {
    Picture p{width, height, bytesPerPixel, {}};
    for (size_t i = 0; i < size_t(width) * height * bytesPerPixel; ++i)
        p.bytes.push_back(uint8_t(7 * i + 11));
    return p;
}

// The top half one colour, the bottom half another (R, G, B).
inline Picture twoColours(uint16_t width, uint16_t height, uint32_t top, uint32_t bottom) {
    Picture p{width, height, 3, {}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t c = y < height / 2u ? top : bottom;
            p.bytes.insert(p.bytes.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return p;
}

struct Header {
    uint8_t type = 2;
    uint8_t depth = 24;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t descriptor = 0;
    std::string id;
    uint8_t colourMapType = 0;
    uint16_t colourMapLength = 0;
    uint8_t colourMapEntryBits = 0;
};

inline void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

// The 18 header bytes, the ID field and colour-map filler of the declared size.
inline std::string header(const Header& h) {
    std::string s;
    s.push_back(char(h.id.size()));
    s.push_back(char(h.colourMapType));
    s.push_back(char(h.type));
    put16(s, 0);
    put16(s, h.colourMapLength);
    s.push_back(char(h.colourMapEntryBits));
    put16(s, 0);
    put16(s, 0);
    put16(s, h.width);
    put16(s, h.height);
    s.push_back(char(h.depth));
    s.push_back(char(h.descriptor));
    s += h.id;
    if (h.colourMapType == 1)
        s.append(size_t(h.colourMapLength) * ((h.colourMapEntryBits + 7) / 8), char(0x5A));
    return s;
}

// The pixel data as the file stores it: rows in the descriptor's order, B, G, R(, A).
inline std::vector<std::vector<uint8_t>> storedPixels(const Picture& p, bool topFirst) {
    std::vector<std::vector<uint8_t>> pixels;
    for (uint32_t i = 0; i < p.height; ++i) {
        const uint32_t y = topFirst ? i : p.height - 1 - i;
        for (uint32_t x = 0; x < p.width; ++x) {
            std::vector<uint8_t> v(p.pixel(x, y), p.pixel(x, y) + p.bytesPerPixel);
            if (v.size() >= 3)
                std::swap(v[0], v[2]);
            pixels.push_back(v);
        }
    }
    return pixels;
}

// Run-length packets mixing runs and raw packets: pairs of equal neighbours become runs,
// everything else raw packets of up to three pixels.
inline std::string runLength(const std::vector<std::vector<uint8_t>>& pixels) {
    std::string s;
    size_t i = 0;
    while (i < pixels.size()) {
        if (i + 1 < pixels.size() && pixels[i] == pixels[i + 1]) {
            size_t n = 1;
            while (i + n < pixels.size() && n < 128 && pixels[i + n] == pixels[i])
                ++n;
            s.push_back(char(0x80 | (n - 1)));
            s.append(pixels[i].begin(), pixels[i].end());
            i += n;
        } else {
            const size_t n = std::min<size_t>(3, pixels.size() - i);
            s.push_back(char(n - 1));
            for (size_t k = 0; k < n; ++k)
                s.append(pixels[i + k].begin(), pixels[i + k].end());
            i += n;
        }
    }
    return s;
}

// A whole file of the picture with the header's type, ID and colour map.
inline std::string file(const Picture& p, Header h) {
    h.width = p.width;
    h.height = p.height;
    h.depth = uint8_t(p.bytesPerPixel * 8);
    const auto pixels = storedPixels(p, h.descriptor & 0x20);
    std::string s = header(h);
    if (h.type == 10) {
        s += runLength(pixels);
    } else {
        for (const auto& v : pixels)
            s.append(v.begin(), v.end());
    }
    return s;
}

} // namespace TGATest
