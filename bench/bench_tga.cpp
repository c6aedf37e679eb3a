// TGA reads of a 2048 x 2048 32-bit image, the size of the largest textures: the rate is that of
// the pixel data. The file sits in the page cache after the first read, so this measures the
// reader (channel swap and row order included), not the disk.

#include "render/VekTGAFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t Side = 2048;

// A type-2 or type-10 file in the temporary directory, removed when the program ends.
class BenchFile {
public:
    BenchFile(uint8_t type, uint8_t descriptor) {
        const char* base = std::getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/vek-bench-tga-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0)
            return;
        close(fd);
        std::vector<uint8_t> bytes(18, 0);
        bytes[2] = type;
        bytes[12] = bytes[14] = Side & 0xFF;
        bytes[13] = bytes[15] = Side >> 8;
        bytes[16] = 32;
        bytes[17] = descriptor;
        for (uint32_t y = 0; y < Side; ++y)
            for (uint32_t x = 0; x < Side; x += type == 10 ? 4 : 1) {
                // Runs of four equal pixels for the run-length file.
                if (type == 10)
                    bytes.push_back(0x83);
                for (uint8_t c : {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255)})
                    bytes.push_back(c);
            }
        if (FILE* file = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~BenchFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void readLoop(benchmark::State& state, const BenchFile& file, int32_t bottomUp) {
    uint32_t width = 0, height = 0;
    uint8_t bytesPerPixel = 0;
    for (auto _ : state) {
        auto pixels = VekTGAFile::read(file.path(), &width, &height, &bytesPerPixel, bottomUp);
        if (!pixels) {
            state.SkipWithError("the file could not be read");
            return;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Side * Side * 4);
}

// The usual texture case: a bottom-first file read bottom-first.
void BM_ReadTGA32(benchmark::State& state) {
    static const BenchFile file(2, 0x00);
    readLoop(state, file, 1);
}
BENCHMARK(BM_ReadTGA32)->Unit(benchmark::kMillisecond);

// Rows reversed on the way.
void BM_ReadTGA32Flipped(benchmark::State& state) {
    static const BenchFile file(2, 0x20);
    readLoop(state, file, 1);
}
BENCHMARK(BM_ReadTGA32Flipped)->Unit(benchmark::kMillisecond);

void BM_ReadTGA32RunLength(benchmark::State& state) {
    static const BenchFile file(10, 0x00);
    readLoop(state, file, 1);
}
BENCHMARK(BM_ReadTGA32RunLength)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
