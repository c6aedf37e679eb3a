/*
 * Checks a time line of tagged points. It covers inserting, replacing and removing points, and
 * firing them in time order to each point's own listener and then to the line's listener as update
 * moves the clock. It also covers edits made from inside a listener, saving and loading JSON in
 * milliseconds with optional delta times, building points from an animation's keys, and a
 * countdown updater. PointLog appends every firing to one shared vector, so each test compares a
 * single ordered log across both listeners. Time moves only through explicit update calls or the
 * fixture's pass.
 */
#include "AnimTestSupport.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyId.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "anim/VekProgress.h"
#include "anim/VekTimeLine.h"
#include "anim/VekTimePoint.h"
#include "anim/VekTimeUpdater.h"

#include "TempDir.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Records (who, tag) pairs in firing order and reads each point it is handed.
class PointLog : public VekObject {
public:
    // The log vector is owned by the test and must outlive the listener; name tells the two
    // listeners apart in the shared log.
    PointLog(std::vector<std::pair<std::string, uint32_t>>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void setAnimatedProperty(VekObject* source, uint32_t id, uint32_t index,
                             const void* value) override {
        // Every firing arrives under property id 40 with the point's tag as the index, and value
        // points at the firing point itself.
        EXPECT_EQ(id, 40u);
        auto* point = static_cast<const VekTimePoint*>(value);
        // Reading the point must be safe whatever an earlier listener did.
        EXPECT_EQ(point->tag(), index);
        // The entry is logged before onFire runs, so an edit made by the callback can only affect
        // later entries.
        log_->push_back({name_, index});
        // Tests set onFire to edit the time line mid-firing; the source argument is the time line
        // that fired.
        if (onFire)
            onFire(static_cast<VekTimeLine*>(source), index);
    }
    std::function<void(VekTimeLine*, uint32_t)> onFire;

private:
    std::vector<std::pair<std::string, uint32_t>>* log_;
    std::string name_;
};

using Log = std::vector<std::pair<std::string, uint32_t>>;

// Tags 8 and 7 share time 1.0, and tag 9 at 3.0 has no listener of its own, so only the line's
// listener hears it.
TEST(VekTimeLineTest, PointsOfOneFrameFireInOrderToBothListeners) {
    Log log;
    PointLog own(&log, "own");
    PointLog all(&log, "all");
    VekTimeLine line(VekTimeLineFlag::AutoFinish);
    line.insertPoint(8, &own, 0, 1.0);
    line.insertPoint(7, &own, 0, 1.0);
    line.insertPoint(9, nullptr, 0, 3.0);
    line.setListener(&all);
    EXPECT_EQ(line.kind(), VekObjectKind::TimeLine);
    // The returned value is 1 when points fired, 0 when nothing was passed, and 2 once AutoFinish
    // has marked the line finished after its last point.
    EXPECT_EQ(line.update(nullptr, 1.5), 1);
    // Each point reaches its own listener before the line's listener, and points with equal times
    // fire in insertion order (8 before 7), not tag order.
    EXPECT_EQ(log, (Log{{"own", 8}, {"all", 8}, {"own", 7}, {"all", 7}}));
    EXPECT_EQ(line.lastPassedPoint()->tag(), 7u);
    // The clock is at 1.5 and the last point passed was at 1.0, so 0.5 has elapsed since it.
    EXPECT_DOUBLE_EQ(line.timeSinceLastPoint(), 0.5);
    EXPECT_EQ(line.update(nullptr, 0.0), 0);
    // The clock goes from 1.5 to 3.5 and passes tag 9 at 3.0, which only "all" logs, bringing the
    // log to five entries.
    EXPECT_EQ(line.update(nullptr, 2.0), 2);
    EXPECT_EQ(line.isFinished(), 1);
    // A finished line fires nothing more and reports 0.
    EXPECT_EQ(line.update(nullptr, 1.0), 0);
    EXPECT_EQ(log.size(), 5u);

    line.rewind();
    line.clearFinished();
    line.seekToPoint(7);
    EXPECT_DOUBLE_EQ(line.time(), 3.0);
    // After the rewind, clearing and the seek, one tiny update fires all three points again,
    // adding five entries, and the line finishes again.
    EXPECT_EQ(line.update(nullptr, 0.01), 2);
    EXPECT_EQ(log.size(), 5u + 5u);
}

TEST(VekTimeLineTest, InsertPointReplacesOnlyWhenAsked) {
    VekTimeLine line;
    // After these two inserts the points sort by time: tag 2 at 1.0 sits at index 0 and tag 1 at
    // 2.0 at index 1.
    line.insertPoint(1, nullptr, 0, 2.0);
    line.insertPoint(2, nullptr, 0, 1.0);
    // With mode -1 a point already at 2.0 blocks the insert, so the count stays 2; mode 1 below
    // replaces that point's tag in place instead of adding.
    line.insertPoint(3, nullptr, -1, 2.0);
    EXPECT_EQ(line.pointCount(), 2u);
    EXPECT_EQ(line.pointAt(1)->tag(), 1u);
    line.insertPoint(4, nullptr, 1, 2.0);
    EXPECT_EQ(line.pointCount(), 2u);
    EXPECT_EQ(line.pointAt(1)->tag(), 4u);
    line.insertPoint(5, nullptr, 0, 0.5);
    EXPECT_EQ(line.pointAt(0)->tag(), 5u);
    // Indexes past the end or below zero give null rather than failing.
    EXPECT_EQ(line.pointAt(3), nullptr);
    EXPECT_EQ(line.pointAt(-1), nullptr);
    line.insertPoint(5, nullptr, 0, 3.0);
    // Tag 5 now appears at 0.5 and at 3.0, and distinctTags lists each tag once, in time order of
    // first appearance.
    EXPECT_EQ(line.distinctTags(), (std::vector<uint32_t>{5, 2, 4}));
    line.removePointsAt(true, false, 2.0);
    EXPECT_EQ(line.pointCount(), 2u);
    line.removePointsWithTag(5);
    EXPECT_EQ(line.pointCount(), 1u);
    line.clear();
    EXPECT_EQ(line.pointCount(), 0u);
    // An empty line reports 2 from update, the same value a finished line gives.
    EXPECT_EQ(line.update(nullptr, 1.0), 2);
}

// A listener that edits the time line while a point fires must not hand the next listener a
// freed point or make the time line skip or repeat points.
TEST(VekTimeLineTest, ListenersMayEditTheTimeLineWhileAPointFires) {
    struct Case {
        const char* name;
        std::function<void(VekTimeLine*, uint32_t)> edit;
        Log expected;
    };
    // Points sit at 0.25, 0.5 and 0.75. In the first case the remaining points still fire after
    // the firing one is removed. An insert at 0.0 lands behind the clock and never fires.
    // clearPoints stops tag 3. clear() also drops the line's listener, so "all" never hears tag 1.
    const std::vector<Case> cases = {
        {"remove the firing point",
         [](VekTimeLine* l, uint32_t tag) { l->removePointsWithTag(tag); },
         {{"own", 1}, {"all", 1}, {"own", 2}, {"all", 2}, {"own", 3}, {"all", 3}}},
        {"remove a passed point",
         [](VekTimeLine* l, uint32_t tag) {
             if (tag == 2)
                 l->removePointsWithTag(1);
         },
         {{"own", 1}, {"all", 1}, {"own", 2}, {"all", 2}, {"own", 3}, {"all", 3}}},
        {"insert before the firing point",
         [](VekTimeLine* l, uint32_t tag) {
             if (tag == 2)
                 l->insertPoint(50, nullptr, 0, 0.0);
         },
         {{"own", 1}, {"all", 1}, {"own", 2}, {"all", 2}, {"own", 3}, {"all", 3}}},
        {"clear every point",
         [](VekTimeLine* l, uint32_t tag) {
             if (tag == 2)
                 l->clearPoints();
         },
         {{"own", 1}, {"all", 1}, {"own", 2}, {"all", 2}}},
        {"clear the whole time line",
         [](VekTimeLine* l, uint32_t tag) {
             if (tag == 1)
                 l->clear();
         },
         {{"own", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        PointLog own(&log, "own");
        PointLog all(&log, "all");
        own.onFire = c.edit;
        VekTimeLine line;
        // All three times fall inside the first one-second update.
        for (uint32_t tag = 1; tag <= 3; ++tag)
            line.insertPoint(tag, &own, 0, 0.25 * tag);
        line.setListener(&all);
        line.update(nullptr, 1.0);
        // The second update proves nothing fires twice and a point inserted behind the clock is
        // not picked up later.
        line.update(nullptr, 1.0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(VekTimeLineTest, FileRoundTripAndDeltaTimes) {
    TempDir dir;
    // DeltaTime makes the file store each time as the gap from the previous point, in whole
    // milliseconds.
    VekTimeLine line(VekTimeLineFlag::DeltaTime);
    line.insertPoint(3, nullptr, 0, 0.25);
    line.insertPoint(uint32_t(-2), nullptr, 0, 1.5);
    line.insertPoint(9, nullptr, 0, 2.25);
    std::string path = dir.file("line.vtl");
    ASSERT_EQ(line.saveFile(path.c_str(), false), 0);
    std::string text = dir.read("line.vtl");
    EXPECT_NE(text.find("\"delta_time\":true"), std::string::npos);
    // The gaps are 0.25 s = 250, 1.5 - 0.25 = 1.25 s = 1250 and 2.25 - 1.5 = 0.75 s = 750; tag
    // uint32(-2) is written as the signed -2.
    EXPECT_NE(text.find("{\"time\":250,\"tag\":3}"), std::string::npos);
    EXPECT_NE(text.find("{\"time\":1250,"), std::string::npos);
    EXPECT_NE(text.find("{\"time\":750,\"tag\":9}"), std::string::npos);
    EXPECT_NE(text.find("\"tag\":-2"), std::string::npos);

    VekTimeLine back;
    ASSERT_EQ(back.loadFile(path.c_str()), 0);
    EXPECT_EQ(back.flags(), VekTimeLineFlag::DeltaTime);
    ASSERT_EQ(back.pointCount(), 3u);
    // Loading sums the stored gaps back into absolute times and restores the flag.
    EXPECT_NEAR(back.pointAt(1)->time(), 1.5, 1e-6);
    EXPECT_NEAR(back.pointAt(2)->time(), 2.25, 1e-6);
    EXPECT_EQ(back.pointAt(1)->tag(), uint32_t(-2));

    VekTimeLine tiny;
    tiny.insertPoint(1, nullptr, 0, 0.0004);
    ASSERT_EQ(tiny.saveFile(path.c_str(), false), 0);
    // 0.0004 s is 0.4 ms, below one millisecond, so it is written as 0.
    EXPECT_NE(dir.read("line.vtl").find("{\"time\":0,\"tag\":1}"), std::string::npos);

    VekTimeLine delta;
    ASSERT_EQ(delta.loadFile(dir.write("d.vtl", R"({"delta_time":true,"time_points":[
        {"time":500,"tag":1},{"time":250,"tag":2},{"time":250,"tag":3}]})")
                                 .c_str()),
              0);
    // The gaps 500, 250 and 250 ms add up to 0.5, 0.75 and 1.0 seconds.
    EXPECT_NEAR(delta.pointAt(1)->time(), 0.75, 1e-6);
    EXPECT_NEAR(delta.pointAt(2)->time(), 1.0, 1e-6);

    VekTimeLine bad;
    ASSERT_EQ(bad.loadFile(dir.write("b.vtl", R"({"time_points":[
        {"time":-500,"tag":"x"},{"tag":4},{"time":1e12,"tag":5}]})")
                               .c_str()),
              0);
    // Malformed entries still load. A negative time becomes 0, a non-numeric tag becomes 0, and
    // 1e12 ms is clamped to 4294967295 ms, that is 4294967.295 s.
    ASSERT_EQ(bad.pointCount(), 3u);
    EXPECT_EQ(bad.pointAt(0)->time(), 0.0);
    EXPECT_EQ(bad.pointAt(0)->tag(), 0u);
    EXPECT_NEAR(bad.pointAt(2)->time(), 4294967.295, 1e-3);
    // The errors run -1 for a null path, -2 for a missing file, -3 for an empty file and -4 for
    // text that does not parse; saving reports -1 for null and -3 when the directory is missing.
    EXPECT_EQ(bad.loadFile(nullptr), -1);
    EXPECT_EQ(bad.loadFile(dir.file("none").c_str()), -2);
    EXPECT_EQ(bad.loadFile(dir.write("e", "").c_str()), -3);
    EXPECT_EQ(bad.loadFile(dir.write("x", "[").c_str()), -4);
    EXPECT_EQ(bad.fromJSON(nullptr), -4);
    EXPECT_EQ(bad.saveFile(nullptr, true), -1);
    EXPECT_EQ(bad.saveFile(dir.file("no/dir").c_str(), true), -3);
}

TEST(VekTimeLineTest, PointsFromTheValueKeysOfAnAnimation) {
    // Frame 2 has no key, and the id key holds no value, so only the float, uint8 and int32 keys
    // become points.
    auto* anim = new VekFrameAnim(5);
    const float f = -3.7f;
    const uint8_t b = 250;
    const int32_t i = 12;
    anim->setKeyAt(0, new VekFrameAnimKeyFloat(&f, 1, 0.5f));
    anim->setKeyAt(1, new VekFrameAnimKeyId(4, 0.25f));
    anim->setKeyAt(3, new VekFrameAnimKeyUint8(&b, 1, 1.0f));
    anim->setKeyAt(4, new VekFrameAnimKeyInt32(&i, 1, 1.0f));
    VekObject listener;
    VekTimeLine line;
    EXPECT_EQ(line.loadFromFrameAnim(nullptr, nullptr, 0.0), -1);
    // The times start at the 10.0 offset and add each key's duration, including the id key's. This
    // gives 10 + 0.5 + 0.25 = 10.75 for the uint8 key and 11.75 for the int32 key.
    EXPECT_EQ(line.loadFromFrameAnim(anim, &listener, 10.0), 0);
    ASSERT_EQ(line.pointCount(), 3u);
    // The float -3.7 becomes the tag as -3 truncated toward zero and stored unsigned.
    EXPECT_EQ(line.pointAt(0)->tag(), uint32_t(-3));
    EXPECT_DOUBLE_EQ(line.pointAt(1)->time(), 10.75);
    EXPECT_EQ(line.pointAt(1)->tag(), 250u);
    EXPECT_DOUBLE_EQ(line.pointAt(2)->time(), 11.75);
    // The listener passed in becomes the line's listener; setPointListeners then hands it to every
    // point so removal by listener empties the line.
    EXPECT_EQ(line.listener(), &listener);
    line.setPointListeners(&listener);
    line.removePointsWithListener(&listener);
    EXPECT_EQ(line.pointCount(), 0u);
    vekRelease(anim);
}

using VekTimeUpdaterTest = WithActivity;

TEST_F(VekTimeUpdaterTest, CountsDownAndCallsTheListener) {
    // The timer's value counts down from 2.0 toward zero.
    VekTimeUpdater timer(2.0f);
    EXPECT_EQ(timer.propertyId(), 15);
    EXPECT_EQ(timer.step(0.5f), VekProgressStatus::Moved);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(timer.value()), 1.5f);
    timer.setDuration(4.0f);
    // A 2.0 start over a 4-second duration gives speed 0.5; a zero duration yields 2.0 rather than
    // a division by zero.
    EXPECT_FLOAT_EQ(timer.speed(), 0.5f);
    timer.setDuration(0.0f);
    EXPECT_FLOAT_EQ(timer.speed(), 2.0f);
    timer.restart();
    EXPECT_FLOAT_EQ(*static_cast<const float*>(timer.value()), 2.0f);
    timer.setPaused(true);
    EXPECT_EQ(timer.isPaused(), 1);

    auto* target = new RecordingTarget;
    auto* probe = new ListenerProbe;
    // The once-notify updater counts 1.0 down into target, and the timer calls the probe after 0.5
    // seconds.
    ASSERT_NE(VekTimeUpdater::createOnceNotify(target, probe, probeCallback(), 1.0f), nullptr);
    VekTimeUpdater::createTimer(probe, probeCallback(), 0.5f);
    pass(0.6);
    // At 0.6 s only the timer has fired, and the target holds 1.0 - 0.6 = 0.4.
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FLOAT_EQ(target->last(), 0.4f);
    pass(0.6);
    EXPECT_EQ(probe->calls, 2);
    // At 1.2 s the countdown stops at 0.0 rather than going negative; its listener makes the
    // second call, the timer does not fire again, and both are removed.
    EXPECT_FLOAT_EQ(target->last(), 0.0f);
    EXPECT_TRUE(manager->activeObjects().empty());
    vekRelease(target);
    vekRelease(probe);
}

} // namespace
