// The scary-house delegate: tag bits from names and properties, the colour modes of objects of
// both versions, the covers fitted to the normalised frame (a cover of no width left unscaled)
// and the light human's shaped mesh; objects without a mesh only get their bits.
#include "demo/parts/scary_house/ScaryHouseSceneDelegate.h"

#include "Held.h"

#include "core/math/VekColor4F.h"
#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A quad from (x0, y0) to (x1, y1) in the plane z = 0, facing +z. Caller owns one reference.
VekMesh* newQuad(float x0, float y0, float x1, float y1) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(4);
    mesh->vertices()[0].set(x0, y0, 0.0f);
    mesh->vertices()[1].set(x1, y0, 0.0f);
    mesh->vertices()[2].set(x1, y1, 0.0f);
    mesh->vertices()[3].set(x0, y1, 0.0f);
    mesh->allocateTriangles(2);
    // Both triangles wind 0-1-2 and 0-2-3, counter-clockwise when seen from +z.
    mesh->triangles()[0].set(0, 1, 2);
    mesh->triangles()[1].set(0, 2, 3);
    return mesh;
}

// Makes one vertex-colour layer per name, in the order given, each with three components for every
// vertex; the delegate's vcolors check reads that order, and an empty list asks for zero layers.
void addColorLayers(VekMesh* mesh, std::vector<const char*> names) {
    mesh->createVertexColorsLayers(uint16_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        mesh->vertexColorsLayerAt(uint32_t(i))->setName(names[i]);
        mesh->vertexColorsLayerAt(uint32_t(i))->allocateValues(mesh->vertexCount(), 3);
    }
}

// An object as the scene reader makes it: a name, a file tag the delegate replaces, the
// properties, and a unit quad unless told otherwise.
VekObject3D* newObject(const char* name, const std::function<void(VekPropertySet*)>& set,
                       bool withMesh = true) {
    auto* object = new VekObject3D;
    object->setName(name);
    // This is a tag the delegate must overwrite: the "tree" cases expect 0, which shows the
    // delegate replaces the tag rather than adding bits to it.
    object->setTag(777);
    object->createProperties();
    if (set)
        set(object->properties());
    if (withMesh) {
        VekMesh* mesh = newQuad(-0.5f, -0.5f, 0.5f, 0.5f);
        object->setMesh(mesh);
        // The object keeps the mesh, which the tests reach later through object->mesh(), so the
        // reference from newQuad is given back here.
        vekRelease(mesh);
    }
    return object;
}

void dark(VekPropertySet* p) {
    p->setInt("dark", 1);
}
void light(VekPropertySet* p) {
    p->setInt("light", 1);
}
void both(VekPropertySet* p) {
    dark(p);
    light(p);
}

// Each call makes a fresh delegate, so no state carries from one case to the next. objectToAdd
// must hand back no replacement, and the bits land on the object's own tag.
uint32_t tagAfterDelegate(VekObject3D* object) {
    ScaryHouseSceneDelegate delegate;
    EXPECT_EQ(delegate.objectToAdd(object), nullptr) << "nothing is substituted";
    return object->tag();
}

TEST(ScaryHouseSceneDelegateTest, TagBitsComeFromNamesAndProperties) {
    // The cases add up to these bits: dark 1, light 2, human 4, swing 8, glow 16 (glow rather than
    // human, so dark_human_glow is 1 + 16 = 17), dark cover 128 and light cover 256. A version bit
    // needs an int property of exactly 1, so 2, 1.5 and "1" give nothing. Names match case by
    // case, so "Light_Human" gets only its light bit.
    const struct {
        const char* name;
        std::function<void(VekPropertySet*)> properties;
        uint32_t tag;
    } cases[] = {
        {"light_human", light, 6},
        {"dark_human", dark, 5},
        {"dark_human_glow", dark, 17},
        {"light_swing", light, 10},
        {"dark_swing", dark, 9},
        // Without its property the dark swing is a swing of neither version.
        {"dark_swing", nullptr, 8},
        {"dark_cover", nullptr, 128},
        {"light_cover", nullptr, 256},
        {"house", both, 3},
        {nullptr, dark, 1},
        {"tree", [](VekPropertySet* p) { p->setInt("dark", 2); }, 0},
        {"tree", [](VekPropertySet* p) { p->setFloat("light", 1.5f); }, 0},
        {"tree", [](VekPropertySet* p) { p->setString("light", "1"); }, 0},
        {"Light_Human", light, 2},
    };
    for (const auto& c : cases) {
        Held<VekObject3D> object(newObject(c.name, c.properties));
        EXPECT_EQ(tagAfterDelegate(object.get()), c.tag) << (c.name ? c.name : "(unnamed)");
        // Every case gets the ShareMeshColors flag, whatever its tag.
        EXPECT_TRUE(object->hasFlags(VekObject3DFlags::ShareMeshColors));
    }
}

TEST(ScaryHouseSceneDelegateTest, ColourModesOfObjectsOfBothVersions) {
    // The light colour by day, the mesh's grey by night.
    {
        Held<VekObject3D> ground(newObject("ground", [](VekPropertySet* p) {
            both(p);
            p->setString("color_mode", "mesh_color");
            p->setFloat("dark_grey", 0.3f);
        }));
        ground->setColorRGBA(0.2f, 0.8f, 0.1f, 1.0f);
        // mesh_color with both an object colour and dark_grey adds bit 64 to 3, and the material
        // takes the grey as an opaque RGB.
        EXPECT_EQ(tagAfterDelegate(ground.get()), 3u | 64u);
        ASSERT_NE(ground->mesh()->material(), nullptr);
        EXPECT_TRUE(ground->mesh()->material()->isEqualRGBA(0.3f, 0.3f, 0.3f, 1.0f));
    }
    // Without an object colour, or without the grey, nothing changes.
    for (bool hasColor : {false, true}) {
        Held<VekObject3D> ground(newObject("ground", [hasColor](VekPropertySet* p) {
            both(p);
            p->setString("color_mode", "mesh_color");
            if (!hasColor)
                p->setFloat("dark_grey", 0.3f);
        }));
        if (hasColor)
            ground->setColorRGBA(0.2f, 0.8f, 0.1f, 1.0f);
        // When hasColor is false the object lacks a colour; when it is true it lacks dark_grey.
        // Either way there is no 64 bit and no material.
        EXPECT_EQ(tagAfterDelegate(ground.get()), 3u);
        EXPECT_EQ(ground->mesh()->material(), nullptr);
    }

    // Layer colours only with "dark" first and "light" second.
    const struct {
        // vcolors adds bit 32 (3 + 32 = 35) only when layer 0 is "dark" and layer 1 is "light";
        // swapped, single or absent layers leave the tag at 3.
        std::vector<const char*> layers;
        uint32_t tag;
    } layered[] = {{{"dark", "light"}, 35}, {{"light", "dark"}, 3}, {{"dark"}, 3}, {{}, 3}};
    for (const auto& l : layered) {
        Held<VekObject3D> house(newObject("house", [](VekPropertySet* p) {
            both(p);
            p->setString("color_mode", "vcolors");
        }));
        addColorLayers(house->mesh(), l.layers);
        EXPECT_EQ(tagAfterDelegate(house.get()), l.tag) << l.layers.size() << " layers";
    }
    // A mode on an object of one version does nothing.
    Held<VekObject3D> oneVersion(newObject("house", [](VekPropertySet* p) {
        dark(p);
        p->setString("color_mode", "vcolors");
    }));
    addColorLayers(oneVersion->mesh(), {"dark", "light"});
    // With only the dark bit set, vcolors adds nothing even when the layers are right.
    EXPECT_EQ(tagAfterDelegate(oneVersion.get()), 1u);
}

TEST(ScaryHouseSceneDelegateTest, GeneratedLayersAreShadedGreysOfTheBaseValues) {
    Held<VekObject3D> wall(newObject("wall", [](VekPropertySet* p) {
        both(p);
        p->setString("color_mode", "gen_vcolors");
        p->setFloat("base_dark", 0.25f);
        p->setFloat("base_light", 0.75f);
    }));
    VekMesh* mesh = wall->mesh();
    // The normals exist before the delegate runs, so the null check after it shows that the
    // delegate drops them when it is done.
    ASSERT_EQ(mesh->computeFaceNormals(), 0);
    EXPECT_EQ(tagAfterDelegate(wall.get()), 35u);
    ASSERT_EQ(mesh->vertexColorsLayerCount(), 2);
    EXPECT_EQ(mesh->faceNormals(), nullptr) << "the normals were only needed for the shading";
    // A face towards +z, lit from (0.5, -0.9, 0.1): 0.2 + 0.8 * (1 - cos) / 2 of the grey.
    const float cosine = 0.1f / std::sqrt(0.5f * 0.5f + 0.9f * 0.9f + 0.1f * 0.1f);
    // Worked through: the light's length is sqrt(1.07) ≈ 1.034, so cos ≈ 0.0967 and shade ≈ 0.2 +
    // 0.4 × 0.9033 ≈ 0.561. Layer 0 then holds about 0.140 and layer 1 about 0.421.
    const float shade = 0.2f + 0.8f * (1.0f - cosine) / 2.0f;
    const float bases[2] = {0.25f, 0.75f};
    for (uint32_t i = 0; i < 2; ++i) {
        const VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(i);
        ASSERT_EQ(layer->count(), mesh->vertexCount());
        ASSERT_EQ(layer->components(), 3);
        // The quad is one flat face, so every component of every vertex carries the same grey.
        for (uint32_t v = 0; v < layer->count() * 3; ++v)
            EXPECT_NEAR(layer->values()[v], bases[i] * shade, 1e-4) << "layer " << i;
    }

    // A base missing: no layers.
    Held<VekObject3D> half(newObject("wall", [](VekPropertySet* p) {
        both(p);
        p->setString("color_mode", "gen_vcolors");
        p->setFloat("base_dark", 0.25f);
    }));
    // With base_light absent the object keeps tag 3, with no 32 bit, and gains no layers.
    EXPECT_EQ(tagAfterDelegate(half.get()), 3u);
    EXPECT_EQ(half->mesh()->vertexColorsLayerCount(), 0);
}

// Checks each axis of the mesh's vertex bounds within 1e-5 and labels a failure with the side and
// the axis index.
void expectBounds(const VekMesh* mesh, VekPoint3F low, VekPoint3F high, const char* what) {
    VekPoint3F minimum, maximum;
    mesh->vertexBounds(&minimum, &maximum);
    const float got[6] = {minimum.x(), minimum.y(), minimum.z(),
                          maximum.x(), maximum.y(), maximum.z()};
    const float want[6] = {low.x(), low.y(), low.z(), high.x(), high.y(), high.z()};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-5) << what << ", " << (k < 3 ? "min " : "max ") << k % 3;
}

TEST(ScaryHouseSceneDelegateTest, CoversAreCentredOnTheNormalisedFrame) {
    // Two wide: scaled by 1.004 / 2 about its middle, then centred on (0.5, 0.28125).
    Held<VekObject3D> darkCover(newObject("dark_cover", nullptr, false));
    Held<VekMesh> wide(newQuad(-1.0f, -0.6f, 1.0f, 0.6f));
    darkCover->setMesh(wide.get());
    darkCover->setPositionXYZ(3.0f, 4.0f, 5.0f);
    darkCover->setColorRGBA(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(tagAfterDelegate(darkCover.get()), 128u);
    // The delegate clears the cover's position and colour, so only its vertices place it.
    EXPECT_EQ(darkCover->position(), nullptr);
    EXPECT_EQ(darkCover->color(), nullptr);
    // Here s = 0.502, so the quad ends at x -0.002 to 1.002 and y 0.28125 ± 0.3012, keeping its 2
    // by 1.2 shape.
    const float s = 1.004f / 2.0f;
    expectBounds(wide.get(), {0.5f - s, 0.28125f - 0.6f * s, 0.0f},
                 {0.5f + s, 0.28125f + 0.6f * s, 0.0f}, "dark cover");

    // No width: centred, never scaled by infinity.
    Held<VekObject3D> thin(newObject("dark_cover", nullptr, false));
    Held<VekMesh> line(newQuad(0.0f, -0.5f, 0.0f, 0.5f));
    thin->setMesh(line.get());
    EXPECT_EQ(tagAfterDelegate(thin.get()), 128u);
    // This quad is 1 high and has no width. It is only moved so that its middle lands on 0.28125,
    // giving y from -0.21875 to 0.78125 with every x at 0.5.
    expectBounds(line.get(), {0.5f, -0.21875f, 0.0f}, {0.5f, 0.78125f, 0.0f}, "thin cover");

    Held<VekObject3D> lightCover(newObject("light_cover", nullptr));
    lightCover->setPositionXYZ(1.0f, 1.0f, 1.0f);
    lightCover->mesh()->translateVertices(0.0f, 0.0f, 0.3f);
    EXPECT_EQ(tagAfterDelegate(lightCover.get()), 256u);
    EXPECT_EQ(lightCover->position(), nullptr);
    // The unit quad ends 1.002 wide and 0.5645 tall about (0.5, 0.28125), so each axis is fitted
    // on its own, and its 0.3 lift in z ends at 0.
    expectBounds(lightCover->mesh(), {-0.001f, 0.28125f - 0.28225f, 0.0f},
                 {1.001f, 0.28125f + 0.28225f, 0.0f}, "light cover");
}

TEST(ScaryHouseSceneDelegateTest, TheLightHumanBlendsItsOwnShapes) {
    Held<VekObject3D> human(newObject("light_human", light));
    VekMesh* source = human->mesh();
    // An extra reference keeps the file mesh alive after the delegate puts a shaped mesh on the
    // object, so its pointer and vertices can still be checked; the reference is given back at the
    // end.
    source->retain();
    ASSERT_EQ(source->createShapes(2), 0);
    source->shapeAt(0)->setName("front");
    source->shapeAt(1)->setName("back");
    // Only "back" gets vertices, each one unit above the matching base vertex.
    source->shapeAt(1)->allocateVertices(4);
    for (uint32_t i = 0; i < 4; ++i)
        source->shapeAt(1)->vertices()[i] = source->vertices()[i] + VekPoint3F(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(tagAfterDelegate(human.get()), 6u);
    ASSERT_TRUE(human->mesh()->typeFlags() & VekMeshTypeFlags::Shaped);
    auto* shaped = static_cast<VekShapedMesh*>(human->mesh());
    EXPECT_EQ(shaped->sourceMesh(), source);
    EXPECT_EQ(shaped->setShapeWeight("front", 0.0f), 0);
    EXPECT_EQ(shaped->setShapeWeight("back", 0.5f), 1);
    // Vertex 0 starts at y -0.5, and half of the back shape's one-unit lift puts it at 0.
    EXPECT_FLOAT_EQ(shaped->vertices()[0].y(), -0.5f + 0.5f);
    EXPECT_FLOAT_EQ(source->vertices()[0].y(), -0.5f) << "the shared file mesh stays as it was";
    vekRelease(source);
}

TEST(ScaryHouseSceneDelegateTest, ObjectsWithoutAMeshOnlyGetTheirBits) {
    const struct {
        const char* name;
        std::function<void(VekPropertySet*)> properties;
        uint32_t tag;
    } cases[] = {
        {"light_human", light, 6},
        {"dark_cover", nullptr, 128},
        {"light_cover", nullptr, 256},
        {"wall",
         [](VekPropertySet* p) {
             both(p);
             p->setString("color_mode", "gen_vcolors");
             p->setFloat("base_dark", 0.25f);
             p->setFloat("base_light", 0.75f);
         },
         3},
    };
    for (const auto& c : cases) {
        // Built with withMesh false. The wall's gen_vcolors has no mesh to colour, so it keeps 3
        // without the 32 bit, and no case gains a mesh.
        Held<VekObject3D> object(newObject(c.name, c.properties, false));
        EXPECT_EQ(tagAfterDelegate(object.get()), c.tag) << c.name;
        EXPECT_EQ(object->mesh(), nullptr) << c.name;
    }
    ScaryHouseSceneDelegate delegate;
    // A null object also gets no replacement.
    EXPECT_EQ(delegate.objectToAdd(nullptr), nullptr);
}

} // namespace
