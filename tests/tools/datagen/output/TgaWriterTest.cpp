// The generator's own TGA files (8-bit grey and 32-bit RGBA) as the engine's reader sees them.
#include "output/TgaWriter.h"

#include "TempDir.h"

#include "render/VekTGAFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Eight read-backs in all: two pixel sizes, each written with its rows stored top first and bottom
// first, and each read back asking for both row orders; every one must give the same pixels in the
// order asked for.
TEST(TgaWriterTest, GreyAndRgbaFilesReadBackInEitherStoredAndRequestedRowOrder) {
    TempDir dir;
    const int width = 5, height = 3;
    for (int bytesPerPixel : {1, 4})
        for (bool topFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(bytesPerPixel) +
                         (topFirst ? " top first" : " bottom first"));
            // Every byte different: a swapped channel, row or column shows.
            std::vector<uint8_t> pixels(size_t(width * height * bytesPerPixel));
            // Values wrap at 256, but 7 is odd, so no two of the at most 60 indices here share a
            // value: index 0 gives 3, index 1 gives 10, index 36 gives 255 and index 37 wraps to
            // 6.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint8_t(7 * i + 3);
            const std::vector<uint8_t> file =
                bytesPerPixel == 1 ? TgaWriter::grey(width, height, pixels.data(), topFirst)
                                   : TgaWriter::rgba(width, height, pixels.data(), topFirst);
            const std::string path =
                dir.write("picture.tga", std::string(file.begin(), file.end()));
            // Whatever order the file stores, bottomUp 0 must hand back the top row first and
            // bottomUp 1 the bottom row first.
            for (int bottomUp : {0, 1}) {
                uint32_t w = 0, h = 0;
                uint8_t bpp = 0;
                const std::unique_ptr<uint8_t[]> read =
                    VekTGAFile::read(path, &w, &h, &bpp, bottomUp);
                ASSERT_TRUE(read);
                ASSERT_EQ(w, uint32_t(width));
                ASSERT_EQ(h, uint32_t(height));
                ASSERT_EQ(bpp, bytesPerPixel);
                const size_t rowBytes = size_t(width * bytesPerPixel);
                for (int row = 0; row < height; ++row) {
                    // With 3 rows and bottomUp set, read row 0 must equal written row 2 and read
                    // row 2 written row 0, while the middle row stays put.
                    const int source = bottomUp ? height - 1 - row : row;
                    EXPECT_EQ(std::vector<uint8_t>(read.get() + row * rowBytes,
                                                   read.get() + (row + 1) * rowBytes),
                              std::vector<uint8_t>(pixels.begin() + source * rowBytes,
                                                   pixels.begin() + (source + 1) * rowBytes))
                        << "bottomUp " << bottomUp << ", row " << row;
                }
            }
        }
}

// Each call breaks one rule and must get an empty vector: a zero width, a negative height, a width
// of 65536 (one more than a TGA header's 16-bit size field holds), and no pixels.
TEST(TgaWriterTest, RefusesSizesTheFormatCannotHold) {
    const std::vector<uint8_t> pixels(4, 0);
    EXPECT_TRUE(TgaWriter::grey(0, 1, pixels.data()).empty());
    EXPECT_TRUE(TgaWriter::rgba(1, -1, pixels.data()).empty());
    EXPECT_TRUE(TgaWriter::grey(65536, 1, pixels.data()).empty());
    EXPECT_TRUE(TgaWriter::rgba(1, 1, nullptr).empty());
}

} // namespace
