#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Bits of a path renderer's flag byte.
namespace VekPathRendererFlag {
constexpr uint8_t TexCoords = 1;
// One colour per vertex.
constexpr uint8_t VertexColors = 2;
} // namespace VekPathRendererFlag

// Base of the renderers that turn a path into geometry.
class VekPathRenderer : public VekObject {
public:
    VekPathRenderer() = default;
    ~VekPathRenderer() override;

    virtual uint8_t dimensions() const;
    virtual uint8_t pathKind() const;
    // 1 when every bit of the mask is set.
    virtual int32_t hasFlags(uint8_t mask) const;
    virtual void setFlags(uint8_t mask);
    virtual void clearFlags(uint8_t mask);

    uint8_t flags() const { return flags_; }

protected:
    uint8_t flags_ = 0;
};
