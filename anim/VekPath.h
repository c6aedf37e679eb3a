#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

class VekStringU16;

// What kind of point container a path is.
namespace VekPathKind {
constexpr uint8_t None = 0;
constexpr uint8_t Polyline = 1;
constexpr uint8_t Bezier = 2;
} // namespace VekPathKind

// Base of the point sequences that objects move along or that are drawn: polylines and Bezier
// curves. The base holds only the name; the storage belongs to the subclasses.
class VekPath : public VekObject {
public:
    VekPath() = default;
    ~VekPath() override;

    // Coordinates per point; 0 for the base.
    virtual uint8_t dimensions() const;
    virtual uint8_t pathKind() const;
    // Drops every point and makes room for n; 0, or negative on failure.
    virtual int32_t reserve(uint32_t count);
    // Adds one capacity step; 0, or negative on failure.
    virtual int32_t grow();
    // Drops every point and the storage.
    virtual void clear();

    // Null deletes the name.
    void setName(const char* name);
    const VekStringU16* name() const { return name_; }
    VekPath* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekStringU16* name_ = nullptr;
};
