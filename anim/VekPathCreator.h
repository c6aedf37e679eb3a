#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Bits of a path creator's flag byte.
namespace VekPathCreatorFlag {
constexpr uint8_t Enabled = 1;
// A stroke is in progress.
constexpr uint8_t Drawing = 2;
// Each stroke adds a path instead of replacing the previous one.
constexpr uint8_t KeepPaths = 4;
// Points closer than the minimum distance to the previous point are skipped.
constexpr uint8_t MinDistance = 8;
} // namespace VekPathCreatorFlag

// Base of the builders that record a path from pointer input.
class VekPathCreator : public VekObject {
public:
    VekPathCreator() = default;
    explicit VekPathCreator(uint8_t flags) : flags_(flags) {}
    ~VekPathCreator() override;

    void setFlags(uint8_t flags) { flags_ = flags; }
    uint8_t flags() const { return flags_; }
    void enable() { flags_ |= VekPathCreatorFlag::Enabled; }
    void disable() { flags_ &= uint8_t(~VekPathCreatorFlag::Enabled); }
    void enableKeepPaths() { flags_ |= VekPathCreatorFlag::KeepPaths; }
    void disableKeepPaths() { flags_ &= uint8_t(~VekPathCreatorFlag::KeepPaths); }
    void enableMinDistance() { flags_ |= VekPathCreatorFlag::MinDistance; }
    void disableMinDistance() { flags_ &= uint8_t(~VekPathCreatorFlag::MinDistance); }
    int32_t isEnabled() const { return (flags_ & VekPathCreatorFlag::Enabled) ? 1 : 0; }
    int32_t isDrawing() const { return (flags_ & VekPathCreatorFlag::Drawing) ? 1 : 0; }
    int32_t isKeepPaths() const { return (flags_ & VekPathCreatorFlag::KeepPaths) ? 1 : 0; }
    int32_t isMinDistance() const { return (flags_ & VekPathCreatorFlag::MinDistance) ? 1 : 0; }
    // Stored squared, as the creators compare squared distances.
    void setMinDistance(float distance) { minSquaredDistance_ = distance * distance; }
    float minSquaredDistance() const { return minSquaredDistance_; }

    VekPathCreator* retain() {
        VekObject::retain();
        return this;
    }

protected:
    uint8_t flags_ = 0;
    float minSquaredDistance_ = 0.0f;
};
