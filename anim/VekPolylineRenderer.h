#pragma once

#include "anim/VekPathRenderer.h"

#include <cstdint>

class VekPath;

// Base of the renderers that turn a polyline into geometry: each point becomes a pair of
// vertices. The base holds only the counts; every operation answers the neutral value.
class VekPolylineRenderer : public VekPathRenderer {
public:
    VekPolylineRenderer() = default;
    ~VekPolylineRenderer() override;

    uint8_t pathKind() const override;
    // -1: the base takes no path.
    virtual int32_t setPath(VekPath* path);
    // Rebuild everything / only what was appended to the polyline since the last build.
    virtual int32_t update();
    virtual int32_t updateAppended();
    virtual int32_t build(uint32_t first, uint32_t count);
    // Points turned into vertices.
    virtual uint32_t vertexPairCount() const;
    // Points the vertex storage holds.
    virtual uint32_t capacity() const;
    virtual int32_t setCapacity(uint32_t count);

protected:
    uint32_t vertexPairCount_ = 0;
    uint32_t capacity_ = 0;
};
