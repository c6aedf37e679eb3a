/*
 * Ray picking against cached transforms: capture stores GL's viewport, model-view and projection,
 * and every projection call works on that copy through VekGLUtils. Screen coordinates run
 * top-down, so y is flipped against flipHeight. pickFaces and pickObject first capture with the
 * target's placement applied for the moment on the current matrix stack, then build a ray from the
 * near to the far plane and test triangles until one is hit; intersectFacePlane uses whatever was
 * captured last.
 */
#include "render/VekPick.h"

#include "core/math/VekFace.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "platform/VekGL.h"
#include "render/VekGLUtils.h"
#include "render/VekMatrixStack.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <memory>

VekPick::VekPick() = default;

VekPick::~VekPick() = default;

void VekPick::capture() {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView_);
    glGetDoublev(GL_PROJECTION_MATRIX, projection_);
    captured_ = 1;
}

float VekPick::flipHeight() const {
    // For a viewport at y 0 and 600 high this is 600, so unprojecting screen y 0 uses window y
    // 599, and projecting to window y 600 gives screen y 0.
    return float(2 * viewport_[1] + viewport_[3]);
}

int8_t VekPick::project(const VekPoint3F* p, VekPoint3F* out) const {
    if (!captured_ || !p || !out)
        return -1;
    double winX = 0.0;
    double winY = 0.0;
    double winZ = 0.0;
    if (!VekGLUtils::project(p->x(), p->y(), p->z(), modelView_, projection_, viewport_, &winX,
                             &winY, &winZ))
        return -2;
    out->set(float(winX), float(flipHeight() - winY), float(winZ));
    return 0;
}

int8_t VekPick::unProjectToDepth(const VekPoint2F* screen, VekPoint3F* out, float z) const {
    if (!captured_ || !screen || !out)
        return -1;
    const float winY = flipHeight() - screen->y() - 1.0f;
    double x = 0.0;
    double y = 0.0;
    double farZ = 0.0;
    if (!VekGLUtils::unProject(screen->x(), winY, 1.0, modelView_, projection_, viewport_, &x, &y,
                               &farZ))
        return -2;
    // Scales the far-plane point by z / farZ along the line through the origin: far point (2, 4,
    // -10) with z = -5 gives (1, 2, -5).
    out->set(float(x / farZ * z), float(y / farZ * z), z);
    return 0;
}

int8_t VekPick::getPickRay(VekPoint3F* origin, VekPoint3F* dir, const VekPoint2F* screen) const {
    if (!captured_ || !origin || !dir || !screen)
        return -1;
    const float winY = flipHeight() - screen->y() - 1.0f;
    double n[3] = {};
    double f[3] = {};
    // Window depth 0 is the near plane and 1 the far plane; dir is their unnormalised difference,
    // so origin + dir is the far-plane point.
    if (!VekGLUtils::unProject(screen->x(), winY, 0.0, modelView_, projection_, viewport_, &n[0],
                               &n[1], &n[2]))
        return -1;
    if (!VekGLUtils::unProject(screen->x(), winY, 1.0, modelView_, projection_, viewport_, &f[0],
                               &f[1], &f[2]))
        return -2;
    origin->set(float(n[0]), float(n[1]), float(n[2]));
    dir->set(float(f[0] - origin->x()), float(f[1] - origin->y()), float(f[2] - origin->z()));
    return 0;
}

void VekPick::captureTransformed(const float* translate, const float* rotate,
                                 const VekPoint3F* scale) {
    // Without a current stack the push and pop do nothing, and the transform stays on GL's
    // model-view matrix.
    VekMatrixStack::pushCurrent();
    // The transform places the faces in the world: it belongs on the model-view.
    glMatrixMode(GL_MODELVIEW);
    if (translate)
        glTranslatef(translate[0], translate[1], translate[2]);
    // glRotatef takes degrees; since each call multiplies on the right, vertices are scaled first,
    // then turned about z, y and x, then translated.
    if (rotate) {
        glRotatef(rotate[0], 1.0f, 0.0f, 0.0f);
        glRotatef(rotate[1], 0.0f, 1.0f, 0.0f);
        glRotatef(rotate[2], 0.0f, 0.0f, 1.0f);
    }
    if (scale)
        glScalef(scale->x(), scale->y(), scale->z());
    capture();
    VekMatrixStack::popCurrent();
}

int32_t VekPick::pickFaces(VekFace** faces, int32_t count, const float* translate,
                           const float* rotate, const VekPoint3F* scale, const VekPoint2F* screen) {
    if (!faces)
        return -1;
    captureTransformed(translate, rotate, scale);
    VekPoint3F origin;
    VekPoint3F dir;
    if (getPickRay(&origin, &dir, screen) != 0)
        return -2;
    const VekPoint3F end = origin + dir;
    // A count of 0 or less tests nothing and returns 0; null entries are skipped and the first hit
    // returns 1.
    for (int32_t i = 0; i < count; ++i) {
        if (faces[i] && faces[i]->intersectTriangle(origin, end, nullptr))
            return 1;
    }
    return 0;
}

int32_t VekPick::pickObject(VekObject3D* object, const VekPoint2F* screen) {
    if (!object)
        return -1;
    VekMesh* mesh = object->mesh();
    if (!mesh)
        return -2;
    const float translate[3] = {object->positionX(), object->positionY(), object->positionZ()};
    const float rotate[3] = {object->rotationX(), object->rotationY(), object->rotationZ()};
    // A false position() or rotation() skips that part of the placement; the scale pointer is
    // passed as it is.
    captureTransformed(object->position() ? translate : nullptr,
                       object->rotation() ? rotate : nullptr, object->scale());
    VekPoint3F origin;
    VekPoint3F dir;
    if (getPickRay(&origin, &dir, screen) != 0)
        return -3;
    const VekPoint3F end = origin + dir;
    const uint32_t triangles = mesh->triangleCount();
    for (uint32_t i = 0; i < triangles; ++i) {
        VekFace* raw = nullptr;
        const int32_t status = mesh->createFace(i, &raw);
        // Owning the face here frees it on every path, including the early returns.
        std::unique_ptr<VekFace> face(raw);
        if (status < 0 || !face)
            return -4;
        if (face->intersectTriangle(origin, end, nullptr))
            return 1;
    }
    return 0;
}

int32_t VekPick::intersectFacePlane(VekFace* face, const VekPoint2F* screen,
                                    VekPoint3F* out) const {
    // Does not capture: it relies on an earlier capture or pick, and returns -2 when nothing has
    // been captured yet.
    if (!face || !out)
        return -1;
    VekPoint3F origin;
    VekPoint3F dir;
    if (getPickRay(&origin, &dir, screen) != 0)
        return -2;
    // The face's own result is returned unchanged.
    return face->intersectPlane(origin, origin + dir, out);
}
