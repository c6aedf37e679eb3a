/*
 * Adds perspective to the viewport camera: position and rotation in degrees, an optional look-at
 * target and up vector, clip planes, a field of view, and optional frustums and tweens chosen by
 * feature flags. Setters that move the view call viewChanged, and those that change the projection
 * also call projectionChanged; both only set stale bits. applyProjection later sets the GL
 * viewport and perspective, refills stale frustums from GL, and captures the view matrix that
 * applyViewMatrix multiplies in. Tweens write their interpolated point into position or rotation
 * through pushTweenValue. addFeatures and removeFeatures create and free the optional parts and
 * keep the flag bits in step.
 */
#include "render/VekCamera3D.h"

#include "anim/VekProgress.h"
#include "core/math/VekPoint2F.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"
#include "render/VekGLUtils.h"
#include "render/VekMatrixStack.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double DegreesToRadians = 0.017453292519943;
constexpr double RadiansToDegrees = 57.29577951308232;

// A new frustum; the reference is the camera's.
VekFrustum* newFrustum() {
    return new (std::nothrow) VekFrustum;
}

// A new tween, or the old one kept, running one loop.
void ensureTween(std::optional<VekPoint3FTrans>& tween) {
    // An existing tween keeps its endpoints.
    if (!tween)
        tween.emplace();
    // The loop count is reset to one even for a tween that already existed.
    if (VekProgress* progress = tween->progress())
        progress->setLoopCount(1);
}

} // namespace

VekCamera3D::VekCamera3D() : VekCamera3D(0) {}

VekCamera3D::VekCamera3D(uint16_t flags) : VekCamera(flags) {
    // The base constructor has already set the viewport and flags. This init sets the 3D state and
    // creates the parts that flags asks for.
    init(flags);
}

VekCamera3D::~VekCamera3D() {
    // Only the frustums need releasing; the tweens and points are optionals that go with the
    // object.
    releaseFrustums(VekCameraFlags::AllFeatures);
}

void VekCamera3D::init(uint16_t flags) {
    // Releases any held parts and clears the feature bits, so addFeatures below creates exactly
    // what flags requests.
    removeFeatures(VekCameraFlags::AllFeatures);
    fieldOfView_ = 0.0f;
    // Stays 0 until setFieldOfView computes it from the viewport.
    horizontalFieldOfView_ = 0.0f;
    position_.setZero();
    rotation_.setZero();
    near_ = 1.0f;
    far_ = 100.0f;
    viewMatrix_.setIdentity();
    addFeatures(flags);
}

void VekCamera3D::addFeatures(uint16_t flags) {
    // A new frustum holds no planes yet: stale, so the next projection set-up fills it before
    // anything culls against it.
    if ((flags & VekCameraFlags::ProjectionFrustum) && !projectionFrustum_) {
        projectionFrustum_ = newFrustum();
        // The stale bit is set only when the allocation succeeded.
        if (projectionFrustum_)
            addFlags(VekCameraFlags::ProjectionFrustumStale);
    }
    if ((flags & VekCameraFlags::WorldFrustum) && !worldFrustum_) {
        worldFrustum_ = newFrustum();
        if (worldFrustum_)
            addFlags(VekCameraFlags::WorldFrustumStale);
    }
    if (flags & VekCameraFlags::PositionTween)
        ensureTween(positionTween_);
    if (flags & VekCameraFlags::RotationTween)
        ensureTween(rotationTween_);
    if (flags & VekCameraFlags::LookAt) {
        // Existing points are kept; new ones default to the origin and a +y up vector.
        if (!target_)
            target_.emplace(0.0f, 0.0f, 0.0f);
        if (!upVector_)
            upVector_.emplace(0.0f, 1.0f, 0.0f);
    }
    addFlags(flags);
}

void VekCamera3D::releaseFrustums(uint16_t flags) {
    if (flags & VekCameraFlags::ProjectionFrustum)
        vekReleaseAndClear(projectionFrustum_);
    if (flags & VekCameraFlags::WorldFrustum)
        vekReleaseAndClear(worldFrustum_);
}

void VekCamera3D::removeFeatures(uint16_t flags) {
    releaseFrustums(flags);
    if (flags & VekCameraFlags::PositionTween)
        positionTween_.reset();
    if (flags & VekCameraFlags::RotationTween)
        rotationTween_.reset();
    if (flags & VekCameraFlags::LookAt) {
        target_.reset();
        upVector_.reset();
    }
    // Masked so that the stale bits and AutoFit survive. A leftover stale bit is harmless because
    // applyProjection tests the frustum pointer first.
    clearFlags(flags & VekCameraFlags::AllFeatures);
}

void VekCamera3D::clear() {
    removeFeatures(VekCameraFlags::AllFeatures);
    // Position, rotation, planes and field of view are left as they are.
    viewMatrix_.setIdentity();
}

void VekCamera3D::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t,
                                      const void* value) {
    // Ids numerically above FovY are rejected before the cast.
    if (!value || propertyId > uint32_t(VekAnimatedPropertyId::FovY))
        return;
    // The pointee's type depends on the id: a float for single axes and FovY, a VekPoint2F for the
    // XY cases, and a VekPoint3F for the XYZ cases. Only the matching pointer is read.
    const auto* number = static_cast<const float*>(value);
    const auto* point = static_cast<const VekPoint3F*>(value);
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Point2F:
    // Two separate setters keep z and run viewChanged twice.
    case VekAnimatedPropertyId::PositionXY: {
        const auto* xy = static_cast<const VekPoint2F*>(value);
        setPositionX(xy->x());
        setPositionY(xy->y());
        break;
    }
    case VekAnimatedPropertyId::Point3F:
    case VekAnimatedPropertyId::PositionXYZ:
        setPosition(point);
        break;
    case VekAnimatedPropertyId::PositionX:
        setPositionX(*number);
        break;
    case VekAnimatedPropertyId::PositionY:
        setPositionY(*number);
        break;
    case VekAnimatedPropertyId::PositionZ:
        setPositionZ(*number);
        break;
    case VekAnimatedPropertyId::RotationX:
        setRotationX(*number);
        break;
    case VekAnimatedPropertyId::RotationY:
        setRotationY(*number);
        break;
    case VekAnimatedPropertyId::RotationZ:
        setRotationZ(*number);
        break;
    case VekAnimatedPropertyId::RotationXYZ:
        setRotation(point);
        break;
    case VekAnimatedPropertyId::FovY:
        setFieldOfView(*number);
        break;
    default:
        break;
    }
}

void VekCamera3D::projectionChanged() {
    // Only marks the frustum; the extraction waits for the next applyProjection.
    if (projectionFrustum_)
        addFlags(VekCameraFlags::ProjectionFrustumStale);
}

void VekCamera3D::viewChanged() {
    if (worldFrustum_)
        addFlags(VekCameraFlags::WorldFrustumStale);
}

void VekCamera3D::setPosition(float x, float y, float z) {
    position_.set(x, y, z);
    // viewMatrix_ is not rebuilt here; that happens at the next applyProjection.
    viewChanged();
}

void VekCamera3D::setPosition(const float* xyz) {
    if (xyz)
        setPosition(xyz[0], xyz[1], xyz[2]);
}

void VekCamera3D::setPositionX(float x) {
    position_.setX(x);
    viewChanged();
}

void VekCamera3D::setPositionY(float y) {
    position_.setY(y);
    viewChanged();
}

void VekCamera3D::setPositionZ(float z) {
    position_.setZ(z);
    viewChanged();
}

void VekCamera3D::setPositionXY(float x, float y) {
    position_.set(x, y, position_.z());
    viewChanged();
}

void VekCamera3D::setPosition(const VekPoint3F* p) {
    if (p)
        setPosition(p->x(), p->y(), p->z());
}

void VekCamera3D::addToPositionX(float dx) {
    position_.addX(dx);
    viewChanged();
}

void VekCamera3D::addToPositionY(float dy) {
    position_.addY(dy);
    viewChanged();
}

void VekCamera3D::addToPositionZ(float dz) {
    position_.addZ(dz);
    viewChanged();
}

void VekCamera3D::addToPositionXY(float dx, float dy) {
    position_.add(dx, dy, 0.0f);
    viewChanged();
}

void VekCamera3D::addToPosition(const VekPoint3F* d) {
    if (!d)
        return;
    position_.add(*d);
    viewChanged();
}

void VekCamera3D::setRotation(float x, float y, float z) {
    rotation_.set(x, y, z);
    viewChanged();
}

void VekCamera3D::setRotation(const float* xyz) {
    if (xyz)
        setRotation(xyz[0], xyz[1], xyz[2]);
}

void VekCamera3D::setRotationX(float x) {
    rotation_.setX(x);
    viewChanged();
}

void VekCamera3D::setRotationY(float y) {
    rotation_.setY(y);
    viewChanged();
}

void VekCamera3D::setRotationZ(float z) {
    rotation_.setZ(z);
    viewChanged();
}

void VekCamera3D::setRotation(const VekPoint3F* r) {
    if (r)
        setRotation(r->x(), r->y(), r->z());
}

void VekCamera3D::addToRotationX(float dx) {
    rotation_.addX(dx);
    viewChanged();
}

void VekCamera3D::addToRotationY(float dy) {
    rotation_.addY(dy);
    viewChanged();
}

void VekCamera3D::addToRotationZ(float dz) {
    rotation_.addZ(dz);
    viewChanged();
}

void VekCamera3D::addToRotation(const VekPoint3F* d) {
    if (!d)
        return;
    rotation_.add(*d);
    viewChanged();
}

void VekCamera3D::setTarget(float x, float y, float z) {
    // Created on demand like the up vector: a copy from a look-at camera must not lose its target.
    if (target_)
        target_->set(x, y, z);
    else
        target_.emplace(x, y, z);
    viewChanged();
}

void VekCamera3D::setTarget(const VekPoint3F* p) {
    if (p)
        setTarget(p->x(), p->y(), p->z());
}

void VekCamera3D::setUpVector(float x, float y, float z) {
    if (upVector_)
        upVector_->set(x, y, z);
    else
        upVector_.emplace(x, y, z);
    viewChanged();
}

void VekCamera3D::setUpVector(const VekPoint3F* p) {
    if (p)
        setUpVector(p->x(), p->y(), p->z());
}

void VekCamera3D::setFieldOfView(float degrees) {
    fieldOfView_ = degrees;
    // Recomputed from the viewport as it is now; resizing the viewport later does not recompute it
    // here.
    updateFieldOfView();
    // Both frustums go stale, as they do for the plane setters below.
    viewChanged();
    projectionChanged();
}

void VekCamera3D::setNearAndFarPlanes(float nearDistance, float farDistance) {
    near_ = nearDistance;
    far_ = farDistance;
    viewChanged();
    projectionChanged();
}

void VekCamera3D::setNearPlane(float distance) {
    near_ = distance;
    viewChanged();
    projectionChanged();
}

void VekCamera3D::setFarPlane(float distance) {
    far_ = distance;
    viewChanged();
    projectionChanged();
}

float VekCamera3D::updateFieldOfView() {
    const float width = getViewportWidth();
    const float height = getViewportHeight();
    const float longer = std::max(width, height);
    const float shorter = std::min(width, height);
    const float halfAngle = float(double(getFieldOfView() * 0.5f) * DegreesToRadians);
    const double tangent = std::tan(double(halfAngle));
    // q is tan(half the given angle) scaled by longer/shorter. Example: 60 degrees on 1920x1080
    // gives tan 30° = 0.5774, times 1.7778 = 1.0264, atan 45.75°, so about 91.5 degrees.
    const float q = float(near_ * tangent) * longer / shorter / near_;
    horizontalFieldOfView_ = float(2.0 * (double(std::atan(q)) * RadiansToDegrees));
    return horizontalFieldOfView_;
}

void VekCamera3D::drawAxes() {
    // Index pairs join vertex 0, the origin, to the end of each axis.
    static const GLushort Lines[6] = {0, 1, 0, 2, 0, 3};
    const GLfloat vertices[12] = {0, 0, 0, far_, 0, 0, 0, far_, 0, 0, 0, far_};
    // Texturing is turned off so the lines take the glColor4f colours: x red, y green, z blue,
    // each far_ long.
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, Lines);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, Lines + 2);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, Lines + 4);
}

void VekCamera3D::applyViewMatrix() {
    if (!(getFlags() & VekCameraFlags::NoViewTransform))
        viewMatrix_.multModelView();
}

void VekCamera3D::applyView() {
    if (getFlags() & VekCameraFlags::LookAt) {
        // A look-at flag copied from another camera may arrive before its points.
        const VekPoint3F target = target_.value_or(VekPoint3F(0.0f, 0.0f, 0.0f));
        const VekPoint3F up = upVector_.value_or(VekPoint3F(0.0f, 1.0f, 0.0f));
        // In look-at mode rotation_ is ignored.
        VekGLUtils::lookAt(position_.x(), position_.y(), position_.z(), target.x(), target.y(),
                           target.z(), up.x(), up.y(), up.z());
        return;
    }
    // The camera's own transform is undone: negated angles in x, z, y order, then the negated
    // position.
    glRotatef(-rotation_.x(), 1.0f, 0.0f, 0.0f);
    glRotatef(-rotation_.z(), 0.0f, 0.0f, 1.0f);
    glRotatef(-rotation_.y(), 0.0f, 1.0f, 0.0f);
    glTranslatef(-position_.x(), -position_.y(), -position_.z());
}

void VekCamera3D::applyProjection() {
    applyViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The given angle spans the shorter side of the viewport.
    const float angle = getAspect() > 1.0f ? fieldOfView_ : horizontalFieldOfView_;
    VekGLUtils::perspective(angle, getAspect(), near_, far_);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (projectionFrustum_ && (getFlags() & VekCameraFlags::ProjectionFrustumStale)) {
        projectionFrustum_->extractFromGL();
        clearFlags(VekCameraFlags::ProjectionFrustumStale);
    }
    // Recorded before the early return, so a camera with no view transform still reports
    // Perspective.
    setProjectionMode(VekCameraProjectionMode::Perspective);
    if (getFlags() & VekCameraFlags::NoViewTransform)
        return;
    // The view is applied between push and pop only to read it into viewMatrix_ and fill the world
    // frustum; drawing multiplies it in later through applyViewMatrix.
    VekMatrixStack::pushCurrent();
    applyView();
    viewMatrix_.readModelView();
    if (worldFrustum_ && (getFlags() & VekCameraFlags::WorldFrustumStale)) {
        worldFrustum_->extractFromGL();
        clearFlags(VekCameraFlags::WorldFrustumStale);
    }
    VekMatrixStack::popCurrent();
}

void VekCamera3D::setPositionTween(const VekPoint3F* from, const VekPoint3F* to) {
    // Ignored when the camera lacks the tween feature.
    if (positionTween_)
        positionTween_->setFromTo(from, to);
}

void VekCamera3D::setRotationTween(const VekPoint3F* from, const VekPoint3F* to) {
    if (rotationTween_)
        rotationTween_->setFromTo(from, to);
}

int32_t VekCamera3D::pushTweenValue(Tween which, int32_t status) {
    // A status of 0 writes nothing. Any other status copies the tween's current point into
    // position or rotation, which also marks the world frustum stale.
    if (status != 0) {
        const VekPoint3F* value = &*tween(which);
        if (which == Tween::Position)
            setPosition(value);
        else
            setRotation(value);
    }
    return status;
}

int32_t VekCamera3D::advancePositionTween(uint8_t byFraction, float amount) {
    if (!positionTween_)
        return -1;
    // byFraction selects advanceByFraction over advance; the status is returned unchanged.
    return pushTweenValue(Tween::Position, byFraction ? positionTween_->advanceByFraction(amount)
                                                      : positionTween_->advance(amount));
}

int32_t VekCamera3D::seekPositionTween(uint8_t asFraction, float value) {
    if (!positionTween_)
        return -1;
    return pushTweenValue(Tween::Position, asFraction ? positionTween_->setFraction(value)
                                                      : positionTween_->setPosition(value));
}

int32_t VekCamera3D::advanceRotationTween(uint8_t byFraction, float amount) {
    if (!rotationTween_)
        return -1;
    return pushTweenValue(Tween::Rotation, byFraction ? rotationTween_->advanceByFraction(amount)
                                                      : rotationTween_->advance(amount));
}

int32_t VekCamera3D::seekRotationTween(uint8_t asFraction, float value) {
    if (!rotationTween_)
        return -1;
    return pushTweenValue(Tween::Rotation, asFraction ? rotationTween_->setFraction(value)
                                                      : rotationTween_->setPosition(value));
}

uint8_t VekCamera3D::areTweensFinished() const {
    // A tween that is absent or has no clock counts as finished.
    for (const auto* tween : {&positionTween_, &rotationTween_}) {
        if (*tween && (*tween)->progress() && !(*tween)->progress()->isFinished())
            return 0;
    }
    return 1;
}

void VekCamera3D::copyTo3D(uint8_t sameName, VekCamera3D* dst) const {
    if (!dst)
        return;
    // The base copy runs first so that dst has the source viewport before setFieldOfView computes
    // its horizontal angle. It also copies the flags, though not the parts they name.
    copyTo(sameName, dst);
    dst->setFieldOfView(fieldOfView_);
    dst->setPosition(&position_);
    dst->setRotation(&rotation_);
    if (target_)
        dst->setTarget(&*target_);
    if (upVector_)
        dst->setUpVector(&*upVector_);
    // These setters run dst's change hooks, marking any frustums it holds as stale.
    dst->setNearAndFarPlanes(near_, far_);
    if (positionTween_) {
        // Any old tween is dropped before a default one is built and filled from the source.
        dst->positionTween_.reset();
        dst->positionTween_.emplace();
        dst->positionTween_->copyFrom(&*positionTween_);
    }
    if (rotationTween_) {
        dst->rotationTween_.reset();
        dst->rotationTween_.emplace();
        dst->rotationTween_->copyFrom(&*rotationTween_);
    }
    if (worldFrustum_) {
        // dst gets a fresh frustum filled from the source's planes, replacing its own.
        vekReleaseAndClear(dst->worldFrustum_);
        dst->worldFrustum_ = newFrustum();
        worldFrustum_->copyTo(dst->worldFrustum_);
    }
    if (projectionFrustum_) {
        vekReleaseAndClear(dst->projectionFrustum_);
        dst->projectionFrustum_ = newFrustum();
        projectionFrustum_->copyTo(dst->projectionFrustum_);
    }
}
