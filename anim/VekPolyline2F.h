#pragma once

#include "anim/VekPolyline.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekRect2F.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>

class VekPolylineLocator;

// A 2D path of straight segments: its points with their cumulative lengths, segment directions
// and, when built with VekPolylineFlag::Bounds, the rectangle around them (empty at the origin
// while there are no points, also after clear and loadFile). addPoint keeps all three up to date;
// translate, scale and direct changes leave them to updateMetrics. Read and written as the
// "polyline" body of VEKPTH documents.
class VekPolyline2F : public VekPolyline {
public:
    // Room for 200 points, no bounds.
    VekPolyline2F();
    // Room for capacity points (the growth step too; below 2 a full polyline takes no more);
    // only VekPolylineFlag::Bounds counts here.
    VekPolyline2F(uint32_t capacity, uint8_t flags);
    ~VekPolyline2F() override;

    uint8_t dimensions() const override;
    // Drops every point and makes room for count; -2 when memory runs out (then empty).
    int32_t reserve(uint32_t count) override;
    // -2 when memory runs out or there is no growth step; nothing changes then.
    int32_t grow() override;
    // Frees the points and tables; the bounds, when kept, become empty.
    void clear() override;
    int32_t segmentVector(uint32_t index, VekPoint2F* out) const override;

    // Appends a point and its metrics: 0; -2 when full and unable to grow; the pointer form -1
    // for null.
    int32_t addPoint(float x, float y);
    int32_t addPoint(const VekPoint2F* point);
    // Borrowed (the polyline owns them); null out of range or when empty.
    const VekPoint2F* pointAt(uint32_t index) const {
        return index < pointCount_ ? &points_[index] : nullptr;
    }
    const VekPoint2F* lastPoint() const { return pointAt(pointCount_ - 1); }
    // Borrowed; null for a polyline built without VekPolylineFlag::Bounds.
    const VekRect2F* bounds() const { return bounds_ ? &*bounds_ : nullptr; }

    // Recomputes what the VekPolylineFlag bits select: the directions of every segment touching
    // the points first to first + count - 1, the lengths from first to first + count (shifting
    // the later ones by the change), the bounds from all points. -1 when first is past the
    // points or count is 0; else 0.
    int32_t updateMetrics(uint8_t flags, uint32_t first, uint32_t count);
    // Move / scale every point component-wise; metrics and bounds are left as they were. Null is
    // ignored.
    void translate(const VekPoint2F* offset);
    void scale(const VekPoint2F* factors);
    // The point at the locator's distance: -1 when either is null or there are no points; -2
    // when the locator's segment is not one of this polyline or lies past its position; else 0.
    int32_t pointAtLocator(const VekPolylineLocator* locator, VekPoint2F* out) const;

    // 0; -1 no path; -2 no document or the file cannot be created; -3 writing or replacing it
    // failed (the file already there is left as it was).
    int32_t saveFile(const char* path, bool formatted) const;
    // Replaces the points with those of a VEKPTH file and computes their metrics: 0; -1 no path,
    // -2 unreadable, -3 empty, -4 not JSON (the polyline is then unchanged).
    int32_t loadFile(const char* path);

    VekPolyline2F* retain() {
        VekObject::retain();
        return this;
    }

private:
    // A new document; null when memory ran out.
    cJSON* toJSON() const;
    void fromJSON(const cJSON* root);
    void setAngle(uint32_t segment);

    std::unique_ptr<VekPoint2F[]> points_;
    std::optional<VekRect2F> bounds_;
};
