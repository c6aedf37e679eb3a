/*
 * Turns stroke events into polylines. beginStroke appends a fresh VekPolyline2F with the stored
 * capacity and flags, first releasing the old ones unless KeepPaths is set, and adds the first
 * point. continueStroke appends to the last polyline while Drawing is set, and endStroke clears
 * that flag. Every point passes through addStrokePoint, which applies the delegate filter and the
 * minimum-distance test before addPoint.
 */
#include "anim/VekPolyline2FCreator.h"

#include "anim/VekPolyline2F.h"
#include "anim/VekPolyline2FCreatorDelegate.h"
#include "app/VekMouseState.h"

#include <new>

VekPolyline2FCreator::VekPolyline2FCreator() = default;

VekPolyline2FCreator::VekPolyline2FCreator(uint8_t creatorFlags, uint32_t polylineCapacity,
                                           uint8_t polylineFlags)
    : VekPathCreator(creatorFlags), polylineCapacity_(polylineCapacity),
      polylineFlags_(polylineFlags) {}

VekPolyline2FCreator::~VekPolyline2FCreator() {
    delegate_ = nullptr;
    clearPolylines();
}

VekPolyline2F* VekPolyline2FCreator::polylineAt(uint32_t index) const {
    return index < polylines_.size() ? polylines_[index] : nullptr;
}

VekPolyline2F* VekPolyline2FCreator::lastPolyline() const {
    return polylines_.empty() ? nullptr : polylines_.back();
}

// Drawing is cleared first so that a failed start leaves no stroke in progress; continueStroke
// then ignores points until the next successful beginStroke.
int32_t VekPolyline2FCreator::beginStroke(float x, float y) {
    if (!isEnabled())
        return 0;
    flags_ &= uint8_t(~VekPathCreatorFlag::Drawing);
    if (!isKeepPaths())
        clearPolylines();
    const int32_t added = addPolyline();
    if (added < 0)
        return added;
    const int32_t point = addStrokePoint(true, x, y);
    if (point < 0)
        return point;
    flags_ |= VekPathCreatorFlag::Drawing;
    return point;
}

int32_t VekPolyline2FCreator::continueStroke(float x, float y) {
    if (!isEnabled() || !isDrawing())
        return 0;
    return addStrokePoint(true, x, y);
}

void VekPolyline2FCreator::endStroke() {
    if (isEnabled() && isDrawing())
        flags_ &= uint8_t(~VekPathCreatorFlag::Drawing);
}

int32_t VekPolyline2FCreator::beginStroke(const VekMouseState* mouse) {
    return mouse ? beginStroke(float(mouse->x()), float(mouse->y())) : -1;
}

int32_t VekPolyline2FCreator::continueStroke(const VekMouseState* mouse) {
    return mouse ? continueStroke(float(mouse->x()), float(mouse->y())) : -1;
}

void VekPolyline2FCreator::endStroke(const VekMouseState*) {
    endStroke();
}

// The delegate may rewrite x and y before the distance test, so the test sees the filtered point.
// The first point of a polyline has no previous point and is never skipped.
int32_t VekPolyline2FCreator::addStrokePoint(bool useDelegate, float x, float y) {
    VekPolyline2F* polyline = lastPolyline();
    if (!polyline)
        return -1;
    if (useDelegate && delegate_ && delegate_->filterPoint(this, &x, &y) < 0)
        return -2;
    const VekPoint2F* previous = polyline->lastPoint();
    if (isMinDistance() && previous && previous->squaredDistance(x, y) < minSquaredDistance_)
        return 1;
    return polyline->addPoint(x, y) == 0 ? 0 : -2;
}

// The stored pointer is the creator's one reference, given up later by vekRelease in
// clearPolylines.
int32_t VekPolyline2FCreator::addPolyline() {
    auto* polyline = new (std::nothrow) VekPolyline2F(polylineCapacity_, polylineFlags_);
    if (!polyline)
        return -1;
    polylines_.push_back(polyline);
    return 0;
}

// The list is swapped out first, so polylines_ is already empty while each release runs.
void VekPolyline2FCreator::clearPolylines() {
    std::vector<VekPolyline2F*> old;
    old.swap(polylines_);
    for (VekPolyline2F* polyline : old)
        vekRelease(polyline);
}
