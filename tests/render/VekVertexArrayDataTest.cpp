/*
 * Exercises VekVertexArrayData: reading and writing its JSON form, the file round trip, how
 * unusable arrays, out-of-range indices and mistyped values are handled on reading, the error
 * codes of loadFile and the builders, and drawing through client arrays or kept GL buffers. An
 * object is filled either by fromJSON and loadFile or by createArray per slot plus setIndices,
 * whose storage is then written through arrayData and indexData. Drawing calls applyArrays before
 * drawElements. HeldData and JSONDoc own the object and the parsed tree, while values and
 * indices32 copy stored bytes out for comparison.
 */
#include "CameraTestSupport.h"
#include "TempDir.h"

#include "core/io/VekFileHelpers.h"
#include "core/math/VekPoint2F.h"
#include "core/text/VekUtils.h"
#include "render/VekVertexArrayData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds one object and releases it at the end of the scope.
struct HeldData {
    // Each HeldData makes its own object and drops that one reference on destruction; copying is
    // deleted so no object is released twice.
    VekVertexArrayData* data = new VekVertexArrayData;
    HeldData() = default;
    HeldData(const HeldData&) = delete;
    ~HeldData() { vekRelease(data); }
    VekVertexArrayData* operator->() const { return data; }
};

struct JSONDoc {
    // Owns the tree and deletes it on destruction; a failed parse leaves it null, which
    // cJSON_Delete accepts.
    cJSON* root;
    explicit JSONDoc(cJSON* r) : root(r) {}
    explicit JSONDoc(const char* text) : root(cJSON_Parse(text)) {}
    JSONDoc(const JSONDoc&) = delete;
    ~JSONDoc() { cJSON_Delete(root); }
};

// Copies elementCount() values (vertices times components: 2 vertices of 2 shorts give 4) from the
// slot's raw storage, so T must have the stored type's width; an absent slot yields an empty
// vector.
template <class T> std::vector<T> values(const VekVertexArrayData& d, uint32_t slot) {
    const VekVertexArray* a = d.getArray(slot);
    if (!a)
        return {};
    std::vector<T> out(a->elementCount());
    std::memcpy(out.data(), a->data.get(), out.size() * sizeof(T));
    return out;
}

// Reads the list as 32-bit values, which fits lists from fromJSON and loadFile: those store
// GL_UNSIGNED_INT, even for a file written from a GL_UNSIGNED_SHORT list.
std::vector<uint32_t> indices32(const VekVertexArrayData& d) {
    std::vector<uint32_t> out(d.indexCount());
    if (d.indexData())
        std::memcpy(out.data(), d.indexData(), out.size() * sizeof(uint32_t));
    return out;
}

TEST(VekVertexArrayData, ReadsATriangleAndWritesTheSameObjectsBack) {
    // Six floats at two components make three vertices.
    const char* text = R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT",
                                         "data": [0, 0, 10, 0, 10, 5]},
                            "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, 1, 2]}})";
    JSONDoc doc(text);
    HeldData d;
    ASSERT_EQ(d->fromJSON(doc.root), 0);
    EXPECT_EQ(d->vertexCount(), 3u);
    EXPECT_EQ(d->primitiveType(), uint32_t(GL_TRIANGLES));
    EXPECT_EQ(d->indexType(), uint32_t(GL_UNSIGNED_INT));
    EXPECT_EQ(indices32(*d.data), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(d->graphicType(), 2);
    // A freshly read object is marked for rebuilding.
    EXPECT_TRUE(d->needsRebuild());

    // Both points start at 7 so the test can see that getBounds2D writes them.
    VekPoint2F lo(7.0f, 7.0f), hi(7.0f, 7.0f);
    EXPECT_EQ(d->getBounds2D(&lo, &hi), 0);
    EXPECT_FLOAT_EQ(lo.x(), 0.0f);
    EXPECT_FLOAT_EQ(lo.y(), 0.0f);
    EXPECT_FLOAT_EQ(hi.x(), 10.0f);
    EXPECT_FLOAT_EQ(hi.y(), 5.0f);

    // toJSON(false) must give back exactly the input keys and values, primitive name included, for
    // the case-sensitive compare to pass; toJSON(true) adds a data-type header, checked in the
    // next test.
    JSONDoc written(d->toJSON(false));
    EXPECT_TRUE(cJSON_Compare(written.root, doc.root, true));
}

TEST(VekVertexArrayData, FileRoundTripKeepsEveryArrayAndTheIndexList) {
    TempDir dir;
    HeldData d;
    // createArray takes slot, components, type and vertex count: four vertices here give 12
    // floats, 12 shorts, 16 colour bytes and, at 3 bytes per component, 24 texture-coordinate
    // bytes.
    ASSERT_EQ(d->createArray(VekVertexArraySlot::Vertices, 3, GL_FLOAT, 4), 0);
    ASSERT_EQ(d->createArray(VekVertexArraySlot::Normals, 3, GL_SHORT, 4), 0);
    ASSERT_EQ(d->createArray(VekVertexArraySlot::Colors, 4, GL_UNSIGNED_BYTE, 4), 0);
    ASSERT_EQ(d->createArray(VekVertexArraySlot::TexCoords, 2, GL_3_BYTES, 4), 0);
    auto* v = static_cast<float*>(d->arrayData(VekVertexArraySlot::Vertices));
    auto* n = static_cast<int16_t*>(d->arrayData(VekVertexArraySlot::Normals));
    auto* c = static_cast<uint8_t*>(d->arrayData(VekVertexArraySlot::Colors));
    auto* t = static_cast<uint8_t*>(d->arrayData(VekVertexArraySlot::TexCoords));
    for (int i = 0; i < 12; ++i) {
        v[i] = 0.1f * float(i) - 0.7f;
        n[i] = int16_t(-3000 * i);
    }
    for (int i = 0; i < 16; ++i)
        c[i] = uint8_t(17 * i);
    for (int i = 0; i < 24; ++i)
        t[i] = uint8_t(250 - 9 * i);
    // setIndices sizes the list, four shorts here; the values are copied in afterwards.
    ASSERT_EQ(d->setIndices(GL_QUADS, 4, GL_UNSIGNED_SHORT), 0);
    const uint16_t quad[4] = {3, 2, 1, 0};
    std::memcpy(d->indexData(), quad, sizeof(quad));

    JSONDoc doc(d->toJSON(true));
    ASSERT_NE(doc.root, nullptr);
    std::string magic;
    // The header written by toJSON(true) reads back as the file's data type.
    EXPECT_EQ(VekFileHelpers::readDataType(doc.root, &magic), 0);
    EXPECT_EQ(magic, "VEKVAD");
    // Byte colours are written as whole numbers.
    const cJSON* colours =
        cJSON_GetObjectItem(cJSON_GetObjectItem(doc.root, "vertex_colors_0"), "data");
    EXPECT_EQ(cJSON_GetArrayItem(colours, 15)->valuedouble, 255.0);
    const std::string path = dir.file("shape.vva");
    // writeJSONFile signals success with 1, unlike the 0 of the object's own methods.
    ASSERT_EQ(VekFileHelpers::writeJSONFile(path.c_str(), doc.root, true), 1);

    HeldData back;
    ASSERT_EQ(back->loadFile(path.c_str()), 0);
    ASSERT_NE(back->getName(), nullptr);
    // The name kept is the file name alone, while the hash is taken over the full path given to
    // loadFile.
    EXPECT_EQ(*back->getName(), "shape.vva");
    EXPECT_EQ(back->nameHash(), VekUtils::hashString(path.c_str()));
    EXPECT_EQ(back->vertexCount(), 4u);
    EXPECT_EQ(back->primitiveType(), uint32_t(GL_QUADS));
    EXPECT_EQ(indices32(*back.data), (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(values<float>(*back.data, 0), values<float>(*d.data, 0));
    EXPECT_EQ(values<int16_t>(*back.data, 1), values<int16_t>(*d.data, 1));
    EXPECT_EQ(values<uint8_t>(*back.data, 2), values<uint8_t>(*d.data, 2));
    // GL_3_BYTES survives by name; its bytes are compared raw because values has no 3-byte element
    // type.
    ASSERT_NE(back->getArray(3), nullptr);
    EXPECT_EQ(back->getArray(3)->type, uint32_t(GL_3_BYTES));
    std::vector<uint8_t> bytes(t, t + 24);
    EXPECT_EQ(0, std::memcmp(back->arrayData(3), bytes.data(), bytes.size()));
}

TEST(VekVertexArrayData, UnusableArraysAreLeftOutAndIndicesNeverReachPastTheShortest) {
    // fromJSON drops a bad array, takes the least whole-vertex count of the arrays kept, and drops
    // the index list when it is empty or any index is negative or not below that count. Five
    // floats at two components give 2 vertices, so indices 0 and 1 stay. Three vertices beside 8 /
    // 4 = 2 colours give a count of 2, so index 2 drops the list.
    struct Case {
        const char* name;
        const char* json;
        // In slot order 0 to 3, as getArray numbers them.
        std::vector<bool> present; // vertices, normals, colours, texture coordinates
        uint32_t vertexCount;
        bool keepsIndices;
    } cases[] = {
        {"zero components divide nothing",
         R"({"vertices": {"num_coords": 0, "data_type": "GL_FLOAT", "data": [1, 2, 3]},
             "indices": {"primitive_type": "GL_POINTS", "data": [0]}})",
         {false, false, false, false},
         0,
         false},
        {"five components",
         R"({"vertices": {"num_coords": 5, "data_type": "GL_FLOAT", "data": [1, 2, 3, 4, 5]},
             "normals": {"num_coords": 3, "data_type": "GL_FLOAT", "data": [0, 0, 1]}})",
         {false, true, false, false},
         1,
         false},
        {"unknown type, and GL_2_BYTES has no name to read",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_HALF", "data": [1, 2]},
             "normals": {"num_coords": 3, "data_type": "GL_2_BYTES", "data": [1, 2, 3, 4, 5, 6]},
             "texture_coords_0": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [0, 1]}})",
         {false, false, false, true},
         1,
         false},
        {"values past the last whole vertex",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [1, 2, 3, 4, 5]},
             "indices": {"primitive_type": "GL_LINES", "data": [0, 1]}})",
         {true, false, false, false},
         2,
         true},
        {"the shortest array sets the count",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [0, 0, 1, 0, 1, 1]},
             "vertex_colors_0": {"num_coords": 4, "data_type": "GL_UNSIGNED_BYTE",
                                 "data": [1, 2, 3, 4, 5, 6, 7, 8]},
             "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, 1, 2]}})",
         {true, false, true, false},
         2,
         false},
        {"an index at the vertex count",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [0, 0, 1, 0, 1, 1]},
             "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, 1, 3]}})",
         {true, false, false, false},
         3,
         false},
        {"a negative index",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [0, 0, 1, 0, 1, 1]},
             "indices": {"primitive_type": "GL_TRIANGLES", "data": [0, -1, 2]}})",
         {true, false, false, false},
         3,
         false},
        {"an empty index list",
         R"({"vertices": {"num_coords": 2, "data_type": "GL_FLOAT", "data": [0, 0, 1, 0, 1, 1]},
             "indices": {"primitive_type": "GL_TRIANGLES", "data": []}})",
         {true, false, false, false},
         3,
         false},
        {"components as text",
         R"({"vertices": {"num_coords": "2", "data_type": "GL_FLOAT", "data": [0, 0]}})",
         {false, false, false, false},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JSONDoc doc(c.json);
        ASSERT_NE(doc.root, nullptr);
        HeldData d;
        // Across all these cases, a malformed array never fails the whole read.
        EXPECT_EQ(d->fromJSON(doc.root), 0);
        for (uint32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(d->getArray(slot) != nullptr, c.present[slot]) << "slot " << slot;
        EXPECT_EQ(d->vertexCount(), c.vertexCount);
        EXPECT_EQ(d->indexData() != nullptr, c.keepsIndices);
        EXPECT_EQ(d->indexCount() > 0, c.keepsIndices);
    }
}

TEST(VekVertexArrayData, NamesAndValuesConvertToTheArrayType) {
    JSONDoc doc(R"({"vertices": {"num_coords": 2, "data_type": "GL_SHORT",
                                 "data": [1.9, -1.9, 40000, -40000]},
                    "vertex_colors_0": {"num_coords": 4, "data_type": "GL_UNSIGNED_BYTE",
                                        "data": [300, -5, "x", 128, 0, 0, 0, 0]},
                    "indices": {"primitive_type": "GL_QUADS", "data": [1, 0, 1, 0]}})");
    HeldData d;
    ASSERT_EQ(d->fromJSON(doc.root), 0);
    // 7 is the enum value of GL_QUADS.
    EXPECT_EQ(d->primitiveType(), 7u);
    // Shorts truncate toward zero (1.9 to 1) and clamp at the type's range (40000 to 32767).
    EXPECT_EQ(values<int16_t>(*d.data, 0), (std::vector<int16_t>{1, -1, 32767, -32768}));
    // Bytes clamp too (300 to 255, -5 to 0), and a non-number becomes 0.
    EXPECT_EQ(values<uint8_t>(*d.data, 2), (std::vector<uint8_t>{255, 0, 0, 128, 0, 0, 0, 0}));

    JSONDoc unknown(R"({"indices": {"primitive_type": "GL_HEXAGONS", "data": [0]},
                        "vertices": {"num_coords": 1, "data_type": "GL_INT", "data": [4]}})");
    // The same object is read into again; an unknown primitive name reads as 0.
    ASSERT_EQ(d->fromJSON(unknown.root), 0);
    EXPECT_EQ(d->primitiveType(), 0u);
    // 3-component vertices have no 2D bounds.
    JSONDoc solid(R"({"vertices": {"num_coords": 3, "data_type": "GL_FLOAT", "data": [1, 2, 3]}})");
    ASSERT_EQ(d->fromJSON(solid.root), 0);
    VekPoint2F lo(5.0f, 5.0f), hi(5.0f, 5.0f);
    // getBounds2D fails with -1 and sets both points to 0, 0 rather than leaving the 5s.
    EXPECT_EQ(d->getBounds2D(&lo, &hi), -1);
    EXPECT_TRUE(lo.x() == 0.0f && lo.y() == 0.0f && hi.x() == 0.0f && hi.y() == 0.0f);
    EXPECT_EQ(d->fromJSON(nullptr), -1);
}

TEST(VekVertexArrayData, LoadFileReportsEachFailure) {
    TempDir dir;
    HeldData d;
    // One code per stage: no path -1, no file -2, an empty file -3, text that does not parse -4.
    EXPECT_EQ(d->loadFile(nullptr), -1);
    EXPECT_EQ(d->loadFile(dir.file("missing.vva").c_str()), -2);
    EXPECT_EQ(d->loadFile(dir.write("empty.vva", "").c_str()), -3);
    EXPECT_EQ(d->loadFile(dir.write("bad.vva", "{\"vertices\": [").c_str()), -4);
}

TEST(VekVertexArrayData, ArgumentsOfTheBuildersAreChecked) {
    HeldData d;
    // Slot 4 is past slots 0 to 3; components must be 1 to 4; the type must be known; the count
    // must not be negative.
    EXPECT_EQ(d->createArray(4, 2, GL_FLOAT, 3), -1);
    EXPECT_EQ(d->createArray(0, 0, GL_FLOAT, 3), -1);
    EXPECT_EQ(d->createArray(0, 5, GL_FLOAT, 3), -1);
    EXPECT_EQ(d->createArray(0, 2, 0x1234, 3), -1);
    EXPECT_EQ(d->createArray(0, 2, GL_FLOAT, -1), -1);
    // None of the refused calls leaves an array behind.
    EXPECT_EQ(d->getArray(0), nullptr);
    // A float type is refused for indices.
    EXPECT_EQ(d->setIndices(GL_TRIANGLES, 3, GL_FLOAT), -1);
    EXPECT_EQ(d->indexData(), nullptr);
    EXPECT_EQ(d->getArray(9), nullptr);
}

// Draws with a pixel orthographic projection over the test context.
class VekVertexArrayDataGLTest : public CameraGLTest {
protected:
    // The plain camera's ortho projection lets the square's coordinates of 8 to 40 land on those
    // pixels.
    void SetUp() override {
        CameraGLTest::SetUp();
        VekCamera::createCurrent(VekCameraType::Plain, 0)->applyOrtho();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        // Switches the client arrays off so no enabled pointer into a released object reaches the
        // next test.
        VekVertexArrayData::disableArrays(VekVertexArrayMask::All);
        CameraGLTest::TearDown();
    }
    // A 2D square from (8, 8) to (40, 40) in one colour per vertex.
    static void buildSquare(VekVertexArrayData* d, uint8_t red, uint8_t green) {
        // A failing ASSERT here returns from this helper only, and the calling test goes on.
        ASSERT_EQ(d->createArray(VekVertexArraySlot::Vertices, 2, GL_FLOAT, 4), 0);
        ASSERT_EQ(d->createArray(VekVertexArraySlot::Colors, 4, GL_UNSIGNED_BYTE, 4), 0);
        const float xy[8] = {8, 8, 40, 8, 40, 40, 8, 40};
        std::memcpy(d->arrayData(0), xy, sizeof(xy));
        auto* c = static_cast<uint8_t*>(d->arrayData(2));
        for (int i = 0; i < 4; ++i) {
            c[4 * i] = red;
            c[4 * i + 1] = green;
            c[4 * i + 2] = 0;
            c[4 * i + 3] = 255;
        }
        // A fan of 0, 1, 2, 3 fills the whole square with two triangles.
        ASSERT_EQ(d->setIndices(GL_TRIANGLE_FAN, 4, GL_UNSIGNED_BYTE), 0);
        const uint8_t fan[4] = {0, 1, 2, 3};
        std::memcpy(d->indexData(), fan, sizeof(fan));
    }
};

TEST_F(VekVertexArrayDataGLTest, AppliedArraysDrawTheirIndices) {
    HeldData d;
    buildSquare(d.data, 255, 0);
    // Left on by an earlier draw: absent arrays must be switched off.
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // applyArrays enables the client arrays the object holds, switches off those it lacks and,
    // with no texture coordinates, turns texturing off.
    d->applyArrays();
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    d->drawElements();
    // TestGL::pixel packs R, G, B, A from the high byte down: red inside the square, black at (50,
    // 50) outside it.
    EXPECT_EQ(TestGL::pixel(24, 24), 0xFF0000FFu);
    EXPECT_EQ(TestGL::pixel(50, 50), 0x000000FFu);

    VekVertexArrayData::disableArrays(VekVertexArrayMask::Vertices | VekVertexArrayMask::Colors);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    // The full mask turns on only the arrays this object holds, so normals stay off.
    d->enableArrays(VekVertexArrayMask::All);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

TEST_F(VekVertexArrayDataGLTest, IndicesWrittenPastAnArrayAreNotDrawn) {
    HeldData d;
    buildSquare(d.data, 0, 255);
    // The colours now hold three vertices: index 3 of the fan would read past them.
    ASSERT_EQ(d->createArray(VekVertexArraySlot::Colors, 4, GL_UNSIGNED_BYTE, 3), 0);
    std::memset(d->arrayData(2), 255, 12);
    d->applyArrays();
    d->drawElements();
    // (36, 12) lies inside triangle 0, 1, 2, yet stays black.
    EXPECT_EQ(TestGL::pixel(36, 12), 0x000000FFu);

    // Rewritten in range, the list draws again.
    const uint8_t triangle[3] = {0, 1, 2};
    ASSERT_EQ(d->setIndices(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE), 0);
    std::memcpy(d->indexData(), triangle, sizeof(triangle));
    d->drawElements();
    // White comes from the 255 colour bytes; (12, 36) lies in the square's other half, outside
    // triangle 0, 1, 2.
    EXPECT_EQ(TestGL::pixel(36, 12), 0xFFFFFFFFu);
    EXPECT_EQ(TestGL::pixel(12, 36), 0x000000FFu);
}

GLint binding(GLenum which) {
    // Starts at -1 so a query that writes nothing cannot pass for name 0.
    GLint name = -1;
    glGetIntegerv(which, &name);
    return name;
}

TEST_F(VekVertexArrayDataGLTest, KeptArraysDrawFromBuffersUploadedAgainAfterAChange) {
    HeldData d;
    // Turned on before the arrays exist; the first applyArrays and drawElements then leave both
    // buffers made.
    d->setKeepsGLBuffers(true);
    buildSquare(d.data, 255, 0);
    d->applyArrays();
    d->drawElements();
    EXPECT_EQ(TestGL::pixel(24, 24), 0xFF0000FFu);
    EXPECT_EQ(TestGL::pixel(50, 50), 0x000000FFu);
    ASSERT_NE(d->vertexBufferName(), 0u);
    ASSERT_NE(d->indexBufferName(), 0u);
    EXPECT_TRUE(glIsBuffer(d->vertexBufferName()));
    EXPECT_TRUE(glIsBuffer(d->indexBufferName()));
    // After the draw no buffer stays bound to either target.
    EXPECT_EQ(binding(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(binding(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    // The pointers read the buffer, not client memory.
    EXPECT_EQ(binding(GL_VERTEX_ARRAY_BUFFER_BINDING), GLint(d->vertexBufferName()));

    // The client copy changed after the upload: GL's copy follows at the next draw.
    const uint8_t blue[4] = {0, 0, 255, 255};
    auto* colours = static_cast<uint8_t*>(d->arrayData(VekVertexArraySlot::Colors));
    for (int i = 0; i < 4; ++i)
        std::memcpy(colours + 4 * i, blue, 4);
    d->applyArrays();
    d->drawElements();
    EXPECT_EQ(TestGL::pixel(24, 24), 0x0000FFFFu);

    // A new index list of another type and length, drawn from the same names.
    const uint32_t names[2] = {d->vertexBufferName(), d->indexBufferName()};
    ASSERT_EQ(d->setIndices(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT), 0);
    const uint16_t lower[3] = {0, 1, 2};
    std::memcpy(d->indexData(), lower, sizeof(lower));
    glClear(GL_COLOR_BUFFER_BIT);
    d->applyArrays();
    d->drawElements();
    // Only triangle 0, 1, 2 is drawn now: (36, 12) blue, (12, 36) black.
    EXPECT_EQ(TestGL::pixel(36, 12), 0x0000FFFFu);
    EXPECT_EQ(TestGL::pixel(12, 36), 0x000000FFu);
    EXPECT_EQ(d->vertexBufferName(), names[0]);
    EXPECT_EQ(d->indexBufferName(), names[1]);

    // Out of range stays undrawn from the buffers too.
    const uint16_t past[3] = {0, 1, 4};
    ASSERT_EQ(d->setIndices(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT), 0);
    std::memcpy(d->indexData(), past, sizeof(past));
    glClear(GL_COLOR_BUFFER_BIT);
    d->applyArrays();
    d->drawElements();
    // Index 4 is not below four vertices, so nothing is drawn and no GL error is raised.
    EXPECT_EQ(TestGL::pixel(36, 12), 0x000000FFu);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekVertexArrayDataGLTest, AClientArrayDrawAfterABufferedOneReadsClientMemory) {
    HeldData kept, plain;
    kept->setKeepsGLBuffers(true);
    buildSquare(kept.data, 255, 0);
    buildSquare(plain.data, 0, 255);
    // The plain square moved over the kept one's right half.
    auto* xy = static_cast<float*>(plain->arrayData(VekVertexArraySlot::Vertices));
    // Adds 16 to each x, moving the plain square to 24 through 56.
    for (int i = 0; i < 8; i += 2)
        xy[i] += 16.0f;
    kept->applyArrays();
    kept->drawElements();
    plain->applyArrays();
    plain->drawElements();
    // Applying the plain object's arrays points them back at client memory.
    EXPECT_EQ(binding(GL_VERTEX_ARRAY_BUFFER_BINDING), 0);
    // (12, 24) is covered by the red square alone, (44, 24) by the green one alone.
    EXPECT_EQ(TestGL::pixel(12, 24), 0xFF0000FFu);
    EXPECT_EQ(TestGL::pixel(44, 24), 0x00FF00FFu);

    // Kept, then no longer kept: back to client memory, the buffers gone.
    const uint32_t name = kept->vertexBufferName();
    kept->setKeepsGLBuffers(false);
    // Turning keeping off deletes the buffers at once and zeroes the name.
    EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(kept->vertexBufferName(), 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    kept->applyArrays();
    kept->drawElements();
    EXPECT_EQ(TestGL::pixel(24, 24), 0xFF0000FFu);
    // Drawing afterwards does not make buffers again.
    EXPECT_EQ(kept->vertexBufferName(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(VekVertexArrayDataGLTest, BuffersGoWithTheirOwnerAndLostOnesAreMadeAgain) {
    // A raw pointer rather than HeldData, so the test can release it midway and then check that
    // its buffers are gone.
    auto* d = new VekVertexArrayData;
    d->setKeepsGLBuffers(true);
    buildSquare(d, 255, 0);
    d->applyArrays();
    d->drawElements();
    uint32_t vertices = d->vertexBufferName(), indices = d->indexBufferName();
    ASSERT_TRUE(glIsBuffer(vertices));

    // Names that vanished behind the object's back, as with their context: new ones are made.
    const GLuint lost[2] = {vertices, indices};
    glDeleteBuffers(2, lost);
    glClear(GL_COLOR_BUFFER_BIT);
    d->applyArrays();
    d->drawElements();
    EXPECT_EQ(TestGL::pixel(24, 24), 0xFF0000FFu);
    ASSERT_TRUE(glIsBuffer(d->vertexBufferName()));
    ASSERT_TRUE(glIsBuffer(d->indexBufferName()));
    // Only the index buffer lost: the vertex buffer that lives on is kept and filled again.
    vertices = d->vertexBufferName();
    const GLuint lostIndices = d->indexBufferName();
    glDeleteBuffers(1, &lostIndices);
    glClear(GL_COLOR_BUFFER_BIT);
    d->applyArrays();
    d->drawElements();
    EXPECT_EQ(TestGL::pixel(24, 24), 0xFF0000FFu);
    EXPECT_EQ(d->vertexBufferName(), vertices);
    ASSERT_TRUE(glIsBuffer(d->indexBufferName()));

    // Dropping the buffers on purpose zeroes the names; with keeping still on, the next apply and
    // draw make them again.
    d->releaseGLBuffers();
    EXPECT_EQ(d->vertexBufferName(), 0u);
    d->applyArrays();
    d->drawElements();
    vertices = d->vertexBufferName();
    indices = d->indexBufferName();
    ASSERT_TRUE(glIsBuffer(vertices));
    VekVertexArrayData::disableArrays(VekVertexArrayMask::All);
    // Releasing the last reference deletes both buffers, as the checks below confirm.
    vekRelease(d);
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(indices));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
