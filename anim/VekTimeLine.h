#pragma once

#include "core/object/VekObject.h"
#include "core/object/VekWeakReference.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <vector>

class VekFrameAnim;
class VekScene3DAction;
class VekTimePoint;

// Bits of a time line's flag byte.
namespace VekTimeLineFlag {
// update does nothing.
constexpr uint8_t Finished = 1;
// Set Finished once every point has fired.
constexpr uint8_t AutoFinish = 2;
// The file stores the time between points.
constexpr uint8_t DeltaTime = 4;
} // namespace VekTimeLineFlag

// A schedule of tagged points fired in time order as its clock advances: each point goes to its
// own listener, then to the time line's listener, through setAnimatedProperty (time line,
// TimeLineEvent, tag, point). Listeners may edit the time line while a point fires: the point
// stays valid for both calls and no later point is skipped. Read and written as VEKTLN JSON.
class VekTimeLine : public VekObject {
public:
    VekTimeLine() = default;
    explicit VekTimeLine(uint8_t flags) : flags_(flags) {}
    ~VekTimeLine() override;

    // 0 when finished or dt <= 0; 2 once every point has fired (or there are none); else 1.
    int32_t update(VekObject* sender, double dt) override;
    VekObjectKind kind() const override;

    void setFinished() { flags_ |= VekTimeLineFlag::Finished; }
    void clearFinished() { flags_ &= uint8_t(~VekTimeLineFlag::Finished); }
    int32_t isFinished() const { return (flags_ & VekTimeLineFlag::Finished) ? 1 : 0; }
    void setFlags(uint8_t flags) { flags_ |= flags; }
    void clearFlags(uint8_t flags) { flags_ &= uint8_t(~flags); }
    uint8_t flags() const { return flags_; }

    // A weak reference (null clears it).
    void setListener(VekObject* listener);
    VekObject* listener() const { return listener_.peek(); }
    // Gives every point that listener.
    void setPointListeners(VekObject* listener);
    // Keeps the points sorted; a point of the same time goes after those already there. At an
    // existing time, replace > 0 overwrites that point and replace < 0 leaves everything as it is.
    void insertPoint(uint32_t tag, VekObject* listener, int32_t replace, double time);
    // A point at the last point's time (in single precision) plus delta, without listener.
    void appendDelta(uint32_t tag, double delta);
    // Null out of range.
    VekTimePoint* pointAt(int32_t index) const;
    uint32_t pointCount() const { return uint32_t(points_.size()); }
    VekTimePoint* lastPassedPoint() const { return pointAt(lastPassed_); }
    int32_t lastPassedIndex() const { return lastPassed_; }
    // The points at exactly t, and those after and/or before it when asked.
    void removePointsAt(bool after, bool before, double time);
    void removePointsWithTag(uint32_t tag);
    void removePointsWithListener(const VekObject* listener);
    // The clock and the last fired index stay.
    void clearPoints();
    // Points, clock, flags and listener.
    void clear();
    void rewind();
    void setTime(double time) { time_ = time; }
    double time() const { return time_; }
    // The clock minus the time of the last fired point; 0 when none fired.
    double timeSinceLastPoint() const;
    // The clock to point i's time (the last point's past the end; 0 without points). Points skipped
    // over fire on the next update.
    void seekToPoint(uint32_t index);
    // Each tag once, in the order of its first point.
    std::vector<uint32_t> distinctTags() const;
    // One point per value key, tagged with its first value, at start plus the times of the keys
    // before it; then the listener. -1 without an animation.
    int32_t loadFromFrameAnim(VekFrameAnim* anim, VekObject* listener, double start);
    // loadFromFrameAnim with the animation of the action's key-frame updater, its first target
    // as the listener and the action's start time. -1 without an action; -2 without an updater
    // (or one that plays no key frames).
    int32_t addSceneActionPoints(const VekScene3DAction* action);

    // A new VEKTLN document; null when memory ran out.
    cJSON* toJSON(bool withHeader) const;
    // 0, -1 no path, -2 no document, -3 cannot create the file, -4 writing or replacing it failed
    // (the file already there is left as it was).
    int32_t saveFile(const char* path, bool formatted) const;
    // Clears, then reads the points; -4 for a null document, else 0.
    int32_t fromJSON(const cJSON* root);
    // 0, -1 no path, -2 read failed, -3 empty, -4 parse failed.
    int32_t loadFile(const char* path);

    VekTimeLine* retain() {
        VekObject::retain();
        return this;
    }

private:
    void insertAt(size_t index, VekTimePoint* point);
    void removeAt(size_t index);
    void deletePoints();

    double time_ = 0.0;
    int32_t lastPassed_ = -1;
    std::vector<VekTimePoint*> points_;
    VekWeakHolder listener_;
    uint8_t flags_ = 0;

    // While a point fires: where it stands now (moved by edits of the list), whether a listener
    // removed it (it is deleted after both calls), and a count of rewinds and clears.
    VekTimePoint* firing_ = nullptr;
    int32_t firingIndex_ = -1;
    bool firingRemoved_ = false;
    uint32_t restarts_ = 0;
};
