/*
 * Google Test cases that pin down how VekObject3D behaves: its starting flags and state, how
 * transform setters create and drop parts, how animated-property ids and indexes reach the
 * setters, and when colour changes mark the object dirty. They also cover mesh swaps and shape
 * weights, JSON property reading, cloning, children, order and depth comparisons, collider tests
 * and per-vertex colour updates. Each test builds fresh objects held by Ref, so every retain count
 * asserted includes the test's own reference.
 */
#include "Object3DTestSupport.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekRotation3F.h"
#include "core/object/VekPropertySet.h"
#include "core/text/VekUtils.h"
#include "render/VekDrawStyle.h"
#include "scene/mesh/VekMeshShape.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/object/VekCollider.h"
#include "scene/object/VekLightDirectional.h"
#include "scene/object/VekLightingManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace Object3DTest;

using Flags = uint16_t;
namespace F = VekObject3DFlags;

// Casts the enum id to the raw uint32_t that setAnimatedProperty takes; every call in these tests
// passes null as the first argument.
void set(VekObject3D* object, VekAnimatedPropertyId id, uint32_t index, const void* value) {
    object->setAnimatedProperty(nullptr, uint32_t(id), index, value);
}

// A null part fails the assertion and returns from this helper before the coordinates are read, so
// nothing dereferences null; the calling test keeps running.
void expectPoint(const VekPoint3F* p, float x, float y, float z) {
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->x(), x);
    EXPECT_FLOAT_EQ(p->y(), y);
    EXPECT_FLOAT_EQ(p->z(), z);
}

// A new object has only the back-face flag, is in view with colours and transform marked dirty,
// has no colour object, and uses Alpha for both blending and colour combining.
TEST(VekObject3DTest, StartsCullingBackFacesWithAlphaBlendingAndEverythingDirty) {
    Ref<VekObject3D> object(new VekObject3D);
    EXPECT_EQ(object->flags(), F::BackHidden);
    EXPECT_EQ(object->state(), VekObject3DState::InView | VekObject3DState::ColorsDirty |
                                   VekObject3DState::TransformDirty);
    EXPECT_EQ(object->blendMode(), VekBlendMode::Alpha);
    EXPECT_EQ(object->depthFuncIndex(), 1);
    EXPECT_EQ(object->opacity(), 1.0f);
    EXPECT_EQ(object->colorCombineMode(), VekBlendMode::Alpha);
    EXPECT_EQ(object->color(), nullptr);
    EXPECT_EQ(object->alpha(), 1.0f);
    EXPECT_TRUE(object->isFrontVisible());
    EXPECT_FALSE(object->isBackVisible());
    // All sixteen entries of the 4x4 world matrix are zero because nothing has computed it yet.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(object->worldMatrix()->getData()[i], 0.0);
}

TEST(VekObject3DTest, PartSettersCreateMissingPartsFromTheirDefaults) {
    Ref<VekObject3D> object(new VekObject3D);
    // Setting one scale component creates the scale part from its default of 1 on each axis, so
    // only Y differs afterwards.
    object->setScaleY(2.0f);
    expectPoint(object->scale(), 1.0f, 2.0f, 1.0f);
    object->setRotationY(30.0f);
    expectPoint(object->rotation(), 0.0f, 30.0f, 0.0f);
    object->setPositionXY(1.0f, 2.0f);
    expectPoint(object->position(), 1.0f, 2.0f, 0.0f);
    // After position is cleared, subtracting (1,2,3) gives (-1,-2,-3), so the part is recreated at
    // the origin before the subtraction.
    object->setPosition(nullptr);
    const VekPoint3F v(1.0f, 2.0f, 3.0f);
    object->subtractFromPosition(&v);
    expectPoint(object->position(), -1.0f, -2.0f, -3.0f);
    object->addToPosition(&v);
    expectPoint(object->position(), 0.0f, 0.0f, 0.0f);
    // Rotation still holds (0,30,0) from above, so subtracting (1,2,3) yields (-1,28,-3).
    object->subtractFromRotation(&v);
    expectPoint(object->rotation(), -1.0f, 28.0f, -3.0f);
    // Index 2 selects Z: -3 + 3 = 0.
    object->addToRotation(2, 3.0f);
    EXPECT_FLOAT_EQ(object->rotationZ(), 0.0f);
    object->setScaleUniform(3.0f);
    EXPECT_EQ(object->maxScale(), 3.0f);

    // Orientation is a separate part from the Euler rotation and only exists once enabled.
    object->setOrientationEnabled(true);
    EXPECT_NE(object->orientation(), nullptr);
    // resetTransform drops position, scale and orientation but keeps the Euler rotation.
    object->resetTransform();
    EXPECT_EQ(object->position(), nullptr);
    EXPECT_EQ(object->scale(), nullptr);
    EXPECT_EQ(object->orientation(), nullptr);
    EXPECT_NE(object->rotation(), nullptr) << "the Euler rotation stays";
}

TEST(VekObject3DTest, SavedTransformCopiesOnlyPresentPartsBackIntoPresentParts) {
    Ref<VekObject3D> object(new VekObject3D);
    object->setPositionXYZ(1, 2, 3);
    object->setScale(2, 2, 2);
    // Only position and scale exist, so the request to save rotation records nothing for it.
    object->saveTransform(VekTransformPart::Position | VekTransformPart::Rotation |
                          VekTransformPart::Scale);
    ASSERT_NE(object->savedTransform(), nullptr);
    EXPECT_FALSE(object->savedTransform()->rotation) << "no rotation to save";

    object->setPositionXYZ(9, 9, 9);
    object->setScale(nullptr);
    // Scale was cleared after saving, so restoring it finds no part to copy into; position goes
    // back to (1,2,3).
    object->restoreTransform(VekTransformPart::Position | VekTransformPart::Scale);
    expectPoint(object->position(), 1, 2, 3);
    EXPECT_EQ(object->scale(), nullptr) << "a missing part is not brought back";
    // Clearing one saved part leaves the other saved parts in place.
    object->clearSavedTransform(VekTransformPart::Position);
    EXPECT_FALSE(object->savedTransform()->position);
    EXPECT_TRUE(object->savedTransform()->scale);
}

TEST(VekObject3DTest, PropertyTableDrivesTheSetters) {
    Ref<VekObject3D> object(new VekObject3D);
    const VekPoint2F xy(1.0f, 2.0f);
    const VekPoint3F xyz(3.0f, 4.0f, 5.0f);
    const float f = 7.0f;

    set(object.get(), VekAnimatedPropertyId::PositionXY, 0, &xy);
    // PositionXY creates the part at the origin and writes X and Y only, so Z stays 0.
    expectPoint(object->position(), 1.0f, 2.0f, 0.0f);
    set(object.get(), VekAnimatedPropertyId::PositionXYZ, 0, &xyz);
    expectPoint(object->position(), 3.0f, 4.0f, 5.0f);
    set(object.get(), VekAnimatedPropertyId::PositionY, 0, &f);
    EXPECT_EQ(object->positionY(), 7.0f);
    set(object.get(), VekAnimatedPropertyId::RotationXYZ, 0, &xyz);
    set(object.get(), VekAnimatedPropertyId::RotationZ, 0, &f);
    // RotationXYZ wrote (3,4,5), then RotationZ replaced only Z with 7.
    expectPoint(object->rotation(), 3.0f, 4.0f, 7.0f);
    set(object.get(), VekAnimatedPropertyId::ScaleXY, 0, &xy);
    expectPoint(object->scale(), 1.0f, 2.0f, 1.0f);
    set(object.get(), VekAnimatedPropertyId::ScaleUniformXY, 0, &f);
    // ScaleUniformXY writes 7 into X and Y and leaves Z at the 1 set by the ScaleXY write above.
    expectPoint(object->scale(), 7.0f, 7.0f, 1.0f);
    set(object.get(), VekAnimatedPropertyId::ScaleUniform, 0, &f);
    expectPoint(object->scale(), 7.0f, 7.0f, 7.0f);

    const float angle = 1.5f;
    set(object.get(), VekAnimatedPropertyId::RotationAngle, 0, &angle);
    // RotationAngle creates an orientation part if needed and stores the angle in it.
    ASSERT_NE(object->orientation(), nullptr);
    EXPECT_EQ(object->orientation()->angle(), 1.5f);

    // Ids no object handles and null values change nothing.
    set(object.get(), VekAnimatedPropertyId::FovY, 0, &f);
    set(object.get(), VekAnimatedPropertyId::PositionX, 0, nullptr);
    // A raw id outside the enum, sent straight to setAnimatedProperty.
    object->setAnimatedProperty(nullptr, 99, 0, &f);
    // Position still shows (3,7,5) from the XYZ and Y writes above.
    expectPoint(object->position(), 3.0f, 7.0f, 5.0f);
}

TEST(VekObject3DTest, ColourAndOpacityIdsActOnIndexZeroAndOneOnly) {
    const VekColor3F rgb(0.2f, 0.4f, 0.6f);
    const VekColor4F rgba(0.1f, 0.2f, 0.3f, 0.5f);
    const float grey = 0.25f;
    const float alpha = 0.5f;
    struct Case {
        VekAnimatedPropertyId id;
        const void* value;
    } cases[] = {{VekAnimatedPropertyId::Color1F, &grey},
                 {VekAnimatedPropertyId::ColorGrey, &grey},
                 {VekAnimatedPropertyId::Color3F, &rgb},
                 {VekAnimatedPropertyId::Color4F, &rgba},
                 {VekAnimatedPropertyId::Alpha, &alpha}};
    for (const Case& c : cases) {
        // Only the low byte of the index counts: 0x102 has low byte 2, so it acts like 2 and
        // changes nothing.
        for (uint32_t index : {0u, 1u, 2u, 0x102u}) {
            Ref<VekObject3D> object(new VekObject3D);
            // The dirty bit starts set on a new object, so it is cleared first to see only what
            // this write sets.
            object->setColorsDirty(false);
            set(object.get(), c.id, index, c.value);
            const bool acts = (index & 0xFF) <= 1;
            // A colour write creates a colour object and an Alpha write moves opacity off 1, so
            // either one shows that the id acted.
            const bool changed = object->color() != nullptr || object->opacity() != 1.0f;
            EXPECT_EQ(changed, acts) << "id " << int(c.id) << " index " << index;
            EXPECT_EQ(bool(object->state() & VekObject3DState::ColorsDirty), acts);
        }
    }
}

TEST(VekObject3DTest, ColourIdTenResetsAlphaAndAlphaIdTouchesOnlyTheOpacity) {
    Ref<VekObject3D> object(new VekObject3D);
    // Starts with alpha 0.5 so the next write can show that Color3F puts alpha back to 1.
    object->setColorRGBA(1, 1, 1, 0.5f);
    const VekColor3F rgb(0.2f, 0.4f, 0.6f);
    set(object.get(), VekAnimatedPropertyId::Color3F, 0, &rgb);
    EXPECT_EQ(object->alpha(), 1.0f);
    const float half = 0.5f;
    set(object.get(), VekAnimatedPropertyId::Alpha, 1, &half);
    EXPECT_EQ(object->opacity(), 0.5f);
    EXPECT_EQ(object->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(object->color()->green(), 0.4f);

    // Setting the colour it already has returns 1.
    EXPECT_EQ(object->setColorRGB(0.2f, 0.4f, 0.6f), 1) << "the same colour";
    object->setColorsDirty(false);
    // setGrey marks colours dirty only when the grey actually changes, as the second identical
    // call shows.
    object->setGrey(0.5f);
    EXPECT_TRUE(object->state() & VekObject3DState::ColorsDirty);
    object->setColorsDirty(false);
    object->setGrey(0.5f);
    EXPECT_FALSE(object->state() & VekObject3DState::ColorsDirty) << "already that grey";
    // With a colour present, changing the combine mode dirties the colours; after removeColor the
    // same change does not.
    object->setColorCombineMode(VekBlendMode::Multiply);
    EXPECT_TRUE(object->state() & VekObject3DState::ColorsDirty);
    object->removeColor();
    object->setColorsDirty(false);
    object->setColorCombineMode(VekBlendMode::Additive);
    EXPECT_FALSE(object->state() & VekObject3DState::ColorsDirty) << "no colour to combine";
    // With no colour object, setAlpha first creates white and then applies the alpha to it.
    object->setAlpha(0.25f);
    ASSERT_NE(object->color(), nullptr);
    EXPECT_EQ(object->color()->red(), 1.0f) << "white is created first";
    // After ignoreObjectColor the effective colour is null even though a colour object exists.
    object->ignoreObjectColor();
    EXPECT_EQ(object->effectiveColor(), nullptr);
}

TEST(VekObject3DTest, HideIdDisablesWithoutHiding) {
    Ref<VekObject3D> object(new VekObject3D);
    const uint8_t on = 1;
    const uint8_t off = 0;
    set(object.get(), VekAnimatedPropertyId::Hide, 0, &on);
    EXPECT_TRUE(object->isDisabled());
    EXPECT_FALSE(object->isHidden());
    set(object.get(), VekAnimatedPropertyId::Hide, 0, &off);
    EXPECT_FALSE(object->isDisabled());
    // Both 0 and -1 hide the object; 1 shows it again.
    object->setVisible(0);
    EXPECT_TRUE(object->isHidden());
    object->setVisible(-1);
    EXPECT_TRUE(object->isHidden());
    object->setVisible(1);
    EXPECT_FALSE(object->isDisabledOrHidden());
}

TEST(VekObject3DTest, MeshFrameIdSwapsTheMeshAndTexCoordIdsGoToTheMesh) {
    Ref<VekObject3D> object(new VekObject3D);
    const VekPoint2F offset(0.25f, 0.5f);
    set(object.get(), VekAnimatedPropertyId::TexCoordOffset, 0, &offset); // no mesh: nothing

    // A quad with one texture layer of four coordinates, so TexCoordOffset has a target.
    Ref<VekMesh> mesh(newQuad());
    ASSERT_EQ(mesh->createTextureLayers(1), 0);
    ASSERT_EQ(mesh->textureLayerAt(0)->allocateTexCoords(4), 0);
    set(object.get(), VekAnimatedPropertyId::MeshFrame, 0, mesh.get());
    EXPECT_EQ(object->mesh(), mesh.get());
    // Two references: the test's Ref and the object's.
    EXPECT_EQ(mesh->retainCount(), 2);
    set(object.get(), VekAnimatedPropertyId::TexCoordOffset, 0, &offset);
    // The fourth coordinate's Y equals the offset's Y, so the offset reached the mesh's first
    // texture layer.
    EXPECT_EQ(mesh->textureLayerAt(0)->texCoords()[3].y(), 0.5f);
}

TEST(VekObject3DTest, ShapeWeightWrapsAPlainMeshInAShapedMeshOverIt) {
    Ref<VekMesh> mesh(newQuad());
    ASSERT_EQ(mesh->createShapes(1), 0);
    mesh->shapeAt(0)->setName("open");
    ASSERT_EQ(mesh->shapeAt(0)->allocateVertices(4), 0);
    // The shape moves every vertex 2 units along Z from the base quad.
    for (uint32_t i = 0; i < 4; ++i)
        mesh->shapeAt(0)->vertices()[i] = mesh->vertices()[i] + VekPoint3F(0, 0, 2);
    Ref<VekObject3D> object(new VekObject3D);
    const float weight = 0.5f;
    // For MeshShapeWeight the index is the hash of the shape's name rather than a position.
    const uint32_t open = VekUtils::hashString("open");

    object->setMesh(mesh.get());
    set(object.get(), VekAnimatedPropertyId::MeshShapeWeight, open, &weight);
    // The object's plain mesh has been replaced by a shaped mesh whose source is the original.
    VekMesh* shaped = object->mesh();
    ASSERT_NE(shaped, mesh.get());
    EXPECT_TRUE(shaped->typeFlags() & VekMeshTypeFlags::Shaped);
    EXPECT_EQ(static_cast<VekShapedMesh*>(shaped)->sourceMesh(), mesh.get());
    // The shaped mesh was made for the object and only the object holds it.
    EXPECT_EQ(shaped->retainCount(), 1) << "the object holds the only reference";
    // Weight 0.5 blends base Z 0 toward shape Z 2: 0 + 0.5 × 2 = 1.
    EXPECT_FLOAT_EQ(shaped->vertices()[0].z(), 1.0f);

    const float full = 1.0f;
    set(object.get(), VekAnimatedPropertyId::MeshShapeWeight, open, &full);
    EXPECT_EQ(object->mesh(), shaped) << "later weights go to the same shaped mesh";
    // Weight 1 reaches the shape fully: Z = 2.
    EXPECT_FLOAT_EQ(shaped->vertices()[0].z(), 2.0f);
    EXPECT_FLOAT_EQ(mesh->vertices()[0].z(), 0.0f) << "the source is left alone";
}

// Each row gives flags that must be on, flags that must be off and the expected blend mode; an
// unknown blending name gives None, a number leaves Alpha, an unknown face visibility keeps the
// default back culling, and depth_mask "no" leaves depth writing on.
TEST(VekObject3DTest, ReadPropertiesAppliesOnlyWhatTheKeysSay) {
    struct Case {
        const char* json;
        Flags set;
        Flags clear;
        uint8_t blend;
    } cases[] = {
        {R"({"blending": "additive"})", 0, 0, VekBlendMode::Additive},
        {R"({"blending": "sparkle"})", 0, 0, VekBlendMode::None},
        {R"({"blending": 3})", 0, 0, VekBlendMode::Alpha},
        {R"({"face_visibility": "back"})", F::FrontHidden, F::BackHidden, 2},
        {R"({"face_visibility": "front_back"})", 0, F::FrontHidden | F::BackHidden, 2},
        {R"({"face_visibility": "none"})", F::FrontHidden | F::BackHidden, 0, 2},
        {R"({"face_visibility": "sideways"})", F::BackHidden, F::FrontHidden, 2},
        {R"({"look_at": "camera"})", F::LookAt | F::LookAtCamera, 0, 2},
        {R"({"look_at": "point"})", F::LookAt, F::LookAtCamera, 2},
        {R"({"depth_test": false, "depth_mask": 0})", F::NoDepthTest | F::NoDepthWrite, 0, 2},
        {R"({"depth_test": "false"})", F::NoDepthTest, 0, 2},
        {R"({"depth_test": true, "depth_mask": 1})", 0, F::NoDepthTest | F::NoDepthWrite, 2},
        {R"({"depth_test": "true", "depth_mask": "no"})", 0, F::NoDepthTest | F::NoDepthWrite, 2},
    };
    for (const Case& c : cases) {
        Ref<VekObject3D> object(new VekObject3D);
        // Without a property set readProperties has nothing to read and changes nothing.
        object->readProperties(); // no set: nothing
        ASSERT_EQ(object->createProperties(), 0);
        Json json(c.json);
        object->properties()->readJSON(json.root);
        object->readProperties();
        EXPECT_EQ(object->flags() & c.set, c.set) << c.json;
        EXPECT_EQ(object->flags() & c.clear, 0) << c.json;
        EXPECT_EQ(object->blendMode(), c.blend) << c.json;
    }
}

TEST(VekObject3DTest, CloneCopiesStateNamesTheCopyAndSharesOrCopiesMeshAndChildren) {
    Ref<VekObject3D> source(new VekObject3D);
    Ref<VekMesh> mesh(newQuad());
    Ref<VekObject3D> child(new VekObject3D);
    source->setName("rock");
    source->setTag(7);
    source->setOrder(-2);
    source->setPositionXYZ(1, 2, 3);
    source->setScale(2, 2, 2);
    source->setOrientationEnabled(true);
    source->setMesh(mesh.get());
    source->setColorRGBA(1, 0, 0, 1);
    source->setOpacity(0.5f);
    source->setBlendMode(VekBlendMode::Additive);
    source->setDepthFuncIndex(7);
    source->setCollider(VekCollider::kBoundingSphere);
    source->createProperties();
    source->properties()->setInt("answer", 42);
    source->addChild(child.get());

    // A shallow clone appends " copy" to the name and shares the mesh and the child with the
    // source.
    Ref<VekObject3D> shallow(source->cloneNew(0, 0));
    EXPECT_STREQ(shallow->name(), "rock copy");
    EXPECT_EQ(shallow->tag(), 7u);
    EXPECT_EQ(shallow->order(), -2);
    expectPoint(shallow->position(), 1, 2, 3);
    EXPECT_NE(shallow->orientation(), nullptr);
    EXPECT_EQ(shallow->mesh(), mesh.get());
    EXPECT_EQ(shallow->blendMode(), VekBlendMode::Additive);
    // The depth function is not copied; the new object keeps its default of 1.
    EXPECT_EQ(shallow->depthFuncIndex(), 1) << "the target keeps its depth function";
    EXPECT_EQ(shallow->opacity(), 0.5f);
    ASSERT_NE(shallow->color(), nullptr);
    // The colour is copied into the clone's own colour object.
    EXPECT_NE(shallow->color(), source->color());
    ASSERT_NE(shallow->collider(), nullptr);
    EXPECT_EQ(shallow->collider()->flags(), VekCollider::kBoundingSphere);
    EXPECT_EQ(shallow->properties()->isIntEqual("answer", 42), 1);
    ASSERT_EQ(shallow->childCount(), 1u);
    EXPECT_EQ(shallow->childAt(0), child.get());
    // Three references: the test, the source's child list and the clone's child list.
    EXPECT_EQ(child->retainCount(), 3);

    // Copying the mesh with every part and copying children gives the clone its own mesh and its
    // own child.
    Ref<VekObject3D> deep(source->cloneNew(VekMeshCopyMask::All, 1));
    ASSERT_NE(deep->mesh(), nullptr);
    EXPECT_NE(deep->mesh(), mesh.get());
    EXPECT_EQ(deep->mesh()->vertexCount(), 4u);
    // The copied mesh's only reference belongs to the clone.
    EXPECT_EQ(deep->mesh()->retainCount(), 1) << "the copy's reference went to the object";
    ASSERT_EQ(deep->childCount(), 1u);
    EXPECT_NE(deep->childAt(0), child.get());

    Ref<VekObject3D> unnamed(new VekObject3D);
    Ref<VekObject3D> kept(new VekObject3D);
    // clone can write into an existing target instead of making a new one.
    unnamed->clone(0, 0, 0, kept.get());
    EXPECT_EQ(kept->name(), nullptr) << "an unnamed object stays unnamed";
    // With these arguments the name is copied as is, without the suffix cloneNew adds.
    source->clone(0, 1, 0, kept.get());
    EXPECT_STREQ(kept->name(), "rock");
}

TEST(VekObject3DTest, ChildrenAreRetainedFoundAndReleased) {
    Ref<VekObject3D> parent(new VekObject3D);
    Ref<VekObject3D> a(new VekObject3D);
    Ref<VekObject3D> b(new VekObject3D);
    parent->setPositionXYZ(1, 0, 0);
    parent->setRotation(0, 10, 0);
    a->setTag(5);
    b->setTag(5);
    b->setPositionXYZ(3, 0, 0);
    parent->addChild(a.get());
    // Null is ignored, so the count below comes from a, b and a second entry for a.
    parent->addChild(nullptr);
    parent->insertChildAt(b.get(), 0);
    // a becomes a child relative to the parent, so its transform is expressed in parent space:
    // (0,0,0) − (1,0,0) = (−1,0,0) and a Y rotation of −10.
    parent->addChildRelative(a.get(), true, true);
    EXPECT_EQ(parent->childCount(), 3u);
    expectPoint(a->position(), -1, 0, 0);
    expectPoint(a->rotation(), 0, -10, 0);
    EXPECT_EQ(parent->childAt(0), b.get());
    EXPECT_EQ(parent->childAt(3), nullptr);
    // a now appears at indexes 1 and 2; childIndex finds the first.
    EXPECT_EQ(parent->childIndex(a.get()), 1);
    // Asking for the parent itself gives −2 while null gives −1.
    EXPECT_EQ(parent->childIndex(parent.get()), -2);
    EXPECT_EQ(parent->childIndex(nullptr), -1);
    // b, inserted at index 0, is the first child tagged 5.
    EXPECT_EQ(parent->childWithTag(5), b.get());
    // Each of a's two child entries holds a reference, plus the test's.
    EXPECT_EQ(a->retainCount(), 3);

    // The tree setters apply to every child as well as the parent.
    parent->setLayerTree(4);
    EXPECT_EQ(b->layer(), 4);
    parent->setFaceVisibilityTree(true, true, true);
    EXPECT_TRUE(a->isBackVisible());
    parent->enableLightingTree();
    EXPECT_TRUE(b->hasFlags(F::Lit));

    // Removing by tag releases all three entries, leaving only the test's references.
    parent->removeChildrenWithTag(5);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(b->retainCount(), 1);
}

TEST(VekObject3DTest, OrderAndDepthComparisons) {
    Ref<VekObject3D> a(new VekObject3D);
    Ref<VekObject3D> b(new VekObject3D);
    a->setOrder(-1);
    b->setOrder(3);
    a->setSortDepth(5.0f);
    // compareOrderRange gives −1 below the range, 1 above it and 0 inside it.
    EXPECT_EQ(a->compareOrderRange(0, 2), -1);
    EXPECT_EQ(b->compareOrderRange(0, 2), 1);
    EXPECT_EQ(b->compareOrderRange(3, 3), 0);
    EXPECT_TRUE(VekObject3D::orderLess(a.get(), b.get()));
    EXPECT_TRUE(VekObject3D::orderGreater(b.get(), a.get()));
    // a's sort depth 5 exceeds b's, so depthGreater holds and depthLess does not.
    EXPECT_TRUE(VekObject3D::depthGreater(a.get(), b.get()));
    EXPECT_FALSE(VekObject3D::depthLess(a.get(), b.get()));
}

TEST(VekObject3DTest, ColliderTestsNeedAColliderWithASphere) {
    Ref<VekObject3D> object(new VekObject3D);
    Ref<VekMesh> mesh(newQuad(2.0f));
    const VekBox3F near(0.5f, 0.5f, 0.5f, 3, 3, 3);
    const VekBox3F far(5, 5, 5, 6, 6, 6);
    // Without a collider no intersection is reported.
    EXPECT_FALSE(object->intersectsBox(&near));
    object->setMesh(mesh.get());
    object->setCollider(VekCollider::kCollisionSphere);
    VekCollider* collider = object->collider();
    // Asking again for the same flags keeps the existing collider object.
    object->setCollider(VekCollider::kCollisionSphere);
    EXPECT_EQ(object->collider(), collider) << "the same flags keep the collider";
    // The collider's sphere is updated from the mesh before any test can hit it.
    collider->update(mesh.get(), nullptr, 1.0f);
    EXPECT_TRUE(object->intersectsBox(&near));
    EXPECT_FALSE(object->intersectsBox(&far));
    EXPECT_FALSE(object->intersectsBox(nullptr));
    EXPECT_FALSE(object->intersects(nullptr));
    // An object intersects itself.
    EXPECT_TRUE(object->intersects(object.get()));
    const VekPoint3F inside(0.5f, 0.5f, 0);
    EXPECT_TRUE(object->containsPoint(&inside));
    // Flags of 0 remove the collider.
    object->setCollider(0);
    EXPECT_EQ(object->collider(), nullptr);
}

// A mesh of 4 vertices with one colour layer of the given components, every value v.
VekMesh* quadWithColours(uint8_t components, float v) {
    VekMesh* mesh = newQuad();
    mesh->createVertexColorsLayers(1);
    VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
    layer->allocateValues(4, components);
    // Four vertices times the component count values.
    for (uint32_t i = 0; i < 4u * components; ++i)
        layer->values()[i] = v;
    return mesh;
}

TEST(VekObject3DTest, UpdateColorsCombinesTheColourAndOpacityIntoACopyOfTheMeshLayer) {
    Ref<VekObject3D> object(new VekObject3D);
    Ref<VekMesh> mesh(quadWithColours(4, 0.5f));
    object->setMesh(mesh.get());
    object->setColorRGBA(1.0f, 0.5f, 0.0f, 1.0f);
    object->setColorCombineMode(VekBlendMode::Multiply);
    object->setOpacity(0.5f);
    // Multiply combines the layer's 0.5 with the colour (1, 0.5, 0, 1); opacity 0.5 scales only
    // alpha.
    object->updateColors(nullptr);
    VekMeshVertexColorsLayer* layer = object->colorLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer, mesh->vertexColorsLayerAt(0));
    // Red 0.5 × 1 = 0.5, green 0.5 × 0.5 = 0.25, blue 0.5 × 0 = 0, alpha 0.5 × 1 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(layer->values()[0], 0.5f);
    EXPECT_FLOAT_EQ(layer->values()[1], 0.25f);
    EXPECT_FLOAT_EQ(layer->values()[2], 0.0f);
    EXPECT_FLOAT_EQ(layer->values()[3], 0.25f) << "alpha times colour alpha times opacity";
    EXPECT_FLOAT_EQ(mesh->vertexColorsLayerAt(0)->values()[1], 0.5f) << "the mesh keeps its own";

    // Sharing the mesh's layer drops the object's own copy.
    object->setShareMeshColorLayer(true);
    EXPECT_EQ(object->colorLayer(), nullptr);
    object->removeColor();
    object->setOpacity(1.0f);
    // With no colour and full opacity there is nothing to combine, so the mesh's own layer is used
    // directly.
    object->updateColors(nullptr);
    EXPECT_EQ(object->colorLayer(), mesh->vertexColorsLayerAt(0));

    object->releaseMesh();
    // Without a mesh there is no layer to use or copy.
    object->updateColors(nullptr);
    EXPECT_EQ(object->colorLayer(), nullptr);
}

TEST(VekObject3DTest, LitObjectWithoutMeshColoursGetsItsOwnShadedLayer) {
    Ref<VekObject3D> object(new VekObject3D);
    Ref<VekMesh> mesh(newQuad());
    mesh->allocateVertexNormals(4);
    for (uint32_t i = 0; i < 4; ++i)
        mesh->vertexNormals()[i].set(0, 0, 1);
    object->setMesh(mesh.get());
    // Lighting by normals sets the Lit flag.
    object->enableLightingByNormals(true, false);
    EXPECT_TRUE(object->hasFlags(F::Lit));

    object->updateColors(nullptr);
    EXPECT_EQ(object->colorLayer(), nullptr) << "without a lighting manager nothing is made";

    Ref<VekLightingManager> lights(new VekLightingManager);
    Ref<VekLightDirectional> light(new VekLightDirectional);
    light->setDirectionValue(VekPoint3F(0, 0, -1));
    lights->addLight(light.get());
    // The world matrix starts as all zeros, so it is set to identity before the first lit update.
    object->worldMatrix()->setIdentity();
    object->updateColors(lights.get());
    ASSERT_NE(object->colorLayer(), nullptr);
    // Shading fills a three-component layer because the mesh has no colours of its own.
    EXPECT_EQ(object->colorLayer()->components(), 3);
    // Normal (0,0,1) against light direction (0,0,−1) gives full brightness 1.
    EXPECT_FLOAT_EQ(object->colorLayer()->values()[0], 1.0f) << "facing the light";

    light->setDirectionValue(VekPoint3F(0, 0, 1));
    object->updateColors(lights.get());
    // With the light reversed the value is 0, since nothing adds an ambient term.
    EXPECT_FLOAT_EQ(object->colorLayer()->values()[0], 0.0f) << "turned away, no ambient";
}

} // namespace
