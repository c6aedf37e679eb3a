// VEKMSH files: reading, the loads that share meshes by path, malformed documents and the writer.
#include "SceneTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekFace.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekSphereF.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "core/text/VekUtils.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>
#include <vector>

namespace {

using SceneTest::stripMesh;

// Adds to the data-directory fixture a helper that reads a mesh straight from JSON text, without
// going through a file.
class VekMeshFileTest : public SceneDataTest {
protected:
    // A mesh filled from the document text; the texture directory is the test's.
    VekMesh* parse(const std::string& text) {
        // A parse failure only records an expectation, so the mesh is still built and returned.
        // fromJSON takes the test's textures directory as the base for texture names. The tree is
        // deleted right after reading, so whatever the test later checks must have been read out
        // during fromJSON.
        cJSON* root = cJSON_Parse(text.c_str());
        EXPECT_NE(root, nullptr) << text;
        auto* mesh = new VekMesh();
        EXPECT_EQ(mesh->fromJSON(root, dir.file("data/textures/").c_str()), 0);
        cJSON_Delete(root);
        return mesh;
    }
};

TEST_F(VekMeshFileTest, ReadsEveryPart) {
    writeTexture("bark");
    Held<VekMesh> mesh(parse(R"({
        "name": "tree",
        "material": {"diffuse_color_rgb": "#FF8000"},
        "vertices_xyz": [0, 0, 0, 1, 0, 0, 0, 1, 0],
        "triangles": [0, 1, 2],
        "vertex_normals_xyz": [0, 0, 1, 0, 0, 1, 0, 0, 1],
        "face_normals_xyz": [0, 0, 1],
        "vertex_colors": [{"name": "tint", "values": [255, 0, 0, 255, 0, 255, 0, 51, 0, 0, 255, 0],
                           "format": "ubyte", "components": "rgba"}],
        "texture_layers": [{"name": "base", "tex_coords_uv": [0, 0, 1, 0, 0, 1],
                            "tex_indices": [1, 0], "wrap": ["extend", "clip"]}],
        "textures": [{"name": "missing"}, {"name": "bark"}, {}],
        "shapes": [{"name": "bend", "vertices_xyz": [0, 0, 1, 1, 0, 1, 0, 1, 1]}],
        "properties": {"collision_sphere_scale": 1.5, "kind": "tree"}
    })"));
    EXPECT_STREQ(mesh->name(), "tree");
    ASSERT_NE(mesh->material(), nullptr);
    // "#FF8000" gives green 0x80 = 128, so 128/255. With only rgb given, alpha reads as 1.
    EXPECT_TRUE(mesh->material()->isEqualRGBA(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(mesh->vertexCount(), 3u);
    EXPECT_TRUE(mesh->vertices()[2].isEqual(VekPoint3F(0, 1, 0)));
    EXPECT_EQ(mesh->triangleCount(), 1u);
    EXPECT_EQ(mesh->triangles()[0].z(), 2);
    EXPECT_EQ(mesh->vertexNormalCount(), 3u);
    EXPECT_EQ(mesh->faceNormalCount(), 1u);

    const VekMeshVertexColorsLayer* tint = mesh->vertexColorsLayerAt(0);
    ASSERT_NE(tint, nullptr);
    EXPECT_STREQ(tint->name(), "tint");
    EXPECT_EQ(tint->count(), 3u);
    EXPECT_EQ(tint->components(), 4);
    // Index 7 is the second vertex's alpha byte, 51, and 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(tint->values()[7], 0.2f) << "bytes / 255";

    const VekMeshTextureLayer* base = mesh->textureLayerAt(0);
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->name(), "base");
    EXPECT_EQ(base->texCoordCount(), 3u);
    EXPECT_FLOAT_EQ(base->texCoords()[2].y(), 1.0f);
    EXPECT_EQ(base->texIndexCount(), 2u);
    // With no "tex_index" key, texIndex stays -1, while effectiveTexIndex reports 1, the first
    // entry of "tex_indices" [1, 0].
    EXPECT_EQ(base->texIndex(), -1);
    EXPECT_EQ(base->effectiveTexIndex(), 1);
    // In this document "extend" reads as mode 1 and "clip" as mode 3, one per axis.
    EXPECT_EQ(base->wrapMode(0), 1);
    EXPECT_EQ(base->wrapMode(1), 3);

    // A texture that cannot be read leaves its slot empty; one without a name too.
    ASSERT_EQ(mesh->textureCount(), 3);
    EXPECT_EQ(mesh->textureAt(0), nullptr);
    ASSERT_NE(mesh->textureAt(1), nullptr);
    // The stored name gains the ".tga" extension that the document's "bark" lacks, and the 2 x 2
    // file written above is what was loaded.
    EXPECT_EQ(*mesh->textureAt(1)->getName(), "bark.tga");
    EXPECT_EQ(mesh->textureAt(1)->getWidth(), 2u);
    EXPECT_EQ(mesh->textureAt(2), nullptr);

    ASSERT_NE(mesh->shapeByName("bend"), nullptr);
    EXPECT_FLOAT_EQ(mesh->shapeByName("bend")->vertices()[1].z(), 1.0f);
    // The farthest vertex lies at distance 1, so a scale of 1.5 read as a float gives radius 1.5.
    EXPECT_FLOAT_EQ(mesh->collisionSphere(true)->radius(), 1.5f);
    EXPECT_EQ(mesh->properties()->isStringEqual("kind", "tree"), 1);
}

TEST_F(VekMeshFileTest, ReaderRules) {
    // Counts round down; arrays may come in any key case; the header is not needed.
    Held<VekMesh> odd(parse(R"({"VERTICES_XYZ": [1, 2, 3, 4, 5, 6, 7]})"));
    // Seven numbers hold two whole vertices. The seventh is dropped, and the upper-case key is
    // still found.
    EXPECT_EQ(odd->vertexCount(), 2u);
    EXPECT_TRUE(odd->vertices()[1].isEqual(VekPoint3F(4, 5, 6)));

    // Colour values are read only with a known format and components.
    Held<VekMesh> colours(parse(R"({"vertices_xyz": [0, 0, 0, 1, 1, 1], "vertex_colors": [
        {"values": [1, 1, 1, 1, 1, 1], "components": "rgb"},
        {"values": [1, 1, 1, 1, 1, 1], "format": "float", "components": "rgbx"},
        {"name": "", "values": [0.5, 0.25], "format": "float", "components": "alpha"}]})"));
    // Each of the three layers is created even when its values are refused. The first lacks
    // "format" and the second has unknown components, so both hold zero colours. The third has two
    // floats for two vertices, one alpha value each.
    ASSERT_EQ(colours->vertexColorsLayerCount(), 3);
    EXPECT_EQ(colours->vertexColorsLayerAt(0)->count(), 0u);
    EXPECT_EQ(colours->vertexColorsLayerAt(1)->count(), 0u);
    EXPECT_EQ(colours->vertexColorsLayerAt(2)->name(), nullptr) << "an empty name is no name";
    EXPECT_TRUE(colours->vertexColorsLayerAt(2)->isAlphaOnly());

    // Index arrays are read only beside coordinates; "tex_index" fills in otherwise.
    Held<VekMesh> layers(parse(R"({"texture_layers": [
        {"tex_indices": [1, 2], "tex_index": 3},
        {"tex_coords_uv": [0, 0], "tex_indices": [4, 5, "x", 6], "tex_index": -2},
        {"wrap": "clip"}, {"wrap": ["extend"]}, {"wrap": 7}, {"wrap": [1, "mirrored_repeat"]}]})"));
    ASSERT_EQ(layers->textureLayerCount(), 6);
    // Layer 0 has no coordinates, so its index array is skipped and "tex_index" 3 is used.
    EXPECT_EQ(layers->textureLayerAt(0)->texIndex(), 3);
    EXPECT_EQ(layers->textureLayerAt(0)->texIndexCount(), 0u);
    // Reading [4, 5, "x", 6] stops at "x", leaving 2 indices. "tex_index" -2 leaves the default
    // -1.
    EXPECT_EQ(layers->textureLayerAt(1)->texIndexCount(), 2u) << "up to the first non-number";
    EXPECT_EQ(layers->textureLayerAt(1)->texIndex(), -1) << "negative indices are ignored";
    // Expected modes for layers 2 to 5. A single string sets both axes ("clip" → 3, 3). A
    // one-entry array sets only the first axis. A bare number sets neither. A number inside an
    // array is not taken as a mode: [1, "mirrored_repeat"] gives 0, 2.
    const uint8_t wraps[][2] = {{3, 3}, {1, 0}, {0, 0}, {0, 2}};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layers->textureLayerAt(2 + i)->wrapMode(0), wraps[i][0]) << i;
        EXPECT_EQ(layers->textureLayerAt(2 + i)->wrapMode(1), wraps[i][1]) << i;
    }

    // The same document with and without its header reads the same.
    const std::string body = R"("vertices_xyz": [1, 2, 3], "name": "n")";
    Held<VekMesh> plain(parse("{" + body + "}"));
    Held<VekMesh> headed(
        parse(R"({"vek_info": {"data_type": "VEKMSH", "version": "2.0"}, )" + body + "}"));
    EXPECT_STREQ(plain->name(), headed->name());
    EXPECT_TRUE(plain->vertices()[0].isEqual(headed->vertices()[0]));

    // Reading clears what the mesh held; the hash and flags stay.
    headed->setHash(9);
    headed->setFlags(VekMeshFlags::Shareable);
    cJSON* empty = cJSON_Parse("{}");
    EXPECT_EQ(headed->fromJSON(empty, ""), 0);
    cJSON_Delete(empty);
    EXPECT_EQ(headed->vertexCount(), 0u);
    EXPECT_EQ(headed->name(), nullptr);
    EXPECT_EQ(headed->hash(), 9u);
    EXPECT_TRUE(headed->isShareable());
    // A null document is refused with -4.
    EXPECT_EQ(headed->fromJSON(nullptr, ""), -4);
}

// Documents whose arrays do not fit each other: whatever is dropped, nothing read afterwards may
// run past an array (the sanitizers watch the walks below).
TEST_F(VekMeshFileTest, MalformedDocumentsNeverLeadPastAnArray) {
    // Each case gives the counts expected after reading; zero means the part was dropped or never
    // made.
    struct Case {
        const char* what;
        const char* json;
        uint32_t triangles, vertexNormals, faceNormals, colours, texCoords, shapeVertices;
    };
    // Every document starts with three vertices, so 3 is the first index out of range and
    // per-vertex arrays must hold exactly three entries.
    const std::string three = R"("vertices_xyz": [0,0,0, 1,0,0, 0,1,0], )";
    const Case cases[] = {
        {"index past the vertices", R"("triangles": [0, 1, 3])", 0, 0, 0, 0, 0, 0},
        {"negative index", R"("triangles": [0, -1, 2])", 0, 0, 0, 0, 0, 0},
        {"huge index", R"("triangles": [0, 1, 1e12])", 0, 0, 0, 0, 0, 0},
        {"short vertex normals", R"("triangles": [0, 1, 2], "vertex_normals_xyz": [0, 0, 1])", 1, 0,
         0, 0, 0, 0},
        {"short face normals", R"("triangles": [0, 1, 2, 2, 1, 0], "face_normals_xyz": [0,0,1])", 2,
         0, 0, 0, 0, 0},
        {"short colours",
         R"("vertex_colors": [{"values": [1, 1, 1, 1, 1, 1], "format": "float", "components": "rgb"}])",
         0, 0, 0, 0, 0, 0},
        {"grey colours",
         R"("vertex_colors": [{"values": [0.5, 0.5, 0.5], "format": "float", "components": "gray"}])",
         0, 0, 0, 3, 0, 0},
        {"grey-alpha colours", R"("vertex_colors": [{"values": [1, 0.5, 1, 0.5, 1, 0.5],
         "format": "float", "components": "gray_alpha"}])",
         0, 0, 0, 3, 0, 0},
        {"short coordinates", R"("texture_layers": [{"tex_coords_uv": [0, 0, 1, 1]}])", 0, 0, 0, 0,
         0, 0},
        {"shape of other length", R"("shapes": [{"name": "s", "vertices_xyz": [0,0,0, 1,1,1]}])", 0,
         0, 0, 0, 0, 0},
        {"shape that fits", R"("shapes": [{"name": "s", "vertices_xyz": [0,0,0,1,1,1,2,2,2]}])", 0,
         0, 0, 0, 0, 3},
        {"wrong types", R"("triangles": "0 1 2", "vertex_colors": 5, "texture_layers": [3, null],
         "shapes": {"a": 1}, "textures": [7, {"name": 3}], "properties": [1])",
         0, 0, 0, 0, 0, 0},
        {"items that are not numbers", R"("triangles": [0, "1", 2], "texture_layers":
         [{"tex_coords_uv": [0, 0, "u", 1, 1, 1], "tex_index": 1e9}])",
         1, 0, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<VekMesh> mesh(parse("{" + three + c.json + "}"));
        EXPECT_EQ(mesh->triangleCount(), c.triangles);
        EXPECT_EQ(mesh->vertexNormalCount(), c.vertexNormals);
        EXPECT_EQ(mesh->faceNormalCount(), c.faceNormals);
        const VekMeshVertexColorsLayer* colours = mesh->vertexColorsLayerAt(0);
        // Expected colour counts are per vertex: three grey values at one component, or six
        // grey-alpha values at two components, both give 3.
        EXPECT_EQ(colours ? colours->count() : 0u, c.colours);
        const VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
        EXPECT_EQ(layer ? layer->texCoordCount() : 0u, c.texCoords);
        if (layer) {
            // Whatever the document asks for, e.g. "tex_index": 1e9, the stored index never goes
            // above 32767.
            EXPECT_LE(layer->texIndex(), 32767);
        }
        const VekMeshShape* shape = mesh->shapeAt(0);
        EXPECT_EQ(shape ? shape->vertexCount() : 0u, c.shapeVertices);
        // No case yields a properties set, not even "properties": [1] in the wrong-types case.
        EXPECT_EQ(mesh->properties(), nullptr);

        // Walk everything the way drawing and shading do.
        for (uint32_t t = 0; t < mesh->triangleCount(); ++t) {
            VekFace* face = nullptr;
            EXPECT_EQ(mesh->createFace(t, &face), 0);
            delete face;
        }
        if (colours && colours->count() > 0) {
            std::vector<float> rgba;
            // expandForDrawing returns the width per vertex and fills one entry of that width for
            // every mesh vertex, so the size must equal vertex count times that width.
            const uint8_t n = colours->expandForDrawing(&rgba);
            EXPECT_EQ(rgba.size(), size_t(mesh->vertexCount()) * n);
        }
        // Face normals are computed over whatever triangles survived, reading their vertices once
        // more.
        mesh->computeFaceNormals();
    }
}

TEST_F(VekMeshFileTest, LoadFileResults) {
    Held<VekMesh> mesh(new VekMesh());
    // The return codes tell the failures apart: -1 null path, -2 missing file, -3 empty file, -4
    // text that does not parse.
    EXPECT_EQ(mesh->loadFile(nullptr), -1);
    EXPECT_EQ(mesh->loadFile(meshPath("absent").c_str()), -2);
    EXPECT_EQ(mesh->loadFile(writeMesh("empty", "").c_str()), -3);
    EXPECT_EQ(mesh->loadFile(writeMesh("broken", "{\"vertices_xyz\": [1, 2").c_str()), -4);

    // An unnamed mesh is named after its file, extension included, and keyed by its path.
    const std::string path = writeMesh("rock", R"({"vertices_xyz": [1, 2, 3]})");
    EXPECT_EQ(mesh->loadFile(path.c_str()), 0);
    EXPECT_STREQ(mesh->name(), "rock.vms");
    // The hash is the hash of the full path string passed in.
    EXPECT_EQ(mesh->hash(), VekUtils::hashString(path.c_str()));

    // The constructor loads the path, and on failure leaves an empty mesh instead of reporting an
    // error.
    Held<VekMesh> constructed(new VekMesh(path.c_str()));
    EXPECT_EQ(constructed->vertexCount(), 1u);
    Held<VekMesh> failed(new VekMesh(meshPath("absent").c_str()));
    EXPECT_EQ(failed->vertexCount(), 0u);
}

TEST_F(VekMeshFileTest, SharedLoadsReadTheFileOnce) {
    const std::string path = writeMesh("rock", R"({"vertices_xyz": [1, 2, 3]})");
    Held<VekMesh> first;
    // A first shared load reads the file, returns 0 and marks the mesh shareable.
    ASSERT_EQ(VekMesh::loadShared(path.c_str(), first.out()), 0);
    EXPECT_TRUE(first->isShareable());
    // A changed file is not read again by a shared load.
    writeMesh("rock", R"({"vertices_xyz": [7, 7, 7, 8, 8, 8]})");
    Held<VekMesh> second;
    // A second shared load of the same path returns 1 and the same object, now retained twice,
    // still holding the one vertex from the first read.
    EXPECT_EQ(VekMesh::loadShared(path.c_str(), second.out()), 1);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(first->retainCount(), 2);
    EXPECT_EQ(first->vertexCount(), 1u);
    // Filter 0 reads it again into a mesh of its own.
    Held<VekMesh> own;
    // The fresh read sees the rewritten file, so this mesh has two vertices.
    EXPECT_EQ(VekMesh::load(path.c_str(), own.out(), 0, 0), 0);
    EXPECT_NE(own.get(), first.get());
    EXPECT_EQ(own->vertexCount(), 2u);

    // A load that fails hands nothing out and leaves nothing registered.
    const size_t registered = VekMesh::container().size();
    Held<VekMesh> missing;
    // A missing file gives -3 here, not the -2 of loadFile, and the registry keeps its size.
    EXPECT_EQ(VekMesh::loadShared(meshPath("absent").c_str(), missing.out()), -3);
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_EQ(VekMesh::container().size(), registered);
    EXPECT_EQ(VekMesh::load(nullptr, missing.out(), 1, 1), -2);
}

TEST_F(VekMeshFileTest, WrittenFilesReadBackToTheSameMesh) {
    writeTexture("bark");
    writeTexture("leaf");
    const std::string source = writeMesh("tree", R"({"textures": [{"name": "bark"}, {},
                                                     {"name": "leaf"}]})");
    Held<VekMesh> mesh;
    // A non-shared load still resolves the textures. The middle entry has no name, so slot 1 stays
    // empty.
    ASSERT_EQ(VekMesh::load(source.c_str(), mesh.out(), 0, 0), 0);
    ASSERT_NE(mesh->textureAt(2), nullptr);
    mesh->setName("tree");
    mesh->setMaterialRGBA(0.25f, 0.5f, 0.75f, 0.5f);
    mesh->allocateVertices(3);
    mesh->vertices()[1].set(1.5f, -2.25f, 3);
    mesh->allocateTriangles(1);
    mesh->triangles()[0].set(2, 1, 0);
    mesh->allocateVertexNormals(3);
    mesh->vertexNormals()[2].set(0, 0, -1);
    mesh->allocateFaceNormals(1);
    mesh->faceNormals()[0].set(0, 1, 0);
    // Colour layers of every width, the alpha kind included.
    mesh->createVertexColorsLayers(5);
    const uint8_t widths[] = {1, 1, 2, 3, 4};
    for (uint32_t i = 0; i < 5; ++i) {
        VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(i);
        layer->allocateValues(3, widths[i]);
        // Every value is a multiple of 0.125, which binary floats hold exactly, so the read-back
        // can be compared with plain equality.
        for (uint32_t k = 0; k < 3u * widths[i]; ++k)
            layer->values()[k] = 0.125f * float(k % 8);
    }
    // Layers 0 and 1 are both one wide; only the alpha-only flag tells them apart after reading.
    mesh->vertexColorsLayerAt(1)->setAlphaOnly(true);
    mesh->vertexColorsLayerAt(3)->setName("shade");
    // A layer with coordinates and slots; one with slots but no coordinates and its own index;
    // one with wraps only.
    mesh->createTextureLayers(3);
    VekMeshTextureLayer* full = mesh->textureLayerAt(0);
    full->setName("base");
    full->allocateTexCoords(3);
    full->setTexCoord(1, 0.5f, 0.75f);
    full->allocateTexIndices(2);
    full->setTexIndexAt(1, 2);
    full->setTexIndex(2);
    mesh->textureLayerAt(1)->allocateTexIndices(1);
    mesh->textureLayerAt(1)->setTexIndex(1);
    mesh->textureLayerAt(2)->setWrapModes(2, 0);
    mesh->createShapes(1);
    mesh->shapeAt(0)->setName("bend");
    mesh->shapeAt(0)->allocateVertices(3);
    mesh->shapeAt(0)->vertices()[2].set(0, 0, 4);
    mesh->shapeAt(0)->allocateFaceNormals(1);
    mesh->createProperties();
    mesh->properties()->setFloat("scale", 1.25f);
    mesh->properties()->setString("kind", "tree");

    const std::string saved = meshPath("tree_copy");
    // Write, then read back into a separate mesh, so every check below compares written values
    // with read ones.
    ASSERT_EQ(mesh->saveFile(saved.c_str(), true), 0);
    Held<VekMesh> back;
    ASSERT_EQ(VekMesh::load(saved.c_str(), back.out(), 0, 0), 0);

    EXPECT_STREQ(back->name(), "tree");
    EXPECT_TRUE(back->material()->isEqual(mesh->material()));
    EXPECT_TRUE(back->vertices()[1].isEqual(VekPoint3F(1.5f, -2.25f, 3)));
    EXPECT_EQ(back->triangles()[0].x(), 2);
    EXPECT_TRUE(back->vertexNormals()[2].isEqual(VekPoint3F(0, 0, -1)));
    EXPECT_TRUE(back->faceNormals()[0].isEqual(VekPoint3F(0, 1, 0)));
    ASSERT_EQ(back->vertexColorsLayerCount(), 5);
    for (uint32_t i = 0; i < 5; ++i) {
        const VekMeshVertexColorsLayer* a = mesh->vertexColorsLayerAt(i);
        const VekMeshVertexColorsLayer* b = back->vertexColorsLayerAt(i);
        ASSERT_EQ(b->components(), a->components()) << i;
        EXPECT_EQ(b->isAlphaOnly(), a->isAlphaOnly()) << i;
        for (uint32_t k = 0; k < 3u * a->components(); ++k)
            EXPECT_EQ(b->values()[k], a->values()[k]) << i << " " << k;
    }
    EXPECT_STREQ(back->vertexColorsLayerAt(3)->name(), "shade");
    const VekMeshTextureLayer* base = back->textureLayerAt(0);
    EXPECT_STREQ(base->name(), "base");
    EXPECT_FLOAT_EQ(base->texCoords()[1].y(), 0.75f);
    EXPECT_EQ(base->texIndexAt(1), 2);
    EXPECT_EQ(base->texIndex(), 2);
    // The reader skips index arrays without coordinates, yet the layer's own index survives.
    EXPECT_EQ(back->textureLayerAt(1)->texIndex(), 1) << "kept without coordinates";
    EXPECT_EQ(back->textureLayerAt(2)->wrapMode(0), 2);
    // Texture names without a second extension, the empty slot kept in its place.
    ASSERT_EQ(back->textureCount(), 3);
    // The fixture reuses shareable textures, so reading the written names yields the very texture
    // objects the source mesh holds.
    EXPECT_EQ(back->textureAt(0), mesh->textureAt(0)) << "the same shared texture";
    EXPECT_EQ(back->textureAt(1), nullptr);
    EXPECT_EQ(back->textureAt(2), mesh->textureAt(2));
    ASSERT_NE(back->shapeByName("bend"), nullptr);
    EXPECT_FLOAT_EQ(back->shapeByName("bend")->vertices()[2].z(), 4.0f);
    EXPECT_EQ(back->shapeByName("bend")->faceNormalCount(), 1u);
    // Shape arrays that were never allocated stay absent after the round trip, while the face
    // normal count is kept.
    EXPECT_EQ(back->shapeByName("bend")->vertexNormals(), nullptr);
    EXPECT_EQ(back->properties()->isFloatEqual("scale", 1.25f), 1);
    EXPECT_EQ(back->properties()->isStringEqual("kind", "tree"), 1);

    // The written text itself: the header first, no "-" and no doubled extension.
    const std::string text = TempDir::readPath(saved);
    // The first quote in the text opens "vek_info", so the header is the first key written.
    EXPECT_EQ(text.find("\"vek_info\""), text.find('"'));
    // The empty texture slot is not written as "-", and no texture name carries ".tga".
    EXPECT_EQ(text.find("\"-\""), std::string::npos);
    EXPECT_EQ(text.find(".tga"), std::string::npos);
}

TEST_F(VekMeshFileTest, SavingNamesAnUnnamedMeshAfterItsFile) {
    Held<VekMesh> mesh(stripMesh(3));
    const std::string path = dir.file("box.vms");
    // A null path gives -1 and a path in a missing directory gives -2; neither failure names the
    // mesh.
    EXPECT_EQ(mesh->saveFile(nullptr, false), -1);
    EXPECT_EQ(mesh->saveFile(dir.file("no/such/dir/box.vms").c_str(), false), -2);
    EXPECT_EQ(mesh->name(), nullptr);
    ASSERT_EQ(mesh->saveFile(path.c_str(), false), 0);
    // Only a successful save names the mesh after the file, extension included, and keys it by the
    // hash of the full path.
    EXPECT_STREQ(mesh->name(), "box.vms");
    EXPECT_EQ(mesh->hash(), VekUtils::hashString(path.c_str()));
    const std::string text = TempDir::readPath(path);
    // rfind with position 0 checks for a prefix: the compact text must begin with exactly this
    // header.
    EXPECT_EQ(text.rfind("{\"vek_info\":{\"data_type\":\"VEKMSH\",\"version\":\"2.0\"}", 0), 0u);
    // The written text has no "name" key, even though the mesh now carries one.
    EXPECT_EQ(text.find("\"name\""), std::string::npos);
    // A set hash is kept.
    mesh->setHash(3);
    // A hash already set before saving is kept, instead of being replaced by the path's hash.
    mesh->saveFile(path.c_str(), false);
    EXPECT_EQ(mesh->hash(), 3u);
}

} // namespace
