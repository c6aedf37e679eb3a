/*
 * Exercises VekFace, a triangle whose normal, plane distance, centre and radius are computed when
 * first asked for and tracked as bits in flags(). The tests build faces from unitFace and check
 * how setters, copying, flipping and moving affect those cached values. They then test segments,
 * infinite lines and triangles against the face's plane and its interior. They also build planes
 * through the face's edges, as faces and as a raw normal and distance.
 */
#include "core/math/VekFace.h"
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The counter-clockwise unit triangle in the plane z = 0, seen from +z.
VekFace unitFace() {
    // The vertices are passed by pointer to locals that end with this function, so the later tests
    // rely on the face keeping its own coordinates.
    const VekPoint3F a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    return VekFace(&a, &b, &c);
}

TEST(VekFaceTest, PlaneCentreAndRadius) {
    VekFace face = unitFace();
    // A fresh face has only its vertices set; nothing is cached until a query asks for it.
    EXPECT_EQ(face.flags(), VekFace::kVerticesSet);
    expectPoint(*face.normal(), 0, 0, 1);
    EXPECT_EQ(face.planeDistance(), 0.0f);
    // The centre is the vertex average (1/3, 1/3, 0); the radius matches the distance to (1, 0, 0)
    // or (0, 1, 0), sqrt(4/9 + 1/9) = sqrt(5)/3, the larger of the three vertex distances.
    expectPoint(*face.center(), 1.0f / 3.0f, 1.0f / 3.0f, 0);
    EXPECT_NEAR(face.radius(), std::sqrt(5.0f) / 3.0f, 1e-6f);

    VekFace high;
    high.setVertexCoordinates(0, 0, 2, 2, 0, 2, 0, 2, 2);
    // The raw cross product of the edges (2, 0, 0) and (0, 2, 0) is (0, 0, 4).
    high.computeNormal(false);
    // Not normalised when asked not to.
    expectPoint(*high.normal(), 0, 0, 4);
    // After invalidation the normal is recomputed at unit length, so the plane distance for the
    // plane z = 2 comes out as -2 and signedDistance is n·p + d: 5 - 2 = 3.
    high.invalidateNormal();
    EXPECT_FLOAT_EQ(high.planeDistance(), -2.0f);
    EXPECT_FLOAT_EQ(high.signedDistance(VekPoint3F(7, 7, 5)), 3.0f);
    EXPECT_FLOAT_EQ(VekFace::planeSignedDistance(VekPoint3F(0, 0, 5), VekPoint3F(0, 0, 1), -2.0f),
                    3.0f);

    // No vertices, or an index past the third: nothing to read.
    const VekFace empty;
    EXPECT_EQ(empty.vertex(0), nullptr);
    EXPECT_EQ(face.vertex(3), nullptr);
    // An index past the third vertex reads as 0 instead of failing.
    EXPECT_EQ(face.vertexX(3), 0.0f);
    EXPECT_EQ(face.vertexX(1), 1.0f);
    EXPECT_EQ(face.vertexY(2), 1.0f);
}

TEST(VekFaceTest, SettersInvalidateWhatTheyChange) {
    VekFace face = unitFace();
    face.normal();
    face.planeDistance();
    face.radius();
    // Moving a vertex drops every cached value.
    face.setVertex(2, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(face.flags(), VekFace::kVerticesSet);
    expectPoint(*face.normal(), 0, -std::sqrt(0.5f), std::sqrt(0.5f));
    // Out-of-range indices and null points change nothing.
    const uint8_t flags = face.flags();
    // Index 3 is past the last vertex.
    face.setVertex(3, 5.0f, 5.0f, 5.0f);
    face.setVertex(0, nullptr);
    EXPECT_EQ(face.flags(), flags);
    // The two-coordinate form keeps z.
    face.setVertex(2, 0.5f, 0.5f);
    EXPECT_EQ(face.vertexZ(2), 1.0f);
    // A source without vertices is ignored.
    const VekFace empty;
    face.setVerticesFromFace(&empty);
    face.setVerticesFromFace(nullptr);
    // Vertex 2 still holds the 0.5 set above, so neither call changed anything.
    EXPECT_EQ(face.vertexX(2), 0.5f);
    const VekFace unit = unitFace();
    face.setVerticesFromFace(&unit);
    expectPoint(*face.normal(), 0, 0, 1);

    // The same normal again keeps the plane distance; another one invalidates it.
    face.setPlaneDistance(4.0f);
    face.setNormal(0, 0, 1);
    EXPECT_EQ(face.planeDistance(), 4.0f);
    face.setNormal(0, 0, -1);
    EXPECT_EQ(face.planeDistance(), 0.0f);

    // Moving leaves the caches to the caller: the plane distance is stale until invalidated.
    face.translate(VekPoint3F(0, 0, 1));
    EXPECT_EQ(face.planeDistance(), 0.0f);
    face.invalidatePlaneDistance();
    // With normal (0, 0, -1) and the vertices now at z = 1, d = -(n·p) = 1.
    EXPECT_EQ(face.planeDistance(), 1.0f);
}

TEST(VekFaceTest, OffsetAlongNormalUsesTheCurrentNormal) {
    // The normal was never asked for: the face must still move along (0, 0, 1).
    VekFace face = unitFace();
    // Vertex 1 moves from (1, 0, 0) by 2 along (0, 0, 1) to (1, 0, 2).
    face.offsetAlongNormal(2.0f);
    expectPoint(*face.vertex(1), 1, 0, 2);
}

TEST(VekFaceTest, CopyKeepsThePlane) {
    VekFace source = unitFace();
    source.setNormal(0, 0, 1);
    source.setPlaneDistance(-3.0f);
    const VekFace copy(&source);
    VekFace check(copy);
    EXPECT_EQ(check.planeDistance(), -3.0f);
    // With normal (0, 0, 1) and d = -3, the point at z = 3 gives 3 - 3 = 0, so the copy carries
    // the set plane distance, not a recomputed one.
    EXPECT_FLOAT_EQ(check.signedDistance(VekPoint3F(0, 0, 3)), 0.0f);

    // A source without a normal yet: the copy has one; the source stays as it was.
    const VekFace bare = unitFace();
    // The pointer constructor gives the copy a normal even though the const source has none
    // cached.
    VekFace fromBare(&bare);
    EXPECT_TRUE(fromBare.flags() & VekFace::kNormalValid);
    EXPECT_FALSE(bare.flags() & VekFace::kNormalValid);
    expectPoint(*fromBare.normal(), 0, 0, 1);

    const VekFace fromNull(nullptr);
    EXPECT_EQ(fromNull.vertex(0), nullptr);
}

TEST(VekFaceTest, FlipReversesTheWinding) {
    VekFace face = unitFace();
    face.normal();
    // The flip swaps vertices 1 and 2 and leaves vertex 0; the normal then points along -z.
    face.flip();
    expectPoint(*face.vertex(1), 0, 1, 0);
    expectPoint(*face.vertex(2), 1, 0, 0);
    expectPoint(*face.normal(), 0, 0, -1);
}

// Columns: plane is the infinite line against the plane, segment the segment against the plane,
// triangle the segment against the triangle, and line the infinite line against the triangle. A
// hit exactly on a corner or an edge counts as a miss.
TEST(VekFaceTest, SegmentsAgainstThePlaneAndTheTriangle) {
    struct Case {
        const char* what;
        VekPoint3F a, b;
        int32_t plane, segment, triangle, line;
    };
    const Case cases[] = {
        {"through the inside", {0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, 1, 1, 1, 1},
        {"through the corner", {0, 0, 1}, {0, 0, -1}, 1, 1, 0, 0},
        {"through an edge", {0.5f, 0, 1}, {0.5f, 0, -1}, 1, 1, 0, 0},
        {"outside the triangle", {0.8f, 0.8f, 1}, {0.8f, 0.8f, -1}, 1, 1, 0, 0},
        // Stops short of the plane: only the infinite line gets there.
        {"short of the plane", {0.2f, 0.2f, 2}, {0.2f, 0.2f, 1}, 1, 0, 0, 1},
        {"parallel", {0, 0, 1}, {1, 0, 1}, 0, 0, 0, 0},
    };
    // Running both windings shows that the triangle tests do not depend on which side the normal
    // faces.
    for (const bool flipped : {false, true}) {
        VekFace face = unitFace();
        if (flipped)
            face.flip();
        for (const Case& c : cases) {
            // The sentinel shows that a miss leaves the output point untouched.
            VekPoint3F out(9, 9, 9);
            EXPECT_EQ(face.intersectPlane(c.a, c.b, &out), c.plane) << c.what;
            // Every segment here is vertical, so a hit lies at z = 0 straight below a.
            if (c.plane)
                expectPoint(out, c.a.x(), c.a.y(), 0);
            EXPECT_EQ(face.intersectSegment(c.a, c.b, nullptr), c.segment) << c.what;
            out.set(9, 9, 9);
            EXPECT_EQ(face.segmentHitsTriangle(c.a, c.b, &out), c.triangle)
                << c.what << (flipped ? ", flipped" : "");
            if (c.triangle)
                expectPoint(out, c.a.x(), c.a.y(), 0);
            else
                expectPoint(out, 9, 9, 9);
            EXPECT_EQ(face.intersectTriangle(c.a, c.b, nullptr), c.line) << c.what;
        }
    }
}

TEST(VekFaceTest, TrianglesAgainstTheFace) {
    VekFace face = unitFace();
    const VekPoint3F below(0.2f, 0.2f, -1), above(0.2f, 0.2f, 1), far(5, 5, 1);
    // below and above straddle the plane, and the edge between them crosses it at (0.2, 0.2),
    // inside the face.
    EXPECT_EQ(face.intersectsTriangle(&below, &above, &far), 1);
    const VekPoint3F up1(0, 0, 1), up2(1, 0, 1), up3(0, 1, 1);
    EXPECT_EQ(face.intersectsTriangle(&up1, &up2, &up3), 0) << "all in front";
    const VekPoint3F down(0, 0, -1);
    EXPECT_EQ(face.intersectsTriangle(&down, &down, &down), 0) << "all behind";
    const VekPoint3F aside1(10, 10, -1), aside2(10, 10, 1), aside3(11, 10, 1);
    // This triangle straddles the plane, but only near (10, 10), outside the face.
    EXPECT_EQ(face.intersectsTriangle(&aside1, &aside2, &aside3), 0)
        << "crosses the plane elsewhere";
    EXPECT_EQ(face.intersectsTriangle(&below, nullptr, &far), 0);
}

TEST(VekFaceTest, EdgePlanes) {
    VekFace face = unitFace();
    VekFace plane;
    struct Bad {
        uint32_t i, j;
    };
    // Equal indices or an index past 2 are rejected.
    for (const Bad& bad : {Bad{0, 0}, Bad{0, 3}, Bad{5, 1}})
        EXPECT_EQ(face.edgePlane(&plane, bad.i, bad.j), -1) << bad.i << "-" << bad.j;
    EXPECT_EQ(face.edgePlane(nullptr, 0, 1), -1);

    // Edge 0-1 runs along x; its plane faces the inside of the triangle.
    ASSERT_EQ(face.edgePlane(&plane, 0, 1), 0);
    expectPoint(*plane.normal(), 0, 1, 0);
    EXPECT_EQ(plane.planeDistance(), 0.0f);
    ASSERT_EQ(face.edgePlane(&plane, 1, 2), 0);
    // Edge 1-2 lies on x + y = 1: (0.2, 0.2) is on the inside and (0.5, 0.5) lies on the edge.
    EXPECT_GT(plane.signedDistance(VekPoint3F(0.2f, 0.2f, 0)), 0.0f);
    EXPECT_NEAR(plane.signedDistance(VekPoint3F(0.5f, 0.5f, 0)), 0.0f, 1e-6f);

    const VekPoint3F a(0, 2, 0), b(1, 2, 0);
    // The plane through a and b is at right angles to the face; both points have y = 2, giving
    // normal (0, 1, 0) and d = -2.
    ASSERT_EQ(face.edgePlaneThrough(&plane, a, b), 0);
    expectPoint(*plane.normal(), 0, 1, 0);
    EXPECT_EQ(plane.planeDistance(), -2.0f);
    EXPECT_EQ(face.edgePlaneThrough(&plane, a, a), -1);

    VekPoint3F normal;
    float distance = 0;
    // The same plane, returned as a bare normal and distance; equal points or a null output give
    // -1.
    ASSERT_EQ(face.perpendicularPlane(&normal, &distance, a, b), 0);
    expectPoint(normal, 0, 1, 0);
    EXPECT_EQ(distance, -2.0f);
    EXPECT_EQ(face.perpendicularPlane(&normal, &distance, b, b), -1);
    EXPECT_EQ(face.perpendicularPlane(nullptr, &distance, a, b), -1);
}

} // namespace
