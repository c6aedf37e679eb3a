/*
 * Tests the texture class against a live fixed-function GL context. It covers sharing by hashed
 * full path, reuse modes, upload formats, filters and environment, dropping mipmaps, keeping or
 * freeing pixels, GL object lifetime, rereading images, empty textures, pixel and colour access,
 * name tables, the container dump, upright drawing, and the mipmap chain compared with GLU. SetUp
 * saves VekTexture::loadDefaults and puts binding, unpack alignment and texture environment into
 * known states, so later checks can tell what the texture code changed. TearDown restores the
 * defaults and fails if any texture remains in the global container. Every texture a test makes is
 * held by HeldTexture, which releases it at the end of its scope.
 */
#include "TGATestSupport.h"
#include "TempDir.h"
#include "TestGL.h"

#include "core/math/VekColor4F.h"
#include "core/text/VekUtils.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

using TGATest::Blue;
using TGATest::Green;
using TGATest::Picture;
using TGATest::Red;

// Releases the texture it holds at the end of the scope.
struct HeldTexture {
    VekTexture* texture = nullptr;
    HeldTexture() = default;
    // Copying is deleted so each held texture is released exactly once.
    HeldTexture(const HeldTexture&) = delete;
    ~HeldTexture() { vekRelease(texture); }
    // The address lets load and create functions fill in the texture, and those functions expect
    // it to start out null.
    VekTexture** out() { return &texture; }
    VekTexture* operator->() const { return texture; }
};

// Queries the currently bound 2D texture. A level that was never specified reports width 0, which
// the tests use to tell whether mipmaps exist.
GLint levelParameter(GLenum name, GLint level = 0) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

GLint textureParameter(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Level 0 of the bound texture as RGBA bytes.
std::vector<uint8_t> boundImage(uint32_t width, uint32_t height) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Compares a pixel whose channels sit one byte higher in rgba than in rgb. For example, shift 24
// pairs rgba bits 31..24 with rgb bits 23..16. Any channel differing by more than 2 fails, and the
// low byte of rgba is not compared.
bool near(uint32_t rgba, uint32_t rgb) {
    for (int shift : {24, 16, 8}) {
        const int a = int(rgba >> shift & 0xFF), b = int(rgb >> (shift - 8) & 0xFF);
        if (std::abs(a - b) > 2)
            return false;
    }
    return true;
}

class VekTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(64, 64));
        // Binding 0, unpack alignment 4 and GL_REPLACE are set deliberately. The later checks for
        // the texture's own binding, alignment 1 and GL_MODULATE then prove the texture code set
        // them.
        saved_ = VekTexture::loadDefaults;
        glBindTexture(GL_TEXTURE_2D, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    void TearDown() override {
        VekTexture::loadDefaults = saved_;
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }

    // A TGA file of the picture (bottom row first unless topFirst) in the test's directory.
    std::string writeTGA(const std::string& name, const Picture& picture, bool topFirst = false) {
        TGATest::Header h;
        // TGA image type 3 is uncompressed greyscale and type 2 uncompressed true colour.
        // Descriptor bit 0x20 marks the top row as stored first.
        h.type = picture.bytesPerPixel == 1 ? 3 : 2;
        h.descriptor = topFirst ? 0x20 : 0;
        std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
        return dir_.write(name, TGATest::file(picture, h));
    }
    std::string writeSolid(const std::string& name, uint32_t rgb) {
        // An 8 by 8 picture of one colour.
        return writeTGA(name, TGATest::twoColours(8, 8, rgb, rgb));
    }

    TempDir dir_;
    VekTextureLoadDefaults saved_;
};

TEST_F(VekTextureTest, RequestsShareOneTexturePerFullPath) {
    const std::string path = writeSolid("red.tga", Red);
    HeldTexture a;
    // 0 means a new texture was created and 1 means an existing one was handed out. The name keeps
    // only the file name, while nameHash hashes the full path.
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), a.out()), 0);
    ASSERT_NE(a.texture, nullptr);
    ASSERT_NE(a->getName(), nullptr);
    EXPECT_EQ(*a->getName(), "red.tga");
    EXPECT_EQ(a->nameHash(), VekUtils::hashString(path.c_str()));
    EXPECT_EQ(a->graphicType(), 1);
    EXPECT_TRUE(a->isUploaded());
    EXPECT_TRUE(a->isShareable());
    EXPECT_FALSE(a->hasPixels());

    // Load flags 0 never reuse.
    HeldTexture fresh;
    ASSERT_EQ(VekTexture::load(path.c_str(), fresh.out(), 0, 5, 0), 0);
    EXPECT_NE(fresh.texture, a.texture);

    // The file is gone: a reuse does not read it again, and the oldest match wins.
    std::filesystem::remove(path);
    HeldTexture b;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), b.out()), 1);
    EXPECT_EQ(b.texture, a.texture);
    // A reuse retains the shared texture, so a and b together hold two references.
    EXPECT_EQ(a->retainCount(), 2);

    // The same file name elsewhere is another texture.
    const std::string other = writeSolid("sub/red.tga", Blue);
    HeldTexture c;
    ASSERT_EQ(VekTexture::loadDefault(other.c_str(), c.out()), 0);
    EXPECT_NE(c.texture, a.texture);
    EXPECT_EQ(*c->getName(), "red.tga");

    HeldTexture used;
    // Borrowed without a retain and cleared again below, so the destructor does not release a
    // reference it never took.
    used.texture = a.texture;
    // -2 when the output already holds a texture, when the output is null and when the path is
    // null. The output stays null in the last case.
    EXPECT_EQ(VekTexture::loadDefault(path.c_str(), used.out()), -2);
    used.texture = nullptr;
    EXPECT_EQ(VekTexture::loadDefault(path.c_str(), nullptr), -2);
    EXPECT_EQ(VekTexture::loadDefault(nullptr, used.out()), -2);
    EXPECT_EQ(used.texture, nullptr);
}

TEST_F(VekTextureTest, ReuseModesMatchSharing) {
    const uint32_t hash = 12345;
    HeldTexture shared, plain, viaPlain, viaShared, viaAny, neither;
    // Two textures share one hash: the first shareable, the second not. Mode 0 creates a new
    // texture here, mode 1 returns the shareable one, mode 2 the other one, and mode 3 the first
    // in the container.
    ASSERT_EQ(VekTexture::getOrCreate(hash, shared.out(), 0, VekTextureFlags::Shareable), 0);
    // Mode 2 looks for a texture that is not shareable.
    ASSERT_EQ(VekTexture::getOrCreate(hash, plain.out(), 2, 0), 0);
    EXPECT_NE(plain.texture, shared.texture);
    EXPECT_EQ(VekTexture::getOrCreate(hash, viaPlain.out(), 2, 0), 1);
    EXPECT_EQ(viaPlain.texture, plain.texture);
    EXPECT_EQ(VekTexture::getOrCreate(hash, viaShared.out(), 1), 1);
    EXPECT_EQ(viaShared.texture, shared.texture);
    EXPECT_EQ(VekTexture::getOrCreate(hash, viaAny.out(), 3), 1);
    EXPECT_EQ(viaAny.texture, shared.texture);
    // Mode 0 finds nothing even though the hash is present, and hash 0 finds nothing in mode 3.
    EXPECT_EQ(VekTexture::findInContainer(hash, 0), nullptr);
    EXPECT_EQ(VekTexture::findInContainer(0, 3), nullptr);
    // Uploaded is a state, not something a request can ask for.
    ASSERT_EQ(VekTexture::getOrCreate(99, neither.out(), 0, 0xFF), 0);
    EXPECT_FALSE(neither->isUploaded());
    EXPECT_EQ(neither->bind(), -5);
}

TEST_F(VekTextureTest, UploadFormatsFollowPixelFormatAndSize) {
    const struct {
        const char* name;
        uint8_t bytesPerPixel;
        uint8_t pixelFormat;
        int32_t result;
        GLint internalFormat;
        uint8_t finalFormat;
    } cases[] = {
        {"font_alpha.tga", 1, 0, 0, GL_ALPHA, VekPixelFormatAlpha},
        {"Font_ALPHA.tga", 1, 0, 0, GL_LUMINANCE, VekPixelFormatGray},
        {"grey_as_alpha.tga", 1, VekPixelFormatAlpha, 0, GL_ALPHA, VekPixelFormatAlpha},
        {"rgb.tga", 3, 0, 0, GL_RGB, VekPixelFormatRGB},
        {"rgba.tga", 4, 0, 0, GL_RGBA, VekPixelFormatRGBA},
        {"rgba_marked_rgb.tga", 4, VekPixelFormatRGB, 0, GL_RGB, VekPixelFormatRGB},
        // No data format fits: nothing is uploaded.
        {"grey_marked_rgba.tga", 1, VekPixelFormatRGBA, -1, 0, VekPixelFormatRGBA},
        {"unknown_format.tga", 3, 9, -1, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 4 by 2 picture. The level queries below read whatever texture is bound, which after a
        // successful load is this one.
        const std::string path = writeTGA(c.name, TGATest::numbered(4, 2, c.bytesPerPixel));
        HeldTexture t;
        ASSERT_EQ(VekTexture::load(path.c_str(), t.out(), 4, 0, c.pixelFormat), c.result);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_EQ(t->getPixelFormat(), c.finalFormat);
        EXPECT_EQ(t->isUploaded(), c.result == 0);
        if (c.result == 0) {
            EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
            EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 4);
            EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 2);
        }
    }
    // Two bytes per pixel come only from empty textures.
    HeldTexture greyAlpha;
    ASSERT_EQ(VekTexture::createEmpty("ga", greyAlpha.out(), 4, 0, 2, 2, VekPixelFormatGrayAlpha),
              0);
    EXPECT_EQ(greyAlpha->getBytesPerPixel(), 2);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_LUMINANCE_ALPHA);
}

TEST_F(VekTextureTest, FiltersWrapAndEnvironment) {
    const std::string path = writeSolid("solid.tga", Green);
    for (bool mipmaps : {false, true}) {
        SCOPED_TRACE(mipmaps ? "mipmaps" : "single level");
        HeldTexture t;
        // The minification filter is linear, or linear-mipmap-nearest when mipmaps are built.
        // Magnification is linear and wrap repeats. Level 1 exists, 4 wide from the 8-wide base,
        // only with mipmaps. Loading also sets GL_MODULATE and unpack alignment 1, both different
        // from what SetUp left.
        ASSERT_EQ(VekTexture::load(path.c_str(), t.out(), 4, mipmaps ? 4 : 0), 0);
        EXPECT_EQ(t->buildsMipmaps(), mipmaps);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), t->glName());
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER),
                  mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), mipmaps ? 4 : 0);
        GLint mode = 0, alignment = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(mode, GL_MODULATE);
        EXPECT_EQ(alignment, 1);
    }
}

TEST_F(VekTextureTest, DroppingMipmapsBeforeOrAfterUpload) {
    const std::string path = writeSolid("solid.tga", Green);
    for (bool uploaded : {true, false}) {
        SCOPED_TRACE(uploaded ? "uploaded" : "not yet uploaded");
        HeldTexture t;
        ASSERT_EQ(VekTexture::load(path.c_str(), t.out(), uploaded ? 4 : 0, 4), 0);
        ASSERT_EQ(t->isUploaded(), uploaded);
        glBindTexture(GL_TEXTURE_2D, 0);
        // dropMipmaps returns 0 when it turns mipmaps off and 1 when they were already off.
        EXPECT_EQ(t->dropMipmaps(), 0);
        EXPECT_FALSE(t->buildsMipmaps());
        EXPECT_EQ(t->dropMipmaps(), 1);
        // Uploaded it is bound with the new filter; otherwise the upload builds one level.
        if (!uploaded) {
            EXPECT_EQ(t->upload(), 0);
            // A width of 0 at level 1 shows that no chain was built.
            EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 0);
        }
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), t->glName());
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    }
}

TEST_F(VekTextureTest, PixelsAreKeptOrFreedByTheFlags) {
    const std::string path = writeSolid("red.tga", Red);
    {
        HeldTexture dropped, kept;
        // Only the load flags differ. With 5 the pixels are gone after loading, while with 13 they
        // stay and pixelAt returns the 3 bytes per pixel of this file, red first.
        ASSERT_EQ(VekTexture::load(path.c_str(), dropped.out(), 4, 5), 0);
        EXPECT_FALSE(dropped->hasPixels());
        ASSERT_EQ(VekTexture::load(path.c_str(), kept.out(), 4, 13), 0);
        EXPECT_TRUE(kept->hasPixels());
        uint8_t* pixel = nullptr;
        ASSERT_EQ(kept->pixelAt(7, 7, &pixel), 3);
        EXPECT_EQ(pixel[0], 0xFF);
    }
    {
        // Loaded now, uploaded later (as a preload does): the pixels must still be there then.
        VekTexture::loadDefaults.loadFlags = 1;
        HeldTexture later;
        ASSERT_EQ(VekTexture::loadDefault(path.c_str(), later.out()), 0);
        EXPECT_TRUE(later->hasPixels());
        EXPECT_FALSE(later->isUploaded());
        // The first bind uploads the pending pixels and then frees them. The read-back shows red
        // with alpha 255.
        ASSERT_EQ(later->bind(), 0);
        EXPECT_FALSE(later->hasPixels());
        const std::vector<uint8_t> image = boundImage(8, 8);
        EXPECT_EQ(image[0], 0xFF);
        EXPECT_EQ(image[2], 0x00);
        EXPECT_EQ(image[3], 0xFF);

        // Asking for the pixels again reads them back for a texture that dropped them.
        HeldTexture again;
        // The reuse returns 1 and reads the pixels into the shared texture, which later also
        // holds.
        ASSERT_EQ(VekTexture::load(path.c_str(), again.out(), 1, 13), 1);
        EXPECT_TRUE(later->hasPixels());
    }
    {
        // A reused texture that keeps its own pixels keeps them whoever asks.
        HeldTexture keeper, user;
        ASSERT_EQ(VekTexture::load(path.c_str(), keeper.out(), 5, 13), 0);
        ASSERT_EQ(VekTexture::load(path.c_str(), user.out(), 5, 5), 1);
        EXPECT_TRUE(keeper->hasPixels());
    }
    {
        // One that does not is uploaded by a request that asks for it, then drops them.
        HeldTexture pending, user;
        ASSERT_EQ(VekTexture::load(path.c_str(), pending.out(), 1, 5), 0);
        ASSERT_EQ(VekTexture::load(path.c_str(), user.out(), 5, 5), 1);
        EXPECT_TRUE(pending->isUploaded());
        EXPECT_FALSE(pending->hasPixels());
    }
}

TEST_F(VekTextureTest, TextureObjectLifetime) {
    const std::string path = writeSolid("red.tga", Red);
    GLuint name = 0;
    {
        HeldTexture t;
        ASSERT_EQ(VekTexture::load(path.c_str(), t.out(), 4, 0), 0);
        name = t->glName();
        EXPECT_TRUE(glIsTexture(name));
        // upload returns 1 when already uploaded. deleteGLTexture returns 0 when it deletes the
        // object and 2 when there is none.
        EXPECT_EQ(t->upload(), 1);
        EXPECT_EQ(t->deleteGLTexture(), 0);
        EXPECT_FALSE(glIsTexture(name));
        EXPECT_FALSE(t->isUploaded());
        EXPECT_EQ(t->deleteGLTexture(), 2);
        // Pixels dropped and no texture object: nothing to bind.
        EXPECT_EQ(t->bind(), -5);

        // Reading the image again restores pixels, so bind can upload once more under a new GL
        // name.
        ASSERT_EQ(t->loadImage(path.c_str()), 0);
        ASSERT_EQ(t->bind(), 0);
        name = t->glName();
        // upload(true) returns -2 here, after which the texture is not uploaded and its GL name is
        // deleted. Loading the image again lets a plain upload succeed.
        EXPECT_EQ(t->upload(true), -2);
        EXPECT_FALSE(t->isUploaded());
        EXPECT_FALSE(glIsTexture(name));

        ASSERT_EQ(t->loadImage(path.c_str()), 0);
        ASSERT_EQ(t->upload(), 0);
        name = t->glName();
    }
    // Releasing the last reference deletes the GL texture object.
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(VekTextureTest, LoadImageRereadsOnlyWhenNeeded) {
    const std::string red = writeSolid("red.tga", Red);
    const std::string blue = writeSolid("blue.tga", Blue);
    HeldTexture t;
    ASSERT_EQ(VekTexture::load(red.c_str(), t.out(), 4, 8), 0);
    const GLuint name = t->glName();
    // The same file with pixels present is not read again: the result is 1.
    EXPECT_EQ(t->loadImage(red.c_str()), 1);
    t->freePixels();
    // Without pixels the file is read again and the texture object stays.
    ASSERT_EQ(t->loadImage(red.c_str()), 0);
    EXPECT_TRUE(t->isUploaded());
    EXPECT_TRUE(glIsTexture(name));
    // Another file replaces pixels and texture object.
    ASSERT_EQ(t->loadImage(blue.c_str()), 0);
    EXPECT_FALSE(t->isUploaded());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(*t->getName(), "blue.tga");
    VekColor4F colour;
    // colorAt reads the new blue pixels, whose blue channel is 1.0.
    ASSERT_EQ(t->colorAt(0, 0, &colour), 0);
    EXPECT_EQ(colour.blue(), 1.0f);
    ASSERT_EQ(t->upload(), 0);
    // A missing file gives -1 and leaves the texture with neither a GL object nor pixels.
    EXPECT_EQ(t->loadImage(dir_.file("missing.tga").c_str()), -1);
    EXPECT_FALSE(t->isUploaded());
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->loadImage(nullptr), -1);
}

TEST_F(VekTextureTest, FailedReadLeavesANamedTextureThatALaterRequestFills) {
    const std::string path = dir_.file("late.tga");
    HeldTexture first;
    // An unreadable file gives -3, yet a named texture without pixels is created and kept in the
    // container. A second request gets the same texture and -3 again. Once the file exists, a
    // request returns 1 for the reuse, reads the file and uploads it.
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), first.out()), -3);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_FALSE(first->hasPixels());
    EXPECT_EQ(*first->getName(), "late.tga");
    HeldTexture again;
    EXPECT_EQ(VekTexture::loadDefault(path.c_str(), again.out()), -3);
    EXPECT_EQ(again.texture, first.texture);

    writeSolid("late.tga", Green);
    HeldTexture filled;
    ASSERT_EQ(VekTexture::loadDefault(path.c_str(), filled.out()), 1);
    EXPECT_EQ(filled.texture, first.texture);
    EXPECT_TRUE(first->isUploaded());
    EXPECT_EQ(first->getWidth(), 8u);
}

TEST_F(VekTextureTest, EmptyTexturesAndPixelAccess) {
    HeldTexture none;
    // -2 for a null name and -3 for a zero width. Whatever none holds is released and cleared
    // before the next texture is made.
    EXPECT_EQ(VekTexture::createEmpty(nullptr, none.out(), 0, 8, 2, 2, 1), -2);
    EXPECT_EQ(VekTexture::createEmpty("bad", none.out(), 0, 8, 0, 2, 1), -3);
    vekReleaseAndClear(none.texture);

    HeldTexture t;
    ASSERT_EQ(VekTexture::createEmpty("wide", t.out(), 0, 8, 256, 2, VekPixelFormatRGBA), 0);
    ASSERT_EQ(t->getBytesPerPixel(), 4);
    EXPECT_FALSE(t->isSquare());
    // New pixels are all zero bytes.
    EXPECT_TRUE(std::all_of(t->getPixels(), t->getPixels() + 256 * 2 * 4,
                            [](uint8_t b) { return b == 0; }));
    uint8_t* pixel = nullptr;
    // u 0.999 × 256 = 255.7 becomes column 255 and v 0.5 × 2 rows gives row 1, so the offset is (1
    // × 256 + 255) × 4. The return value is the byte count per pixel.
    ASSERT_EQ(t->pixelAtUV(&pixel, 0.999f, 0.5f), 4);
    EXPECT_EQ(pixel, t->getPixels() + (256 + 255) * 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // u and v must lie in [0, 1), so 1.0, a negative value and NaN all give -1.
    const std::pair<float, float> outside[] = {
        {1.0f, 0.0f}, {-0.001f, 0.0f}, {0.0f, 1.0f}, {nan, 0.0f}};
    for (auto [u, v] : outside)
        EXPECT_EQ(t->pixelAtUV(&pixel, u, v), -1) << u << ", " << v;

    // Every alpha byte, and nothing that would run past a pixel.
    const uint8_t alpha = 0x7F, two[2] = {1, 2};
    // Channel 3 of every pixel becomes 0x7F, from the first pixel to the last byte, while channel
    // 2 stays 0.
    ASSERT_EQ(t->fillChannels(3, &alpha, 1), 0);
    EXPECT_EQ(t->getPixels()[3], 0x7F);
    EXPECT_EQ(t->getPixels()[256 * 2 * 4 - 1], 0x7F);
    EXPECT_EQ(t->getPixels()[256 * 2 * 4 - 2], 0);
    EXPECT_EQ(t->fillChannels(0, two, 4), -1);
    EXPECT_EQ(t->fillChannels(3, two, 2), -1);
    EXPECT_EQ(t->fillChannels(4, two, 1), -1);
    EXPECT_EQ(t->fillChannels(0, nullptr, 1), -1);
    // Two values starting at channel 2 fill channels 2 and 3 of each pixel with 1 and 2. The calls
    // before this one return -1.
    ASSERT_EQ(t->fillChannels(2, two, 2), 0);
    EXPECT_EQ(t->getPixels()[2], 1);
    EXPECT_EQ(t->getPixels()[3], 2);

    const uint8_t bytes[4] = {9, 8, 7, 6};
    // After flipping the 2-row texture vertically, pixel (1, 1) is found in row 0.
    ASSERT_EQ(t->setPixel(1, 1, bytes), 0);
    ASSERT_EQ(t->flipVertical(), 0);
    ASSERT_EQ(t->pixelAt(1, 0, &pixel), 4);
    EXPECT_TRUE(std::equal(bytes, bytes + 4, pixel));
    EXPECT_EQ(t->setPixelUV(0.0f, 0.0f, nullptr), -1);

    t->freePixels();
    // Once the pixels are freed, fillChannels returns -2 and the pixel operations return -1.
    EXPECT_EQ(t->fillChannels(3, &alpha, 1), -2);
    EXPECT_EQ(t->flipVertical(), -1);
    EXPECT_EQ(t->pixelAt(0, 0, &pixel), -1);
    EXPECT_EQ(t->createPixels(0, 3), -1);
}

TEST_F(VekTextureTest, ColoursInEachPixelSize) {
    const VekColor4F colour(0.2f, 0.4f, 0.6f, 0.8f);
    const struct {
        uint8_t format;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {VekPixelFormatAlpha, {102}},
        {VekPixelFormatGrayAlpha, {102, 204}},
        {VekPixelFormatRGB, {51, 102, 153}},
        {VekPixelFormatRGBA, {51, 102, 153, 204}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        HeldTexture t;
        ASSERT_EQ(VekTexture::createEmpty("c", t.out(), 0, 8, 4, 4, c.format), 0);
        // UV (0.5, 0.75) on a 4 by 4 texture is pixel (2, 3). Each stored byte is a component
        // times 255, for example 0.6 gives 153.
        ASSERT_EQ(t->setColorAtUV(0.5f, 0.75f, &colour), 0);
        uint8_t* pixel = nullptr;
        ASSERT_EQ(t->pixelAt(2, 3, &pixel), int32_t(c.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + c.bytes.size()), c.bytes);
        VekColor4F back(0, 0, 0, 0.5f);
        ASSERT_EQ(t->colorAtUV(&back, 0.5f, 0.75f), 0);
        // Formats of three or four bytes read red back as 0.2. The one- and two-byte formats read
        // red back from their first byte, 0.4.
        EXPECT_NEAR(back.red(), c.bytes.size() >= 3 ? 0.2f : 0.4f, 1e-6);
        // x 4 is past the last column, and a null colour is refused.
        EXPECT_EQ(t->setColorAt(4, 0, &colour), -1);
        EXPECT_EQ(t->setColorAt(0, 0, nullptr), -1);
    }
}

TEST_F(VekTextureTest, NamesAndSizes) {
    const struct {
        const char* name;
        VekWrapMode mode;
    } modes[] = {{"repeat", VekWrapMode::Repeat},
                 {"extend", VekWrapMode::Extend},
                 {"mirrored_repeat", VekWrapMode::MirroredRepeat},
                 {"clip", VekWrapMode::Clip}};
    for (const auto& m : modes) {
        EXPECT_EQ(VekTexture::wrapModeFromName(m.name), m.mode);
        EXPECT_STREQ(VekTexture::wrapModeName(uint8_t(m.mode)), m.name);
    }
    // Names that differ in case or spelling, the empty name and null all fall back to Repeat.
    // Index 4 has no name.
    for (const char* other : {"Clip", "", "mirror"})
        EXPECT_EQ(VekTexture::wrapModeFromName(other), VekWrapMode::Repeat);
    EXPECT_EQ(VekTexture::wrapModeFromName(nullptr), VekWrapMode::Repeat);
    EXPECT_EQ(VekTexture::wrapModeName(4), nullptr);
    const int32_t sizes[] = {3, 4, 3, 2, 1, 1, 3};
    for (uint8_t format = 0; format < 7; ++format)
        EXPECT_EQ(VekTexture::bytesPerPixelForFormat(format), sizes[format]) << int(format);
}

TEST_F(VekTextureTest, PrintContainerListsEveryTexture) {
    HeldTexture named, unnamed, second;
    ASSERT_EQ(VekTexture::createEmpty("dir/one.tga", named.out(), 0, 1, 1, 1, 4), 0);
    ASSERT_EQ(VekTexture::getOrCreate(7, unnamed.out(), 0, 0), 0);
    // Mode 1 finds the shareable named texture by the hash of its full name. second is therefore
    // the same texture, and the container keeps two entries.
    ASSERT_EQ(VekTexture::getOrCreate(VekUtils::hashString("dir/one.tga"), second.out(), 1), 1);
    testing::internal::CaptureStdout();
    VekTexture::printContainer();
    const std::string printed = testing::internal::GetCapturedStdout();
    const uint32_t hash = VekUtils::hashString("dir/one.tga");
    char expected[512];
    // The dump prints the name without its directory and NULL for an unnamed texture. Each hash is
    // followed by the letter d, as in hash=7d.
    std::snprintf(expected, sizeof(expected),
                  "-------- print textures container --------\n"
                  "0: ptr=%p, hash=%ud, refs=2, sharing=1, name=one.tga, hash=%ud\n"
                  "1: ptr=%p, hash=7d, refs=1, sharing=0, name=NULL, hash=7d\n"
                  "---------------------------------------\n",
                  static_cast<void*>(named.texture), unsigned(hash), unsigned(hash),
                  static_cast<void*>(unnamed.texture));
    EXPECT_EQ(printed, expected);
}

// A picture whose top is red and bottom blue, drawn over the whole viewport with (0, 0) at the
// bottom left, must show red at the top whatever row order its file has.
TEST_F(VekTextureTest, TwoColourFileDrawsUpright) {
    // Top-first files carry the 0x20 descriptor. Both row orders must end up drawn the same way
    // round.
    for (bool topFirst : {false, true}) {
        SCOPED_TRACE(topFirst ? "top row first" : "bottom row first");
        const std::string path = writeTGA(topFirst ? "top.tga" : "bottom.tga",
                                          TGATest::twoColours(8, 8, Red, Blue), topFirst);
        HeldTexture t;
        ASSERT_EQ(VekTexture::loadDefault(path.c_str(), t.out()), 0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Under the GL_MODULATE that loading sets, a white vertex colour leaves the texture colour
        // as it is.
        glColor4f(1, 1, 1, 1);
        glEnable(GL_TEXTURE_2D);
        ASSERT_EQ(t->bind(), 0);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(1, 0);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(0, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        // Pixel row 56 of the 64-row viewport lies in the top half and row 8 in the bottom half.
        EXPECT_TRUE(near(TestGL::pixel(32, 56), Red)) << std::hex << TestGL::pixel(32, 56);
        EXPECT_TRUE(near(TestGL::pixel(32, 8), Blue)) << std::hex << TestGL::pixel(32, 8);
    }
}

// The mipmap chain is built without GLU for power-of-two sizes: every level must match what
// gluBuild2DMipmaps makes of the same pixels (within one step of rounding), including the
// levels past the point where one side is down to 1; other sizes still go through GLU.
TEST_F(VekTextureTest, MipmapChainMatchesGLU) {
    struct Case {
        const char* name;
        int32_t width, height;
        uint8_t pixelFormat;
        GLenum internalFormat, dataFormat;
    };
    const Case cases[] = {
        {"rgba 32 x 8", 32, 8, VekPixelFormatRGBA, GL_RGBA, GL_RGBA},
        {"rgb 4 x 16", 4, 16, VekPixelFormatRGB, GL_RGB, GL_RGB},
        {"alpha 64 x 1", 64, 1, VekPixelFormatAlpha, GL_ALPHA, GL_ALPHA},
        {"grey 1 x 8", 1, 8, VekPixelFormatGray, GL_LUMINANCE, GL_LUMINANCE},
        {"rgba 12 x 10, scaled by GLU", 12, 10, VekPixelFormatRGBA, GL_RGBA, GL_RGBA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldTexture t;
        // Mipmaps plus KeepPixels, so the test can fill the pixel buffer itself before uploading.
        ASSERT_EQ(VekTexture::createEmpty(c.name, t.out(), 0,
                                          VekTextureFlags::Mipmaps | VekTextureFlags::KeepPixels,
                                          c.width, c.height, c.pixelFormat),
                  0);
        // Sharp, uneven detail, so that a wrong block, row or rounding shows at every level.
        const size_t bytes = size_t(c.width) * size_t(c.height) * size_t(t->getBytesPerPixel());
        // A linear congruential generator with a fixed seed gives the same varied bytes on every
        // run.
        uint32_t seed = 12345;
        for (size_t i = 0; i < bytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            t->getPixels()[i] = uint8_t(seed >> 16);
        }
        const std::vector<uint8_t> pixels(t->getPixels(), t->getPixels() + bytes);
        ASSERT_EQ(t->upload(), 0);

        GLuint reference = 0;
        // The reference texture gets its chain from gluBuild2DMipmaps over a copy of the same
        // bytes.
        glGenTextures(1, &reference);
        glBindTexture(GL_TEXTURE_2D, reference);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(c.internalFormat), c.width, c.height, c.dataFormat,
                          GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Walks the reference levels until width 0 or 1 by 1. For 32 by 8 that is 32×8, 16×4, 8×2,
        // 4×1, 2×1 and 1×1. Each level is compared in RGBA form and may differ by at most one
        // step.
        for (GLint level = 0;; ++level) {
            glBindTexture(GL_TEXTURE_2D, reference);
            const GLint width = levelParameter(GL_TEXTURE_WIDTH, level);
            const GLint height = levelParameter(GL_TEXTURE_HEIGHT, level);
            if (width <= 0)
                break;
            std::vector<uint8_t> expected(size_t(width) * size_t(height) * 4);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, expected.data());
            glBindTexture(GL_TEXTURE_2D, t->glName());
            ASSERT_EQ(levelParameter(GL_TEXTURE_WIDTH, level), width) << "level " << level;
            ASSERT_EQ(levelParameter(GL_TEXTURE_HEIGHT, level), height) << "level " << level;
            EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT, level), GLint(c.internalFormat));
            std::vector<uint8_t> built(expected.size());
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, built.data());
            int worst = 0;
            for (size_t i = 0; i < built.size(); ++i)
                worst = std::max(worst, std::abs(int(built[i]) - int(expected[i])));
            EXPECT_LE(worst, 1) << "level " << level << " of " << width << " x " << height;
            if (width == 1 && height == 1)
                break;
        }
        // Nothing past the last level.
        glBindTexture(GL_TEXTURE_2D, t->glName());
        // The largest side here is 64, which reaches 1 at level 6, so level 7 must not exist.
        EXPECT_LE(levelParameter(GL_TEXTURE_WIDTH, 7), 0);
        glDeleteTextures(1, &reference);
    }
    // Any GL error raised during the cases fails the test.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
