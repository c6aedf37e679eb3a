/*
 * Stores the points of a 3D Bezier path in a record array that follows the base's capacity.
 * reserve and grow first call the base for the length table and then reallocate the records, and
 * clear frees both. Points are appended through makeRoom, which grows by the step when the path is
 * full. Segment i runs from point i through its control2 and point i + 1's control1 to point i +
 * 1, and its length is summed from chords. updateLengths fills the cumulative lengths that
 * pointAtLocator turns back into a parameter t, and toJSON and fromJSON map the records to and
 * from a VEKPTH document.
 */
#include "anim/VekBezier3F.h"

#include "anim/VekBezierLocator.h"
#include "core/io/VekFileHelpers.h"
#include "core/text/VekStringU16.h"

#include <new>
#include <string>

VekBezier3F::VekBezier3F(uint32_t capacity) : VekBezier(capacity) {
    // Allocates both the length table and the records; a capacity below 2 became 0 in the base, so
    // such a path starts without storage.
    reserve(capacity_);
}

VekBezier3F::~VekBezier3F() {
    delete[] points_;
}

uint8_t VekBezier3F::dimensions() const {
    return 3;
}

int32_t VekBezier3F::reserve(uint32_t count) {
    // The old records go first; the base reserve then replaces the table and resets the count.
    delete[] points_;
    points_ = nullptr;
    if (VekBezier::reserve(count) != 0)
        return -1;
    if (count > 0) {
        points_ = new (std::nothrow) VekBezierPoint[count]();
        if (!points_) {
            clear();
            return -2;
        }
    }
    return 0;
}

int32_t VekBezier3F::grow() {
    // The base grows the length table and the capacity, or empties the path.
    if (VekBezier::grow() != 0)
        return -1;
    VekBezierPoint* records = new (std::nothrow) VekBezierPoint[capacity_]();
    if (!records) {
        clear();
        return -2;
    }
    // Only the points in use are copied; the new tail stays value-initialised.
    for (uint32_t i = 0; i < pointCount_; ++i)
        records[i] = points_[i];
    delete[] points_;
    points_ = records;
    return 0;
}

void VekBezier3F::clear() {
    delete[] points_;
    points_ = nullptr;
    VekBezier::clear();
}

bool VekBezier3F::makeRoom() {
    if (pointCount_ < capacity_ && points_)
        return true;
    // Without a growth step a full path stays full.
    if (growStep_ == 0 || grow() != 0)
        return false;
    return pointCount_ < capacity_ && points_;
}

int32_t VekBezier3F::addPoint(const VekBezierPoint* record) {
    if (!record)
        return -1;
    if (!makeRoom())
        return -2;
    // Copies the whole record, controls included, and leaves the length table as it was.
    points_[pointCount_++] = *record;
    return 0;
}

int32_t VekBezier3F::addPoint(const VekPoint3F* point, const VekPoint3F* control) {
    if (!makeRoom())
        return -2;
    VekBezierPoint& record = points_[pointCount_++];
    if (point)
        record.point = *point;
    if (control) {
        record.control1 = *control;
        record.control2 = *control;
    }
    return 0;
}

void VekBezier3F::setPointAt(uint32_t index, const VekPoint3F* point, const VekPoint3F* control1,
                             const VekPoint3F* control2) {
    if (index >= pointCount_)
        return;
    VekBezierPoint& record = points_[index];
    if (point)
        record.point = *point;
    if (control1)
        record.control1 = *control1;
    if (control2)
        record.control2 = *control2;
}

VekPoint3F VekBezier3F::curve(uint32_t index, float t) const {
    // Callers keep index + 1 below the count; segmentLength and pointOnSegment check this before
    // calling.
    const VekBezierPoint& a = points_[index];
    const VekBezierPoint& b = points_[index + 1];
    const float p0[3] = {a.point.x(), a.point.y(), a.point.z()};
    const float c1[3] = {a.control2.x(), a.control2.y(), a.control2.z()};
    const float c2[3] = {b.control1.x(), b.control1.y(), b.control1.z()};
    const float p1[3] = {b.point.x(), b.point.y(), b.point.z()};
    float out[3];
    cubicInterpolate(3, p0, c1, c2, p1, out, t);
    return VekPoint3F(out[0], out[1], out[2]);
}

float VekBezier3F::segmentLength(uint32_t index, uint32_t steps) const {
    if (steps == 0 || !points_ || uint64_t(index) + 1 >= pointCount_)
        return 0.0f;
    // With 32 steps the step is exactly 1/32, so the loop samples t from 1/32 to 31/32 and the
    // last chord reaches t 1, giving 32 chords in all.
    const float step = 1.0f / float(steps);
    VekPoint3F previous = curve(index, 0.0f);
    float length = 0.0f;
    for (float t = step; t < 1.0f; t += step) {
        VekPoint3F sample = curve(index, t);
        length += previous.distance(sample);
        previous = sample;
    }
    length += previous.distance(curve(index, 1.0f));
    return length;
}

int32_t VekBezier3F::updateLengths(uint32_t first, uint32_t count) {
    if (first >= pointCount_ || !points_ || !lengths_ || count == 0)
        return -1;
    // Entry i is the length from point 0 to point i, so moving point k changes entries k and k +
    // 1. For example, first 2 with count 1 recomputes entries 2 and 3, clamped to the last point.
    // The end is worked in 64 bits so that first plus count cannot wrap.
    uint64_t end = uint64_t(first) + count;
    const uint32_t last = end > pointCount_ - 1 ? pointCount_ - 1 : uint32_t(end);
    // Kept so that every later entry can be shifted by the same difference instead of having its
    // segment measured again.
    const float oldLast = lengths_[last];
    for (uint32_t i = first; i <= last; ++i)
        lengths_[i] = i == 0 ? 0.0f : lengths_[i - 1] + segmentLength(i - 1, 32);
    const float change = lengths_[last] - oldLast;
    for (uint32_t i = last + 1; i < pointCount_; ++i)
        lengths_[i] += change;
    return 0;
}

int32_t VekBezier3F::pointOnSegment(uint32_t index, VekPoint3F* out, float t) const {
    if (!out)
        return -1;
    if (index >= pointCount_ || !points_)
        return -2;
    if (index + 1 < pointCount_) {
        *out = curve(index, t);
        return 0;
    }
    *out = points_[index].point;
    return 1;
}

int32_t VekBezier3F::pointAtLocator(const VekBezierLocator* locator, VekPoint3F* out) const {
    if (!locator || !out)
        return -1;
    const uint32_t s = locator->segmentIndex();
    float t = 0.0f;
    // The fraction through segment s comes from the length table. With lengths 0, 10 and 30 and a
    // position of 20 in segment 1, t is (20 - 10) / 20 = 0.5. A zero-length span, or the last
    // point, keeps t at 0.
    if (uint64_t(s) + 1 < pointCount_) {
        const float span = lengthAt(s + 1) - lengthAt(s);
        if (span > 0.0f)
            t = (locator->position() - lengthAt(s)) / span;
    }
    return pointOnSegment(s, out, t);
}

cJSON* VekBezier3F::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    VekFileHelpers::writeDataType(root, "VEKPTH");
    VekFileHelpers::writeVersion(root, "2.0");
    cJSON_AddStringToObject(root, "path_type", "bezier_curve");
    cJSON_AddNumberToObject(root, "num_dimensions", dimensions());
    if (name() && name()->length() > 0)
        cJSON_AddStringToObject(root, "path_name", name()->toString(0).c_str());
    cJSON* paths = cJSON_AddArrayToObject(root, "paths");
    cJSON* path = cJSON_CreateObject();
    // The points go in one path object inside the paths array, which is the layout fromJSON reads
    // back.
    cJSON* points = path ? cJSON_AddArrayToObject(path, "points") : nullptr;
    if (!paths || !points) {
        // path is not yet attached to root here, so it is freed on its own.
        cJSON_Delete(path);
        cJSON_Delete(root);
        return nullptr;
    }
    cJSON_AddItemToArray(paths, path);
    for (uint32_t i = 0; i < pointCount_; ++i) {
        cJSON* object = cJSON_CreateObject();
        if (!object)
            break;
        const VekBezierPoint& record = points_[i];
        VekFileHelpers::writePoint3F(cJSON_AddArrayToObject(object, "point_coords"), &record.point);
        VekFileHelpers::writePoint3F(cJSON_AddArrayToObject(object, "control_1_coords"),
                                     &record.control1);
        VekFileHelpers::writePoint3F(cJSON_AddArrayToObject(object, "control_2_coords"),
                                     &record.control2);
        cJSON_AddItemToArray(points, object);
    }
    return root;
}

int32_t VekBezier3F::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    // The document is built, written and freed within this call; a result of 1 from writeJSONFile
    // means success.
    cJSON_Delete(root);
    // No document and not created share -2 here.
    return written == 1 ? 0 : written == -3 ? -3 : -2;
}

int32_t VekBezier3F::fromJSON(const cJSON* root) {
    if (!root)
        return -4;
    // Earlier points and lengths are dropped before reading, so a document without points leaves
    // an empty path and still returns 0.
    clear();
    if (const char* text = cJSON_GetStringValue(cJSON_GetObjectItem(root, "path_name")))
        setName(text);
    const cJSON* paths = cJSON_GetObjectItem(root, "paths");
    const cJSON* first = cJSON_IsArray(paths) ? cJSON_GetArrayItem(paths, 0) : nullptr;
    const cJSON* points = cJSON_IsObject(first) ? cJSON_GetObjectItem(first, "points") : nullptr;
    const int size = cJSON_IsArray(points) ? cJSON_GetArraySize(points) : 0;
    // reserve sets the capacity to exactly the element count, so each addPoint below fits without
    // growing.
    if (size <= 0 || reserve(uint32_t(size)) != 0)
        return 0;
    for (const cJSON* element = points->child; element; element = element->next) {
        VekBezierPoint record;
        VekFileHelpers::readPoint3F(cJSON_GetObjectItem(element, "point_coords"), &record.point);
        VekFileHelpers::readPoint3F(cJSON_GetObjectItem(element, "control_1_coords"),
                                    &record.control1);
        VekFileHelpers::readPoint3F(cJSON_GetObjectItem(element, "control_2_coords"),
                                    &record.control2);
        addPoint(&record);
    }
    return 0;
}
