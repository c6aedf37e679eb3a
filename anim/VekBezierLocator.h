#pragma once

#include "anim/VekPathLocator.h"

#include <cstdint>

class VekBezier;

// Walks a Bezier path at constant distance speed: the duration is the path's total length and
// the segment that holds the position is kept up to date. Unlike a plain clock it has no
// finished test, so a finished locator advanced again reports Finished again.
class VekBezierLocator : public VekPathLocator {
public:
    VekBezierLocator() = default;
    // Keeps a reference to the path.
    explicit VekBezierLocator(VekBezier* path);
    ~VekBezierLocator() override;

    // The duration follows the path.
    void setDuration(float duration) override;
    float duration() const override;
    int32_t setPosition(float position) override;
    int32_t advance(float dt) override;
    void reset() override;
    void toEnd() override;
    int32_t isConcrete() const override;
    // Null releases the path (0); a Bezier path is kept (1); any other kind is refused (-1).
    int32_t setPath(VekPath* path) override;
    using VekProgress::copyFrom;
    // The clock, the segment and the path.
    virtual void copyFrom(const VekBezierLocator* other);

    uint32_t segmentIndex() const { return segmentIndex_; }
    VekBezier* path() const { return path_; }

private:
    uint32_t segmentIndex_ = 0;
    VekBezier* path_ = nullptr;
};
