#pragma once

#include "anim/VekBezier.h"
#include "anim/VekBezierPoint.h"

#include <cjson/cJSON.h>

#include <cstdint>

class VekBezierLocator;

// A 3D path of cubic Bezier segments between its points. The length table is not kept up to date
// by itself: after adding or changing points the owner calls updateLengths for them. Read and
// written as the "bezier_curve" body of VEKPTH documents.
class VekBezier3F : public VekBezier {
public:
    // Room for capacity points; below 2 there is no growth step, and a full path takes no more.
    explicit VekBezier3F(uint32_t capacity);
    ~VekBezier3F() override;

    uint8_t dimensions() const override;
    // -1 when the length table and -2 when the records cannot be allocated (the path is then
    // empty).
    int32_t reserve(uint32_t count) override;
    int32_t grow() override;
    void clear() override;

    // 0; -1 for null; -2 when the path is full and cannot grow.
    int32_t addPoint(const VekBezierPoint* record);
    // Both control points are control; a null argument leaves that part of the new record as
    // the storage holds it.
    int32_t addPoint(const VekPoint3F* point, const VekPoint3F* control);
    // Replaces the non-null parts of record i; nothing past the count.
    void setPointAt(uint32_t index, const VekPoint3F* point, const VekPoint3F* control1,
                    const VekPoint3F* control2);
    // Null past the count.
    const VekBezierPoint* pointAt(uint32_t index) const {
        return index < pointCount_ ? &points_[index] : nullptr;
    }

    // Arc length of the segment from point i to point i + 1, measured with steps chords.
    float segmentLength(uint32_t index, uint32_t steps) const;
    // Recomputes the lengths of the given points and shifts the later ones by the change.
    // -1 when first is past the count, there are no records or count is 0.
    int32_t updateLengths(uint32_t first, uint32_t count);
    // -1 without out, -2 past the count; the curve at t and 0, or point i and 1 for the last.
    int32_t pointOnSegment(uint32_t index, VekPoint3F* out, float t) const;
    // -1 when either is null; else pointOnSegment at the locator's distance.
    int32_t pointAtLocator(const VekBezierLocator* locator, VekPoint3F* out) const;

    // A new VEKPTH document; null when memory ran out.
    cJSON* toJSON() const;
    // 0, -1 no path, -2 no document or the file cannot be created, -3 writing or replacing it
    // failed (the file already there is left as it was).
    int32_t saveFile(const char* path, bool formatted) const;
    // Replaces the points (lengths are not computed); -4 for a null document, else 0.
    int32_t fromJSON(const cJSON* root);

    VekBezier3F* retain() {
        VekObject::retain();
        return this;
    }

private:
    VekPoint3F curve(uint32_t index, float t) const;
    // Room for one more point; false when full and unable to grow.
    bool makeRoom();

    VekBezierPoint* points_ = nullptr;
};
