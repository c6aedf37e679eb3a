/*
 * Exercises VekPolyline2F, a two-dimensional polyline that stores its points with running lengths,
 * per-segment angles in degrees and, when built with the Bounds flag, a bounding rectangle. Adding
 * a point updates these metrics at once, while scale and translate move points and leave the
 * metrics stale until updateMetrics is called for a range of points. VekPolylineLocator walks a
 * polyline by distance, and pointAtLocator turns its position into coordinates. Later tests cover
 * the JSON file form and VekPolyline2FCreator, which turns stroke points, filtered by a minimum
 * distance and an optional delegate, into polylines.
 */
#include "anim/VekBezier3F.h"
#include "anim/VekPolyline2F.h"
#include "anim/VekPolyline2FCreator.h"
#include "anim/VekPolyline2FCreatorDelegate.h"
#include "anim/VekPolylineLocator.h"
#include "anim/VekProgress.h"
#include "app/VekMouseState.h"
#include "core/text/VekStringU16.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace S = VekProgressStatus;

namespace {

// Builds a heap polyline with the given capacity and flags and adds each point by pointer; the
// caller ends it with vekRelease.
VekPolyline2F* polyline(std::initializer_list<VekPoint2F> points, uint32_t capacity = 8,
                        uint8_t flags = VekPolylineFlag::Bounds) {
    auto* line = new VekPolyline2F(capacity, flags);
    for (const VekPoint2F& p : points)
        line->addPoint(&p);
    return line;
}

// A failed ASSERT here leaves only this helper, so the calling test goes on to its next check.
void expectPoint(const VekPoint2F* p, float x, float y, float tolerance = 1e-4f) {
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x(), x, tolerance);
    EXPECT_NEAR(p->y(), y, tolerance);
}

void expectRect(const VekRect2F* r, float x, float y, float width, float height) {
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->x(), x);
    EXPECT_FLOAT_EQ(r->y(), y);
    EXPECT_FLOAT_EQ(r->width(), width);
    EXPECT_FLOAT_EQ(r->height(), height);
}

TEST(VekPolylineTest, AddingPointsKeepsLengthsAnglesAndBounds) {
    VekPolyline2F* line = polyline({{0, 0}, {3, 4}, {3, 10}});
    EXPECT_EQ(line->dimensions(), 2);
    EXPECT_EQ(line->pathKind(), VekPathKind::Polyline);
    EXPECT_EQ(line->pointCount(), 3u);
    EXPECT_EQ(line->lastIndex(), 2u);
    EXPECT_EQ(line->lengths()[0], 0.0f);
    // lengths() holds the distance from the first point to each point: 0, 5 (the 3-4-5 triangle)
    // and 11.
    EXPECT_FLOAT_EQ(line->lengthAt(1), 5.0f);
    EXPECT_FLOAT_EQ(line->totalLength(), 11.0f);
    // segmentLength(i) runs from point i to point i + 1; the last point starts no segment, so
    // index 2 gives 0.
    EXPECT_FLOAT_EQ(line->segmentLength(1), 6.0f);
    EXPECT_EQ(line->segmentLength(2), 0.0f);
    EXPECT_EQ(line->lengthAt(3), 0.0f);
    // atan2(4, 3) is 53.13 degrees; the second segment points straight along +y, so 90.
    EXPECT_NEAR(line->angles()[0], 53.1301f, 1e-3f);
    EXPECT_NEAR(line->angles()[1], 90.0f, 1e-4f);
    // 7 lies between the running lengths 5 and 11, so segment 1; 11 itself and -1 are clamped to
    // the last and first segment.
    EXPECT_EQ(line->segmentAt(7.0f), 1u);
    EXPECT_EQ(line->segmentAt(2.0f), 0u);
    EXPECT_EQ(line->segmentAt(11.0f), 1u);
    EXPECT_EQ(line->segmentAt(-1.0f), 0u);
    expectRect(line->bounds(), 0, 0, 3, 10);
    expectPoint(line->lastPoint(), 3, 10);
    EXPECT_EQ(line->pointAt(3), nullptr);

    VekPoint2F v;
    // The vector is point 2 minus point 1: (3, 10) - (3, 4) = (0, 6).
    EXPECT_EQ(line->segmentVector(1, &v), 0);
    expectPoint(&v, 0, 6);
    EXPECT_EQ(line->segmentVector(2, &v), -1);
    EXPECT_EQ(line->segmentVector(0, nullptr), -1);
    EXPECT_EQ(line->addPoint(nullptr), -1);
    vekRelease(line);

    // Nothing to measure: no stale or unset entry is read.
    VekPolyline2F empty;
    EXPECT_EQ(empty.totalLength(), 0.0f);
    EXPECT_EQ(empty.lastPoint(), nullptr);
    EXPECT_EQ(empty.bounds(), nullptr);
    EXPECT_EQ(empty.segmentVector(0, &v), -1);
    EXPECT_EQ(empty.updateMetrics(VekPolylineFlag::Lengths, 0, 1), -1);
    // A default-built polyline starts with room for 200 points.
    EXPECT_EQ(empty.capacity(), 200u);
    empty.addPoint(-2.0f, 5.0f);
    // One point has no segment, so its running length and the total stay 0.
    EXPECT_EQ(empty.lengths()[0], 0.0f);
    EXPECT_EQ(empty.totalLength(), 0.0f);
}

TEST(VekPolylineTest, StorageGrowsByItsStepAndSmallPolylinesStayFull) {
    VekPolyline2F* line = polyline({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, 2);
    EXPECT_EQ(line->pointCount(), 5u);
    // From a capacity of 2, five points end at 6, the next multiple of the starting 2 at or above
    // five.
    EXPECT_EQ(line->capacity(), 6u);
    EXPECT_FLOAT_EQ(line->totalLength(), 4.0f);
    expectPoint(line->pointAt(1), 1, 0);
    expectRect(line->bounds(), 0, 0, 2, 2);
    vekRelease(line);

    // Below two points there is no growth step: the full polyline keeps what it has.
    VekPolyline2F one(1, 0);
    // With capacity 1 and nothing to grow by, the second add returns -2 and the first point stays.
    EXPECT_EQ(one.addPoint(4.0f, 4.0f), 0);
    EXPECT_EQ(one.addPoint(5.0f, 5.0f), -2);
    EXPECT_EQ(one.pointCount(), 1u);
    expectPoint(one.lastPoint(), 4, 4);
}

TEST(VekPolylineTest, UpdateMetricsAfterMovingPoints) {
    VekPolyline2F* line = polyline({{0, 0}, {3, 4}, {3, 10}, {3, 12}});
    const VekPoint2F flip(1, -1);
    // Flipping y gives (0,0), (3,-4), (3,-10), (3,-12).
    line->scale(&flip);
    // Moving points leaves the metrics until asked.
    expectRect(line->bounds(), 0, 0, 3, 12);
    EXPECT_NEAR(line->angles()[0], 53.1301f, 1e-3f);

    // Point 2 touches segments 1 and 2 only.
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Angles, 2, 1), 0);
    // Segment 0 was not in the range, so it keeps the stale pre-flip angle rather than 306.87.
    EXPECT_NEAR(line->angles()[0], 53.1301f, 1e-3f);
    // Both segments now point along -y, which reads as 270 in the 0 to 360 range.
    EXPECT_NEAR(line->angles()[1], 270.0f, 1e-3f);
    EXPECT_NEAR(line->angles()[2], 270.0f, 1e-3f);
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Bounds, 0, 4), 0);
    expectRect(line->bounds(), 0, -12, 3, 12);

    const VekPoint2F twice(2, 2);
    const VekPoint2F shift(10, 0);
    line->scale(&twice);
    // Doubled and shifted, the points are (10,0), (16,-8), (16,-20), (16,-24).
    line->translate(&shift);
    // Recomputing point 1 moves every later length by its change.
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Lengths, 0, 1), 0);
    // Segment 0 is now sqrt(36 + 64) = 10, up from 5; the later stale lengths 11 and 13 move by
    // the same +5 to 16 and 18.
    EXPECT_FLOAT_EQ(line->lengthAt(1), 10.0f);
    EXPECT_FLOAT_EQ(line->totalLength(), 18.0f);
    // A count past the last point is accepted, and all three metrics are rebuilt from the moved
    // points.
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Lengths | VekPolylineFlag::Angles |
                                      VekPolylineFlag::Bounds,
                                  0, 100),
              0);
    // The true segments are 10, 12 and 4, so 26; segment 0 is (6, -8), whose angle of -53.13
    // degrees reads as 306.87.
    EXPECT_FLOAT_EQ(line->totalLength(), 26.0f);
    EXPECT_NEAR(line->angles()[0], 306.8699f, 1e-3f);
    expectRect(line->bounds(), 10, -24, 6, 24);

    // Start index 4 is past the last point (3), and a count of 0 covers nothing; both are refused.
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Lengths, 4, 1), -1);
    EXPECT_EQ(line->updateMetrics(VekPolylineFlag::Lengths, 0, 0), -1);
    // Null offsets leave the points alone, so point 3 is still (16, -24).
    line->translate(nullptr);
    line->scale(nullptr);
    expectPoint(line->pointAt(3), 16, -24);
    vekRelease(line);
}

TEST(VekPolylineTest, LocatorWalksByDistance) {
    VekPolyline2F* line = polyline({{0, 0}, {3, 4}, {3, 10}});
    VekPolylineLocator locator;
    VekBezier3F curve(4);
    EXPECT_EQ(locator.isConcrete(), 1);
    // A bezier curve is refused; only the polyline is taken, and its total length 11 becomes the
    // duration, which setDuration cannot change.
    EXPECT_EQ(locator.setPath(&curve), -1);
    EXPECT_EQ(locator.setPath(line), 1);
    EXPECT_EQ(locator.path(), line);
    EXPECT_FLOAT_EQ(locator.duration(), 11.0f);
    locator.setDuration(3.0f);
    EXPECT_FLOAT_EQ(locator.duration(), 11.0f);

    VekPoint2F at;
    EXPECT_EQ(line->pointAtLocator(&locator, &at), 0);
    expectPoint(&at, 0, 0);
    EXPECT_EQ(locator.advance(0.0f), S::None);
    // Position 7 is 2 past the start of segment 1 at (3, 4), so the point is (3, 6).
    EXPECT_EQ(locator.advance(7.0f), S::Moved);
    EXPECT_EQ(locator.segmentIndex(), 1u);
    EXPECT_EQ(line->pointAtLocator(&locator, &at), 0);
    expectPoint(&at, 3, 6);
    EXPECT_EQ(locator.setPosition(2.5f), S::Moved);
    EXPECT_EQ(line->pointAtLocator(&locator, &at), 0);
    // 2.5 is half of segment 0's length 5, halfway from (0,0) to (3,4).
    expectPoint(&at, 1.5f, 2);
    // Past the end the locator stops at (3, 10) and reports Finished.
    EXPECT_EQ(locator.advance(20.0f), S::Finished);
    EXPECT_EQ(line->pointAtLocator(&locator, &at), 0);
    expectPoint(&at, 3, 10);
    // No finished test: another step forward reports Finished again.
    EXPECT_EQ(locator.advance(1.0f), S::Finished);
    locator.toEnd();
    // toEnd leaves the locator on index 2, the last point, not the last segment.
    EXPECT_EQ(locator.segmentIndex(), 2u);

    VekPolylineLocator copy;
    copy.copyFrom(&locator);
    EXPECT_EQ(copy.path(), line);
    // The helper's own reference, the locator and the copy each hold the line: three.
    EXPECT_EQ(line->retainCount(), 3);

    // A locator placed on a longer polyline names a segment this one lacks.
    VekPolyline2F* shorter = polyline({{0, 0}, {20, 0}});
    locator.reset();
    EXPECT_EQ(locator.setPosition(3.0f), S::Moved);
    // The locator still walks the longer line; position 3 lies in segment 0, which on shorter runs
    // from (0,0) along x, giving (3, 0).
    EXPECT_EQ(shorter->pointAtLocator(&locator, &at), 0);
    expectPoint(&at, 3, 0);
    EXPECT_EQ(locator.setPosition(8.0f), S::Moved);
    EXPECT_EQ(locator.segmentIndex(), 1u);
    // Position 8 puts the locator on segment 1, which shorter lacks, so -2.
    EXPECT_EQ(shorter->pointAtLocator(&locator, &at), -2);
    EXPECT_EQ(line->pointAtLocator(nullptr, &at), -1);
    EXPECT_EQ(line->pointAtLocator(&locator, nullptr), -1);
    VekPolyline2F empty(4, 0);
    // An empty polyline has no point to place the locator on.
    EXPECT_EQ(empty.pointAtLocator(&locator, &at), -1);

    EXPECT_EQ(locator.setPath(nullptr), 0);
    EXPECT_EQ(locator.duration(), 0.0f);
    vekRelease(shorter);
    vekRelease(line);
}

TEST(VekPolylineTest, FileRoundTripKeepsNamePointsAndMetrics) {
    TempDir dir;
    // Mixed signs, a fraction and 1e6 check that coordinates survive the text form.
    VekPolyline2F* line = polyline({{1.5f, -2.25f}, {4.5f, 1.75f}, {-3.0f, 1e6f}, {0.1f, 0.2f}});
    line->setName("wave");
    const std::string file = dir.file("wave.vph");
    ASSERT_EQ(line->saveFile(file.c_str(), true), 0);
    // A null path is refused with -1; a file in a missing directory cannot be written and gives
    // -2.
    EXPECT_EQ(line->saveFile(nullptr, false), -1);
    EXPECT_EQ(line->saveFile(dir.file("none/x.vph").c_str(), false), -2);

    // Loading replaces whatever the polyline held.
    VekPolyline2F* back = polyline({{9, 9}, {8, 8}}, 2);
    // The two points already in back must be replaced, not kept ahead of the loaded ones.
    ASSERT_EQ(back->loadFile(file.c_str()), 0);
    ASSERT_EQ(back->pointCount(), line->pointCount());
    for (uint32_t i = 0; i < line->pointCount(); ++i) {
        EXPECT_TRUE(back->pointAt(i)->isEqual(line->pointAt(i))) << "point " << i;
        EXPECT_FLOAT_EQ(back->lengthAt(i), line->lengthAt(i)) << "length " << i;
    }
    for (uint32_t i = 0; i + 1 < line->pointCount(); ++i)
        EXPECT_FLOAT_EQ(back->angles()[i], line->angles()[i]) << "angle " << i;
    EXPECT_TRUE(back->bounds()->isEqual(line->bounds()));
    ASSERT_NE(back->name(), nullptr);
    EXPECT_EQ(back->name()->toString(0), "wave");

    // An empty polyline writes an empty points array and reads back empty.
    VekPolyline2F nothing(4, 0);
    // Overwrites the same file, so the next load reads the empty document.
    ASSERT_EQ(nothing.saveFile(file.c_str(), false), 0);
    EXPECT_EQ(back->loadFile(file.c_str()), 0);
    EXPECT_EQ(back->pointCount(), 0u);
    vekRelease(back);
    vekRelease(line);
}

TEST(VekPolylineTest, LoadingReadsWhatItCanAndRefusesWhatIsNotADocument) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        int32_t result;
        uint32_t points;
    };
    const Case cases[] = {
        {"not JSON", "{\"paths\": [", -4, 0},
        {"empty file", "", -3, 0},
        {"paths not an array", R"({"paths": {"points": [{"point_coords": [1, 2]}]}})", 0, 0},
        {"first path not an object", R"({"paths": [[{"point_coords": [1, 2]}]]})", 0, 0},
        {"no points", R"({"paths": [{"points": []}]})", 0, 0},
        {"only the first path", R"({"paths": [{"points": [{"point_coords": [1, 2]}]},
                                               {"points": [{}, {}]}]})",
         0, 1},
        {"short and missing coordinates read as 0",
         R"({"paths": [{"points": [{"point_coords": [6]}, {"other": 1}, "x"]}]})", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* line = new VekPolyline2F(4, VekPolylineFlag::Bounds);
        line->addPoint(50.0f, 50.0f);
        // Each case starts from one point at (50, 50) so a failed load can be told from a load
        // that read nothing.
        EXPECT_EQ(line->loadFile(dir.write("p.vph", c.text).c_str()), c.result);
        if (c.result == 0) {
            EXPECT_EQ(line->pointCount(), c.points);
            // A polyline built with bounds keeps a rectangle through every load.
            ASSERT_NE(line->bounds(), nullptr);
            if (c.points == 0) {
                EXPECT_TRUE(line->bounds()->isZero());
            }
        } else {
            // A refused file leaves the polyline as it was, still holding its one point.
            EXPECT_EQ(line->pointCount(), 1u);
        }
        vekRelease(line);
    }

    VekPolyline2F line(4, VekPolylineFlag::Bounds);
    EXPECT_EQ(line.loadFile(nullptr), -1);
    EXPECT_EQ(line.loadFile(dir.file("missing.vph").c_str()), -2);
    ASSERT_EQ(line.loadFile(dir.write("p.vph", R"({"paths": [{"points": [
        {"point_coords": [6]}, {"other": 1}, {"point_coords": [2, -4]}]}]})")
                                .c_str()),
              0);
    // A point with one coordinate reads (6, 0) and one without point_coords reads (0, 0).
    expectPoint(line.pointAt(0), 6, 0);
    expectPoint(line.pointAt(1), 0, 0);
    // The points (6,0), (0,0), (2,-4) span x from 0 to 6 and y from -4 to 0.
    expectRect(line.bounds(), 0, -4, 6, 4);
    // Segment 0 is 6 long and segment 1 is (2, -4), sqrt(20) long.
    EXPECT_FLOAT_EQ(line.totalLength(), 6.0f + std::sqrt(20.0f));
    line.clear();
    ASSERT_NE(line.bounds(), nullptr);
    EXPECT_TRUE(line.bounds()->isZero());
    // Clearing frees the storage too, so capacity drops to 0 while the rectangle stays.
    EXPECT_EQ(line.capacity(), 0u);
    // A cleared polyline grows again by its step.
    EXPECT_EQ(line.addPoint(1.0f, 1.0f), 0);
    // A single point gives a rectangle of zero width and height at that point.
    expectRect(line.bounds(), 1, 1, 0, 0);
}

// Moves every point onto a grid of 10 and refuses points left of x = 0.
class SnapDelegate : public VekPolyline2FCreatorDelegate {
public:
    // Returning -1 refuses the point; rounding is to the nearest 10, so 12 becomes 10 and 38
    // becomes 40.
    int32_t filterPoint(VekPolyline2FCreator*, float* x, float* y) override {
        if (*x < 0.0f)
            return -1;
        *x = std::round(*x / 10.0f) * 10.0f;
        *y = std::round(*y / 10.0f) * 10.0f;
        return 0;
    }
};

TEST(VekPolylineTest, CreatorRecordsStrokes) {
    // The first argument holds the creator's flags: 0 leaves it disabled, so nothing is recorded
    // until enable.
    VekPolyline2FCreator creator(0, 4, VekPolylineFlag::Bounds);
    // Disabled, a stroke records nothing.
    EXPECT_EQ(creator.beginStroke(1.0f, 1.0f), 0);
    EXPECT_EQ(creator.polylineCount(), 0u);
    // With no polyline to add to, the point is refused.
    EXPECT_EQ(creator.addStrokePoint(false, 1.0f, 1.0f), -1);

    creator.enable();
    EXPECT_EQ(creator.beginStroke(0.0f, 0.0f), 0);
    EXPECT_EQ(creator.isDrawing(), 1);
    EXPECT_EQ(creator.continueStroke(3.0f, 4.0f), 0);
    creator.endStroke();
    EXPECT_EQ(creator.isDrawing(), 0);
    // After endStroke the move is accepted but adds nothing, so the stroke keeps two points.
    EXPECT_EQ(creator.continueStroke(9.0f, 9.0f), 0);
    VekPolyline2F* first = creator.lastPolyline();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pointCount(), 2u);
    EXPECT_FLOAT_EQ(first->totalLength(), 5.0f);
    expectRect(first->bounds(), 0, 0, 3, 4);

    // Without KeepPaths a new stroke replaces the old one; with it, strokes pile up.
    creator.beginStroke(5.0f, 5.0f);
    EXPECT_EQ(creator.polylineCount(), 1u);
    creator.enableKeepPaths();
    creator.endStroke();
    creator.beginStroke(6.0f, 6.0f);
    EXPECT_EQ(creator.polylineCount(), 2u);
    EXPECT_EQ(creator.polylineAt(2), nullptr);
    // With KeepPaths on, index 0 is the older stroke, begun at (5, 5).
    expectPoint(creator.polylineAt(0)->pointAt(0), 5, 5);

    // Points closer than the minimum distance are skipped.
    creator.setMinDistance(2.0f);
    EXPECT_FLOAT_EQ(creator.minSquaredDistance(), 4.0f);
    creator.enableMinDistance();
    // From (6, 6) the squared distance is 0.81 + 1.44 = 2.25, below 4, so the point is skipped and
    // 1 returned.
    EXPECT_EQ(creator.continueStroke(6.9f, 7.2f), 1);
    // This one is exactly 2 away, a squared distance of 4, which is not below the minimum and is
    // kept.
    EXPECT_EQ(creator.continueStroke(6.0f, 8.0f), 0);
    EXPECT_EQ(creator.lastPolyline()->pointCount(), 2u);

    // The delegate sees every stroke point and may change or refuse it.
    SnapDelegate snap;
    creator.setDelegate(&snap);
    creator.disableMinDistance();
    // The delegate refuses x = -1, and the creator reports that as -2.
    EXPECT_EQ(creator.continueStroke(-1.0f, 30.0f), -2);
    EXPECT_EQ(creator.continueStroke(12.0f, 38.0f), 0);
    expectPoint(creator.lastPolyline()->lastPoint(), 10, 40);
    // With false the point is stored as given, (12, 38), without the delegate's snapping.
    EXPECT_EQ(creator.addStrokePoint(false, 12.0f, 38.0f), 0);
    expectPoint(creator.lastPolyline()->lastPoint(), 12, 38);
    // A stroke whose first point is refused is not drawing.
    creator.endStroke();
    EXPECT_EQ(creator.beginStroke(-5.0f, 0.0f), -2);
    EXPECT_EQ(creator.isDrawing(), 0);
    creator.setDelegate(nullptr);

    // The pointer forms take the mouse position; the polylines keep their capacity.
    VekMouseState mouse;
    mouse.setPosition(VekPoint2I(7, 8));
    creator.clearPolylines();
    EXPECT_EQ(creator.beginStroke(&mouse), 0);
    for (int i = 1; i <= 5; ++i) {
        mouse.setPosition(VekPoint2I(7 + i, 8));
        EXPECT_EQ(creator.continueStroke(&mouse), 0);
    }
    creator.endStroke(&mouse);
    // The start plus five moves make six points; ending at the last position adds none, and the
    // polyline grows past its capacity of 4.
    EXPECT_EQ(creator.lastPolyline()->pointCount(), 6u);
    expectPoint(creator.lastPolyline()->lastPoint(), 12, 8);
    // The cast picks the mouse-state overload; a null state is refused with -1.
    EXPECT_EQ(creator.beginStroke(static_cast<const VekMouseState*>(nullptr)), -1);

    // A full polyline without a growth step refuses the point.
    VekPolyline2FCreator tight(VekPathCreatorFlag::Enabled, 1, 0);
    EXPECT_EQ(tight.beginStroke(0.0f, 0.0f), 0);
    // Capacity 1 and polyline flags 0 leave no growth step, so the second point does not fit.
    EXPECT_EQ(tight.continueStroke(1.0f, 1.0f), -2);
}

} // namespace
