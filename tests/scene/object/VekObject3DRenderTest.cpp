/*
 * Tests VekObject3D's update-and-cull pass and its drawing against a live GL context from the
 * SceneGLTest fixture. The first group checks the world matrices captured during updateAndCull
 * against matrices built with GL's own calls, including static transforms and look-at. The next
 * group covers culling through colliders and flags, hidden and disabled parents, the GL state a
 * draw leaves behind, blending, colour layers, short arrays and material. The last group puts four
 * quads that share one mesh into a scene and requires the scene's drawObjects to leave the same
 * pixels and the same DrawnState as calling renderTree on each object.
 */
#include "Object3DTestSupport.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekRotation3F.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekCollider.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Object3DTest;

namespace F = VekObject3DFlags;

// A unit quad object at z with a flat colour (0xRRGGBB, opaque).
VekObject3D* newQuadObject(float z, uint32_t rgb, float side = 1.0f) {
    auto* object = new VekObject3D;
    Ref<VekMesh> mesh(newQuad(side));
    object->setMesh(mesh.get());
    object->setPositionXYZ(0.0f, 0.0f, z);
    // Each channel is shifted down and masked to one byte before scaling; shift binds tighter than
    // &. For example, 0x800040 gives red 0x80 / 255 ≈ 0.502, green 0 and blue 0x40 / 255 ≈ 0.251.
    object->setColorRGBA(float(rgb >> 16 & 0xFF) / 255.0f, float(rgb >> 8 & 0xFF) / 255.0f,
                         float(rgb & 0xFF) / 255.0f, 1.0f);
    return object;
}

void expectTranslation(const VekObject3D* object, double x, double y, double z,
                       const std::string& what = "") {
    // The world matrix is column-major, as GL's is, so values 12, 13 and 14 hold the translation.
    // The tolerance absorbs float round-off from the rotations.
    const double* m = object->worldMatrix()->getData();
    EXPECT_NEAR(m[12], x, 1e-5) << what;
    EXPECT_NEAR(m[13], y, 1e-5) << what;
    EXPECT_NEAR(m[14], z, 1e-5) << what;
}

// Counts the draws of the objects it is attached to, in order.
struct DrawLog : VekObject3DDelegate {
    // Tags in the order objectWillRender saw them, so tests can check draw order as well as draw
    // count.
    std::vector<uint32_t> tags;
    // Counts objectWillUpdate calls, which tells apart objects that were updated from objects that
    // were skipped.
    uint32_t updates = 0;
    void objectWillRender(VekObject3D* object) override { tags.push_back(object->tag()); }
    void objectWillUpdate(VekObject3D*) override { ++updates; }
};

// The cull flags are set by derived objects.
struct FlaggedObject : VekObject3D {
    // Gives the tests a public way to set flag bits through setFlag, which the plain object does
    // not offer.
    void raise(uint16_t bits) { setFlag(bits, true); }
};

using VekObject3DRenderTest = SceneGLTest;

TEST_F(VekObject3DRenderTest, UpdateCapturesTheWorldMatrixOfTheLocalTransform) {
    Ref<VekObject3D> parent(new VekObject3D);
    Ref<VekObject3D> child(new VekObject3D);
    Ref<VekObject3D> sibling(new VekObject3D);
    parent->setPositionXYZ(1, 2, 3);
    parent->setRotation(0, 90, 0);
    parent->setScale(2, 2, 2);
    child->setPositionXYZ(1, 0, 0);
    sibling->setPositionXYZ(0, 1, 0);
    parent->addChild(child.get());
    parent->addChild(sibling.get());

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The parent has no mesh, yet the expected result is 1 and it is marked in view, because it
    // has children.
    EXPECT_EQ(parent->updateAndCull(nullptr, nullptr, nullptr, 0.0), 1) << "children, no mesh";
    EXPECT_TRUE(parent->state() & VekObject3DState::InView);
    // Turning +x by 90 degrees about y gives -z; scaled by 2.
    const double* m = parent->worldMatrix()->getData();
    // Worked through: scale 2 makes local +x length 2, and turning 90 degrees about y sends it to
    // -z. So the x column is (0, 0, -2): m[0] is 0 and m[2] is -2.
    EXPECT_NEAR(m[0], 0.0, 1e-6);
    EXPECT_NEAR(m[2], -2.0, 1e-6);
    expectTranslation(parent.get(), 1, 2, 3);
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
    // giving (1, 2, 1).
    expectTranslation(child.get(), 1, 2, 1);
    // The sibling's (0, 1, 0) becomes (0, 2, 0) and is not changed by the turn about y, so it ends
    // at (1, 4, 3). The child's transform must not have leaked into it.
    expectTranslation(sibling.get(), 1, 4, 3, "the stack keeps siblings apart");
    double after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    // The identity was loaded before the pass, so any translation left in the model-view would
    // mean the pass did not put it back.
    EXPECT_EQ(after[12], 0.0) << "the pass restores the model-view";
    EXPECT_EQ(child->updateAndCull(nullptr, nullptr, nullptr, 0.0), 1);
    // A lone object with neither mesh nor children still returns 1 but is not marked in view.
    EXPECT_FALSE(child->state() & VekObject3DState::InView) << "no mesh, no children";
}

TEST_F(VekObject3DRenderTest, StaticTransformIsCapturedOnceAndLoadedNotMultiplied) {
    Ref<VekObject3D> parent(new VekObject3D);
    Ref<VekObject3D> still(new VekObject3D);
    Ref<VekObject3D> grandchild(new VekObject3D);
    parent->setPositionXYZ(1, 0, 0);
    still->setPositionXYZ(0, 1, 0);
    still->setStaticTransform(true);
    grandchild->setPositionXYZ(0, 0, 1);
    parent->addChild(still.get());
    still->addChild(grandchild.get());

    // Three passes from the identity must all give (1, 1, 1). A static matrix that was multiplied
    // onto earlier results, rather than loaded, would drift away from this.
    for (int frame = 0; frame < 3; ++frame) {
        glLoadIdentity();
        parent->updateAndCull(nullptr, nullptr, nullptr, 0.0);
        expectTranslation(grandchild.get(), 1, 1, 1, "frame " + std::to_string(frame));
    }
    // After the first capture the static object is no longer marked dirty, so later passes reuse
    // the stored matrix.
    EXPECT_FALSE(still->state() & VekObject3DState::TransformDirty);
    still->setPositionXYZ(0, 5, 0);
    glLoadIdentity();
    parent->updateAndCull(nullptr, nullptr, nullptr, 0.0);
    // The stored world matrix still has the old local y of 1 after the move; nothing is recaptured
    // until the object is marked dirty.
    expectTranslation(still.get(), 1, 1, 0, "moving a static object changes nothing");
    still->setTransformDirty(true);
    glLoadIdentity();
    parent->updateAndCull(nullptr, nullptr, nullptr, 0.0);
    // Once marked dirty, the new local (0, 5, 0) is captured and carried down to the grandchild.
    expectTranslation(grandchild.get(), 1, 5, 1);
}

TEST_F(VekObject3DRenderTest, LookAtTurnsMinusZTowardsTheTargetAndDropsEarlierTurns) {
    Ref<VekObject3D> parent(new VekObject3D);
    Ref<VekObject3D> viewer(new VekObject3D);
    parent->setScale(3, 3, 3);
    parent->setRotation(0, 0, 45);
    // Under the parent's scale of 3 and turn of 45 degrees about z, (1, 0, 0) lands at about
    // (2.121, 2.121, 0) in the world.
    viewer->setPositionXYZ(1, 0, 0);
    viewer->setLookAt(true, false); // no rotation field: the target is the origin
    parent->addChild(viewer.get());
    glLoadIdentity();
    parent->updateAndCull(nullptr, nullptr, nullptr, 0.0);
    const double* m = viewer->worldMatrix()->getData();
    // Local -z points from the viewer's place back to the origin: its z column points away.
    const double length = std::sqrt(m[8] * m[8] + m[9] * m[9] + m[10] * m[10]);
    // A z column of unit length shows that the look-at rebuilt the rotation without the parent's
    // scale of 3.
    EXPECT_NEAR(length, 1.0, 1e-5) << "the parent's scale is gone";
    const VekPoint3F place = viewer->worldPosition();
    const double toOrigin = std::sqrt(double(place.squaredLength()));
    // The z column equals the unit vector from the origin to the viewer, so local -z points back
    // at the origin.
    EXPECT_NEAR(m[8], place.x() / toOrigin, 1e-5);
    EXPECT_NEAR(m[9], place.y() / toOrigin, 1e-5);

    viewer->setLookAt(true, true); // at the camera, (0, 0, 5)
    glLoadIdentity();
    parent->updateAndCull(nullptr, nullptr, nullptr, 0.0);
    const VekPoint3F at = viewer->worldPosition();
    VekPoint3F away = at - VekPoint3F(0, 0, 5);
    away.normalize();
    // With the camera as the target, the z column must point from the camera towards the viewer.
    EXPECT_NEAR(m[8], away.x(), 1e-5);
    EXPECT_NEAR(m[10], away.z(), 1e-5);
}

// One object's transform in a chain of three.
struct TransformParts {
    enum LookAt { None, AtPoint, AtCamera };
    using Turn = std::pair<VekPoint3F, float>;
    // Any part left empty is not set: position and scale are cleared, and rotation is left as it
    // was.
    TransformParts(std::optional<VekPoint3F> p = {}, std::optional<VekPoint3F> r = {},
                   std::optional<VekPoint3F> s = {}, std::optional<Turn> o = {}, LookAt l = None)
        : position(p), rotation(r), scale(s), orientation(o), lookAt(l) {}

    std::optional<VekPoint3F> position;
    // Degrees; the target of a look-at at a point.
    std::optional<VekPoint3F> rotation;
    std::optional<VekPoint3F> scale;
    // An axis and radians.
    std::optional<Turn> orientation;
    LookAt lookAt;

    // Applies all of the parts to an object, so a fresh object ends up with exactly this case's
    // transform.
    void applyTo(VekObject3D* object) const {
        object->setPosition(position ? &*position : nullptr);
        if (rotation)
            object->setRotation(&*rotation);
        object->setScale(scale ? &*scale : nullptr);
        // Orientation is switched on only when the case gives one, and its axis and radians are
        // set only after that.
        object->setOrientationEnabled(orientation.has_value());
        if (orientation)
            object->orientation()->set(&orientation->first, orientation->second);
        // The two flags together give no look-at, a look-at at the rotation-field point, or a
        // look-at at the camera.
        object->setLookAt(lookAt != None, lookAt == AtCamera);
    }
};

// GL's own matrix calls for an object's local transform onto the model-view: translate, turn
// about y, z and x, the orientation, the scale, then for a look-at only the place kept and the
// turn towards the target. The reference the update pass's matrices must equal.
void multiplyLocalTransformWithGL(VekObject3D* object) {
    // The GL call order here is the reference order the update pass must reproduce: translate,
    // turn about y, z and x, orientation, then scale.
    if (const VekPoint3F* p = object->position())
        glTranslatef(p->x(), p->y(), p->z());
    const bool lookAt = object->isLookAt(false);
    const VekPoint3F* r = object->rotation();
    // A look-at object's rotation field holds its target, not angles, so the turns are skipped.
    if (r && !lookAt) {
        glRotatef(r->y(), 0.0f, 1.0f, 0.0f);
        glRotatef(r->z(), 0.0f, 0.0f, 1.0f);
        glRotatef(r->x(), 1.0f, 0.0f, 0.0f);
    }
    if (object->orientation())
        glMultMatrixd(object->orientation()->matrix());
    if (const VekPoint3F* s = object->scale())
        glScalef(s->x(), s->y(), s->z());
    // Without a look-at the model-view now holds this object's world matrix.
    if (!lookAt)
        return;
    VekGLMatrix4x4 place;
    // Keeps only the place: the rotation built so far, including the parent's turns and scale, is
    // cleared and the matrix is loaded back. Earlier turns therefore do not reach the look-at
    // result.
    place.readModelView();
    place.clearRotation(true);
    place.loadModelView();
    const VekCamera* camera = VekCamera::current();
    VekPoint3F target(0.0f, 0.0f, 0.0f);
    // Picks the target: the camera's position for a camera look-at, otherwise the rotation-field
    // point, and the origin if there is none.
    if (object->isLookAt(true))
        target = *camera->getPosition();
    else if (r)
        target = *r;
    // The direction runs from the kept translation to the target and is made unit length before
    // the object's own applyLookAt turns towards it, using the camera's up vector.
    VekPoint3F direction = target - place.getTranslation();
    direction.normalize();
    object->applyLookAt(direction, camera->getUpVector());
}

// Each case is checked from two starting model-views and both alone and inside a scene. Values are
// compared with exact equality, so the pass must build bit-identical matrices to the GL calls.
TEST_F(VekObject3DRenderTest, WorldMatricesAreTheOnesGLsOwnCallsWouldBuild) {
    using P = VekPoint3F;
    using T = TransformParts;
    // Both axes are unit length (their squares sum to 1), as the orientation's axis-and-radians
    // form needs.
    const std::pair<P, float> tilted{P(0.267261f, 0.534522f, 0.801784f), 1.1f};
    const std::pair<P, float> backwards{P(-0.6f, 0.0f, 0.8f), -2.7f};
    struct Case {
        const char* what;
        TransformParts chain[3]; // parent, child, grandchild
    };
    const Case cases[] = {
        {"moved", {{P(1, 2, 3)}, {P(-0.5f, 4.25f, 7)}, {P(0.1f, 0.2f, 0.3f)}}},
        {"turned about every axis",
         {{P(1, -2, -9), P(10.5f, -33, 47.25f)},
          {P(0.3f, 0, 1), P(370, 0, -91)},
          {std::nullopt, P(0, 12.3f, 0)}}},
        {"oriented and scaled",
         {{P(0, 1, -5), std::nullopt, P(2, 0.5f, 3), tilted},
          {P(1, 1, 1), P(0, 45, 0), P(1.5f, 1.5f, 1.5f)},
          {P(0.7f, 0, 0), std::nullopt, std::nullopt, backwards}}},
        {"looking at a point under a turned, scaled parent",
         {{P(2, 0, -4), P(0, 0, 33), P(3, 3, 3)},
          {P(1, 0.5f, 0), P(3, -2, -10), P(2, 2, 2), tilted, T::AtPoint},
          {P(0, 0, 1), P(5, 6, 7)}}},
        {"looking at the camera",
         {{P(-1, 0, -6), P(20, 30, 40), std::nullopt, backwards},
          {P(0.25f, -1, 2), std::nullopt, P(4, 4, 4), std::nullopt, T::AtCamera},
          {P(1, 2, 0), std::nullopt, P(0.5f, 1, 2), tilted}}},
        {"every part on every level",
         {{P(3, -1, -8), P(-15, 250, 8), P(1, 2, 3), backwards},
          {P(0.5f, 0.5f, 0.5f), P(77, -3, 0.5f), P(0.75f, 0.75f, 1), tilted},
          {P(-2, 1, 0), P(1, 1, 1), P(9, 1, 1), backwards}}},
    };
    // The world origin, and a model-view already moved and turned.
    const char* bases[] = {"identity", "turned and moved"};
    // Base 1 turns about an axis that is not unit length and scales y by 1.5, so that the pass
    // must build on whatever model-view it is given.
    auto loadBase = [](int base) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (base == 1) {
            glTranslatef(0.5f, -1.25f, -3.0f);
            glRotatef(17.0f, 0.3f, 1.0f, 0.2f);
            glScalef(1.0f, 1.5f, 1.0f);
        }
    };
    for (const Case& c : cases)
        for (int base = 0; base < 2; ++base) {
            const std::string what = std::string(c.what) + " on " + bases[base];
            // The same three objects serve both ways of updating, and the expected matrices are
            // computed once for them.
            Ref<VekObject3D> chain[3] = {Ref<VekObject3D>(new VekObject3D),
                                         Ref<VekObject3D>(new VekObject3D),
                                         Ref<VekObject3D>(new VekObject3D)};
            for (int level = 0; level < 3; ++level)
                c.chain[level].applyTo(chain[level].get());
            chain[0]->addChild(chain[1].get());
            chain[1]->addChild(chain[2].get());

            loadBase(base);
            VekGLMatrix4x4 expected[3];
            // No push or pop between levels, so each level's model-view continues from its
            // parent's, as a chain does.
            for (int level = 0; level < 3; ++level) {
                multiplyLocalTransformWithGL(chain[level].get());
                expected[level].readModelView();
            }

            // Alone, on GL's model-view, and in a scene, on the model-view it reads once.
            for (bool inScene : {false, true}) {
                loadBase(base);
                VekGLMatrix4x4 before;
                before.readModelView();
                if (inScene) {
                    // The scene lives only for this block. The objects stay alive through the
                    // chain's Refs after it goes.
                    Ref<VekScene3D> scene(new VekScene3D);
                    scene->addObject(chain[0].get());
                    scene->updateObjects(nullptr, nullptr, nullptr, 0.0);
                } else {
                    chain[0]->updateAndCull(nullptr, nullptr, nullptr, 0.0);
                }
                const std::string how = what + (inScene ? ", in a scene" : ", alone");
                for (int level = 0; level < 3; ++level)
                    for (int i = 0; i < 16; ++i)
                        EXPECT_EQ(chain[level]->worldMatrix()->getData()[i],
                                  expected[level].getData()[i])
                            << how << ", level " << level << ", value " << i;
                VekGLMatrix4x4 after;
                after.readModelView();
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ(after.getData()[i], before.getData()[i])
                        << how << ": the model-view is left alone";
                // No update base may be left set once a pass has finished.
                EXPECT_EQ(VekObject3D::updateBase(), nullptr) << how;
            }
        }
}

TEST_F(VekObject3DRenderTest, AQuadInFrontLightsTheCentreAndOneBehindOrOutsideDoesNot) {
    struct Case {
        const char* what;
        float x, z;
        bool collider;
        int32_t result;
        bool drawn;
    } cases[] = {
        {"in front", 0, 0, true, 1, true},
        {"behind the camera, culled", 0, 10, true, 0, false},
        {"behind the camera, no collider", 0, 10, false, 1, false},
        {"outside the frustum", 20, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        clear(0x000000);
        Ref<VekObject3D> quad(newQuadObject(c.z, 0xFF0000));
        // Replaces the position from newQuadObject so that x can move the quad out of the frustum.
        quad->setPositionXYZ(c.x, 0.0f, c.z);
        if (c.collider)
            quad->setCollider(VekCollider::kBoundingSphere);
        EXPECT_EQ(frame(quad.get()), c.result) << c.what;
        // In view exactly when the result is 1, for every case.
        EXPECT_EQ(bool(quad->state() & VekObject3DState::InView), c.result == 1) << c.what;
        expectPixel(centre(), c.drawn ? 0xFF0000 : 0x000000, c.what);
    }
}

// The quad sits at x = 20, outside the frustum, so it is always culled. The two flags then decide
// drawing and the result independently of each other.
TEST_F(VekObject3DRenderTest, CullFlagsDecideDrawingAndTheResultApart) {
    struct Case {
        uint16_t flags;
        int32_t result;
        bool drawn;
    } cases[] = {
        {0, 0, false},
        {F::DrawWhenCulled, 0, true},
        {F::ReportWhenCulled, 1, false},
        {F::DrawWhenCulled | F::ReportWhenCulled, 1, true},
    };
    for (const Case& c : cases) {
        Ref<FlaggedObject> quad(new FlaggedObject);
        Ref<VekMesh> mesh(newQuad());
        quad->setMesh(mesh.get());
        quad->setPositionXYZ(20, 0, 0);
        quad->setCollider(VekCollider::kCollisionSphere);
        quad->raise(c.flags);
        DrawLog log;
        quad->setDelegate(&log);
        EXPECT_EQ(frame(quad.get()), c.result) << "flags " << c.flags;
        // The delegate logs a render only when the quad is actually drawn.
        EXPECT_EQ(log.tags.size(), c.drawn ? 1u : 0u) << "flags " << c.flags;
    }
}

TEST_F(VekObject3DRenderTest, HiddenAndDisabledParentsAndCulledParentsHideTheirChildren) {
    Ref<VekObject3D> parent(newQuadObject(-20, 0x0000FF));
    // The child's local z of 20 under the parent's -20 puts it at z = 0 in the world.
    Ref<VekObject3D> child(newQuadObject(20, 0xFF0000)); // back at z = 0 under the parent
    parent->addChild(child.get());
    DrawLog log;
    parent->setDelegate(&log);
    child->setDelegate(&log);
    parent->setTag(1);
    child->setTag(2);

    parent->hide();
    frame(parent.get());
    // Updates count the parent and the child, even though neither is drawn.
    EXPECT_EQ(log.updates, 2u) << "a hidden parent's children are updated";
    EXPECT_TRUE(log.tags.empty()) << "but not drawn";
    expectTranslation(child.get(), 0, 0, 0);

    parent->show();
    parent->disable();
    // Reset so the count reflects only the disabled frame.
    log.updates = 0;
    // A disabled parent returns 0 and updates nothing below it.
    EXPECT_EQ(frame(parent.get()), 0);
    EXPECT_EQ(log.updates, 0u);
    EXPECT_TRUE(log.tags.empty());

    parent->enable();
    // The parent outside the frustum, the child back in front of the camera.
    parent->setPositionXYZ(20, 0, -20);
    parent->setCollider(VekCollider::kBoundingSphere);
    // These positions sum to (0, 0, 0), so the child is in view while the parent is out of it.
    child->setPositionXYZ(-20, 0, 20);
    frame(parent.get());
    EXPECT_TRUE(child->state() & VekObject3DState::InView);
    EXPECT_TRUE(log.tags.empty()) << "a culled parent hides a child in view";
    expectPixel(centre(), 0x000000, "nothing drawn");

    parent->setPositionXYZ(0, 0, -20);
    child->setPositionXYZ(0, 0, 20);
    frame(parent.get());
    // Parent first, then child. The child at z = 0 lies in front of the parent at -20, so red wins
    // the centre.
    ASSERT_EQ(log.tags.size(), 2u);
    EXPECT_EQ(log.tags[0], 1u);
    EXPECT_EQ(log.tags[1], 2u);
    expectPixel(centre(), 0xFF0000, "the child in front of its parent");
}

TEST_F(VekObject3DRenderTest, DrawStateFollowsTheSwitchesAndIsPutBackAfterwards) {
    Ref<VekObject3D> quad(newQuadObject(0, 0xFF0000));
    quad->setFaceVisibility(true, true);
    quad->disableDepthTest();
    // Index 200 is out of range and the test expects GL_LESS to be used.
    quad->setDepthFuncIndex(200); // past the table: drawn with less
    // GL starts from the opposite state, so the checks below show what the draw itself sets.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    frame(quad.get());
    expectPixel(centre(), 0xFF0000, "drawn");
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LESS);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "both faces visible";
    // Blending is on after the draw, even though the test did not switch it on.
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending is left as set";
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));

    // Back faces only hidden, seen from the back: nothing drawn.
    clear(0x000000);
    quad->setFaceVisibility(true, false);
    // A turn of 180 degrees about y shows the quad's back face to the camera.
    quad->setRotation(0, 180, 0);
    quad->setTransformDirty(true);
    frame(quad.get());
    expectPixel(centre(), 0x000000, "back face culled");
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    // With only front faces visible, back-face culling must be the mode that was set.
    EXPECT_EQ(cull, GL_BACK);
}

TEST_F(VekObject3DRenderTest, AdditiveBlendingAddsAndNeverWritesDepth) {
    clear(0x404040);
    Ref<VekObject3D> glow(newQuadObject(1, 0x800040));
    glow->setBlendMode(VekBlendMode::Additive);
    glow->enableDepthWrite(); // the flag cannot switch depth writes back on for additive
    frame(glow.get());
    // Per channel: 0x40 + 0x80 = 0xC0, 0x40 + 0x00 = 0x40, and 0x40 + 0x40 = 0x80.
    expectPixel(centre(), 0xC04080, "background plus the glow");

    // An opaque quad behind the glow, drawn after it, still shows: the glow wrote no depth.
    Ref<VekObject3D> behind(newQuadObject(0, 0x00FF00));
    // The green quad at z = 0 is behind the glow at z = 1. It shows only because the glow wrote no
    // depth, even with depth writes asked for.
    frame(behind.get());
    expectPixel(centre(), 0x00FF00, "behind the glow");
}

TEST_F(VekObject3DRenderTest, OpaqueQuadInFrontHidesWhatIsDrawnBehindIt) {
    Ref<VekObject3D> front(newQuadObject(1, 0x0000FF));
    Ref<VekObject3D> back(newQuadObject(0, 0x00FF00));
    frame(front.get());
    // The blue depth from the first frame must still reject the green quad drawn in the next
    // frame.
    frame(back.get());
    expectPixel(centre(), 0x0000FF, "depth kept by the front quad");
}

TEST_F(VekObject3DRenderTest, ColourLayersOfEveryComponentCountAreDrawn) {
    struct Case {
        const char* what;
        uint8_t components;
        bool alphaOnly;
        float values[4];
        uint32_t expected;
    } cases[] = {
        {"grey", 1, false, {0.5f}, 0x808080},
        {"alpha", 1, true, {0.5f}, 0x808080},
        {"grey and alpha", 2, false, {0.25f, 1.0f}, 0x404040},
        {"grey, half alpha", 2, false, {1.0f, 0.5f}, 0x808080},
        {"rgb", 3, false, {1.0f, 0.0f, 0.5f}, 0xFF0080},
        {"rgba", 4, false, {0.0f, 1.0f, 0.0f, 0.5f}, 0x008000},
    };
    for (const Case& c : cases) {
        clear(0x000000);
        Ref<VekMesh> mesh(newQuad());
        mesh->createVertexColorsLayers(1);
        VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
        layer->allocateValues(4, c.components);
        layer->setAlphaOnly(c.alphaOnly);
        for (uint32_t v = 0; v < 4; ++v)
            for (uint8_t k = 0; k < c.components; ++k)
                layer->values()[v * c.components + k] = c.values[k];
        Ref<VekObject3D> object(new VekObject3D);
        object->setMesh(mesh.get());
        frame(object.get());
        expectPixel(centre(), c.expected, c.what);
    }
}

TEST_F(VekObject3DRenderTest, ArraysShorterThanTheVerticesAreNotHandedToGL) {
    // Normals, colours and coordinates for 2 of 4 vertices, as code may build them.
    Ref<VekMesh> mesh(newQuad());
    // Normals and colours cover 2 of the quad's 4 vertices.
    mesh->allocateVertexNormals(2);
    mesh->createVertexColorsLayers(1);
    mesh->vertexColorsLayerAt(0)->allocateValues(2, 3);
    mesh->vertexColorsLayerAt(0)->fillOnes();
    Ref<VekObject3D> object(new VekObject3D);
    object->setMesh(mesh.get());
    object->setColorRGBA(0, 0, 1, 1);
    // Combine mode None, together with the short colour layer, leaves the object's blue as the
    // colour expected at the centre.
    object->setColorCombineMode(VekBlendMode::None);
    frame(object.get());
    expectPixel(centre(), 0x0000FF, "the object colour instead of the short layer");

    // Without vertices or triangles nothing is drawn, and nothing fails.
    clear(0x000000);
    // Drawn twice, once without triangles and once without vertices as well. Both frames must run
    // and leave the black clear.
    mesh->freeTriangles();
    frame(object.get());
    mesh->freeVertices();
    frame(object.get());
    expectPixel(centre(), 0x000000, "nothing to draw");
}

TEST_F(VekObject3DRenderTest, OpacityAndMaterialColourTheWholeMesh) {
    clear(0x000000);
    Ref<VekObject3D> object(newQuadObject(0, 0xFFFFFF));
    // With the object's colour removed, only the mesh's green material and the opacity are left to
    // colour the quad.
    object->removeColor();
    object->mesh()->setMaterialRGBA(0, 1, 0, 1);
    object->setOpacity(0.5f);
    frame(object.get());
    // Half of green over black gives 0x80 in the green channel only.
    expectPixel(centre(), 0x008000, "half the material over black");

    clear(0x000000);
    object->mesh()->setMaterialEnabled(false);
    object->setOpacity(1.0f);
    frame(object.get());
    // With neither the object's colour nor the material, the quad is drawn white.
    expectPixel(centre(), 0xFFFFFF, "white without colour or material");

    clear(0x000000);
    object->mesh()->setVisible(false);
    frame(object.get());
    expectPixel(centre(), 0x000000, "a hidden mesh is not drawn");
}

// ---- Objects drawn as a run ----

// The GL state a draw pass leaves behind, for comparing two ways of drawing.
struct DrawnState {
    // Order follows caps in read: index 8 is the colour array and index 9 the texture coordinate
    // array.
    std::array<GLboolean, 10> enabled{};
    // Depth function, cull-face mode, bound 2D texture and matrix mode, in that order.
    std::array<GLint, 4> values{};
    std::array<GLboolean, 1> mask{};
    std::array<GLfloat, 4> colour{};
    std::array<GLdouble, 16> modelView{};

    static DrawnState read() {
        DrawnState s;
        const GLenum caps[] = {GL_DEPTH_TEST,         GL_BLEND,         GL_CULL_FACE,
                               GL_TEXTURE_2D,         GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                               GL_VERTEX_ARRAY,       GL_NORMAL_ARRAY,  GL_COLOR_ARRAY,
                               GL_TEXTURE_COORD_ARRAY};
        for (size_t i = 0; i < s.enabled.size(); ++i)
            s.enabled[i] = glIsEnabled(caps[i]);
        const GLenum values[] = {GL_DEPTH_FUNC, GL_CULL_FACE_MODE, GL_TEXTURE_BINDING_2D,
                                 GL_MATRIX_MODE};
        for (size_t i = 0; i < s.values.size(); ++i)
            glGetIntegerv(values[i], &s.values[i]);
        glGetBooleanv(GL_DEPTH_WRITEMASK, s.mask.data());
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, s.modelView.data());
        return s;
    }
    // The defaulted comparison checks every field, so any single difference in state fails a run
    // == alone check.
    bool operator==(const DrawnState&) const = default;
};

// A 2 x 2 texture of one colour (0xRRGGBB); caller owns one reference.
VekTexture* newFlatTexture(const char* name, uint32_t rgb) {
    VekTexture* texture = nullptr;
    // Three bytes per pixel in RGB, so pixel i starts at byte i × 3.
    VekTexture::createEmpty(name, &texture, 0, 0, 2, 2, VekPixelFormatRGB);
    for (int i = 0; i < 4; ++i) {
        uint8_t* p = texture->getPixels() + i * 3;
        p[0] = uint8_t(rgb >> 16);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb);
    }
    return texture;
}

// The quad with one texture layer over the whole of it.
void addTextureLayer(VekMesh* mesh, VekTexture* texture) {
    mesh->allocateTextures(1);
    mesh->setTextureAt(0, texture);
    mesh->createTextureLayers(1);
    VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
    layer->allocateTexCoords(4);
    // Each of the quad's four vertices gets one corner of the texture, in the same order as the
    // vertices.
    layer->setTexCoord(0, 0, 0);
    layer->setTexCoord(1, 1, 0);
    layer->setTexCoord(2, 1, 1);
    layer->setTexCoord(3, 0, 1);
    // Points the layer at texture slot 0, the only slot allocated above.
    layer->setTexIndex(0);
}

class VekObject3DRunTest : public SceneGLTest {
protected:
    // Quads of side 0.6 on the x axis at -1.5, -0.5, 0.5 and 1.5 (pixel columns 15, 26, 37,
    // 48 of row 32), sharing one mesh, each with its own colour.
    static constexpr float Xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    // Centre columns for Xs: one world unit is 11 pixels here.
    static constexpr int32_t Columns[4] = {15, 26, 37, 48};

    void SetUp() override {
        SceneGLTest::SetUp();
        mesh_ = newQuad(0.6f);
        const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
        for (int i = 0; i < 4; ++i) {
            auto* object = new VekObject3D;
            object->setMesh(mesh_);
            // Blend mode None for every quad gives them a common starting point, so each test
            // changes only what it is checking.
            object->setBlendMode(VekBlendMode::None);
            object->setPositionXYZ(Xs[i], 0.0f, 0.0f);
            object->setColorRGBA(float(colours[i] >> 16 & 0xFF) / 255.0f,
                                 float(colours[i] >> 8 & 0xFF) / 255.0f,
                                 float(colours[i] & 0xFF) / 255.0f, 1.0f);
            // The creation reference is dropped right after adding, which leaves the scene holding
            // each quad.
            scene_.addObject(object);
            vekRelease(object);
        }
    }
    void TearDown() override {
        // Objects are removed before the shared mesh is released.
        scene_.removeAllObjects();
        vekReleaseAndClear(mesh_);
        SceneGLTest::TearDown();
    }
    VekObject3D* quad(int i) const { return scene_.objectAt(uint32_t(i)); }
    void update() {
        // The update runs between beginUpdate and beginDraw, with a frame step of 1/60 second.
        beginUpdate();
        scene_.updateObjects(nullptr, nullptr, nullptr, 1.0 / 60.0);
        beginDraw();
    }
    // The scene's draw pass, or each object's renderTree in turn; the state it leaves.
    DrawnState draw(bool asScene) {
        // Each draw starts from black, and the state is read right after, so the two ways can be
        // compared.
        clear(0x000000);
        if (asScene) {
            scene_.drawObjects();
        } else {
            for (VekObject3D* object : scene_.objects())
                object->renderTree();
        }
        return DrawnState::read();
    }
    void expectQuads(const uint32_t (&expected)[4], const std::string& what) {
        // Samples each quad's centre column on the middle row.
        for (int i = 0; i < 4; ++i)
            expectPixel(TestGL::pixel(Columns[i], Size / 2), expected[i],
                        what + ", quad " + std::to_string(i));
    }

    VekMesh* mesh_ = nullptr;
    VekScene3D scene_;
};

TEST_F(VekObject3DRunTest, ARunDrawsEachObjectWithItsOwnMatrixAndColourAndLeavesTheSameState) {
    update();
    const DrawnState alone = draw(false);
    expectQuads({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}, "each drawn alone");
    const DrawnState run = draw(true);
    expectQuads({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}, "drawn as a run");
    // Requires the two ways of drawing to leave identical GL state, not only identical pixels.
    EXPECT_TRUE(run == alone) << "the state a run leaves is that of renderTree on each";
    // The colour array is enabled[8] in DrawnState's order, and the depth function is values[0].
    EXPECT_FALSE(run.enabled[8]) << "the colour array is off after the run";
    EXPECT_EQ(run.values[0], GL_LESS);
}

TEST_F(VekObject3DRunTest, ObjectsThatCannotJoinBreakTheRunAndAreStillDrawnRight) {
    struct Case {
        const char* what;
        void (*change)(VekObject3D* object, DrawLog* log);
        // The colour expected at quad 1's centre after the change; its own colour is green.
        uint32_t second;
    } cases[] = {
        {"hidden", [](VekObject3D* o, DrawLog*) { o->hide(); }, 0x000000},
        {"culled",
         [](VekObject3D* o, DrawLog*) {
             o->setCollider(VekCollider::kBoundingSphere);
             // Moved far above the view so that its bounding sphere culls it.
             o->setPositionY(50.0f);
         },
         0x000000},
        {"own mesh",
         [](VekObject3D* o, DrawLog*) { o->setMesh(Ref<VekMesh>(newQuad(0.6f)).get()); }, 0x00FF00},
        {"additive", [](VekObject3D* o, DrawLog*) { o->setBlendMode(VekBlendMode::Additive); },
         0x00FF00},
        {"delegate", [](VekObject3D* o, DrawLog* log) { o->setDelegate(log); }, 0x00FF00},
        {"half opacity, blended",
         [](VekObject3D* o, DrawLog*) {
             o->setOpacity(0.5f);
             o->setBlendMode(VekBlendMode::Alpha);
         },
         0x008000},
        {"child",
         [](VekObject3D* o, DrawLog*) { o->addChild(Ref<VekObject3D>(new VekObject3D).get()); },
         0x00FF00},
    };
    for (const Case& c : cases) {
        DrawLog log;
        c.change(quad(1), &log);
        update();
        const DrawnState alone = draw(false);
        const DrawnState run = draw(true);
        expectQuads({0xFF0000, c.second, 0x0000FF, 0xFFFF00}, c.what);
        EXPECT_TRUE(run == alone) << c.what;
        // Undoes every case's change so that the next case starts from the fixture's quads.
        quad(1)->setDelegate(nullptr);
        quad(1)->removeAllChildren();
        quad(1)->show();
        quad(1)->setMesh(mesh_);
        quad(1)->setBlendMode(VekBlendMode::None);
        quad(1)->setOpacity(1.0f);
        quad(1)->deleteCollider();
        quad(1)->setPositionY(0.0f);
    }
}

TEST_F(VekObject3DRunTest, ATexturedRunBindsTheTextureForEveryObject) {
    Ref<VekTexture> texture(newFlatTexture("run_flat_green", 0x00FF00));
    addTextureLayer(mesh_, texture.get());
    quad(0)->setColorRGBA(1, 1, 1, 1);
    quad(1)->setColorRGBA(0.5f, 0.5f, 0.5f, 1);
    quad(2)->setColorRGBA(1, 0, 1, 1);
    quad(3)->setColorRGBA(1, 1, 1, 1);
    update();
    const DrawnState alone = draw(false);
    const DrawnState run = draw(true);
    // Green texture times each colour: white keeps 0x00FF00, grey 0.5 gives 0x008000, and magenta
    // has no green, which gives black.
    expectQuads({0x00FF00, 0x008000, 0x000000, 0x00FF00}, "the texture times each colour");
    EXPECT_TRUE(run == alone);
    // The state left after the run must have this texture bound.
    EXPECT_EQ(GLuint(run.values[2]), texture->glName());

    // Sphere mapping: the coordinates come from the normals, none here, so (0, 0): still the
    // texture's only colour, on every object.
    mesh_->textureLayerAt(0)->setSphereMap(true);
    // The test draws again without a fresh update, as only the layer changed.
    const DrawnState sphereAlone = draw(false);
    const DrawnState sphereRun = draw(true);
    expectQuads({0x00FF00, 0x008000, 0x000000, 0x00FF00}, "sphere-mapped");
    EXPECT_TRUE(sphereRun == sphereAlone);
}

TEST_F(VekObject3DRunTest, ObjectsOfOneColourShareADrawWithTheSamePixelsAndState) {
    // Turned and stretched, so that the vertices moved into place on the CPU must match GL's
    // matrices; the diamond's corners reach past its neighbours' edges without touching their
    // centres.
    quad(1)->setRotationZ(45.0f);
    // The rotated diamond and the stretched quad check vertices placed on the CPU against GL's
    // matrices.
    quad(2)->setScale(1.0f, 1.5f, 1.0f);
    struct Case {
        const char* what;
        uint32_t colours[4];
        bool textured;
        bool hideSecond;
    } cases[] = {
        {"one colour", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, false, false},
        {"two colours in two batches", {0x00FFFF, 0x00FFFF, 0xFF00FF, 0xFF00FF}, false, false},
        {"one apart in the middle", {0xFFFF00, 0xFFFF00, 0x0000FF, 0xFFFF00}, false, false},
        {"a hidden object inside the batch", {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}, false, true},
        {"textured", {0xFFFFFF, 0xFFFFFF, 0x808080, 0x808080}, true, false},
    };
    Ref<VekTexture> texture(newFlatTexture("batch_flat_green", 0x00FF00));
    for (const Case& c : cases) {
        if (c.textured)
            addTextureLayer(mesh_, texture.get());
        // Colours are set on every case, so no colour carries over from the one before.
        for (int i = 0; i < 4; ++i)
            quad(i)->setColorRGBA(float(c.colours[i] >> 16 & 0xFF) / 255.0f,
                                  float(c.colours[i] >> 8 & 0xFF) / 255.0f,
                                  float(c.colours[i] & 0xFF) / 255.0f, 1.0f);
        if (c.hideSecond)
            quad(1)->hide();
        update();
        const DrawnState alone = draw(false);
        std::vector<uint32_t> alonePixels;
        // Stored row by row, so pixel (x, y) sits at y × Size + x, the index used when comparing.
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                alonePixels.push_back(TestGL::pixel(x, y));
        const DrawnState run = draw(true);
        EXPECT_TRUE(run == alone) << c.what << ": the state a run leaves";
        int differing = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                if (TestGL::pixel(x, y) != alonePixels[size_t(y * Size + x)])
                    ++differing;
        // Every pixel must match, not only the sampled centres.
        EXPECT_EQ(differing, 0) << c.what << ": pixels unlike each object drawn alone";
        for (int i = 0; i < 4; ++i) {
            uint32_t expected = c.hideSecond && i == 1 ? 0x000000 : c.colours[i];
            if (c.textured)
                expected &= 0x00FF00;
            expectPixel(TestGL::pixel(Columns[i], Size / 2), expected,
                        std::string(c.what) + ", quad " + std::to_string(i));
        }
        // Restores quad 1 and drops any texture layer, so each case starts with an untextured
        // mesh.
        quad(1)->show();
        mesh_->deleteTextureLayers();
    }
}

} // namespace
