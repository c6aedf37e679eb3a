/*
 * Keeps a camera's viewport rectangle in display pixels and the ratios derived from it, and turns
 * that viewport into GL viewport and orthographic projection state. Size changes go through
 * setViewport or setViewportSize. These refresh aspect_ and heightToWidth_ through updateAspect
 * and mark the diagonal for lazy recomputation. setViewportFitted letterboxes to fixedAspect_ and
 * then hands off to setViewport. The apply methods record the projection mode that flipY and
 * isCurrent2D read later. A process-wide current camera, holding one reference, backs the static
 * conversion helpers and is created on demand by getCurrent.
 */
#include "render/VekCamera.h"

#include "app/VekDevice.h"
#include "core/object/VekPropertySet.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"

#include <cmath>
#include <new>

namespace {

// Truncation toward zero for GL's integer viewport. Values no int can hold (NaN, infinities,
// far out of range) would make the conversion undefined; they give 0 or the nearest limit.
GLint truncToGL(float v) {
    // NaN is the only value unequal to itself, and it would fail both range checks below, so it is
    // caught first.
    if (!(v == v))
        return 0;
    // 2147483648.0f is exactly 2^31, the first float above INT_MAX. A float cannot hold 2147483647
    // exactly, so comparing against that value would round anyway.
    if (v >= 2147483648.0f)
        return 2147483647;
    if (v < -2147483648.0f)
        return -2147483647 - 1;
    // For example, 1919.9f gives 1919 and -3.7f gives -3.
    return GLint(v);
}

} // namespace

VekCamera::VekCamera() : VekCamera(0) {}

VekCamera::VekCamera(uint16_t flags) {
    init(flags);
}

VekCamera::~VekCamera() = default;

void VekCamera::init(uint16_t flags) {
    flags_ = flags;
    name_.reset();
    properties_.reset();
    VekDevice* device = VekDevice::shared();
    viewport_.set(0.0f, 0.0f, device->displayWidth(), device->displayHeight());
    // getDiagonal recomputes any value not above zero, so 0 here and -1 in the setters both mean
    // the cache is stale.
    diagonal_ = 0.0f;
    fixedAspect_ = -1.0f;
    // This runs after the viewport is set so the ratios match the display; 1920x1080 gives aspect
    // 1.777… and heightToWidth 0.5625.
    updateAspect();
    projectionMode_ = VekCameraProjectionMode::None;
}

void VekCamera::freeData() {
    name_.reset();
    properties_.reset();
}

void VekCamera::setViewport(float x, float y, float w, float h) {
    // Compared before set() overwrites the old size; a move of the origin alone keeps the cached
    // ratios and diagonal.
    const bool resized = w != viewport_.width() || h != viewport_.height();
    viewport_.set(x, y, w, h);
    if (resized) {
        diagonal_ = -1.0f;
        updateAspect();
    }
}

void VekCamera::setViewportSize(float w, float h) {
    if (w == viewport_.width() && h == viewport_.height())
        return;
    viewport_.setSize(w, h);
    diagonal_ = -1.0f;
    updateAspect();
}

void VekCamera::setViewportOrigin(float x, float y) {
    viewport_.setOrigin(x, y);
}

void VekCamera::setViewportFitted(float x, float y, float w, float h) {
    const float wanted = fixedAspect_;
    // Written negated so that a NaN aspect also takes the unfitted path, since NaN > 0 is false.
    if (!(wanted > 0.0f)) {
        setViewport(x, y, w, h);
        return;
    }
    // Example box 1000x500 gives box = 2. Wanted 2.5 gives fittedHeight 400 and viewport (x, y+50,
    // 1000, 400). Wanted 1.5 gives fittedWidth 750 and viewport (x+125, y, 750, 500).
    const float box = w / h;
    if (wanted >= box) {
        // Wider than the box: bars above and below.
        const float fittedHeight = w / wanted;
        setViewport(x, y + (h - fittedHeight) * 0.5f, w, fittedHeight);
    } else {
        // Narrower (or the box has no shape): bars left and right.
        const float fittedWidth = wanted * h;
        setViewport(x + (w - fittedWidth) * 0.5f, y, fittedWidth, h);
    }
}

void VekCamera::fitToDisplay() {
    VekDevice* device = VekDevice::shared();
    setViewportFitted(0.0f, 0.0f, device->displayWidth(), device->displayHeight());
}

void VekCamera::updateAspect() {
    aspect_ = viewport_.width() / viewport_.height();
    heightToWidth_ = viewport_.height() / viewport_.width();
}

float VekCamera::getDiagonal() {
    if (!(diagonal_ <= 0.0f))
        return diagonal_;
    // Example: 1920x1080 gives about 2202.9.
    diagonal_ = std::hypot(viewport_.width(), viewport_.height());
    return diagonal_;
}

void VekCamera::setAutoFit(bool on) {
    if (on)
        flags_ |= VekCameraFlags::AutoFit;
    else
        flags_ &= uint16_t(~VekCameraFlags::AutoFit);
}

void VekCamera::setName(const char* name) {
    if (name)
        name_ = name;
}

int32_t VekCamera::createProperties() {
    // An existing set is kept as it is, with its contents, not replaced.
    if (properties_)
        return 1;
    // The nothrow form of new yields null instead of throwing, which becomes the -1 result.
    properties_.reset(new (std::nothrow) VekPropertySet);
    return properties_ ? 0 : -1;
}

void VekCamera::deleteProperties() {
    properties_.reset();
}

void VekCamera::applyViewport() const {
    const float displayHeight = VekDevice::shared()->displayHeight();
    // GL counts y from the bottom of the display. With display height 1080, viewport y 50 and
    // height 400, GL gets y = 1080 - 400 - 50 = 630.
    glViewport(truncToGL(viewport_.x()),
               truncToGL(displayHeight - viewport_.height() - viewport_.y()),
               truncToGL(viewport_.width()), truncToGL(viewport_.height()));
}

void VekCamera::applyOrthoSetUp(double right, double top, VekCameraProjectionMode mode) {
    applyViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, right, 0.0, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With culling off, 2D geometry is drawn whichever way its triangles wind.
    glDisable(GL_CULL_FACE);
    projectionMode_ = mode;
}

void VekCamera::applyOrthoNormalized() {
    applyOrthoSetUp(1.0, heightToWidth_, VekCameraProjectionMode::NormalizedOrtho);
}

void VekCamera::applyOrtho() {
    applyOrthoSetUp(viewport_.width(), viewport_.height(), VekCameraProjectionMode::PixelOrtho);
}

void VekCamera::copyTo(uint8_t sameName, VekCamera* dst) const {
    if (!dst)
        return;
    // Going through setViewport means dst's ratios and diagonal are refreshed when the size
    // differs; the copied fixed aspect is not applied as a refit.
    dst->setViewport(viewport_.x(), viewport_.y(), viewport_.width(), viewport_.height());
    dst->fixedAspect_ = fixedAspect_;
    dst->projectionMode_ = projectionMode_;
    if (name_)
        dst->name_ = sameName ? *name_ : *name_ + " copy";
    dst->flags_ = flags_;
    // dst's old set is dropped first, so it ends up holding only what comes from the source.
    dst->properties_.reset();
    if (properties_) {
        VekPropertySet* copy = nullptr;
        // An empty set copies as none; the destination still gets a set, as the source has one.
        if (properties_->copyTo(&copy) == 1)
            dst->createProperties();
        else
            dst->properties_.reset(copy);
    }
}

float VekCamera::flipY(float y) const {
    switch (projectionMode_) {
    case VekCameraProjectionMode::NormalizedOrtho:
        // Normalized example: heightToWidth 0.5625 and y 0.1 give 0.4625. Pixel example: height
        // 1080 and y 100 give 980.
        return heightToWidth_ - y;
    case VekCameraProjectionMode::PixelOrtho:
        return viewport_.height() - y;
    default:
        return y;
    }
}

VekPoint2F VekCamera::screenToViewport(const VekPoint2F& p) const {
    return VekPoint2F(p.x() - viewport_.x(), p.y() - viewport_.y());
}

VekPoint2I VekCamera::screenToViewport(const VekPoint2I* p) const {
    const VekPoint2I q(p);
    // The point goes to float before truncation: x 10 with viewport x 2.5 gives 7.5, which becomes
    // 7.
    return VekPoint2I(int32_t(float(q.x()) - viewport_.x()), int32_t(float(q.y()) - viewport_.y()));
}

VekPoint2F VekCamera::viewportToScreen(const VekPoint2F* p) const {
    const VekPoint2F q(p);
    return VekPoint2F(q.x() + viewport_.x(), q.y() + viewport_.y());
}

VekPoint2I VekCamera::viewportToScreen(const VekPoint2I* p) const {
    const VekPoint2I q(p);
    return VekPoint2I(int32_t(float(q.x()) + viewport_.x()), int32_t(float(q.y()) + viewport_.y()));
}

VekPoint2F VekCamera::toCurrentViewport(const VekPoint2F* p) {
    VekPoint2F q(p);
    if (currentCamera_)
        q = currentCamera_->screenToViewport(q);
    return q;
}

VekPoint2I VekCamera::toCurrentViewport(const VekPoint2I* p) {
    VekPoint2I q(p);
    // Here the origin is truncated first: 10 - int(2.5) = 8, where screenToViewport gives 7.
    if (currentCamera_)
        q.set(q.x() - int32_t(currentCamera_->getViewportX()),
              q.y() - int32_t(currentCamera_->getViewportY()));
    return q;
}

VekPoint2F VekCamera::fromCurrentViewport(const VekPoint2F* p) {
    VekPoint2F q(p);
    if (currentCamera_)
        q = currentCamera_->viewportToScreen(&q);
    return q;
}

VekPoint2I VekCamera::fromCurrentViewport(const VekPoint2I* p) {
    VekPoint2I q(p);
    if (currentCamera_)
        q.set(q.x() + int32_t(currentCamera_->getViewportX()),
              q.y() + int32_t(currentCamera_->getViewportY()));
    return q;
}

VekCamera* VekCamera::createCurrent(uint8_t type, uint16_t flags) {
    // Remembered even when creation fails, so getCurrent retries with the same type and flags.
    defaultType_ = type;
    defaultFlags_ = flags;
    // Cleared before allocation so that an unknown type or a failed allocation leaves no camera
    // current.
    currentCamera_ = nullptr;
    if (type == VekCameraType::Perspective)
        currentCamera_ = new (std::nothrow) VekCamera3D(flags);
    else if (type == VekCameraType::Plain)
        currentCamera_ = new (std::nothrow) VekCamera(flags);
    return currentCamera_;
}

VekCamera* VekCamera::getCurrent() {
    if (!currentCamera_)
        createCurrent(defaultType_, defaultFlags_);
    return currentCamera_;
}

void VekCamera::setCurrent(VekCamera* camera) {
    // Without this return, releasing the current pointer could drop the last reference to camera
    // before it is retained.
    if (camera == currentCamera_)
        return;
    // Released before the null check, so setCurrent(nullptr) leaves no camera current.
    vekReleaseAndClear(currentCamera_);
    if (!camera)
        return;
    camera->retain();
    currentCamera_ = camera;
    if (camera->isAutoFit())
        camera->fitToDisplay();
}

void VekCamera::destroyCurrent() {
    // Drops the reference the current pointer holds; getCurrent afterwards creates a fresh camera.
    vekReleaseAndClear(currentCamera_);
}

uint8_t VekCamera::isCurrent2D() {
    if (!currentCamera_)
        return 0;
    const VekCameraProjectionMode mode = currentCamera_->projectionMode_;
    // None and Perspective give 0.
    return mode == VekCameraProjectionMode::NormalizedOrtho ||
                   mode == VekCameraProjectionMode::PixelOrtho
               ? 1
               : 0;
}
