#pragma once

#include "anim/VekProgress.h"

class VekPath;

// A progress clock that walks a path by distance: the concrete locators make the path's length
// their duration, so the position is a distance along the path.
class VekPathLocator : public VekProgress {
public:
    VekPathLocator() = default;
    ~VekPathLocator() override;

    // 1 for locators bound to a path kind.
    virtual int32_t isConcrete() const;
    // The base takes no path: -1.
    virtual int32_t setPath(VekPath* path);
};
