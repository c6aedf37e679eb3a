/*
 * Tests the texture animation framer and its frames against a live GL context. The areas covered
 * are frame pixel size and pivots, writing JSON and reading it back, skipping unusable frame ids,
 * pixel-based coordinates, texture lookup under the data directory, file status codes, and slot
 * handling. Each test gets its own temporary directory from the fixture and writes TGA files into
 * it with writeTGA. It then feeds the framer either a JSON string through readDocument or a file
 * through loadFile. TearDown fails if any texture is still in the global container, so every
 * texture a test makes must be released by Held or by its frames going out of scope.
 */
#include "SpriteTestSupport.h"

#include "core/io/VekFileSystem.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"

#include <cjson/cJSON.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace SpriteTest;

namespace {

// The occupied slots of a framer.
std::vector<uint32_t> occupied(const VekTextureAnimFramer& framer) {
    // Collects, in ascending order, the indices whose frameAt is non-null, so a test can compare
    // the filled slots with an expected list. A framer without slots gives an empty vector.
    std::vector<uint32_t> slots;
    for (uint32_t i = 0; i < framer.frameCount(); ++i)
        if (framer.frameAt(i))
            slots.push_back(i);
    return slots;
}

int32_t readDocument(VekTextureAnimFramer& framer, const std::string& text,
                     const char* filePath = nullptr) {
    // The parse failure is reported without stopping the test. The tree is handed to fromJSON
    // together with the optional file path that texture names are resolved against, and the tree
    // is freed once fromJSON has returned.
    cJSON* document = cJSON_Parse(text.c_str());
    EXPECT_NE(document, nullptr) << text;
    const int32_t result = framer.fromJSON(document, filePath);
    cJSON_Delete(document);
    return result;
}

TGATest::Picture solid(uint16_t w, uint16_t h) {
    // Both halves of twoColours are red, so the picture is one colour.
    return TGATest::twoColours(w, h, Red, Red);
}

class VekTextureAnimFramerTest : public ::testing::Test {
protected:
    // Textures can only be created with a current GL context, so the test stops here if none of
    // Size by Size can be had.
    void SetUp() override { ASSERT_TRUE(TestGL::ensure(Size, Size)); }
    void TearDown() override {
        // Leaves no texture bound for the next test, then fails if anything remains in the global
        // container.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_TRUE(VekTexture::container().empty()) << "a texture outlived its test";
    }
    std::string writeTGA(const std::string& name, const TGATest::Picture& picture) {
        // Creates parent directories, so names with subfolders such as
        // root/data/textures/shared.tga can be written. The full path comes back from dir_.write.
        std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
        TGATest::Header h;
        return dir_.write(name, TGATest::file(picture, h));
    }
    TempDir dir_;
};

TEST_F(VekTextureAnimFramerTest, PixelSizeAndPivotsFollowEachOther) {
    Held<VekTexture> texture;
    // A 256 by 128 RGBA texture held by the test with one reference.
    ASSERT_EQ(VekTexture::createEmpty("atlas", texture.out(), 0, 0, 256, 128, VekPixelFormatRGBA),
              0);
    {
        VekTextureAnimFrame frame;
        EXPECT_TRUE(frame.isFullTexture());
        // Without a texture, pixels mean nothing and the fraction stays as given.
        frame.setTexCoordFromPixels(1, 64.0f, 64.0f);
        frame.setPivot(0.3f, 0.7f);
        EXPECT_TRUE(frame.isFullTexture());
        EXPECT_EQ(frame.pivotX(), 0.3f);
        frame.setPivot(0.0f, 0.0f);

        frame.setTexture(texture.get());
        // The frame retains the texture it is given: the count goes from 1 to 2, and back to 1
        // when the frame dies at the end of the block.
        EXPECT_EQ(texture->retainCount(), 2);
        EXPECT_EQ(frame.pixelWidth(), 256u);
        EXPECT_EQ(frame.pixelHeight(), 128u);
        // Default corners are (0, 1), (1, 1), (1, 0), (0, 0). Moving corners 1 to 3 spans u 0 to
        // 0.25 and v 0.5 to 1, so the frame is 0.25 × 256 = 64 wide and 0.5 × 128 = 64 high.
        frame.setTexCoord(1, 0.25f, 1.0f);
        frame.setTexCoord(2, 0.25f, 0.5f);
        frame.setTexCoord(3, 0.0f, 0.5f);
        EXPECT_FALSE(frame.isFullTexture());
        EXPECT_EQ(frame.pixelWidth(), 64u);
        EXPECT_EQ(frame.pixelHeight(), 64u);

        frame.setPivot(0.5f, 0.5f);
        // A pivot of 0.5 on a 64 by 64 frame is 32 pixels. setPixelPivot works the other way:
        // 16/64 = 0.25 and 48/64 = 0.75.
        EXPECT_EQ(frame.pixelPivot().x(), 32);
        EXPECT_EQ(frame.pixelPivot().y(), 32);
        frame.setPixelPivot(16, 48);
        EXPECT_EQ(frame.pivotX(), 0.25f);
        EXPECT_EQ(frame.pivotY(), 0.75f);
        // A fraction between pixels settles on the pixel below.
        frame.setPivotX(0.3f);
        // 0.3 × 64 = 19.2 becomes 19, and the stored fraction is rewritten as 19/64, so the pixel
        // pivot and the fraction agree.
        EXPECT_EQ(frame.pixelPivot().x(), 19);
        EXPECT_EQ(frame.pivotX(), 19.0f / 64.0f);

        // Corners from pixels; a mirrored frame keeps its size.
        frame.setTexCoordUFromPixels(0, 64.0f);
        frame.setTexCoordUFromPixels(1, 0.0f);
        // 64 pixels of a 256-wide texture is u 0.25. With corner 0 at u 0.25 and corner 1 at u 0,
        // the width still comes out as 64.
        EXPECT_EQ(frame.texCoords()[0].x(), 0.25f);
        EXPECT_EQ(frame.pixelWidth(), 64u);
        // Corner indices 9 and -1 are outside 0..3 and are passed only to show they are tolerated.
        // The reset then restores the full 256 by 128 size.
        frame.setTexCoord(9, 0.5f, 0.5f);
        frame.setTexCoord(-1, 0.5f, 0.5f);
        frame.resetTexCoords();
        EXPECT_EQ(frame.pixelWidth(), 256u);
        EXPECT_EQ(frame.pixelHeight(), 128u);
    }
    EXPECT_EQ(texture->retainCount(), 1);
}

TEST_F(VekTextureAnimFramerTest, WrittenFramesReadBackAlike) {
    writeTGA("atlas.tga", quadrants());
    const std::string file = dir_.file("frames.vtf");
    {
        // Frames sit only in slots 0, 3 and 5. Slot 4 stays empty, so the pivot set on it below
        // must not make it appear after reading back.
        VekTextureAnimFramer framer(6);
        ASSERT_EQ(framer.createFrameAt(0), 0);
        ASSERT_EQ(framer.createFrameAt(3), 0);
        ASSERT_EQ(framer.createFrameAt(5), 0);
        VekTextureAnimFrame* first = framer.textureFrameAt(0);
        // Frames 0 and 5 load the same file, while frame 3 never gets a texture.
        ASSERT_EQ(first->loadTexture(dir_.file("atlas.tga").c_str()), 0);
        framer.setFrameTexCoord(0, 1, 1.0f, 0.5f);
        framer.setFramePivot(0, 0.25f, 0.5f);
        framer.setFramePivot(3, 0.3f, 0.7f);
        framer.setFramePivot(4, 0.9f, 0.9f);
        ASSERT_EQ(framer.textureFrameAt(5)->loadTexture(dir_.file("atlas.tga").c_str()), 0);
        ASSERT_EQ(framer.saveFile(file.c_str(), true), 0);
    }
    // What a reader of the text sees: names without the extension, defaults left out.
    cJSON* document = cJSON_Parse(TempDir::readPath(file).c_str());
    ASSERT_NE(document, nullptr);
    const cJSON* info = cJSON_GetObjectItem(document, "vek_info");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(info, "data_type")), "VEKTFR");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(info, "version")), "2.0");
    const cJSON* frames = cJSON_GetObjectItem(document, "texture_anim_frames");
    // Only occupied slots are written, so there are three entries. The third is frame 5, whose
    // coordinates and pivot were never changed, so neither key is written.
    ASSERT_EQ(cJSON_GetArraySize(frames), 3);
    const cJSON* third = cJSON_GetArrayItem(frames, 2);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(third, "tex_name")), "atlas");
    EXPECT_EQ(cJSON_GetObjectItem(third, "tex_coords_uv"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(third, "pivot_point"), nullptr);
    // Frame 3 has no texture and is written as "-". On reading, "-" yields no texture.
    EXPECT_STREQ(
        cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetArrayItem(frames, 1), "tex_name")), "-");
    cJSON_Delete(document);

    VekTextureAnimFramer framer;
    ASSERT_EQ(framer.loadFile(file.c_str()), 0);
    // The slot count comes back as 6 from the highest id 5. The name atlas is resolved against the
    // file's location and found again as atlas.tga.
    EXPECT_EQ(framer.frameCount(), 6u);
    EXPECT_EQ(occupied(framer), (std::vector<uint32_t>{0, 3, 5}));
    const VekTextureAnimFrame* first = framer.textureFrameAt(0);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(*first->getTexture()->getName(), "atlas.tga");
    // Only corner 1 was changed, from (1, 1) to (1, 0.5). The others keep their full-texture
    // defaults.
    EXPECT_EQ(coords(first->texCoords()), (std::vector<float>{0, 1, 1, 0.5f, 1, 0, 0, 0}));
    EXPECT_EQ(first->pivotX(), 0.25f);
    EXPECT_EQ(first->pivotY(), 0.5f);
    EXPECT_EQ(framer.textureFrameAt(3)->getTexture(), nullptr);
    EXPECT_EQ(framer.textureFrameAt(3)->pivotX(), 0.3f);
    EXPECT_EQ(framer.textureFrameAt(3)->pivotY(), 0.7f);
    EXPECT_TRUE(framer.textureFrameAt(5)->isFullTexture());
    // On reading, the two frames that name atlas get the same texture object.
    EXPECT_EQ(framer.textureFrameAt(5)->getTexture(), first->getTexture());

    // A framer without slots writes the header alone.
    VekTextureAnimFramer empty;
    cJSON* bare = empty.toJSON();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(bare, "texture_anim_frames"), nullptr);
    EXPECT_NE(cJSON_GetObjectItem(bare, "vek_info"), nullptr);
    cJSON_Delete(bare);
}

TEST_F(VekTextureAnimFramerTest, UnusableFrameIdsAreSkipped) {
    struct Case {
        const char* ids;
        uint32_t slots;
        std::vector<uint32_t> frames;
    };
    // Each case gives the id list, the expected slot count and the filled slots. Negative,
    // fractional, quoted, null, repeated and too-large ids are not used. '0, 3, 7' gives 8 slots,
    // '-1, 2' gives 3 with only slot 2 filled, and 65535 is kept and gives 65536 slots while 65536
    // is dropped.
    const std::vector<Case> cases = {
        {"0, 3, 7", 8, {0, 3, 7}}, {"-1, 2", 3, {2}},         {"-1e300, 1", 2, {1}},
        {"1e12, 1", 2, {1}},       {"1e300", 1, {}},          {"2.5, 1", 2, {1}},
        {"65536, 0", 1, {0}},      {"65535", 65536, {65535}}, {"\"3\", null, 1", 2, {1}},
        {"1, 1", 2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        std::string text = R"({"texture_anim_frames": [)";
        std::string ids = c.ids;
        // Splits the ids on commas and wraps each piece as {"frame_id":piece}. The loop runs while
        // start <= size so that the piece after the last comma is emitted too. For "-1, 2" the
        // array becomes [{"frame_id":-1},{"frame_id": 2}].
        for (size_t start = 0; start <= ids.size();) {
            const size_t end = std::min(ids.find(',', start), ids.size());
            text += std::string(start ? "," : "") + R"({"frame_id":)" +
                    ids.substr(start, end - start) + "}";
            start = end + 1;
        }
        text += "]}";
        VekTextureAnimFramer framer;
        // Skipped ids are not an error: the read still returns 0.
        EXPECT_EQ(readDocument(framer, text), 0);
        EXPECT_EQ(framer.frameCount(), c.slots);
        EXPECT_EQ(occupied(framer), c.frames);
    }
    // Elements that are no objects, and documents without frames.
    VekTextureAnimFramer framer(3);
    // Elements that are not objects are skipped without error.
    EXPECT_EQ(readDocument(framer, R"({"texture_anim_frames": [1, [2], "x"]})"), 0);
    EXPECT_EQ(occupied(framer), std::vector<uint32_t>{});
    // An empty array, or an object where an array is expected, leaves a framer that had slots with
    // none at all.
    EXPECT_EQ(readDocument(framer, R"({"texture_anim_frames": []})"), 0);
    EXPECT_EQ(framer.frameCount(), 0u);
    EXPECT_EQ(readDocument(framer, R"({"texture_anim_frames": {"frame_id": 0}})"), 0);
    EXPECT_EQ(framer.frameCount(), 0u);
    // A null document is the one input here that returns -1.
    EXPECT_EQ(framer.fromJSON(nullptr, nullptr), -1);
}

TEST_F(VekTextureAnimFramerTest, PixelCoordinatesCountCornerPixelsInclusively) {
    writeTGA("atlas.tga", solid(256, 128));
    const std::string path = dir_.file("frames.vtf");
    VekTextureAnimFramer framer;
    // Frame 0 uses pixel corners only, frame 1 gives both the normalised and the pixel forms, and
    // frame 2 gives pixel forms without a texture name. The path supplies the directory in which
    // atlas is found as atlas.tga.
    ASSERT_EQ(readDocument(framer, R"({"texture_anim_frames": [
        {"frame_id": 0, "tex_name": "atlas", "pixel_tex_coords_uv": [0, 0, 63, 0, 63, 31, 0, 31],
         "pixel_pivot_point": [16.9, -8.9]},
        {"frame_id": 1, "tex_name": "atlas", "tex_coords_uv": [0, 0, 0.5, 0],
         "pixel_tex_coords_uv": [0, 0, 63, 0, 63, 31, 0, 31], "pivot_point": [0.5, 0.25],
         "pixel_pivot_point": [1, 1]},
        {"frame_id": 2, "pixel_tex_coords_uv": [0, 0, 63, 0, 63, 31, 0, 31],
         "pixel_pivot_point": [1e9, 3]}]})",
                           path.c_str()),
              0);
    const VekTextureAnimFrame* pixels = framer.textureFrameAt(0);
    ASSERT_NE(pixels->getTexture(), nullptr);
    // Pixel corners are inclusive: 0..63 spans 64 pixels, giving u 64/256 = 0.25. 0..31 spans 32
    // rows, so v runs from 1 for row 0 down to 1 - 32/128 = 0.75.
    EXPECT_EQ(coords(pixels->texCoords()),
              (std::vector<float>{0, 1, 0.25f, 1, 0.25f, 0.75f, 0, 0.75f}));
    EXPECT_EQ(pixels->pixelWidth(), 64u);
    EXPECT_EQ(pixels->pixelHeight(), 32u);
    // The pivot 16.9, -8.9 is cut toward zero to 16, -8, giving fractions 16/64 = 0.25 and -8/32 =
    // -0.25. Negative pivots are kept.
    EXPECT_EQ(pixels->pixelPivot().x(), 16);
    EXPECT_EQ(pixels->pixelPivot().y(), -8);
    EXPECT_EQ(pixels->pivotX(), 0.25f);
    EXPECT_EQ(pixels->pivotY(), -0.25f);

    // The normalised forms win; a short list sets the leading coordinates only.
    const VekTextureAnimFrame* uv = framer.textureFrameAt(1);
    // The file's [0, 0, 0.5, 0] arrives as corners (0, 1) and (0.5, 1), so v in tex_coords_uv
    // counts from the opposite edge to texCoords. Corners 2 and 3 keep their defaults, and the
    // pixel corners are ignored.
    EXPECT_EQ(coords(uv->texCoords()), (std::vector<float>{0, 1, 0.5f, 1, 1, 0, 0, 0}));
    EXPECT_EQ(uv->pivotX(), 0.5f);
    EXPECT_EQ(uv->pivotY(), 0.25f);

    // Without a texture pixel corners mean nothing; a huge pixel pivot is held within 16 bits.
    const VekTextureAnimFrame* bare = framer.textureFrameAt(2);
    EXPECT_TRUE(bare->isFullTexture());
    // 1e9 is held at 32767, the largest signed 16-bit value, while y keeps its 3.
    EXPECT_EQ(bare->pixelPivot().x(), 32767);
    EXPECT_EQ(bare->pixelPivot().y(), 3);
}

TEST_F(VekTextureAnimFramerTest, TexturesAreAlsoLookedUpUnderTheDataDirectory) {
    // The data directory is global. The value from resourcesDirectory is saved and handed back to
    // setDataDirectory before any assertion can end the test.
    const std::string savedData = VekFileSystem::resourcesDirectory();
    writeTGA("root/data/textures/shared.tga", solid(8, 4));
    VekFileSystem::setDataDirectory(dir_.file("root"));
    VekTextureAnimFramer framer;
    // The vtf file lies under anims/, where no texture exists, so shared is found only under
    // root/data/textures. "-" means no texture and "missing" finds none, yet the read still
    // returns 0.
    EXPECT_EQ(readDocument(framer, R"({"texture_anim_frames": [
        {"frame_id": 0, "tex_name": "shared"}, {"frame_id": 1, "tex_name": "-"},
        {"frame_id": 2, "tex_name": "missing"}]})",
                           dir_.file("anims/frames.vtf").c_str()),
              0);
    VekFileSystem::setDataDirectory(savedData);
    ASSERT_NE(framer.textureFrameAt(0)->getTexture(), nullptr);
    EXPECT_EQ(framer.textureFrameAt(0)->pixelWidth(), 8u);
    EXPECT_EQ(framer.textureFrameAt(1)->getTexture(), nullptr);
    EXPECT_EQ(framer.textureFrameAt(2)->getTexture(), nullptr);
    EXPECT_EQ(framer.textureFrameAt(2)->loadTexture(nullptr), -1);
}

TEST_F(VekTextureAnimFramerTest, FilesGiveTheirStatusCodes) {
    VekTextureAnimFramer framer(2);
    // loadFile codes: -1 for no path, -2 for a file that does not exist, -3 for an empty file, -4
    // for JSON that does not parse. After all four, the framer still has its 2 slots.
    EXPECT_EQ(framer.loadFile(nullptr), -1);
    EXPECT_EQ(framer.loadFile(dir_.file("none.vtf").c_str()), -2);
    EXPECT_EQ(framer.loadFile(dir_.write("empty.vtf", "").c_str()), -3);
    EXPECT_EQ(framer.loadFile(dir_.write("bad.vtf", "{\"texture_anim_frames\": [").c_str()), -4);
    EXPECT_EQ(framer.frameCount(), 2u);
    // none.vtf now exists and holds a document without frames, which succeeds and leaves no slots.
    EXPECT_EQ(framer.loadFile(dir_.write("none.vtf", "{}").c_str()), 0);
    EXPECT_EQ(framer.frameCount(), 0u);

    // saveFile reports NoPath for a null path and NotOpened when the directory does not exist, so
    // it does not create directories.
    EXPECT_EQ(framer.saveFile(nullptr, false), VekTextureAnimFramerSave::NoPath);
    EXPECT_EQ(framer.saveFile(dir_.file("no/such/dir.vtf").c_str(), false),
              VekTextureAnimFramerSave::NotOpened);
    EXPECT_EQ(framer.saveFile(dir_.file("ok.vtf").c_str(), false), 0);
}

TEST_F(VekTextureAnimFramerTest, SlotsAndFrameArrays) {
    VekTextureAnimFramer framer;
    // A framer without slots has no slot 0. After resize(3), creating at an occupied slot returns
    // 1 and at index 3 returns -1.
    EXPECT_EQ(framer.createFrameAt(0), -1);
    ASSERT_EQ(framer.resize(3), 0);
    EXPECT_EQ(framer.createFrameAt(1), 0);
    EXPECT_EQ(framer.createFrameAt(1), 1);
    EXPECT_EQ(framer.createFrameAt(3), -1);
    VekAnimFrame* made = nullptr;
    // newFrame hands out a frame that the caller deletes. The second call, made while made already
    // points at a frame, returns -1.
    ASSERT_EQ(framer.newFrame(&made), 0);
    EXPECT_EQ(framer.newFrame(&made), -1);
    delete made;
    // Inserted frames are texture frames too.
    ASSERT_EQ(framer.insertFrameAt(0, true), 0);
    EXPECT_EQ(occupied(framer), (std::vector<uint32_t>{0, 2}));
    framer.setFrameTexCoord(0, 2, 0.5f, 0.5f);
    EXPECT_EQ(framer.textureFrameAt(0)->texCoords()[2].x(), 0.5f);

    writeTGA("t.tga", solid(4, 4));
    ASSERT_EQ(framer.textureFrameAt(2)->loadTexture(dir_.file("t.tga").c_str()), 0);
    // Index 4 gives -1 and the empty slot 1 gives -2. frameTexCoordsBound is null for both an
    // empty and an out-of-range slot.
    EXPECT_EQ(framer.applyFrameTexCoords(4), -1);
    EXPECT_EQ(framer.applyFrameTexCoords(1), -2);
    EXPECT_EQ(framer.frameTexCoordsBound(1), nullptr);
    EXPECT_EQ(framer.frameTexCoordsBound(9), nullptr);
    // Applying frame 2 binds its texture and points the GL texture-coordinate array at the frame's
    // own corner array. That array must therefore stay alive while any draw uses it.
    ASSERT_EQ(framer.applyFrameTexCoords(2), 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), framer.textureFrameAt(2)->getTexture()->glName());
    void* pointer = nullptr;
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, framer.textureFrameAt(2)->texCoords());
}

} // namespace
