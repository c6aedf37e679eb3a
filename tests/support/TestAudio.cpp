/*
 * Writes a WAV file by building the whole RIFF header and the 16-bit sample data in memory, then
 * writing it out in one call.
 */
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace TestAudio {

namespace {
// Little-endian, as WAV header fields and samples require.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
} // namespace

void writeWav(const std::string& path, double seconds, double frequency, double amplitude) {
    const uint32_t rate = 44100;
    const uint32_t frames = uint32_t(seconds * rate);
    std::vector<uint8_t> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after this field: 36 header bytes plus 2 bytes per mono
    // frame. Half a second gives 22050 frames and a size of 44136.
    put32(bytes, 36 + frames * 2);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, 1); // mono
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(bytes, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
        // Scaled to the signed 16-bit range, then reinterpreted as unsigned so put16 writes its
        // two's-complement bytes.
        put16(bytes, uint32_t(uint16_t(int16_t(v * 32767.0))));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

} // namespace TestAudio
