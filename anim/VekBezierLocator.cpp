/*
 * Ties a progress clock to a Bezier path that it holds a reference to. The clock's duration is
 * read from the path's total length. Each position change the clock reports is mapped to a segment
 * index through the path's length table.
 */
#include "anim/VekBezierLocator.h"

#include "anim/VekBezier.h"

VekBezierLocator::VekBezierLocator(VekBezier* path) {
    vekAssignRetained(path_, path);
}

VekBezierLocator::~VekBezierLocator() {
    vekReleaseAndClear(path_);
}

void VekBezierLocator::setDuration(float) {}

float VekBezierLocator::duration() const {
    return path_ ? path_->totalLength() : 0.0f;
}

int32_t VekBezierLocator::setPosition(float position) {
    int32_t status = VekProgress::setPosition(position);
    // Only a positive status refreshes the segment, and without a path the segment keeps its old
    // value.
    if (status > 0 && path_)
        segmentIndex_ = path_->segmentAt(this->position());
    return status;
}

int32_t VekBezierLocator::advance(float dt) {
    if (dt == 0.0f || isPaused())
        return VekProgressStatus::None;
    // Called by qualified name so that a subclass's setPosition is not run here; dt takes its sign
    // from the direction flag.
    return VekBezierLocator::setPosition(dt * directionSign(flags()) + position());
}

void VekBezierLocator::reset() {
    VekProgress::reset();
    segmentIndex_ = 0;
}

void VekBezierLocator::toEnd() {
    VekProgress::toEnd();
    if (path_)
        segmentIndex_ = path_->lastIndex();
}

int32_t VekBezierLocator::isConcrete() const {
    return 1;
}

int32_t VekBezierLocator::setPath(VekPath* path) {
    if (!path) {
        vekReleaseAndClear(path_);
        return 0;
    }
    if (path->pathKind() != VekPathKind::Bezier)
        return -1;
    vekAssignRetained(path_, static_cast<VekBezier*>(path));
    return 1;
}

void VekBezierLocator::copyFrom(const VekBezierLocator* other) {
    if (!other)
        return;
    VekProgress::copyFrom(other);
    segmentIndex_ = other->segmentIndex_;
    vekAssignRetained(path_, other->path_);
}
