// The show's schedule: its points, its fades and how it fires.
#include "demo/show/DemoTimeLine.h"
#include "anim/VekTimePoint.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// Records every property call a time line makes on its listener.
class EventLog : public VekObject {
public:
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override {
        EXPECT_EQ(propertyId, 40u);
        EXPECT_NE(source, nullptr);
        EXPECT_EQ(static_cast<const VekTimePoint*>(value)->tag(), index);
        tags.push_back(index);
    }
    std::vector<uint32_t> tags;
};

struct Point {
    uint32_t tag;
    double time;
};

// Times to the millisecond; 69.7 and 119.3 stand for their single-precision values.
const Point Expected[] = {
    {6, 0.0},    {20, 0.001},   {17, 9.799},   {2, 10.0},   {21, 10.001},  {17, 19.799},
    {4, 20.0},   {20, 20.001},  {16, 29.499},  {13, 30.0},  {19, 30.001},  {15, 49.099},
    {8, 50.0},   {20, 50.001},  {17, 69.499},  {5, 69.7},   {21, 69.701},  {17, 79.799},
    {7, 80.0},   {19, 80.001},  {16, 89.499},  {12, 90.0},  {19, 90.001},  {17, 99.799},
    {10, 100.0}, {20, 100.001}, {15, 118.399}, {11, 119.3}, {20, 119.301}, {16, 139.499},
    {1, 140.0},  {20, 140.001}, {17, 149.799}, {3, 150.0},  {21, 150.001}, {17, 164.299},
    {9, 164.5},  {20, 164.501}, {16, 186.499}, {14, 187.0}, {20, 187.001},
};

TEST(DemoTimeLineTest, HoldsEveryPartStartWithItsFadesInTimeOrder) {
    DemoTimeLine line;
    ASSERT_EQ(line.pointCount(), std::size(Expected));
    for (uint32_t i = 0; i < line.pointCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line.pointAt(int32_t(i))->tag(), Expected[i].tag);
        EXPECT_NEAR(line.pointAt(int32_t(i))->time(), Expected[i].time, 1e-5);
        EXPECT_EQ(line.pointAt(int32_t(i))->listener(), nullptr);
    }
    // The odd starts are single-precision values, widened exactly.
    EXPECT_EQ(line.pointAt(15)->time(), 69.69999694824219);
    EXPECT_EQ(line.pointAt(27)->time(), 119.30000305175781);
    EXPECT_EQ(line.pointAt(1)->time(), double(0.001f));
    // The thirteen fades to black end 0.001 s before the next part starts.
    std::vector<double> fadeOuts;
    for (uint32_t i = 0; i < line.pointCount(); ++i) {
        const VekTimePoint* point = line.pointAt(int32_t(i));
        if (point->tag() >= 15 && point->tag() <= 17) {
            const double next = line.pointAt(int32_t(i) + 1)->time();
            EXPECT_DOUBLE_EQ(point->time() + double(DemoTimeLine::fadeDuration(point->tag())),
                             next - double(0.001f));
            fadeOuts.push_back(point->time());
        }
    }
    EXPECT_EQ(fadeOuts.size(), 13u);
}

TEST(DemoTimeLineTest, FadeDurationsAreSinglePrecisionAndZeroForOtherTags) {
    const std::pair<uint32_t, float> cases[] = {
        {15, 0.9f}, {19, 0.9f}, {16, 0.5f}, {20, 0.5f}, {17, 0.2f}, {21, 0.2f},
        {0, 0.0f},  {1, 0.0f},  {14, 0.0f}, {18, 0.0f}, {22, 0.0f}, {23, 0.0f},
    };
    for (auto [tag, seconds] : cases)
        EXPECT_EQ(DemoTimeLine::fadeDuration(tag), seconds) << tag;
    EXPECT_EQ(double(DemoTimeLine::fadeDuration(15)), 0.8999999761581421);
}

TEST(DemoTimeLineTest, TheTableHasEachPartOnceInTimeOrder) {
    std::span<const DemoTimeLineEvent> events = DemoTimeLine::events();
    ASSERT_EQ(events.size(), 14u);
    std::set<uint32_t> parts;
    for (size_t i = 0; i < events.size(); ++i) {
        parts.insert(events[i].event);
        if (i > 0) {
            EXPECT_LT(events[i - 1].time, events[i].time);
        }
    }
    EXPECT_EQ(parts, (std::set<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(events.front().time, 0.0);
    EXPECT_EQ(events.back().time, 187.0);
    EXPECT_EQ(events.back().event, 14u);
}

TEST(DemoTimeLineTest, RunsOnlyOnceStartedAndFiresWhatALongFramePassesInOrder) {
    EventLog log;
    DemoTimeLine line;
    line.setListener(&log);
    EXPECT_EQ(line.isFinished(), 1);
    EXPECT_EQ(line.update(nullptr, 1.0), 0);
    EXPECT_TRUE(log.tags.empty());

    line.clearFinished();
    // The frame that starts the show has dt 0: nothing fires, not even the point at 0.
    EXPECT_EQ(line.update(nullptr, 0.0), 0);
    EXPECT_TRUE(log.tags.empty());
    EXPECT_EQ(line.update(nullptr, 0.0005), 1);
    EXPECT_EQ(log.tags, (std::vector<uint32_t>{6}));
    // Past part 1's fade in and fade out, part 2's start, not its fade in.
    EXPECT_EQ(line.update(nullptr, 10.0), 1);
    EXPECT_EQ(log.tags, (std::vector<uint32_t>{6, 20, 17, 2}));
    EXPECT_NEAR(line.timeSinceLastPoint(), 0.0005, 1e-9);
    EXPECT_EQ(line.update(nullptr, -1.0), 0);
    EXPECT_EQ(log.tags.size(), 4u);

    // The rest at once: every point, then finished.
    EXPECT_EQ(line.update(nullptr, 200.0), 2);
    ASSERT_EQ(log.tags.size(), std::size(Expected));
    for (size_t i = 0; i < log.tags.size(); ++i)
        EXPECT_EQ(log.tags[i], Expected[i].tag) << i;
    EXPECT_EQ(line.isFinished(), 1);
    EXPECT_EQ(line.update(nullptr, 1.0), 0);
}

} // namespace
