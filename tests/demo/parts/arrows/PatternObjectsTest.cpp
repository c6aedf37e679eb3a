// The pattern object (its patterned mesh, copy count and shape weights reaching the positions)
// and the arrow object's hop.
#include "demo/parts/arrows/ArrowObject3D.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/arrows/PatternedMesh.h"

#include "../scene/Object3DTestSupport.h"

#include "core/object/VekAnimatedPropertyId.h"
#include "core/text/VekUtils.h"
#include "scene/mesh/VekMeshShape.h"
#include "scene/mesh/VekShapedMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Object3DTest::Ref;

constexpr uint32_t ShapeWeight = uint32_t(VekAnimatedPropertyId::MeshShapeWeight);

// A one-triangle pattern.
VekMesh* newTrianglePattern() {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(3);
    mesh->vertices()[1].set(1, 0, 0);
    mesh->vertices()[2].set(0, 1, 0);
    mesh->allocateTriangles(1);
    mesh->triangles()[0].set(0, 1, 2);
    return mesh;
}

// Two positions at (0, 0, 0) and (5, 0, 0), with a shape "lift" two units higher when asked.
VekMesh* newTwoPositions(bool withShape) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(2);
    mesh->vertices()[1].set(5, 0, 0);
    if (withShape) {
        mesh->createShapes(1);
        VekMeshShape* lift = mesh->shapeAt(0);
        lift->setName("lift");
        lift->allocateVertices(2);
        lift->vertices()[0].set(0, 2, 0);
        lift->vertices()[1].set(5, 2, 0);
    }
    return mesh;
}

class PatternObjectTest : public Object3DTest::SceneGLTest {
protected:
    void setWeight(PatternObject3D* object, const char* shape, float weight) {
        object->setAnimatedProperty(nullptr, ShapeWeight, VekUtils::hashString(shape), &weight);
    }
    // The first vertex of copy 1 after an update pass.
    float liftAfterUpdate(PatternObject3D* object) {
        beginUpdate();
        object->updateAndCull(nullptr, nullptr, nullptr, 1.0 / 60.0);
        return object->patternedMesh()->copyVertices(1)[0].y();
    }
};

TEST_F(PatternObjectTest, ShapeWeightsMoveEveryCopyOnlyWhenTheBlendChanges) {
    Ref<VekMesh> pattern(newTrianglePattern());
    Ref<VekMesh> positions(newTwoPositions(true));
    Ref<PatternObject3D> object(new PatternObject3D);
    // Before the meshes are set a weight is ignored: no shaped mesh appears.
    setWeight(object.get(), "lift", 1.0f);
    EXPECT_EQ(object->mesh(), nullptr);
    EXPECT_FALSE(object->meshesSet());
    EXPECT_EQ(object->copyCount(), 0u);

    object->setMeshes(positions.get(), pattern.get());
    ASSERT_NE(object->patternedMesh(), nullptr);
    EXPECT_EQ(object->mesh(), object->patternedMesh());
    EXPECT_EQ(object->patternedMesh()->positionCount(), 2u);
    // The positions are wrapped so that their shapes can blend.
    EXPECT_NE(object->patternedMesh()->positions(), positions.get());
    EXPECT_EQ(liftAfterUpdate(object.get()), 0.0f);

    setWeight(object.get(), "lift", 0.5f);
    EXPECT_TRUE(object->patternedMesh()->isChanged());
    EXPECT_FLOAT_EQ(liftAfterUpdate(object.get()), 1.0f);
    EXPECT_FALSE(object->patternedMesh()->isChanged());

    // The same weight changes no blend and places nothing again.
    object->patternedMesh()->copyVertices(1)[0].setY(-7.0f);
    setWeight(object.get(), "lift", 0.5f);
    EXPECT_EQ(liftAfterUpdate(object.get()), -7.0f);
    // An unknown shape neither.
    setWeight(object.get(), "sink", 1.0f);
    EXPECT_EQ(liftAfterUpdate(object.get()), -7.0f);

    object->setCopyCount(1);
    EXPECT_EQ(object->copyCount(), 1u);
    EXPECT_EQ(object->patternedMesh()->triangleCount(), 1u);
}

TEST_F(PatternObjectTest, PositionsWithoutShapesAreUsedAsTheyAreAndIgnoreWeights) {
    Ref<VekMesh> pattern(newTrianglePattern());
    Ref<VekMesh> positions(newTwoPositions(false));
    Ref<PatternObject3D> object(new PatternObject3D);
    object->setMeshes(positions.get(), pattern.get());
    PatternedMesh* patterned = object->patternedMesh();
    ASSERT_NE(patterned, nullptr);
    EXPECT_EQ(patterned->positions(), positions.get());
    EXPECT_EQ(liftAfterUpdate(object.get()), 0.0f);

    patterned->copyVertices(1)[0].setY(3.0f);
    setWeight(object.get(), "lift", 1.0f);
    // The object kept its patterned mesh (the base would have wrapped it) and nothing moved.
    EXPECT_EQ(object->mesh(), patterned);
    EXPECT_FALSE(patterned->isChanged());
    EXPECT_EQ(liftAfterUpdate(object.get()), 3.0f);

    // Other properties reach the base.
    const float x = 4.0f;
    object->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionX), 0, &x);
    EXPECT_EQ(object->positionX(), 4.0f);
}

TEST(ArrowObjectTest, TheHopFloatSetsTheHeightAsASineOfIt) {
    Ref<ArrowObject3D> arrow(new ArrowObject3D(17.78f));
    arrow->setPositionXYZ(3.0f, 0.0f, -2.0f);
    const float pi = std::numbers::pi_v<float>;
    const struct {
        float v;
        float y;
    } cases[] = {{0.0f, 0.0f}, {pi / 2, 17.78f}, {pi / 6, 8.89f}, {pi, 0.0f}};
    for (const auto& c : cases) {
        arrow->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Point1F),
                                   ArrowObject3D::HopIndex, &c.v);
        EXPECT_NEAR(arrow->positionY(), c.y, 1e-5) << c.v;
        EXPECT_EQ(arrow->positionX(), 3.0f);
        EXPECT_EQ(arrow->positionZ(), -2.0f);
    }
    // Another index reaches the base, which does nothing with property 1.
    const float up = pi / 2;
    arrow->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Point1F), 12, &up);
    EXPECT_NEAR(arrow->positionY(), 0.0f, 1e-5);
    // Other ids are the base's.
    const float y = 2.5f;
    arrow->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionY), 0, &y);
    EXPECT_EQ(arrow->positionY(), 2.5f);
    arrow->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Point1F),
                               ArrowObject3D::HopIndex, nullptr);
    EXPECT_EQ(arrow->positionY(), 2.5f);
}

} // namespace
