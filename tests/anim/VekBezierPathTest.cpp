/*
 * Covers the cubic Bézier helper VekBezier::cubicInterpolate, VekBezier3F point storage with
 * cached per-segment lengths, VekBezierLocator walking such a path by distance, the path's JSON
 * file format, and the flag setters of VekPathCreator and VekPathRenderer. Paths are reference
 * counted. Tests create them with new, the locator and its copies retain them, and vekRelease
 * drops each reference. straightPath recomputes the cached lengths after adding its points, and a
 * test that moves a point calls updateLengths for it before reading lengths again.
 */
#include "anim/VekBezier.h"
#include "anim/VekBezier3F.h"
#include "anim/VekBezierLocator.h"
#include "anim/VekPath.h"
#include "anim/VekPathCreator.h"
#include "anim/VekPathRenderer.h"
#include "anim/VekProgress.h"
#include "core/text/VekStringU16.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace S = VekProgressStatus;

namespace {

// A path of straight segments: every control point lies on its point.
VekBezier3F* straightPath(std::initializer_list<VekPoint3F> points, uint32_t capacity = 8) {
    auto* path = new VekBezier3F(capacity);
    for (const VekPoint3F& p : points)
        path->addPoint(&p, &p);
    path->updateLengths(0, path->pointCount());
    return path;
}

TEST(VekBezierTest, CubicInterpolateEndsAndDefaults) {
    const float p0[2] = {0, 10};
    const float p1[2] = {1, 20};
    float out[2];
    // Null controls count as the end points themselves, so the curve reduces to a line and t = 0.5
    // gives the midpoint 0.5.
    EXPECT_EQ(VekBezier::cubicInterpolate(2, p0, nullptr, nullptr, p1, out, 0.0f), 0);
    EXPECT_FLOAT_EQ(out[1], 10.0f);
    EXPECT_EQ(VekBezier::cubicInterpolate(2, p0, nullptr, nullptr, p1, out, 1.0f), 0);
    EXPECT_FLOAT_EQ(out[1], 20.0f);
    EXPECT_EQ(VekBezier::cubicInterpolate(2, p0, nullptr, nullptr, p1, out, 0.5f), 0);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    const float c2[2] = {2, 20};
    // In one dimension this is 0.125*0 + 0.375*0 + 0.375*2 + 0.125*1 = 0.875.
    EXPECT_EQ(VekBezier::cubicInterpolate(1, p0, p0, c2, p1, out, 0.5f), 0);
    EXPECT_FLOAT_EQ(out[0], 0.75f + 0.125f);
    // A null end point returns 1 and writes the start point.
    EXPECT_EQ(VekBezier::cubicInterpolate(2, p0, nullptr, nullptr, nullptr, out, 0.5f), 1);
    EXPECT_FLOAT_EQ(out[1], 10.0f);
    EXPECT_EQ(VekBezier::cubicInterpolate(0, p0, nullptr, nullptr, p1, out, 0.5f), -1);
    EXPECT_EQ(VekBezier::cubicInterpolate(1, nullptr, nullptr, nullptr, p1, out, 0.5f), -1);
}

TEST(VekBezierTest, LengthsAndSegments) {
    // The segment lengths are 5, 10 and 2, for a total of 17. lengths()[i] holds the length of the
    // segment ending at point i, so entry 0 is 0.
    VekBezier3F* path = straightPath({{0, 0, 0}, {3, 4, 0}, {3, 4, 10}, {3, 4, 12}});
    EXPECT_NEAR(path->segmentLength(0, 32), 5.0f, 1e-4f);
    EXPECT_EQ(path->lengths()[0], 0.0f);
    EXPECT_NEAR(path->totalLength(), 17.0f, 1e-4f);
    // segmentAt clamps to segments 0..2: the total length maps to the last segment and a negative
    // distance to the first.
    EXPECT_EQ(path->segmentAt(path->totalLength()), 2u);
    EXPECT_EQ(path->segmentAt(0.0f), 0u);
    EXPECT_EQ(path->segmentAt(4.9f), 0u);
    EXPECT_EQ(path->segmentAt(5.5f), 1u);
    EXPECT_EQ(path->segmentAt(15.5f), 2u);
    EXPECT_EQ(path->segmentAt(-3.0f), 0u);

    // Moving point 1 changes its own length and shifts the later ones by the change.
    VekPoint3F moved(6, 8, 0);
    path->setPointAt(1, &moved, &moved, &moved);
    EXPECT_EQ(path->updateLengths(1, 1), 0);
    EXPECT_NEAR(path->lengths()[1], 10.0f, 1e-4f);
    // Segment 0 grows from 5 to 10 and segment 1 becomes sqrt(125) instead of 10, so the total is
    // 17 + 5 + (sqrt(125) - 10).
    EXPECT_NEAR(path->totalLength(), 22.0f + (std::sqrt(9.0f + 16.0f + 100.0f) - 10.0f), 1e-3f);
    // Start index 4 is past the four points, and a count of 0 is refused.
    EXPECT_EQ(path->updateLengths(4, 1), -1);
    EXPECT_EQ(path->updateLengths(0, 0), -1);

    VekPoint3F out;
    // The last point has no segment after it, so the call returns 1 and writes that point itself.
    EXPECT_EQ(path->pointOnSegment(3, &out, 0.5f), 1);
    EXPECT_TRUE(out.isEqual(VekPoint3F(3, 4, 12)));
    EXPECT_EQ(path->pointOnSegment(4, &out, 0.5f), -2);
    EXPECT_EQ(path->pointOnSegment(0, nullptr, 0.5f), -1);
    vekRelease(path);
}

TEST(VekBezierTest, StorageGrowsAndSmallPathsStayInBounds) {
    // Starting at capacity 2, the third point grows the storage to 4.
    VekBezier3F* path = straightPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 2);
    EXPECT_EQ(path->pointCount(), 3u);
    EXPECT_EQ(path->capacity(), 4u);
    EXPECT_TRUE(path->pointAt(2)->point.isEqual(VekPoint3F(2, 0, 0)));
    vekRelease(path);

    // Below two there is no growth step: a full path refuses more points.
    VekBezier3F tiny(1);
    VekPoint3F p(1, 1, 1);
    EXPECT_EQ(tiny.addPoint(&p, &p), -2);
    EXPECT_EQ(tiny.pointCount(), 0u);
    EXPECT_EQ(tiny.addPoint(nullptr), -1);
    EXPECT_EQ(tiny.totalLength(), 0.0f);

    VekBezier3F one(4);
    one.addPoint(&p, &p);
    one.updateLengths(0, 1);
    EXPECT_EQ(one.totalLength(), 0.0f);
    VekBezierLocator locator(&one);
    // With a total length of 0 the locator finishes on the first advance and stays at position 0.
    EXPECT_EQ(locator.advance(1.0f), S::Finished);
    EXPECT_EQ(locator.position(), 0.0f);
}

TEST(VekBezierTest, LocatorWalksByDistance) {
    VekBezier3F* path = straightPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    VekBezierLocator locator;
    VekPath plain;
    // A plain VekPath is refused with -1, and a refusal leaves an already set Bézier path in
    // place.
    EXPECT_EQ(locator.setPath(&plain), -1);
    EXPECT_EQ(locator.setPath(path), 1);
    EXPECT_EQ(locator.setPath(&plain), -1);
    EXPECT_EQ(locator.path(), path);
    // The locator's duration is the path's total length, 10 + 10.
    EXPECT_NEAR(locator.duration(), 20.0f, 1e-3f);
    EXPECT_EQ(locator.advance(0.0f), S::None);
    // 15 lies past the first 10, so the walk is 5 into segment 1, at (10, 5).
    EXPECT_EQ(locator.advance(15.0f), S::Moved);
    EXPECT_EQ(locator.segmentIndex(), 1u);
    VekPoint3F at;
    EXPECT_EQ(path->pointAtLocator(&locator, &at), 0);
    EXPECT_NEAR(at.x(), 10.0f, 1e-3f);
    EXPECT_NEAR(at.y(), 5.0f, 1e-2f);
    // 25 passes the end at 20, and the locator stays on the last segment.
    EXPECT_EQ(locator.advance(10.0f), S::Finished);
    EXPECT_EQ(locator.segmentIndex(), 1u);
    // No finished test here: another step forward reports Finished again.
    EXPECT_EQ(locator.advance(1.0f), S::Finished);
    EXPECT_EQ(locator.isFinished(), 1);

    VekBezierLocator copy;
    copy.copyFrom(&locator);
    EXPECT_EQ(copy.path(), path);
    // The test's own reference plus one each for the locator and its copy.
    EXPECT_EQ(path->retainCount(), 3);
    locator.reset();
    EXPECT_EQ(locator.segmentIndex(), 0u);
    // Detaching drops the locator's reference, and its duration falls to 0.
    EXPECT_EQ(locator.setPath(nullptr), 0);
    EXPECT_EQ(locator.duration(), 0.0f);
    vekRelease(path);
}

TEST(VekBezierTest, PathFileRoundTrip) {
    TempDir dir;
    auto* path = new VekBezier3F(4);
    path->setName("swing");
    VekBezierPoint a;
    a.point.set(1, 2, 3);
    a.control1.set(0.5f, 0, 0);
    a.control2.set(1.5f, 2, 3);
    VekBezierPoint b;
    b.point.set(-4, 5, 6.25f);
    b.control1.set(-3, 5, 6);
    path->addPoint(&a);
    path->addPoint(&b);
    std::string file = dir.file("swing.vph");
    ASSERT_EQ(path->saveFile(file.c_str(), true), 0);
    EXPECT_EQ(path->saveFile(nullptr, true), -1);
    EXPECT_EQ(path->saveFile(dir.file("none/x").c_str(), true), -2);

    cJSON* root = cJSON_Parse(TempDir::readPath(file).c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(root, "path_type")), "bezier_curve");
    VekBezier3F back(2);
    EXPECT_EQ(back.fromJSON(root), 0);
    cJSON_Delete(root);
    ASSERT_EQ(back.pointCount(), 2u);
    EXPECT_EQ(back.name()->toString(0), "swing");
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(back.pointAt(i)->point.isEqual(path->pointAt(i)->point));
        EXPECT_TRUE(back.pointAt(i)->control1.isEqual(path->pointAt(i)->control1));
        EXPECT_TRUE(back.pointAt(i)->control2.isEqual(path->pointAt(i)->control2));
    }
    EXPECT_EQ(back.fromJSON(nullptr), -4);

    // A document without points empties the path; short arrays leave the rest 0.
    cJSON* bad = cJSON_Parse(R"({"paths":[{"points":[{"point_coords":[7]}]}]})");
    EXPECT_EQ(back.fromJSON(bad), 0);
    cJSON_Delete(bad);
    ASSERT_EQ(back.pointCount(), 1u);
    EXPECT_TRUE(back.pointAt(0)->point.isEqual(VekPoint3F(7, 0, 0)));
    cJSON* none = cJSON_Parse(R"({"paths":{"points":[]}})");
    back.fromJSON(none);
    cJSON_Delete(none);
    EXPECT_EQ(back.pointCount(), 0u);
    vekRelease(path);
}

TEST(VekPathTest, CreatorAndRendererFlags) {
    VekPathCreator creator(VekPathCreatorFlag::KeepPaths);
    creator.enable();
    creator.disableKeepPaths();
    creator.enableMinDistance();
    // The constructor's KeepPaths bit is cleared again, leaving Enabled and MinDistance.
    EXPECT_EQ(creator.flags(), VekPathCreatorFlag::Enabled | VekPathCreatorFlag::MinDistance);
    creator.setMinDistance(3.0f);
    // The minimum distance is kept squared: 3 * 3 = 9.
    EXPECT_FLOAT_EQ(creator.minSquaredDistance(), 9.0f);

    VekPathRenderer renderer;
    renderer.setFlags(VekPathRendererFlag::TexCoords | VekPathRendererFlag::VertexColors);
    // clearFlags removes only the given bit and keeps TexCoords.
    renderer.clearFlags(VekPathRendererFlag::VertexColors);
    EXPECT_EQ(renderer.hasFlags(VekPathRendererFlag::TexCoords), 1);
    EXPECT_EQ(renderer.hasFlags(3), 0);
}

} // namespace
