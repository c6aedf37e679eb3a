#pragma once

#include "anim/VekPathCreator.h"

#include <cstdint>
#include <vector>

class VekMouseState;
class VekPolyline2F;
class VekPolyline2FCreatorDelegate;

// Records pointer strokes as polylines, one per stroke: a stroke begins on button down,
// continues on drag and ends on button up. Without KeepPaths a new stroke replaces the previous
// polylines. Each point may be filtered by the delegate and, with MinDistance, skipped when too
// close to the previous one (the minimum distance starts at 0, so nothing is skipped until it is
// set). Owns one reference to each of its polylines.
class VekPolyline2FCreator : public VekPathCreator {
public:
    // Disabled; new polylines hold 200 points and have no flags.
    VekPolyline2FCreator();
    VekPolyline2FCreator(uint8_t creatorFlags, uint32_t polylineCapacity, uint8_t polylineFlags);
    ~VekPolyline2FCreator() override;

    // Borrowed: the delegate must outlive the creator or be removed first.
    void setDelegate(VekPolyline2FCreatorDelegate* delegate) { delegate_ = delegate; }
    VekPolyline2FCreatorDelegate* delegate() const { return delegate_; }
    // Borrowed (the creator holds them); null out of range or when there are none.
    VekPolyline2F* polylineAt(uint32_t index) const;
    VekPolyline2F* lastPolyline() const;
    uint32_t polylineCount() const { return uint32_t(polylines_.size()); }
    uint32_t polylineCapacity() const { return polylineCapacity_; }
    uint8_t polylineFlags() const { return polylineFlags_; }

    // Starts a stroke in a new polyline at (x, y) when enabled (else 0): the first negative
    // result of adding the polyline and the point, else the point's result (0, or 1 when the
    // point was skipped). Drawing is set only when both succeeded.
    int32_t beginStroke(float x, float y);
    // Adds (x, y) to the stroke in progress; 0 when there is none or the creator is disabled.
    int32_t continueStroke(float x, float y);
    void endStroke();
    // The same at the pointer's position; -1 for a null state.
    int32_t beginStroke(const VekMouseState* mouse);
    int32_t continueStroke(const VekMouseState* mouse);
    void endStroke(const VekMouseState* mouse);

    // Appends a point to the last polyline: 0; 1 when MinDistance skipped it; -1 without
    // polylines; -2 when the delegate refused it or the polyline is full and cannot grow.
    int32_t addStrokePoint(bool useDelegate, float x, float y);
    // Appends a new empty polyline: 0, or -1 when memory runs out.
    int32_t addPolyline();
    // Releases every polyline.
    void clearPolylines();

    VekPolyline2FCreator* retain() {
        VekObject::retain();
        return this;
    }

private:
    std::vector<VekPolyline2F*> polylines_;
    uint32_t polylineCapacity_ = 200;
    uint8_t polylineFlags_ = 0;
    VekPolyline2FCreatorDelegate* delegate_ = nullptr;
};
