#include "CameraTestSupport.h"

#include "core/math/VekFace.h"
#include "core/math/VekPoint2F.h"
#include "render/VekCamera3D.h"
#include "render/VekPick.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <gtest/gtest.h>

namespace {

class VekPickTest : public CameraGLTest {
protected:
    // A perspective camera five units back from the origin looking down -z, applied to GL with
    // its view, as a scene draws.
    void lookAtOrigin() {
        camera_ = new VekCamera3D;
        camera_->setFieldOfView(60.0f);
        camera_->setPosition(0, 0, 5);
        camera_->applyProjection();
        camera_->applyViewMatrix();
    }
    void TearDown() override {
        vekRelease(camera_);
        CameraGLTest::TearDown();
    }

    VekCamera3D* camera_ = nullptr;
};

void expectPoint3F(const VekPoint3F& p, float x, float y, float z, float tolerance = 1e-4f) {
    EXPECT_NEAR(p.x(), x, tolerance);
    EXPECT_NEAR(p.y(), y, tolerance);
    EXPECT_NEAR(p.z(), z, tolerance);
}

// A triangle in the plane z = 0 around (1, 0, 0), one unit across, facing +z.
VekFace offsetTriangle() {
    const VekPoint3F a(0.5f, -0.5f, 0.0f);
    const VekPoint3F b(1.5f, -0.5f, 0.0f);
    const VekPoint3F c(1.0f, 0.5f, 0.0f);
    return VekFace(&a, &b, &c);
}

// Screen points (y down) of the 64-pixel display whose pick lines from the camera meet the plane
// z = 0 at about (0, 0), (1, 0) and (0.5, 0).
const VekPoint2F ScreenMiddle(32.0f, 31.0f);
const VekPoint2F OnTriangle(43.0f, 31.0f);
const VekPoint2F HalfWay(37.5f, 31.0f);

TEST_F(VekPickTest, AnswersMinusOneUntilCaptured) {
    auto* pick = new VekPick;
    VekPoint3F out;
    VekPoint3F dir;
    const VekPoint3F p(0, 0, 0);
    EXPECT_EQ(pick->isCaptured(), 0);
    EXPECT_EQ(pick->project(&p, &out), -1);
    EXPECT_EQ(pick->unProjectToDepth(&ScreenMiddle, &out, 1.0f), -1);
    EXPECT_EQ(pick->getPickRay(&out, &dir, &ScreenMiddle), -1);
    VekFace face = offsetTriangle();
    EXPECT_EQ(pick->intersectFacePlane(&face, &ScreenMiddle, &out), -2);
    pick->capture();
    EXPECT_EQ(pick->project(&p, nullptr), -1);
    EXPECT_EQ(pick->getPickRay(&out, &dir, nullptr), -1);
    EXPECT_EQ(pick->intersectFacePlane(nullptr, &ScreenMiddle, &out), -1);
    vekRelease(pick);
}

TEST_F(VekPickTest, ProjectsAndUnprojectsWithTheCapturedViewport) {
    glViewport(0, 0, 640, 480);
    auto* pick = new VekPick;
    pick->capture();
    VekPoint3F out;
    const VekPoint3F origin(0, 0, 0);
    ASSERT_EQ(pick->project(&origin, &out), 0);
    expectPoint3F(out, 320, 240, 0.5f);

    // Window y is one pixel lower than the screen point's mirror: 480 - 239 - 1 = 240.
    VekPoint3F dir;
    const VekPoint2F centre(320, 239);
    ASSERT_EQ(pick->getPickRay(&out, &dir, &centre), 0);
    expectPoint3F(out, 0, 0, -1);
    expectPoint3F(dir, 0, 0, 2);

    // (480, 119) is (0.5, 0.5) in normalised coordinates; the far-plane point is scaled to z.
    const VekPoint2F offCentre(480, 119);
    ASSERT_EQ(pick->unProjectToDepth(&offCentre, &out, -4.0f), 0);
    expectPoint3F(out, -2, -2, -4);

    // A singular projection makes GLU fail.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(TestMatrix::scaling(0, 0, 0).m);
    pick->capture();
    EXPECT_EQ(pick->unProjectToDepth(&offCentre, &out, 1.0f), -2);
    EXPECT_EQ(pick->getPickRay(&out, &dir, &centre), -1);
    vekRelease(pick);
}

TEST_F(VekPickTest, PickFacesFindsTheTriangleUnderThePointInItsOwnSpace) {
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    lookAtOrigin();
    const TestMatrix before = TestMatrix::read(GL_MODELVIEW_MATRIX);
    VekFace triangle = offsetTriangle();
    VekFace* faces[] = {nullptr, &triangle};
    auto* pick = new VekPick;
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, nullptr, nullptr, &OnTriangle), 1);
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, nullptr, nullptr, &ScreenMiddle), 0);
    EXPECT_EQ(pick->pickFaces(faces, 1, nullptr, nullptr, nullptr, &OnTriangle), 0);

    // Each part of the transform places the triangle before the test.
    const float back[3] = {-1, 0, 0};
    const float halfTurn[3] = {0, 0, 180};
    const VekPoint3F half(0.5f, 1, 1);
    EXPECT_EQ(pick->pickFaces(faces, 2, back, nullptr, nullptr, &ScreenMiddle), 1);
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, halfTurn, nullptr, &OnTriangle), 0);
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, nullptr, &half, &HalfWay), 1);
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, nullptr, &half, &OnTriangle), 0);
    expectMatrixNear(TestMatrix::read(GL_MODELVIEW_MATRIX), before);
    EXPECT_EQ(VekMatrixStack::current()->depth(), 0u);

    EXPECT_EQ(pick->pickFaces(faces, 0, nullptr, nullptr, nullptr, &ScreenMiddle), 0);
    EXPECT_EQ(pick->isCaptured(), 1);
    EXPECT_EQ(pick->pickFaces(nullptr, 2, nullptr, nullptr, nullptr, &ScreenMiddle), -1);
    EXPECT_EQ(pick->pickFaces(faces, 2, nullptr, nullptr, nullptr, nullptr), -2);

    // The plane of the triangle meets the middle line at the origin; a plane along the line is
    // never met.
    VekPoint3F hit;
    EXPECT_EQ(pick->intersectFacePlane(&triangle, &ScreenMiddle, &hit), 1);
    expectPoint3F(hit, 0, 0, 0, 0.1f);
    const VekPoint3F a(0, 5, 0);
    const VekPoint3F b(1, 5, 0);
    const VekPoint3F c(0, 5, 1);
    VekFace parallel(&a, &b, &c);
    EXPECT_EQ(pick->intersectFacePlane(&parallel, &ScreenMiddle, &hit), 0);
    vekRelease(pick);
}

TEST_F(VekPickTest, PickObjectTestsTheMeshWhereTheObjectPlacesIt) {
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    lookAtOrigin();
    auto* mesh = new VekMesh;
    ASSERT_EQ(mesh->allocateVertices(3), 0);
    ASSERT_EQ(mesh->allocateTriangles(1), 0);
    mesh->vertices()[0].set(0.5f, -0.5f, 0.0f);
    mesh->vertices()[1].set(1.5f, -0.5f, 0.0f);
    mesh->vertices()[2].set(1.0f, 0.5f, 0.0f);
    mesh->triangles()[0].set(0, 1, 2);
    auto* object = new VekObject3D;
    auto* pick = new VekPick;

    EXPECT_EQ(pick->pickObject(nullptr, &ScreenMiddle), -1);
    EXPECT_EQ(pick->pickObject(object, &ScreenMiddle), -2);
    EXPECT_EQ(pick->isCaptured(), 0) << "no mesh: GL is not read";
    object->setMesh(mesh);
    EXPECT_EQ(pick->pickObject(object, &OnTriangle), 1);
    EXPECT_EQ(pick->pickObject(object, &ScreenMiddle), 0);

    const VekPoint3F back(-1, 0, 0);
    object->setPosition(&back);
    EXPECT_EQ(pick->pickObject(object, &ScreenMiddle), 1);
    object->setPosition(nullptr);
    const VekPoint3F halfTurn(0, 0, 180);
    object->setRotation(&halfTurn);
    EXPECT_EQ(pick->pickObject(object, &OnTriangle), 0);
    const VekPoint3F unturned(0, 0, 0);
    const VekPoint3F half(0.5f, 1, 1);
    object->setRotation(&unturned);
    object->setScale(&half);
    EXPECT_EQ(pick->pickObject(object, &HalfWay), 1);
    EXPECT_EQ(pick->pickObject(object, nullptr), -3);

    // A triangle naming a vertex the mesh has not got cannot be read.
    mesh->triangles()[0].set(0, 1, 7);
    EXPECT_EQ(pick->pickObject(object, &HalfWay), -4);
    vekRelease(pick);
    vekRelease(object);
    vekRelease(mesh);
}

} // namespace
