/*
 * Keeps owned, time-ordered points and, as update advances its clock, reports each point reached
 * once, in order, through setAnimatedProperty to the point's listener and then the timeline's.
 * lastPassed_ indexes the last reported point; firing_, firingIndex_ and firingRemoved_ let
 * callbacks insert or remove points mid-report, and a change in restarts_ tells update a callback
 * rewound or cleared it. Points can also come from frame-animation keys and go to or from JSON in
 * whole milliseconds, absolute or as gaps when DeltaTime is set.
 */
#include "anim/VekTimeLine.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimUpdater.h"
#include "anim/VekTimePoint.h"
#include "core/io/VekFileHelpers.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "scene/world/VekScene3DAction.h"

#include <cmath>
#include <new>

namespace {

// Seconds to whole milliseconds as files store them: truncated, never negative.
uint32_t toMilliseconds(float seconds) {
    // 1.2345 s gives 1234.5 and then 1234; NaN and negative values fail the test below and give 0.
    const float ms = seconds * 1000.0f;
    if (!(ms > 0.0f))
        return 0;
    return ms >= 4294967295.0f ? UINT32_MAX : uint32_t(ms);
}

// A key's first value as a tag: integers as they are, bytes as 0 to 255, floats truncated.
uint32_t tagOf(const VekFrameAnimKey* key) {
    if (key->valueCount() == 0)
        return 0;
    // Type 2 is read as a float, 3 as a byte and others as an integer; -3.7 truncates to -3, NaN
    // or values below the int32 range give INT32_MIN, values above give INT32_MAX.
    switch (key->keyType()) {
    case 2: {
        const double value = std::trunc(double(key->floatValue()));
        if (!(value >= -2147483648.0))
            return uint32_t(INT32_MIN);
        return value > 2147483647.0 ? uint32_t(INT32_MAX) : uint32_t(int32_t(value));
    }
    case 3:
        return key->uint8Value();
    default:
        return uint32_t(key->int32Value());
    }
}

} // namespace

VekTimeLine::~VekTimeLine() {
    deletePoints();
}

VekObjectKind VekTimeLine::kind() const {
    return VekObjectKind::TimeLine;
}

void VekTimeLine::deletePoints() {
    // points_ is empty before any delete, and the point being reported is left for update to
    // delete once its callbacks return.
    std::vector<VekTimePoint*> points;
    points.swap(points_);
    for (VekTimePoint* point : points) {
        if (point == firing_)
            firingRemoved_ = true;
        else
            delete point;
    }
    // After the callback update copies this -1 into lastPassed_, so it resumes from index 0.
    if (firing_)
        firingIndex_ = -1;
}

void VekTimeLine::insertAt(size_t index, VekTimePoint* point) {
    points_.insert(points_.begin() + std::ptrdiff_t(index), point);
    // Keeps firingIndex_ on the reported point, so a point inserted at or before it counts as
    // passed when update copies the index into lastPassed_.
    if (firing_ && int64_t(index) <= firingIndex_)
        ++firingIndex_;
}

void VekTimeLine::removeAt(size_t index) {
    VekTimePoint* point = points_[index];
    points_.erase(points_.begin() + std::ptrdiff_t(index));
    if (firing_ && int64_t(index) <= firingIndex_) {
        // The firing point itself stands at its index: the next one to fire is the one that
        // now takes that index.
        --firingIndex_;
    }
    if (point == firing_)
        firingRemoved_ = true;
    else
        delete point;
}

int32_t VekTimeLine::update(VekObject*, double dt) {
    // Returns 0 when finished or not advanced, 2 once every point is reported (or none exist), 1
    // otherwise.
    if ((flags_ & VekTimeLineFlag::Finished) || dt <= 0.0)
        return 0;
    time_ += dt;
    if (points_.empty()) {
        if (flags_ & VekTimeLineFlag::AutoFinish)
            flags_ |= VekTimeLineFlag::Finished;
        return 2;
    }
    // The next index comes from lastPassed_, so shifts made by callbacks are followed. Points at
    // 0.5 and 1.0 with dt 0.6 report the first and return 1; another 0.5 reports the second and
    // returns 2.
    for (int64_t i = int64_t(lastPassed_) + 1; i < int64_t(points_.size()); i = lastPassed_ + 1) {
        VekTimePoint* point = points_[size_t(i)];
        if (time_ < point->time())
            break;
        firing_ = point;
        firingIndex_ = int32_t(i);
        firingRemoved_ = false;
        const uint32_t restarts = restarts_;
        if (VekObject* own = point->listener())
            own->setAnimatedProperty(this, uint32_t(VekAnimatedPropertyId::TimeLineEvent),
                                     point->tag(), point);
        // If the point's own listener rewound or cleared the timeline, the timeline's listener is
        // not told.
        if (restarts == restarts_) {
            if (VekObject* listener = listener_.get())
                listener->setAnimatedProperty(this, uint32_t(VekAnimatedPropertyId::TimeLineEvent),
                                              point->tag(), point);
        }
        firing_ = nullptr;
        if (firingRemoved_)
            delete point;
        // A rewind or clear from a listener starts the schedule over: nothing more fires now.
        if (restarts != restarts_)
            return 1;
        lastPassed_ = firingIndex_;
    }
    if (lastPassed_ >= 0 && size_t(lastPassed_) + 1 >= points_.size()) {
        if (flags_ & VekTimeLineFlag::AutoFinish)
            flags_ |= VekTimeLineFlag::Finished;
        return 2;
    }
    return 1;
}

void VekTimeLine::setListener(VekObject* listener) {
    listener_.set(listener);
}

void VekTimeLine::setPointListeners(VekObject* listener) {
    for (VekTimePoint* point : points_)
        point->setListener(listener);
}

void VekTimeLine::insertPoint(uint32_t tag, VekObject* listener, int32_t replace, double time) {
    size_t position = points_.size();
    // Scanning from the back puts the new point after any with the same time: for times 1, 2, 2, 3
    // a new 2 goes at index 3.
    while (position > 0 && points_[position - 1]->time() > time)
        --position;
    // replace 0 always inserts; a positive value overwrites the last point with that time, a
    // negative one keeps it and drops the new point.
    if (position > 0 && replace != 0 && points_[position - 1]->time() == time) {
        if (replace > 0)
            points_[position - 1]->set(tag, listener, time);
        return;
    }
    auto* point = new (std::nothrow) VekTimePoint(tag, time);
    if (!point)
        return;
    point->setListener(listener);
    insertAt(position, point);
}

void VekTimeLine::appendDelta(uint32_t tag, double delta) {
    // The last time is rounded to float, the precision toJSON writes, before the gap is added.
    const double last = points_.empty() ? 0.0 : double(float(points_.back()->time()));
    auto* point = new (std::nothrow) VekTimePoint(tag, last + delta);
    if (point)
        insertAt(points_.size(), point);
}

VekTimePoint* VekTimeLine::pointAt(int32_t index) const {
    return index >= 0 && size_t(index) < points_.size() ? points_[size_t(index)] : nullptr;
}

void VekTimeLine::removePointsAt(bool after, bool before, double time) {
    // Walking backwards, each erase shifts only indices already visited; an exact time match is
    // always removed.
    for (size_t i = points_.size(); i-- > 0;) {
        const double t = points_[i]->time();
        if (t == time || (after && t > time) || (before && t < time))
            removeAt(i);
    }
}

void VekTimeLine::removePointsWithTag(uint32_t tag) {
    for (size_t i = points_.size(); i-- > 0;)
        if (points_[i]->tag() == tag)
            removeAt(i);
}

void VekTimeLine::removePointsWithListener(const VekObject* listener) {
    for (size_t i = points_.size(); i-- > 0;)
        if (points_[i]->listener() == listener)
            removeAt(i);
}

void VekTimeLine::clearPoints() {
    deletePoints();
}

void VekTimeLine::clear() {
    // Unlike rewind and clearPoints, this also drops every flag and the listener; bumping
    // restarts_ stops a running update.
    deletePoints();
    lastPassed_ = -1;
    time_ = 0.0;
    flags_ = 0;
    listener_.clear();
    ++restarts_;
}

void VekTimeLine::rewind() {
    lastPassed_ = -1;
    time_ = 0.0;
    ++restarts_;
}

double VekTimeLine::timeSinceLastPoint() const {
    const VekTimePoint* last = lastPassedPoint();
    return last ? time_ - last->time() : 0.0;
}

void VekTimeLine::seekToPoint(uint32_t index) {
    if (points_.empty()) {
        time_ = 0.0;
        return;
    }
    // The index clamps to the last point and only the clock moves, so the next update reports
    // every unreported point up to the new time.
    time_ = points_[index < points_.size() ? index : points_.size() - 1]->time();
}

std::vector<uint32_t> VekTimeLine::distinctTags() const {
    std::vector<uint32_t> tags;
    for (const VekTimePoint* point : points_) {
        bool seen = false;
        for (uint32_t tag : tags)
            seen = seen || tag == point->tag();
        if (!seen)
            tags.push_back(point->tag());
    }
    return tags;
}

int32_t VekTimeLine::loadFromFrameAnim(VekFrameAnim* anim, VekObject* listener, double start) {
    if (!anim)
        return -1;
    // This also drops the listener, which is set again after the loop.
    clear();
    double time = start;
    // Every key's time is the gap to the next key, but only keys of type 2 or above make points:
    // start 1.0 with keys of type 1 (0.5) and type 2 (0.25) gives one point at 1.5.
    for (uint32_t i = 0; i < anim->keyCount(); ++i) {
        const VekFrameAnimKey* key = anim->keyAt(i);
        if (!key)
            continue;
        if (key->keyType() >= 2) {
            if (auto* point = new (std::nothrow) VekTimePoint(tagOf(key), time))
                insertAt(points_.size(), point);
        }
        time += key->time();
    }
    setListener(listener);
    return 0;
}

int32_t VekTimeLine::addSceneActionPoints(const VekScene3DAction* action) {
    if (!action)
        return -1;
    // Other updater kinds give -2; the first target becomes the listener and points start at the
    // action's start time.
    auto* updater = dynamic_cast<VekFrameAnimUpdater*>(action->updater());
    if (!updater)
        return -2;
    return loadFromFrameAnim(updater->frameAnim(), updater->targetAt(0), action->startTime());
}

cJSON* VekTimeLine::toJSON(bool withHeader) const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    if (withHeader) {
        VekFileHelpers::writeDataType(root, "VEKTLN");
        VekFileHelpers::writeVersion(root, "2.0");
    }
    // Delta mode writes each time as the gap from the previous point: 0.5 and 1.25 give 500 and
    // 750.
    const bool delta = flags_ & VekTimeLineFlag::DeltaTime;
    if (delta)
        cJSON_AddTrueToObject(root, "delta_time");
    if (points_.empty())
        return root;
    cJSON* array = cJSON_AddArrayToObject(root, "time_points");
    float previous = 0.0f;
    for (const VekTimePoint* point : points_) {
        cJSON* object = cJSON_CreateObject();
        if (!array || !object) {
            cJSON_Delete(object);
            break;
        }
        const float time = float(point->time());
        cJSON_AddNumberToObject(object, "time", toMilliseconds(delta ? time - previous : time));
        // Written as a signed int32 so that fromJSON's valueint read returns the same bits.
        cJSON_AddNumberToObject(object, "tag", double(int32_t(point->tag())));
        cJSON_AddItemToArray(array, object);
        previous = time;
    }
    return root;
}

int32_t VekTimeLine::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON(true);
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // The writer's codes for no document, not created and not written are one lower here.
    return written == 1 ? 0 : written - 1;
}

int32_t VekTimeLine::fromJSON(const cJSON* root) {
    if (!root)
        return -4;
    clear();
    if (cJSON_IsTrue(cJSON_GetObjectItem(root, "delta_time")))
        flags_ |= VekTimeLineFlag::DeltaTime;
    const cJSON* array = cJSON_GetObjectItem(root, "time_points");
    if (!cJSON_IsArray(array))
        return 0;
    for (const cJSON* item = array->child; item; item = item->next) {
        const cJSON* time = cJSON_GetObjectItem(item, "time");
        double ms = cJSON_IsNumber(time) ? time->valuedouble : 0.0;
        // Stored unsigned: a negative time is no time at all.
        if (!(ms > 0.0))
            ms = 0.0;
        else if (ms > 4294967295.0)
            ms = 4294967295.0;
        // Milliseconds are truncated first: 1500.9 becomes 1500, then 1.5 s.
        const double seconds = double(uint32_t(ms)) * 0.001;
        const cJSON* tagItem = cJSON_GetObjectItem(item, "tag");
        const uint32_t tag = cJSON_IsNumber(tagItem) ? uint32_t(tagItem->valueint) : 0;
        // Absolute times use insertPoint with replace 0, so file order does not matter and equal
        // times are all kept; delta times chain onto the previous point.
        if (flags_ & VekTimeLineFlag::DeltaTime)
            appendDelta(tag, seconds);
        else
            insertPoint(tag, nullptr, 0, seconds);
    }
    return 0;
}

int32_t VekTimeLine::loadFile(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // The reader's nonzero codes are returned unchanged; the parsed tree is deleted once the
    // points are built.
    if (read != 0)
        return read;
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    return result;
}
