/*
 * Adapts the VekProgress clock to distance along a VekPolyline. The duration is the polyline's
 * total length, and each position change that reports a positive status looks up the segment
 * holding the new position. The locator keeps a retained reference to its polyline, which setPath
 * and copyFrom replace and the destructor releases.
 */
#include "anim/VekPolylineLocator.h"

#include "anim/VekPolyline.h"

VekPolylineLocator::VekPolylineLocator(VekPolyline* path) {
    vekAssignRetained(path_, path);
}

VekPolylineLocator::~VekPolylineLocator() {
    vekReleaseAndClear(path_);
}

// Ignored, because the duration always comes from the polyline, or is 0 without one.
void VekPolylineLocator::setDuration(float) {}

float VekPolylineLocator::duration() const {
    return path_ ? path_->totalLength() : 0.0f;
}

int32_t VekPolylineLocator::setPosition(float position) {
    const int32_t status = VekProgress::setPosition(position);
    // A status of 0 or below leaves the recorded segment as it was.
    if (status > 0 && path_)
        segmentIndex_ = path_->segmentAt(this->position());
    return status;
}

int32_t VekPolylineLocator::advance(float dt) {
    if (dt == 0.0f || isPaused())
        return VekProgressStatus::None;
    // Calls this class's setPosition so the segment follows the move, and skips the spent test
    // done by VekProgress::advance.
    return VekPolylineLocator::setPosition(dt * directionSign(flags()) + position());
}

void VekPolylineLocator::reset() {
    VekProgress::reset();
    segmentIndex_ = 0;
}

void VekPolylineLocator::toEnd() {
    VekProgress::toEnd();
    if (path_)
        segmentIndex_ = path_->lastIndex();
}

int32_t VekPolylineLocator::isConcrete() const {
    return 1;
}

int32_t VekPolylineLocator::setPath(VekPath* path) {
    if (!path) {
        vekReleaseAndClear(path_);
        return 0;
    }
    if (path->pathKind() != VekPathKind::Polyline)
        return -1;
    vekAssignRetained(path_, static_cast<VekPolyline*>(path));
    return 1;
}

void VekPolylineLocator::copyFrom(const VekPolylineLocator* other) {
    if (!other)
        return;
    VekProgress::copyFrom(other);
    segmentIndex_ = other->segmentIndex_;
    vekAssignRetained(path_, other->path_);
}
