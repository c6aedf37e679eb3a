/*
 * Stores a 2D polyline's points in an array that grows by the base class's growth step, beside the
 * base's cumulative length and angle tables and an optional bounding rectangle. addPoint updates
 * all three for the new tail point, while updateMetrics recomputes selected ones after points were
 * changed in place, as translate and scale do. pointAtLocator interpolates inside the segment a
 * VekPolylineLocator last recorded, using the cumulative lengths. saveFile and loadFile go through
 * a cJSON tree: toJSON writes one "paths" entry of point objects, and fromJSON reserves that many
 * points, appends them and then recomputes every metric.
 */
#include "anim/VekPolyline2F.h"

#include "anim/VekPathStorage.h"
#include "anim/VekPolylineLocator.h"
#include "core/io/VekFileHelpers.h"
#include "core/text/VekStringU16.h"

// The point array is sized here, after the base has set capacity_, because a call made from the
// base constructor could not reach this override.
VekPolyline2F::VekPolyline2F() : VekPolyline() {
    reserve(capacity_);
}

// Only the Bounds bit is read. The rectangle exists from construction on, so bounds() stays
// non-null for the object's whole life.
VekPolyline2F::VekPolyline2F(uint32_t capacity, uint8_t flags) : VekPolyline(capacity) {
    if (flags & VekPolylineFlag::Bounds)
        bounds_.emplace();
    reserve(capacity_);
}

VekPolyline2F::~VekPolyline2F() = default;

uint8_t VekPolyline2F::dimensions() const {
    return 2;
}

// points_ is dropped before the base reserve, so a failed table allocation leaves no point array
// behind. A null result is accepted for count 0, hence the count > 0 test.
int32_t VekPolyline2F::reserve(uint32_t count) {
    points_.reset();
    if (VekPolyline::reserve(count) != 0)
        return -2;
    points_ = VekPathStorage::resizedCopy<VekPoint2F>(nullptr, 0, count);
    if (count > 0 && !points_) {
        clear();
        return -2;
    }
    return 0;
}

// Example: capacity 200 and step 200 give 400. The 64-bit sum catches a capacity near UINT32_MAX
// that would otherwise wrap.
int32_t VekPolyline2F::grow() {
    const uint64_t grown = uint64_t(capacity_) + growStep_;
    if (growStep_ == 0 || grown > UINT32_MAX)
        return -2;
    auto points = VekPathStorage::resizedCopy(points_.get(), pointCount_, size_t(grown));
    // The tables grow only once the points have room, so a failure changes nothing.
    if (!points || VekPolyline::grow() != 0)
        return -2;
    // The old point array is freed only here, after both the points and the tables have grown.
    points_ = std::move(points);
    return 0;
}

// The bounds are zeroed but kept, so bounds() still answers after clearing.
void VekPolyline2F::clear() {
    points_.reset();
    if (bounds_)
        bounds_->setZero();
    VekPolyline::clear();
}

// index < lastIndex() guarantees that index + 1 is a stored point. With 3 points, the valid
// segments are 0 and 1.
int32_t VekPolyline2F::segmentVector(uint32_t index, VekPoint2F* out) const {
    if (!out || pointCount_ == 0 || index >= lastIndex())
        return -1;
    out->setDelta(&points_[index], &points_[index + 1]);
    return 0;
}

// Callers pass only segment indices below lastIndex(), so segmentVector always fills delta.
void VekPolyline2F::setAngle(uint32_t segment) {
    VekPoint2F delta;
    segmentVector(segment, &delta);
    angles_[segment] = delta.angle();
}

// The first point starts the bounds as a zero-size rectangle at itself and has length 0. Each
// later point adds the segment it closes to the previous cumulative length and sets that segment's
// angle. Example: cumulative length 5 followed by a point 3 across and 4 up gives 10.
int32_t VekPolyline2F::addPoint(float x, float y) {
    if (!makeRoom())
        return -2;
    const uint32_t n = pointCount_++;
    points_[n].set(x, y);
    if (bounds_) {
        if (n == 0)
            bounds_->set(x, y, 0.0f, 0.0f);
        else
            bounds_->extendToPoint(x, y);
    }
    if (n == 0) {
        lengths_[0] = 0.0f;
        return 0;
    }
    lengths_[n] = lengths_[n - 1] + segmentVectorLength(n - 1);
    setAngle(n - 1);
    return 0;
}

int32_t VekPolyline2F::addPoint(const VekPoint2F* point) {
    return point ? addPoint(point->x(), point->y()) : -1;
}

// end is 64-bit so first + count cannot wrap. Example with 5 points, first 2 and count 1: end is
// 3, the angles of segments 1 and 2 (both touching point 2) are reset, and lengths are recomputed
// for points 2 to 3. The bounds are rebuilt from every point whatever first and count are.
int32_t VekPolyline2F::updateMetrics(uint8_t flags, uint32_t first, uint32_t count) {
    if (first >= pointCount_ || count == 0)
        return -1;
    const uint64_t end = uint64_t(first) + count;
    if ((flags & VekPolylineFlag::Angles) && pointCount_ > 1) {
        // Point i touches the segments i - 1 and i.
        const uint32_t from = first > 0 ? first - 1 : 0;
        const uint32_t to = end - 1 < pointCount_ - 2 ? uint32_t(end - 1) : pointCount_ - 2;
        for (uint32_t s = from; s <= to; ++s)
            setAngle(s);
    }
    if (flags & VekPolylineFlag::Lengths)
        recomputeLengths(first, end < pointCount_ - 1 ? uint32_t(end) : pointCount_ - 1);
    if ((flags & VekPolylineFlag::Bounds) && bounds_) {
        bounds_->set(points_[0].x(), points_[0].y(), 0.0f, 0.0f);
        for (uint32_t i = 1; i < pointCount_; ++i)
            bounds_->extendToPoint(&points_[i]);
    }
    return 0;
}

void VekPolyline2F::translate(const VekPoint2F* offset) {
    if (!offset)
        return;
    for (uint32_t i = 0; i < pointCount_; ++i)
        points_[i].add(*offset);
}

void VekPolyline2F::scale(const VekPoint2F* factors) {
    if (!factors)
        return;
    for (uint32_t i = 0; i < pointCount_; ++i)
        points_[i].mul(*factors);
}

// Position 0 and positions at or past the total length snap to the first or last point without
// using the locator's segment. Otherwise d is the distance into segment s. Example: lengths 0, 10,
// 25, position 18 and s = 1 give d = 8 and segment length 15, so the result is point 1 plus 8/15
// of the vector to point 2.
int32_t VekPolyline2F::pointAtLocator(const VekPolylineLocator* locator, VekPoint2F* out) const {
    if (!locator || !out || pointCount_ == 0)
        return -1;
    const float position = locator->position();
    if (position == 0.0f) {
        *out = points_[0];
        return 0;
    }
    if (position >= totalLength()) {
        *out = points_[pointCount_ - 1];
        return 0;
    }
    // A locator that last moved on another or a longer polyline may name no segment here.
    const uint32_t s = locator->segmentIndex();
    const float d = position - lengthAt(s);
    // Written as !(d >= 0) so that a NaN distance is refused too.
    if (s >= lastIndex() || !(d >= 0.0f))
        return -2;
    const float length = segmentLength(s);
    *out = points_[s];
    // A zero-length segment answers its start point.
    if (length > 0.0f) {
        VekPoint2F delta;
        segmentVector(s, &delta);
        delta.mul(d / length);
        out->add(delta);
    }
    return 0;
}

// The path object joins paths only after its points array exists; until then it is outside root,
// so failure deletes it separately.
cJSON* VekPolyline2F::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    VekFileHelpers::writeDataType(root, "VEKPTH");
    VekFileHelpers::writeVersion(root, "2.0");
    cJSON_AddStringToObject(root, "path_type", "polyline");
    cJSON_AddNumberToObject(root, "num_dimensions", dimensions());
    if (name() && name()->length() > 0)
        cJSON_AddStringToObject(root, "path_name", name()->toString(0).c_str());
    cJSON* paths = cJSON_AddArrayToObject(root, "paths");
    cJSON* path = cJSON_CreateObject();
    cJSON* points = path ? cJSON_AddArrayToObject(path, "points") : nullptr;
    if (!paths || !points) {
        cJSON_Delete(path);
        cJSON_Delete(root);
        return nullptr;
    }
    cJSON_AddItemToArray(paths, path);
    for (uint32_t i = 0; i < pointCount_; ++i) {
        const float coords[2] = {points_[i].x(), points_[i].y()};
        cJSON* object = cJSON_CreateObject();
        cJSON* array = cJSON_CreateFloatArray(coords, 2);
        // A document missing points would read back as another polyline: none at all.
        if (!object || !array || !cJSON_AddItemToObject(object, "point_coords", array) ||
            !cJSON_AddItemToArray(points, object)) {
            // object is not yet in the tree, so it is deleted on its own before the whole root.
            cJSON_Delete(object);
            cJSON_Delete(root);
            return nullptr;
        }
    }
    return root;
}

// toJSON may return null. writeJSONFile's 1 means written and -3 passes through.
int32_t VekPolyline2F::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // No document and not created share -2 here.
    return written == 1 ? 0 : written == -3 ? -3 : -2;
}

// fromJSON runs only after the file parsed, so a read failure leaves the polyline untouched.
int32_t VekPolyline2F::loadFile(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read != 0)
        return read;
    fromJSON(root);
    cJSON_Delete(root);
    return 0;
}

// clear runs first, so a document without usable points leaves an empty polyline, possibly still
// renamed. reserve sizes storage to the array size, so no growth is needed while appending. The
// final pass recomputes lengths and angles over all points, and the bounds when kept.
void VekPolyline2F::fromJSON(const cJSON* root) {
    clear();
    if (const char* text = cJSON_GetStringValue(cJSON_GetObjectItem(root, "path_name")))
        setName(text);
    const cJSON* paths = cJSON_GetObjectItem(root, "paths");
    const cJSON* first = cJSON_IsArray(paths) ? cJSON_GetArrayItem(paths, 0) : nullptr;
    const cJSON* points = cJSON_IsObject(first) ? cJSON_GetObjectItem(first, "points") : nullptr;
    const int size = cJSON_IsArray(points) ? cJSON_GetArraySize(points) : 0;
    if (size <= 0 || reserve(uint32_t(size)) != 0)
        return;
    for (const cJSON* element = points->child; element; element = element->next) {
        VekPoint2F point;
        VekFileHelpers::readPoint2F(cJSON_GetObjectItem(element, "point_coords"), &point);
        addPoint(&point);
    }
    const uint8_t metrics = VekPolylineFlag::Lengths | VekPolylineFlag::Angles |
                            (bounds_ ? VekPolylineFlag::Bounds : 0);
    updateMetrics(metrics, 0, pointCount_);
}
