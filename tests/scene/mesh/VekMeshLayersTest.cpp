// Texture and vertex-colour layers: their arrays, setters, blending, shading and lights.
#include "SceneTestSupport.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint2F.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekLight.h"
#include "scene/object/VekLightDirectional.h"
#include "scene/object/VekLightingManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using SceneTest::stripMesh;

// A layer of the given colours, components floats each.
VekMeshVertexColorsLayer* layerOf(uint8_t components, std::initializer_list<float> values) {
    // The count is values.size() / components with integer division, so a trailing partial colour
    // would be dropped. Values are written flat, colour after colour.
    auto* layer = new VekMeshVertexColorsLayer;
    layer->allocateValues(uint32_t(values.size() / components), components);
    uint32_t i = 0;
    for (float v : values)
        layer->values()[i++] = v;
    return layer;
}

// Copies all count × components floats. The size_t cast makes the product in size_t rather than in
// uint32_t.
std::vector<float> valuesOf(const VekMeshVertexColorsLayer* layer) {
    return std::vector<float>(layer->values(),
                              layer->values() + size_t(layer->count()) * layer->components());
}

// The size is asserted first, so the loop never reads past the layer's values. Each value may
// differ by 1e-6.
void expectValues(const VekMeshVertexColorsLayer* layer, std::initializer_list<float> expected) {
    const std::vector<float> values = valuesOf(layer);
    ASSERT_EQ(values.size(), expected.size());
    size_t i = 0;
    for (float e : expected) {
        EXPECT_NEAR(values[i], e, 1e-6f) << "value " << i;
        ++i;
    }
}

// allocateValues codes seen here: 0 for a new array; 2 when count and components are unchanged and
// the values are kept; -4 for more than four components, with the layer unchanged; -1 for a count
// of 0, which frees the array.
TEST(VekMeshVertexColorsLayerTest, AllocationKeepsOrReplacesValues) {
    Held<VekMeshVertexColorsLayer> layer(new VekMeshVertexColorsLayer);
    EXPECT_EQ(layer->fillOnes(), -1) << "empty";
    EXPECT_EQ(layer->allocateValues(10, 4), 0);
    // Index 39 is the last of 10 × 4 values.
    layer->values()[39] = 0.5f;
    EXPECT_EQ(layer->allocateValues(10, 4), 2);
    EXPECT_EQ(layer->values()[39], 0.5f) << "kept";
    EXPECT_EQ(layer->allocateValues(10, 3), 0);
    EXPECT_EQ(layer->components(), 3);
    EXPECT_EQ(layer->allocateValues(10, 5), -4);
    EXPECT_EQ(layer->components(), 3) << "unchanged";
    Held<VekMeshVertexColorsLayer> other(layerOf(3, {1, 1, 1}));
    // isCompatible gives 0 both for a layer with another count (1 against 10) and for null.
    EXPECT_EQ(layer->isCompatible(other.get()), 0);
    EXPECT_EQ(layer->isCompatible(nullptr), 0);
    // Asking for zero colours empties the layer and zeroes count and components.
    EXPECT_EQ(layer->allocateValues(0, 3), -1);
    EXPECT_EQ(layer->values(), nullptr);
    EXPECT_EQ(layer->count(), 0u);
    EXPECT_EQ(layer->components(), 0);
}

TEST(VekMeshVertexColorsLayerTest, WholeLayerSetters) {
    Held<VekMeshVertexColorsLayer> rgba(layerOf(4, {0.2f, 0.2f, 0.2f, 0.8f, 0.4f, 0.4f, 0.4f, 1}));
    // multiplyAlpha scales only the fourth value of each colour: 0.8 and 1 become 0.4 and 0.5 at
    // factor 0.5, and a factor of 1 changes nothing.
    rgba->multiplyAlpha(1.0f);
    expectValues(rgba.get(), {0.2f, 0.2f, 0.2f, 0.8f, 0.4f, 0.4f, 0.4f, 1});
    rgba->multiplyAlpha(0.5f);
    expectValues(rgba.get(), {0.2f, 0.2f, 0.2f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f});
    // On an RGBA layer clearColors gives black with alpha 1.
    EXPECT_EQ(rgba->clearColors(), 0);
    expectValues(rgba.get(), {0, 0, 0, 1, 0, 0, 0, 1});
    const VekColor3F red(1, 0, 0);
    // setRGB and setAlpha each touch only their own channels, giving red with alpha 0.25.
    EXPECT_EQ(rgba->setRGB(&red), 0);
    EXPECT_EQ(rgba->setAlpha(0.25f), 0);
    expectValues(rgba.get(), {1, 0, 0, 0.25f, 1, 0, 0, 0.25f});

    Held<VekMeshVertexColorsLayer> rgb(layerOf(3, {0.5f, 0.5f, 0.5f}));
    // A three-component layer has no alpha, so multiplyAlpha leaves it as it is and setAlpha
    // returns -2.
    rgb->multiplyAlpha(0.5f);
    expectValues(rgb.get(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(rgb->setAlpha(1), -2);
    EXPECT_EQ(rgb->setGray(0.75f), 0);
    expectValues(rgb.get(), {0.75f, 0.75f, 0.75f});

    // Narrow layers take what fits of a colour and refuse channels they have not got.
    Held<VekMeshVertexColorsLayer> greyAlpha(layerOf(2, {0, 0, 0, 0}));
    const VekColor4F colour(0.1f, 0.2f, 0.3f, 0.4f);
    // fill takes the colour's first two channels, red 0.1 and green 0.2, not its alpha 0.4.
    EXPECT_EQ(greyAlpha->fill(&colour), 0);
    expectValues(greyAlpha.get(), {0.1f, 0.2f, 0.1f, 0.2f});
    // Channels the layer lacks give -2, and a null colour gives -1.
    EXPECT_EQ(greyAlpha->setRGB(&red), -2);
    EXPECT_EQ(greyAlpha->setGray(1), -2);
    EXPECT_EQ(greyAlpha->fill(nullptr), -1);
    // On two components clearColors zeroes both values, unlike the RGBA case, where alpha became
    // 1.
    EXPECT_EQ(greyAlpha->clearColors(), 0);
    expectValues(greyAlpha.get(), {0, 0, 0, 0});
}

TEST(VekMeshVertexColorsLayerTest, BlendModes) {
    const VekColor4F half(0.5f, 0.5f, 0.5f, 0.5f);
    struct Case {
        uint8_t mode;
        std::initializer_list<float> rgba;
        std::initializer_list<float> rgb;
    };
    const Case cases[] = {
        {0, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        // Over with the colour premultiplied: (0.25, 0.25, 0.25, 0.5) on white.
        {2, {0.75f, 0.75f, 0.75f, 1.0f}, {0.75f, 0.75f, 0.75f}},
        {3, {1.5f, 1.5f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}},
        {4, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {1, {1, 1, 1, 1}, {1, 1, 1}},
        {9, {1, 1, 1, 1}, {1, 1, 1}},
    };
    // An RGB layer gets the same three channels as the RGBA one in every mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Held<VekMeshVertexColorsLayer> rgba(layerOf(4, {1, 1, 1, 1}));
        rgba->blendColor(&half, c.mode);
        expectValues(rgba.get(), c.rgba);
        Held<VekMeshVertexColorsLayer> rgb(layerOf(3, {1, 1, 1}));
        rgb->blendColor(&half, c.mode);
        expectValues(rgb.get(), c.rgb);
    }
    // A single-component layer is untouched by mode 0, and the call with a null colour only has to
    // return.
    Held<VekMeshVertexColorsLayer> grey(layerOf(1, {1}));
    grey->blendColor(&half, 0);
    expectValues(grey.get(), {1});
    grey->blendColor(nullptr, 0);
}

// Two triangles (0, 1, 2) and (2, 1, 3) sharing vertices 1 and 2.
VekMesh* twoTriangles() {
    VekMesh* mesh = stripMesh(4);
    mesh->triangles()[1].set(2, 1, 3);
    return mesh;
}

// The light points down and the minimum is 0.2. The results fit minimum + (1 − minimum) × (1 + d)
// / 2, where d is the normal's dot product with the reversed light: d = 1 gives 1, d = −1 gives
// 0.2, and d = 0 gives 0.2 + 0.8 × 0.5 = 0.6.
TEST(VekMeshVertexColorsLayerTest, DirectionalShadeByVertexNormals) {
    Held<VekMesh> mesh(stripMesh(3, true));
    mesh->vertexNormals()[0].set(0, 1, 0);
    mesh->vertexNormals()[1].set(0, -1, 0);
    mesh->vertexNormals()[2].set(1, 0, 0);
    const VekPoint3F down(0, -1, 0);
    Held<VekMeshVertexColorsLayer> rgba(layerOf(4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(
        rgba->applyDirectionalShade(&down, mesh.get(), VekMeshShadeFlags::VertexNormals, 0.2f), 0);
    // Facing the light: unchanged; turned away: the minimum; side on: half way. Alpha stays.
    expectValues(rgba.get(), {1, 1, 1, 1, 0.2f, 0.2f, 0.2f, 1, 0.6f, 0.6f, 0.6f, 1});

    // A grey-alpha colour has its alpha shaded too.
    Held<VekMeshVertexColorsLayer> greyAlpha(layerOf(2, {1, 1, 1, 1, 1, 1}));
    greyAlpha->applyDirectionalShade(&down, mesh.get(), VekMeshShadeFlags::VertexNormals, 0.2f);
    expectValues(greyAlpha.get(), {1, 1, 0.2f, 0.2f, 0.6f, 0.6f});

    // Fewer colours than normals: the normals past the layer are not used.
    Held<VekMeshVertexColorsLayer> short1(layerOf(3, {1, 1, 1}));
    // Only vertex 0 has a colour, and its normal faces the light, so it stays at 1.
    EXPECT_EQ(short1->applyDirectionalShade(&down, mesh.get(), 4, 0.2f), 0);
    expectValues(short1.get(), {1, 1, 1});

    // Error codes: a null or zero-length direction and a null mesh give -1; a layer with no values
    // gives -2; a minimum of 1 returns 1; a mesh without the requested normals, or no normal flag
    // at all, gives -3.
    const VekPoint3F zero;
    Held<VekMesh> bare(stripMesh(3));
    Held<VekMeshVertexColorsLayer> empty(new VekMeshVertexColorsLayer);
    EXPECT_EQ(rgba->applyDirectionalShade(nullptr, mesh.get(), 4, 0.2f), -1);
    EXPECT_EQ(rgba->applyDirectionalShade(&zero, mesh.get(), 4, 0.2f), -1);
    EXPECT_EQ(rgba->applyDirectionalShade(&down, nullptr, 4, 0.2f), -1);
    EXPECT_EQ(empty->applyDirectionalShade(&down, mesh.get(), 4, 0.2f), -2);
    EXPECT_EQ(rgba->applyDirectionalShade(&down, mesh.get(), 4, 1.0f), 1);
    EXPECT_EQ(rgba->applyDirectionalShade(&down, bare.get(), 4, 0.2f), -3);
    EXPECT_EQ(rgba->applyDirectionalShade(&down, mesh.get(), 0, 0.2f), -3);
    EXPECT_EQ(rgba->applyDirectionalShade(&down, mesh.get(), 8, 0.2f), -3) << "no face normals";
}

// Triangle 0 covers vertices 0, 1 and 2 and gives them 0.2. Triangle 1 covers 2, 1 and 3, but only
// vertex 3 is new, so it alone takes factor 1.
TEST(VekMeshVertexColorsLayerTest, DirectionalShadeByFaceNormalsShadesEachVertexOnce) {
    Held<VekMesh> mesh(twoTriangles());
    mesh->allocateFaceNormals(2);
    mesh->faceNormals()[0].set(0, -1, 0); // turned away: factor 0.2
    mesh->faceNormals()[1].set(0, 1, 0);  // facing the light: factor 1
    const VekPoint3F down(0, -1, 0);
    Held<VekMeshVertexColorsLayer> layer(layerOf(1, {1, 1, 1, 1}));
    EXPECT_EQ(layer->applyDirectionalShade(&down, mesh.get(), VekMeshShadeFlags::FaceNormals, 0.2f),
              0);
    // Vertices 1 and 2 take the first triangle's factor only.
    expectValues(layer.get(), {0.2f, 0.2f, 0.2f, 1});

    // Corners past the colours are skipped, not read.
    Held<VekMeshVertexColorsLayer> shorter(layerOf(1, {1, 1}));
    // With two colours only vertices 0 and 1 are shaded, both by triangle 0's 0.2. Corners 2 and 3
    // lie past the layer.
    EXPECT_EQ(shorter->applyDirectionalShade(&down, mesh.get(), 8, 0.2f), 0);
    expectValues(shorter.get(), {0.2f, 0.2f});
}

// With ambient 0.2, a normal facing the light stays at 1 and one turned away drops to 0.2. When a
// world matrix is given, the light's direction is taken into the object's space through its
// inverse.
TEST(VekMeshVertexColorsLayerTest, LightsShadeInTheObjectsSpace) {
    Held<VekLightDirectional> light(new VekLightDirectional);
    const VekPoint3F down(0, -1, 0);
    light->setDirection(&down);
    light->setAmbient(0.2f);
    Held<VekMesh> mesh(stripMesh(2, true));
    mesh->vertexNormals()[0].set(0, 1, 0);
    mesh->vertexNormals()[1].set(0, -1, 0);

    Held<VekMeshVertexColorsLayer> layer(layerOf(3, {1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(layer->applyLight(light.get(), mesh.get(), nullptr), 0);
    expectValues(layer.get(), {1, 1, 1, 0.2f, 0.2f, 0.2f});

    // An object turned upside down (180 degrees about x) has the light coming from below.
    const double flipped[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 5, 6, 7, 1};
    // The last four values hold the translation (5, 6, 7), which does not turn a direction, so
    // only the flip matters: the two vertices swap results.
    const VekGLMatrix4x4 world(flipped);
    Held<VekMeshVertexColorsLayer> turned(layerOf(3, {1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(turned->applyLight(light.get(), mesh.get(), &world), 0);
    expectValues(turned.get(), {0.2f, 0.2f, 0.2f, 1, 1, 1});

    // A matrix without an inverse (an object never updated) leaves the light as it is.
    const VekGLMatrix4x4 zero;
    Held<VekMeshVertexColorsLayer> unplaced(layerOf(3, {1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(unplaced->applyLight(light.get(), mesh.get(), &zero), 0);
    expectValues(unplaced.get(), {1, 1, 1, 0.2f, 0.2f, 0.2f});

    // Error codes: a null light or mesh gives -1, a plain VekLight with no direction gives -2, and
    // a mesh without normals gives -3.
    Held<VekLight> plain(new VekLight);
    Held<VekMesh> bare(stripMesh(2));
    EXPECT_EQ(layer->applyLight(nullptr, mesh.get(), nullptr), -1);
    EXPECT_EQ(layer->applyLight(light.get(), nullptr, nullptr), -1);
    EXPECT_EQ(layer->applyLight(plain.get(), mesh.get(), nullptr), -2) << "no direction";
    EXPECT_EQ(layer->applyLight(light.get(), bare.get(), nullptr), -3);
}

TEST(VekMeshVertexColorsLayerTest, LightsByFaceNormalsDarkenFacesTurnedAway) {
    Held<VekLightDirectional> light(new VekLightDirectional);
    light->setDirectionValue(VekPoint3F(0, -1, 0));
    light->setAmbient(0.5f);
    Held<VekMesh> mesh(twoTriangles());
    mesh->allocateFaceNormals(2);
    mesh->faceNormals()[0].set(0, 1, 0);  // facing the light: 0.5 + 0.5 * 1 = 1
    mesh->faceNormals()[1].set(0, -1, 0); // turned away: 0
    Held<VekMeshVertexColorsLayer> layer(layerOf(1, {1, 1, 1, 1}));
    // applyLight multiplies a vertex by the factor of every triangle that uses it.
    // applyDirectionalShade, by contrast, shades each vertex once.
    EXPECT_EQ(layer->applyLight(light.get(), mesh.get(), nullptr), 0);
    // Shared vertices are multiplied once per triangle, so the second one blackens them too.
    expectValues(layer.get(), {1, 0, 0, 0});

    mesh->faceNormals()[0].set(0, 0.6f, 0.8f); // p = -0.6: 0.5 + 0.5 * 0.6 = 0.8
    mesh->faceNormals()[1].set(0, 0.6f, 0.8f);
    Held<VekMeshVertexColorsLayer> twice(layerOf(1, {1, 1, 1}));
    EXPECT_EQ(twice->applyLight(light.get(), mesh.get(), nullptr), 0);
    // Vertex 3 has no colour: skipped.
    expectValues(twice.get(), {0.8f, 0.64f, 0.64f});
}

// Each case lists stored components, the alpha-only switch, the values, the drawn width and the
// expanded values. One grey value becomes three equal channels, or white with that value as alpha
// when alpha-only. Grey-alpha becomes grey three times plus alpha.
TEST(VekMeshVertexColorsLayerTest, NarrowLayersExpandForDrawing) {
    struct Case {
        uint8_t components;
        bool alpha;
        std::initializer_list<float> values;
        uint8_t drawn;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {1, false, {0.25f, 0.5f}, 3, {0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f}},
        {1, true, {0.25f, 0.5f}, 4, {1, 1, 1, 0.25f, 1, 1, 1, 0.5f}},
        {2, false, {0.25f, 0.5f}, 4, {0.25f, 0.25f, 0.25f, 0.5f}},
        {3, false, {0.1f, 0.2f, 0.3f}, 3, {0.1f, 0.2f, 0.3f}},
        {4, false, {0.1f, 0.2f, 0.3f, 0.4f}, 4, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    // out is reused across cases, and each exact comparison shows that expandForDrawing replaces
    // its contents rather than appending.
    std::vector<float> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.components));
        Held<VekMeshVertexColorsLayer> layer(layerOf(c.components, c.values));
        layer->setAlphaOnly(c.alpha);
        EXPECT_EQ(layer->drawComponents(), c.drawn);
        // The return value equals drawComponents.
        EXPECT_EQ(layer->expandForDrawing(&out), c.drawn);
        EXPECT_EQ(out, c.expected);
    }
    // A layer with no values draws with zero components.
    Held<VekMeshVertexColorsLayer> empty(new VekMeshVertexColorsLayer);
    EXPECT_EQ(empty->expandForDrawing(&out), 0);
    EXPECT_EQ(empty->drawComponents(), 0);
}

// clone copies the values and the alpha-only switch into a new array, but the clone gets no name
// and stays enabled. cloneNamed also carries the name and the disabled state.
TEST(VekMeshVertexColorsLayerTest, ClonesAndCopies) {
    Held<VekMeshVertexColorsLayer> source(layerOf(1, {0.5f, 0.25f}));
    source->setName("fade");
    source->setEnabled(false);
    source->setAlphaOnly(true);
    Held<VekMeshVertexColorsLayer> clone(source->clone());
    EXPECT_EQ(clone->name(), nullptr);
    EXPECT_TRUE(clone->isEnabled());
    EXPECT_TRUE(clone->isAlphaOnly()) << "a property of the values";
    expectValues(clone.get(), {0.5f, 0.25f});
    EXPECT_NE(clone->values(), source->values());
    Held<VekMeshVertexColorsLayer> named(source->cloneNamed());
    EXPECT_STREQ(named->name(), "fade");
    EXPECT_FALSE(named->isEnabled());

    Held<VekMeshVertexColorsLayer> target(layerOf(4, {1, 1, 1, 1}));
    // copyTo replaces the target's components and values with the source's and takes the source's
    // name.
    EXPECT_EQ(source->copyTo(target.get()), 0);
    EXPECT_STREQ(target->name(), "fade");
    EXPECT_EQ(target->components(), 1);
    expectValues(target.get(), {0.5f, 0.25f});
    EXPECT_EQ(source->copyTo(nullptr), -1);
    Held<VekMeshVertexColorsLayer> empty(new VekMeshVertexColorsLayer);
    // An empty source empties the target's values. Having no name, it leaves the target's name.
    empty->copyTo(target.get());
    EXPECT_EQ(target->count(), 0u) << "an empty source empties the target";
    EXPECT_STREQ(target->name(), "fade") << "an unnamed source leaves the name";
}

// A new texture layer has tex index -1, is enabled and has wrap mode 0. allocateTexCoords gives -1
// for zero, 0 for a new array and 2 when the size is kept.
TEST(VekMeshTextureLayerTest, CoordinatesAndIndices) {
    Held<VekMeshTextureLayer> layer(new VekMeshTextureLayer);
    EXPECT_EQ(layer->texIndex(), -1);
    EXPECT_TRUE(layer->isEnabled());
    EXPECT_EQ(layer->wrapMode(0), 0);
    EXPECT_EQ(layer->allocateTexCoords(0), -1);
    EXPECT_EQ(layer->texCoords(), nullptr);
    EXPECT_EQ(layer->allocateTexCoords(2), 0);
    EXPECT_EQ(layer->setTexCoord(1, 0.5f, 0.25f), 0);
    EXPECT_EQ(layer->allocateTexCoords(2), 2);
    EXPECT_FLOAT_EQ(layer->texCoords()[1].x(), 0.5f) << "kept";
    // Index 2 is past the two coordinates and is refused.
    EXPECT_EQ(layer->setTexCoord(2, 0, 0), -1);

    // Coordinate 1 starts at (0.5, 0.25). The offset gives (1, 0.75), scaling u by 2 gives (2,
    // 0.75), and the v offset gives (2, 0.5).
    layer->offsetUV(0.5f, 0.5f);
    layer->scaleU(2);
    layer->offsetV(-0.25f);
    EXPECT_FLOAT_EQ(layer->texCoords()[1].x(), 2.0f);
    EXPECT_FLOAT_EQ(layer->texCoords()[1].y(), 0.5f);
    const VekPoint2F base[2] = {VekPoint2F(0, 0), VekPoint2F(1, 1)};
    // Coordinates are rebuilt from base plus the offset, so earlier changes are lost: (1, 1)
    // becomes (1.5, 1.25).
    layer->setTexCoordsOffsetFrom(base, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(layer->texCoords()[1].x(), 1.5f);
    // Only v is rebuilt from base, 1 + 1 = 2, while u keeps 1.5.
    layer->setTexCoordsOffsetVFrom(base, 1);
    EXPECT_FLOAT_EQ(layer->texCoords()[1].x(), 1.5f) << "u unchanged";
    EXPECT_FLOAT_EQ(layer->texCoords()[1].y(), 2.0f);

    // The draw's slot: the index, else the first entry, else 0.
    EXPECT_EQ(layer->effectiveTexIndex(), 0);
    EXPECT_EQ(layer->allocateTexIndices(2), 0);
    layer->setTexIndexAt(0, 3);
    layer->setTexIndexAt(1, 65535);
    EXPECT_EQ(layer->effectiveTexIndex(), 3);
    EXPECT_EQ(layer->texIndexAt(1), -1) << "65535 reads as -1";
    EXPECT_EQ(layer->texIndexAt(2), -1);
    EXPECT_EQ(layer->setTexIndexAt(2, 1), -1);
    // An explicit tex index wins over the first entry.
    layer->setTexIndex(1);
    EXPECT_EQ(layer->effectiveTexIndex(), 1);
    // Asking for zero indices frees them and returns -1.
    EXPECT_EQ(layer->allocateTexIndices(0), -1);
    EXPECT_EQ(layer->texIndexCount(), 0u);
}

// setColor with null on a layer without a colour leaves it without one. The first real colour
// creates one, and later calls copy into it, so the pointer taken earlier still points at the
// layer's colour.
TEST(VekMeshTextureLayerTest, ColourSwitchesAndCopies) {
    Held<VekMeshTextureLayer> layer(new VekMeshTextureLayer);
    const VekColor4F red(1, 0, 0, 1);
    layer->setColor(nullptr);
    EXPECT_EQ(layer->color(), nullptr);
    layer->setColor(&red);
    VekColor4F* colour = layer->color();
    const VekColor4F blue(0, 0, 1, 0.5f);
    layer->setColor(&blue);
    EXPECT_EQ(layer->color(), colour) << "copied into the existing colour";
    EXPECT_TRUE(colour->isEqual(&blue));
    layer->setEnabled(false);
    layer->setSphereMap(true);
    EXPECT_EQ(layer->flags(), 3);
    layer->setWrapModes(1, 3);
    layer->setName("glint");
    layer->setTexIndex(2);
    layer->allocateTexCoords(1);
    layer->setTexCoord(0, 0.25f, 0.5f);

    Held<VekMeshTextureLayer> copy(new VekMeshTextureLayer);
    // copyTo carries the name, switches, wrap modes, tex index and colour. It gives the copy its
    // own coordinate array holding the same values.
    EXPECT_EQ(layer->copyTo(copy.get()), 0);
    EXPECT_STREQ(copy->name(), "glint");
    EXPECT_TRUE(copy->usesSphereMap());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(copy->wrapMode(1), 3);
    EXPECT_EQ(copy->texIndex(), 2);
    EXPECT_TRUE(copy->color()->isEqual(&blue));
    EXPECT_NE(copy->texCoords(), layer->texCoords());
    EXPECT_FLOAT_EQ(copy->texCoords()[0].y(), 0.5f);
    EXPECT_EQ(layer->copyTo(nullptr), -1);
    // setColorFrom with null removes the colour.
    layer->setColorFrom(nullptr);
    EXPECT_EQ(layer->color(), nullptr);
}

// A new directional light points along (0, 1, 0), has no colour and ambient 0, and its flags hold
// only Directional.
TEST(VekLightTest, DirectionalLightsAndTheManager) {
    Held<VekLightDirectional> light(new VekLightDirectional);
    EXPECT_TRUE(light->direction()->isEqual(VekPoint3F(0, 1, 0)));
    EXPECT_EQ(light->color(), nullptr);
    EXPECT_EQ(light->ambient(), 0.0f);
    EXPECT_EQ(light->flags(), VekLightFlags::Directional);
    // Setting the ambient the light already has does not mark it Changed.
    light->setAmbient(0.0f);
    EXPECT_FALSE(light->hasAnyFlag(VekLightFlags::Changed)) << "the same ambient";
    const VekColor3F warm(1, 0.5f, 0);
    // Setting a colour creates it and marks the light Changed; update then returns 1 and clears
    // the flag.
    light->setColor(&warm);
    ASSERT_NE(light->color(), nullptr);
    EXPECT_FLOAT_EQ(light->color()->green(), 0.5f);
    EXPECT_TRUE(light->hasAllFlags(VekLightFlags::Directional | VekLightFlags::Changed));
    EXPECT_EQ(light->update(nullptr, 0.1), 1);
    EXPECT_FALSE(light->hasAnyFlag(VekLightFlags::Changed));
    // Only the RGB of a four-channel colour is kept.
    light->setColorFrom4F(VekColor4F(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(light->color()->blue(), 1.0f);
    light->setColor(nullptr);
    EXPECT_EQ(light->color(), nullptr);
    // A null direction leaves the direction at (0, 1, 0).
    light->setDirection(nullptr);
    EXPECT_TRUE(light->direction()->isEqual(VekPoint3F(0, 1, 0)));

    // The base light stores nothing.
    Held<VekLight> plain(new VekLight);
    plain->setAmbient(0.5f);
    plain->setColor(&warm);
    EXPECT_EQ(plain->ambient(), 0.0f);
    EXPECT_EQ(plain->color(), nullptr);
    EXPECT_EQ(plain->flags(), 0);

    // An empty manager has no light 0, and shading with it reports the missing light.
    Held<VekLightingManager> manager(new VekLightingManager);
    EXPECT_EQ(manager->lightAt(0), nullptr);
    Held<VekMesh> mesh(stripMesh(1, true));
    Held<VekMeshVertexColorsLayer> layer(layerOf(3, {1, 1, 1}));
    EXPECT_EQ(layer->applyLight(manager->lightAt(0), mesh.get(), nullptr), -1);
    // A null light is not added. The added light is retained by the manager, hence the count of 2.
    manager->addLight(light.get());
    manager->addLight(nullptr);
    EXPECT_EQ(manager->lightCount(), 1u);
    EXPECT_EQ(manager->lightAt(0), light.get());
    EXPECT_EQ(manager->lightAt(1), nullptr);
    EXPECT_EQ(light->retainCount(), 2);
    // markChanged sets the flag again so the manager's update has something to clear.
    light->markChanged();
    EXPECT_EQ(manager->update(nullptr, 0.1), 1);
    EXPECT_FALSE(light->hasAnyFlag(VekLightFlags::Changed)) << "updated by the manager";
    // Releasing the manager releases its lights.
    vekReleaseAndClear(manager.object);
    EXPECT_EQ(light->retainCount(), 1);
}

} // namespace
