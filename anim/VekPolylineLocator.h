#pragma once

#include "anim/VekPathLocator.h"

#include <cstdint>

class VekPolyline;

// Walks a polyline at constant distance speed: the duration is the polyline's total length and
// the segment that holds the position is kept up to date. Unlike a plain clock it has no
// finished test, so a finished locator advanced again reports Finished again.
class VekPolylineLocator : public VekPathLocator {
public:
    VekPolylineLocator() = default;
    // Keeps a reference to the polyline.
    explicit VekPolylineLocator(VekPolyline* path);
    ~VekPolylineLocator() override;

    // The duration follows the polyline.
    void setDuration(float duration) override;
    float duration() const override;
    int32_t setPosition(float position) override;
    int32_t advance(float dt) override;
    void reset() override;
    void toEnd() override;
    int32_t isConcrete() const override;
    // Null releases the polyline (0); a polyline is kept (1); any other kind is refused (-1).
    int32_t setPath(VekPath* path) override;
    using VekProgress::copyFrom;
    // The clock, the segment and the polyline.
    virtual void copyFrom(const VekPolylineLocator* other);

    uint32_t segmentIndex() const { return segmentIndex_; }
    // Borrowed (the locator holds a reference); null without one.
    VekPolyline* path() const { return path_; }

private:
    uint32_t segmentIndex_ = 0;
    VekPolyline* path_ = nullptr;
};
