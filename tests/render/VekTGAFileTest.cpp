/*
 * Tests the TGA reader and writer and the image class that loads and saves through them. withRuns
 * builds pictures whose rows hold repeated pixels, so run-length files contain both packet kinds.
 * readFile wraps the static reader, which returns an owned pixel buffer and reports width, height
 * and bytes per pixel through pointers. The reader is checked across types, depths, origins,
 * skipped header fields and malformed input, and the writer's output and error codes are checked
 * directly. The VekImage tests cover load, per-pixel colour, create and save, including how a
 * failed call leaves the image.
 */
#include "FileSizeLimit.h"
#include "TGATestSupport.h"
#include "TempDir.h"

#include "core/math/VekColor4F.h"
#include "render/VekImage.h"
#include "render/VekTGAFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using TGATest::Picture;

// A picture whose rows start with three equal pixels (run-length packets) followed by distinct
// ones (raw packets).
Picture withRuns(uint16_t width, uint16_t height, uint8_t bytesPerPixel) {
    // Starts from a picture of distinct pixels and copies pixel 0 of each row into x 1 and 2, so
    // each row begins with three equal pixels. The x < width bound keeps narrow pictures in range.
    Picture p = TGATest::numbered(width, height, bytesPerPixel);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 1; x < 3 && x < width; ++x)
            std::copy(p.pixel(0, y), p.pixel(0, y) + bytesPerPixel,
                      p.bytes.begin() + (size_t(y) * width + x) * bytesPerPixel);
    return p;
}

struct ReadResult {
    std::unique_ptr<uint8_t[]> pixels;
    // Defaults of 99 show whether the reader wrote each output: the failure cases expect every
    // output to become 0.
    uint32_t width = 99, height = 99;
    uint8_t bytesPerPixel = 99;
    std::vector<uint8_t> bytes() const {
        const size_t n = size_t(width) * height * bytesPerPixel;
        // A null buffer compares as empty rather than being read.
        return pixels ? std::vector<uint8_t>(pixels.get(), pixels.get() + n)
                      : std::vector<uint8_t>{};
    }
};

// The bottomUp argument picks the row order of the returned buffer.
ReadResult readFile(const std::string& path, int32_t bottomUp) {
    ReadResult r;
    r.pixels = VekTGAFile::read(path, &r.width, &r.height, &r.bytesPerPixel, bottomUp);
    return r;
}

TEST(VekTGAFileTest, EveryTypeAndDepthReadsInEitherRowOrder) {
    TempDir dir;
    // Types 2, 3 and 10 are uncompressed true-colour, uncompressed grey and run-length
    // true-colour. Descriptor 0x20 marks a top-left origin, and 0x28 also sets 8 attribute bits.
    for (uint8_t type : {2, 3, 10})
        for (uint8_t bytesPerPixel : {1, 3, 4})
            for (uint8_t descriptor : {0x00, 0x20, 0x28})
                for (int32_t bottomUp : {0, 1}) {
                    SCOPED_TRACE(testing::Message()
                                 << "type " << int(type) << ", " << int(bytesPerPixel)
                                 << " bytes, descriptor " << int(descriptor) << ", bottomUp "
                                 << bottomUp);
                    const Picture p = withRuns(5, 3, bytesPerPixel);
                    TGATest::Header h;
                    h.type = type;
                    h.descriptor = descriptor;
                    const auto path = dir.write("p.tga", TGATest::file(p, h));
                    const ReadResult r = readFile(path, bottomUp);
                    ASSERT_NE(r.pixels, nullptr);
                    EXPECT_EQ(r.width, 5u);
                    EXPECT_EQ(r.height, 3u);
                    EXPECT_EQ(r.bytesPerPixel, bytesPerPixel);
                    // The expected bytes depend only on bottomUp, never on the descriptor, so the
                    // reader converts whatever order the file stores into the order asked for.
                    EXPECT_EQ(r.bytes(), bottomUp == 1 ? p.bottomFirst() : p.bytes);
                }
}

TEST(VekTGAFileTest, IdFieldAndColourMapAreSkipped) {
    TempDir dir;
    const Picture p = TGATest::numbered(4, 2, 3);
    TGATest::Header h;
    h.id = "made by a test";
    h.colourMapType = 1;
    h.colourMapLength = 5;
    h.colourMapEntryBits = 15; // rounded up to 2 bytes per entry
    // The reader must skip the ID text and the 5 two-byte map entries, 10 bytes, to reach the
    // pixels, for both raw and run-length types.
    for (uint8_t type : {2, 10}) {
        h.type = type;
        const ReadResult r = readFile(dir.write("p.tga", TGATest::file(p, h)), 0);
        ASSERT_NE(r.pixels, nullptr) << int(type);
        EXPECT_EQ(r.bytes(), p.bytes) << int(type);
    }
}

TEST(VekTGAFileTest, ZeroWidthReadsAsAnEmptyBuffer) {
    TempDir dir;
    TGATest::Header h;
    h.width = 0;
    h.height = 7;
    // Only a header is written. The reader still returns a buffer, reports width 0 and height 7,
    // and derives 3 bytes per pixel from the header's depth.
    const ReadResult r = readFile(dir.write("p.tga", TGATest::header(h)), 0);
    EXPECT_NE(r.pixels, nullptr);
    EXPECT_EQ(r.width, 0u);
    EXPECT_EQ(r.height, 7u);
    EXPECT_EQ(r.bytesPerPixel, 3u);
}

TEST(VekTGAFileTest, MalformedFilesGiveNullAndZeroOutputs) {
    TempDir dir;
    const Picture p = TGATest::numbered(4, 4, 4);
    const std::string good = TGATest::file(p, {});
    TGATest::Header huge;
    // 65535 x 65535 pixels at 4 bytes each declare about 17 GB, backed by ten bytes of data.
    huge.width = huge.height = 0xFFFF;
    huge.depth = 32;
    // 2^32 bytes: zero when the size is computed in 32 bits.
    TGATest::Header wraps = huge;
    wraps.width = wraps.height = 32768;
    TGATest::Header hugeRunLength = huge;
    hugeRunLength.type = 10;
    TGATest::Header longId;
    longId.width = longId.height = 1;
    std::string longIdFile = TGATest::header(longId);
    // Byte 0 of a TGA header is the ID length.
    longIdFile[0] = char(200); // declares more ID bytes than follow
    // Copies the valid file with one header byte changed: byte 2 is the image type, byte 16 the
    // pixel depth.
    auto withByte = [&](size_t at, uint8_t value) {
        std::string s = good;
        s[at] = char(value);
        return s;
    };
    TGATest::Header runs;
    runs.type = 10;
    // A run packet whose pixel value is cut off by the end of the file.
    const std::string cutRun =
        TGATest::header({10, 24, 2, 1, 0, "", 0, 0, 0}) + std::string("\x81\x01\x02", 3);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", good.substr(0, 17)},
        {"colour-mapped type 1", withByte(2, 1)},
        {"run-length colour-mapped type 9", withByte(2, 9)},
        {"run-length grey type 11", withByte(2, 11)},
        {"depth 15", withByte(16, 15)},
        {"depth 16", withByte(16, 16)},
        {"pixels one byte short", good.substr(0, good.size() - 1)},
        {"huge dimensions with a few bytes", TGATest::header(huge) + "0123456789"},
        {"2^32 bytes of pixels with a few bytes", TGATest::header(wraps) + "0123456789"},
        {"huge run-length image with a few packets",
         TGATest::header(hugeRunLength) + std::string(40, char(0xFF))},
        {"ID field past the end", longIdFile},
        {"run-length pixel value cut off", cutRun},
        {"run-length packets end early",
         TGATest::file(p, runs).substr(0, TGATest::file(p, runs).size() - 3)},
    };
    // Every case must return null and zero all three outputs, not leave the 99 defaults.
    for (const auto& c : cases) {
        const ReadResult r = readFile(dir.write("bad.tga", c.bytes), 1);
        EXPECT_EQ(r.pixels, nullptr) << c.what;
        EXPECT_EQ(r.width, 0u) << c.what;
        EXPECT_EQ(r.height, 0u) << c.what;
        EXPECT_EQ(r.bytesPerPixel, 0u) << c.what;
    }
    // A missing file and a directory path both fail.
    EXPECT_EQ(readFile(dir.file("missing.tga"), 0).pixels, nullptr);
    EXPECT_EQ(readFile(dir.path(), 0).pixels, nullptr);
}

TEST(VekTGAFileTest, RunLengthPacketPastTheImageIsCut) {
    TempDir dir;
    // A 2 x 2 image whose single run packet claims 128 pixels, then a raw packet that would
    // write past the buffer as well.
    const std::string bytes = TGATest::header({10, 24, 2, 2, 0x20, "", 0, 0, 0}) +
                              std::string("\xFF\x30\x20\x10\x7F", 5) + std::string(384, 'x');
    // The run is cut at the image's 4 pixels, and the raw packet after it adds nothing.
    const ReadResult r = readFile(dir.write("over.tga", bytes), 0);
    ASSERT_NE(r.pixels, nullptr);
    // Each pixel's three file bytes come out in reverse order, repeated for all four pixels.
    const std::vector<uint8_t> expected = {0x10, 0x20, 0x30, 0x10, 0x20, 0x30,
                                           0x10, 0x20, 0x30, 0x10, 0x20, 0x30};
    EXPECT_EQ(r.bytes(), expected);
}

TEST(VekTGAFileTest, WriterStoresBytesAsGivenWithTheDescriptorsRowOrder) {
    TempDir dir;
    const Picture p = TGATest::numbered(3, 2, 3);
    for (int32_t topLeft : {0, 1}) {
        const auto path = dir.file("w.tga");
        // The last argument picks the origin recorded in the descriptor; the pixel bytes are
        // stored unchanged.
        ASSERT_EQ(VekTGAFile::write(path.c_str(), 3, 2, 3, p.bytes.data(), topLeft), 0);
        const std::string bytes = TempDir::readPath(path);
        // An 18-byte header followed by 3 x 2 x 3 = 18 pixel bytes.
        ASSERT_EQ(bytes.size(), 18u + 18u);
        TGATest::Header h;
        h.width = 3;
        h.height = 2;
        h.descriptor = topLeft ? 0x20 : 0;
        EXPECT_EQ(bytes.substr(0, 18), TGATest::header(h));
        EXPECT_EQ(bytes.substr(18), std::string(p.bytes.begin(), p.bytes.end()));
        // Read back, the channels come out swapped: the writer leaves ordering to its caller.
        const ReadResult r = readFile(path, topLeft ? 0 : 1);
        ASSERT_NE(r.pixels, nullptr);
        EXPECT_EQ(r.pixels[0], p.bytes[2]);
        EXPECT_EQ(r.pixels[2], p.bytes[0]);
    }
}

// The first five calls return -1 and create no file; a path in a directory that does not exist
// gives -2.
TEST(VekTGAFileTest, WriterRefusesWhatItCannotStore) {
    TempDir dir;
    const std::vector<uint8_t> pixels(70000 * 4, 1);
    const auto path = dir.file("w.tga");
    EXPECT_EQ(VekTGAFile::write(path.c_str(), 2, 2, 4, pixels.data(), 0), -1);
    EXPECT_EQ(VekTGAFile::write(path.c_str(), 0, 2, 3, pixels.data(), 0), -1);
    // 70000 does not fit the 16-bit width field of a TGA header.
    EXPECT_EQ(VekTGAFile::write(path.c_str(), 70000, 1, 3, pixels.data(), 0), -1);
    EXPECT_EQ(VekTGAFile::write(nullptr, 2, 2, 3, pixels.data(), 0), -1);
    EXPECT_EQ(VekTGAFile::write(path.c_str(), 2, 2, 3, nullptr, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(VekTGAFile::write(dir.file("no/such/dir.tga").c_str(), 2, 2, 3, pixels.data(), 0),
              -2);
}

TEST(VekTGAFileTest, FailedWritesAreReported) {
    TempDir dir;
    const std::vector<uint8_t> pixels(100 * 100 * 3, 9);
    // The test needs the limit in force; without it both writes would succeed.
    FileSizeLimit limit(25);
    ASSERT_TRUE(limit.active());
    // Large pixels fail while they are written, small ones only when the close flushes them.
    EXPECT_EQ(VekTGAFile::write(dir.file("a.tga").c_str(), 100, 100, 3, pixels.data(), 0), -4);
    EXPECT_EQ(VekTGAFile::write(dir.file("b.tga").c_str(), 2, 2, 3, pixels.data(), 0), -4);
}

TEST(VekImageTest, LoadsTakesTheBufferAndFailedLoadEmpties) {
    TempDir dir;
    const Picture p = TGATest::numbered(3, 2, 4);
    TGATest::Header h;
    h.descriptor = 0x20;
    const auto path = dir.write("i.tga", TGATest::file(p, h));
    VekImage image;
    // The file is stored top-first (descriptor 0x20) and loaded bottom-up, so rows are reversed in
    // memory.
    ASSERT_EQ(image.load(path.c_str(), 1), 0);
    EXPECT_EQ(image.getWidth(), 3u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(image.getBytesPerPixel(), 4);
    // The image keeps the path it was loaded from as its name.
    ASSERT_NE(image.getName(), nullptr);
    EXPECT_EQ(*image.getName(), path);
    // Bottom-up: row 0 is the picture's bottom row.
    uint8_t* pixel = nullptr;
    // On success pixelAt returns the bytes per pixel, 4 here, and points at the pixel.
    ASSERT_EQ(image.pixelAt(2, 0, &pixel), 4);
    EXPECT_TRUE(std::equal(pixel, pixel + 4, p.pixel(2, 1)));
    // An x or y at the size is out of range, and a null output pointer also gives -1.
    EXPECT_EQ(image.pixelAt(3, 0, &pixel), -1);
    EXPECT_EQ(image.pixelAt(0, 2, &pixel), -1);
    EXPECT_EQ(image.pixelAt(0, 0, nullptr), -1);

    // A failed load frees the buffer and resets size, depth and name, so no earlier state remains.
    EXPECT_EQ(image.load(dir.file("missing.tga").c_str(), 1), -1);
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0u);
    EXPECT_EQ(image.getBytesPerPixel(), 0);
    EXPECT_EQ(image.getName(), nullptr);
    EXPECT_EQ(image.load(nullptr, 0), -1);
}

TEST(VekImageTest, ColourOfEachPixelSize) {
    const struct {
        int32_t bytesPerPixel;
        std::vector<uint8_t> bytes;
        VekColor4F expected;
    } cases[] = {
        {1, {51}, {0.2f, 0.2f, 0.2f, 0.5f}}, // alpha untouched
        {2, {51, 102}, {0.2f, 0.2f, 0.2f, 0.4f}},
        {3, {51, 102, 153}, {0.2f, 0.4f, 0.6f, 1.0f}},
        {4, {51, 102, 153, 204}, {0.2f, 0.4f, 0.6f, 0.8f}},
        {5, {51, 102, 153, 204, 255}, {0.9f, 0.9f, 0.9f, 0.5f}}, // unchanged
    };
    // Channels are byte / 255, so 51 gives 0.2. One byte sets grey and keeps alpha, two set grey
    // plus alpha, three set alpha to 1, and four set all channels.
    for (const auto& c : cases) {
        VekImage image(1, 1, c.bytesPerPixel);
        std::copy(c.bytes.begin(), c.bytes.end(), image.getPixels());
        VekColor4F colour(0.9f, 0.9f, 0.9f, 0.5f);
        // The 5-byte case also returns 0 but leaves the colour as it was.
        ASSERT_EQ(image.colorAt(0, 0, &colour), 0);
        EXPECT_NEAR(colour.red(), c.expected.red(), 1e-6) << c.bytesPerPixel;
        EXPECT_NEAR(colour.green(), c.expected.green(), 1e-6) << c.bytesPerPixel;
        EXPECT_NEAR(colour.blue(), c.expected.blue(), 1e-6) << c.bytesPerPixel;
        EXPECT_NEAR(colour.alpha(), c.expected.alpha(), 1e-6) << c.bytesPerPixel;
        // x 1 is outside the 1 x 1 image, and a null colour pointer is refused.
        EXPECT_EQ(image.colorAt(1, 0, &colour), -1);
        EXPECT_EQ(image.colorAt(0, 0, nullptr), -1);
    }
}

TEST(VekImageTest, CreateAndSave) {
    TempDir dir;
    VekImage image;
    // An image without pixels cannot be saved.
    EXPECT_EQ(image.save(dir.file("e.tga").c_str()), -1);
    ASSERT_EQ(image.create(2, 1, 3), 0);
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(bytes), std::end(bytes), image.getPixels());
    for (auto bad :
         {std::array{0, 1, 3}, std::array{2, -1, 3}, std::array{2, 1, 0}, std::array{2, 1, 128}}) {
        // Zero width, negative height, zero depth and 128 bytes per pixel are refused, and the
        // existing 2 x 1 image stays.
        EXPECT_EQ(image.create(bad[0], bad[1], bad[2]), -1);
        EXPECT_EQ(image.getWidth(), 2u); // unchanged
    }
    ASSERT_EQ(image.save(dir.file("s.tga").c_str()), 0);
    const std::string file = dir.read("s.tga");
    // An 18-byte header plus 2 x 1 x 3 pixel bytes.
    ASSERT_EQ(file.size(), 24u);
    EXPECT_EQ(file[17], 0); // bottom row first
    EXPECT_EQ(file.substr(18), std::string("\x01\x02\x03\x04\x05\x06", 6));

    VekImage grey(2, 2, 1);
    ASSERT_NE(grey.getPixels(), nullptr);
    // Saving a one-byte-per-pixel image fails with -2.
    EXPECT_EQ(grey.save(dir.file("g.tga").c_str()), -2);
    // Zero height yields no buffer, and the width reads 0 rather than 3.
    VekImage none(3, 0, 3);
    EXPECT_EQ(none.getPixels(), nullptr);
    EXPECT_EQ(none.getWidth(), 0u);
}

} // namespace
