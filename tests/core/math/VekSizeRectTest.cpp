/*
 * Checks the size, rectangle, insets and margins value types. Sizes are tested for emptiness,
 * arithmetic, comparison after floor or round, clamping, aspect-keeping scaling, text output and
 * cloning. The float rectangle tests cover building from an optional point and size, edges and
 * middles, edge-inclusive containment with and without margins, intersection and union with their
 * return codes, growing to a point, centring, and inset and outset. Insets and margins are built
 * from the same two rectangles taken in opposite argument order. The integer rectangle repeats the
 * main rules with truncating division. Null pointer arguments are checked to leave the target
 * unchanged, give a zero result, or return false or -1.
 */
#include "core/math/VekInsets.h"
#include "core/math/VekMargins.h"
#include "core/math/VekRect2F.h"
#include "core/math/VekRect2I.h"
#include "core/math/VekSize2F.h"
#include "core/math/VekSize2I.h"
#include "core/math/VekSize2US.h"
#include "core/math/VekSize3F.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

static_assert(std::is_trivially_copyable_v<VekSize2F>);
static_assert(std::is_trivially_copyable_v<VekSize2I>);
static_assert(std::is_trivially_copyable_v<VekSize2US>);
static_assert(std::is_trivially_copyable_v<VekSize3F>);
static_assert(std::is_trivially_copyable_v<VekRect2F>);
static_assert(std::is_trivially_copyable_v<VekRect2I>);
static_assert(std::is_trivially_copyable_v<VekInsets>);
static_assert(std::is_trivially_copyable_v<VekMargins>);

// Compares all four rectangle fields with EXPECT_FLOAT_EQ, which allows a few units in the last
// place of difference.
void expectRect(const VekRect2F& r, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(r.x(), x);
    EXPECT_FLOAT_EQ(r.y(), y);
    EXPECT_FLOAT_EQ(r.width(), width);
    EXPECT_FLOAT_EQ(r.height(), height);
}

TEST(VekSizeTest, EmptyWhenAnySideIsZero) {
    EXPECT_TRUE(VekSize2F().isEmpty());
    // Only a zero side counts as empty; a negative width with a nonzero height does not.
    EXPECT_TRUE(VekSize2F(5.0f, 0.0f).isEmpty());
    EXPECT_FALSE(VekSize2F(-1.0f, 1.0f).isEmpty());
    EXPECT_TRUE(VekSize2I(0, 3).isEmpty());
    EXPECT_TRUE(VekSize2US(3, 0).isEmpty());
    EXPECT_TRUE(VekSize3F(1.0f, 1.0f, 0.0f).isEmpty());
    EXPECT_FALSE(VekSize3F(1.0f, 1.0f, 1.0f).isEmpty());
}

TEST(VekSizeTest, FamiliesAndComparisons) {
    VekSize2F s(2.0f, 3.0f);
    // (2, 3) doubled is (4, 6), and adding 1 to the height gives (4, 7).
    s.mul(2.0f);
    s.addHeight(1.0f);
    EXPECT_TRUE(s.isEqual(VekSize2F(4.0f, 7.0f)));
    const VekSize2F factor(0.5f, 2.0f);
    // Multiplying by (0.5, 2) gives (2, 14); the null multiply and the null copy leave it
    // unchanged.
    s.mul(&factor);
    s.mul(nullptr);
    s.setFromSize2F(nullptr);
    EXPECT_TRUE(s.isEqual(VekSize2F(2.0f, 14.0f)));
    // A null comparand never counts as equal, while constructing from null gives the zero size.
    EXPECT_FALSE(s.isEqual(static_cast<const VekSize2F*>(nullptr)));
    EXPECT_TRUE(VekSize2F(static_cast<const VekSize2F*>(nullptr)).isEqual(VekSize2F()));

    // Both compare after floor: 1.9 and 1.0 floor to 1, and -0.5 and -0.1 floor to -1.
    EXPECT_TRUE(VekSize2F(1.9f, -0.5f).isEqualFloored(VekSize2F(1.0f, -0.1f)));
    // Rounding goes half away from zero: 2.5 becomes 3 and -0.5 becomes -1, so 2.5 does not match
    // 2.
    EXPECT_TRUE(VekSize2F(2.5f, -0.5f).isEqualRounded(VekSize2F(3.0f, -1.0f)));
    EXPECT_FALSE(VekSize2F(2.5f, 0.0f).isEqualRounded(VekSize2F(2.0f, 0.0f)));
    // The diagonal is sqrt(3 * 3 + 4 * 4) = 5. minSide compares signed values, so -4 is below 3.
    EXPECT_FLOAT_EQ(VekSize2F(3.0f, 4.0f).diagonal(), 5.0f);
    EXPECT_FLOAT_EQ(VekSize2F(3.0f, -4.0f).minSide(), -4.0f);

    VekSize2I i(-7, 9);
    // Integer division truncates toward zero: -7 / 2 = -3 and 9 / 2 = 4.
    i.div(2);
    EXPECT_TRUE(i.isEqual(VekSize2I(-3, 4)));

    VekSize3F d(1.0f, 2.0f, 3.0f);
    // The two-value set changes only width and height, and the depth of 3 doubles to 6.
    d.set(4.0f, 5.0f);
    d.mulDepth(2.0f);
    EXPECT_TRUE(d.isEqual(VekSize3F(4.0f, 5.0f, 6.0f)));
}

TEST(VekSizeTest, UnsignedSizeWrapsAndPrints) {
    VekSize2US s(0, 65535);
    // The 16-bit unsigned sides wrap: 0 - 1 becomes 65535 and 65535 + 1 becomes 0.
    s.subWidth(1);
    s.addHeight(1);
    EXPECT_EQ(s.width(), 65535u);
    EXPECT_EQ(s.height(), 0u);
    s.set(65535, 10);
    // 65535 / 2 truncates to 32767.
    s.div(2);
    EXPECT_EQ(s.width(), 32767u);

    EXPECT_EQ(VekSize2US(800, 600).toString(" x "), "800 x 600");
    // An empty separator simply joins the two numbers.
    EXPECT_EQ(VekSize2US(1, 2).toString(""), "12");
    // A long separator is cut at the 31 characters the buffer holds, never written past it.
    const std::string text = VekSize2US(65535, 65535).toString(std::string(100, '-'));
    // The five digits of the width leave room for 26 separator characters, so the height is
    // dropped.
    EXPECT_EQ(text, "65535" + std::string(26, '-'));
}

TEST(VekSizeTest, ClampRaisesFirstThenLowers) {
    struct Case {
        float width, height;
        float minWidth, minHeight, maxWidth, maxHeight;
        float outWidth, outHeight;
    };
    // Each side is checked against its minimum first, and against its maximum only if it is not
    // below the minimum. In the third case width 5 therefore becomes 30, while height 50, which is
    // not below 30, drops to the maximum of 20.
    const Case cases[] = {
        {5.0f, 50.0f, 10.0f, 10.0f, 40.0f, 40.0f, 10.0f, 40.0f},
        {20.0f, 30.0f, 10.0f, 10.0f, 40.0f, 40.0f, 20.0f, 30.0f},
        // A minimum above the maximum wins.
        {5.0f, 50.0f, 30.0f, 30.0f, 20.0f, 20.0f, 30.0f, 20.0f},
    };
    for (const Case& c : cases) {
        VekSize2F s(c.width, c.height);
        s.clamp(c.minWidth, c.minHeight, c.maxWidth, c.maxHeight);
        EXPECT_FLOAT_EQ(s.width(), c.outWidth) << c.width;
        EXPECT_FLOAT_EQ(s.height(), c.outHeight) << c.height;
    }
}

TEST(VekSizeTest, ScaleToFitKeepsTheAspect) {
    struct Case {
        VekSize2F size, bounds, out;
    };
    // The size scales by the smaller of the two bound-to-side ratios. For (200, 100) in 50 x 50
    // the ratios are 0.25 and 0.5, which gives (50, 25). For (10, 40) they are 5 and 1.25, which
    // gives (12.5, 50).
    const Case cases[] = {
        {VekSize2F(200.0f, 100.0f), VekSize2F(50.0f, 50.0f), VekSize2F(50.0f, 25.0f)},
        {VekSize2F(10.0f, 40.0f), VekSize2F(50.0f, 50.0f), VekSize2F(12.5f, 50.0f)},
        // The zero width gives an infinite width factor, so the height decides.
        {VekSize2F(0.0f, 10.0f), VekSize2F(50.0f, 50.0f), VekSize2F(0.0f, 50.0f)},
        {VekSize2F(7.0f, 3.0f), VekSize2F(7.0f, 3.0f), VekSize2F(7.0f, 3.0f)},
    };
    for (const Case& c : cases) {
        VekSize2F s = c.size;
        s.scaleToFit(c.bounds);
        EXPECT_TRUE(s.isEqual(c.out)) << s.width() << " x " << s.height();
    }
}

TEST(VekSizeTest, ClonesAreIndependentCopies) {
    VekSize2F s(1.0f, 2.0f);
    // clone returns a new heap copy that the caller must delete; unique_ptr does that here, and
    // the later setZero shows the copy does not share state.
    std::unique_ptr<VekSize2F> copy(s.clone());
    ASSERT_NE(copy, nullptr);
    s.setZero();
    EXPECT_TRUE(copy->isEqual(VekSize2F(1.0f, 2.0f)));

    const VekRect2F r(1.0f, 2.0f, 3.0f, 4.0f);
    std::unique_ptr<VekRect2F> rectCopy(r.clone());
    ASSERT_NE(rectCopy, nullptr);
    EXPECT_TRUE(rectCopy->isEqual(&r));

    std::unique_ptr<VekInsets> insets(VekInsets(1.0f, 2.0f, 3.0f, 4.0f).clone());
    ASSERT_NE(insets, nullptr);
    EXPECT_FLOAT_EQ(insets->bottom(), 4.0f);
    std::unique_ptr<VekMargins> margins(VekMargins(1.0f, 2.0f, 3.0f, 4.0f).clone());
    ASSERT_NE(margins, nullptr);
    EXPECT_FLOAT_EQ(margins->top(), 3.0f);
}

TEST(VekRect2FTest, BuildingAndEdges) {
    const VekPoint2F origin(1.0f, 2.0f);
    const VekSize2F size(3.0f, 4.0f);
    // A null point or a null size leaves that part at zero.
    expectRect(VekRect2F(&origin, nullptr), 1.0f, 2.0f, 0.0f, 0.0f);
    expectRect(VekRect2F(nullptr, &size), 0.0f, 0.0f, 3.0f, 4.0f);
    VekRect2F r = VekRect2F::make(9.0f, 9.0f, 9.0f, 9.0f);
    // A null origin keeps the old origin (9, 9), and only the size is replaced.
    r.set(nullptr, &size);
    expectRect(r, 9.0f, 9.0f, 3.0f, 4.0f);
    // A null size and a null source rectangle both leave the rectangle unchanged.
    r.setSize(nullptr);
    r.setFromRect2F(nullptr);
    expectRect(r, 9.0f, 9.0f, 3.0f, 4.0f);
    EXPECT_TRUE(VekRect2F::zero().isZero());

    const VekRect2F e(10.0f, 20.0f, 30.0f, 40.0f);
    // maxX is x + width = 10 + 30 = 40, and midX is x + width / 2 = 10 + 15 = 25.
    EXPECT_FLOAT_EQ(e.maxX(), 40.0f);
    EXPECT_FLOAT_EQ(e.maxY(), 60.0f);
    EXPECT_FLOAT_EQ(e.midX(), 25.0f);
    EXPECT_FLOAT_EQ(e.midY(), 40.0f);
    // Without a positive extent the middle is the origin.
    EXPECT_FLOAT_EQ(VekRect2F(10.0f, 20.0f, -30.0f, 0.0f).midX(), 10.0f);
    EXPECT_FLOAT_EQ(VekRect2F(10.0f, 20.0f, -30.0f, 0.0f).midY(), 20.0f);
}

TEST(VekRect2FTest, ZeroAndEquality) {
    // The test cases show that a rectangle counts as zero when its origin is at zero and it has no
    // area; a nonzero origin alone makes it nonzero.
    EXPECT_TRUE(VekRect2F(0.0f, 0.0f, 5.0f, 0.0f).isZero());
    EXPECT_FALSE(VekRect2F(0.0f, 0.0f, 5.0f, 5.0f).isZero());
    EXPECT_FALSE(VekRect2F(1.0f, 0.0f, 0.0f, 0.0f).isZero());

    // Floored, r is (1, 2, 3, 4) and so is floored. Rounded, r is (1, 3, 4, 4) and so is rounded,
    // while floored rounds to (2, 2, 3, 5).
    const VekRect2F r(1.2f, 2.5f, 3.7f, 4.0f);
    const VekRect2F floored(1.9f, 2.0f, 3.1f, 4.5f);
    const VekRect2F rounded(1.0f, 3.0f, 4.0f, 4.4f);
    EXPECT_TRUE(r.isEqualFloored(&floored));
    EXPECT_FALSE(r.isEqualRounded(&floored));
    EXPECT_TRUE(r.isEqualRounded(&rounded));
    EXPECT_FALSE(r.isEqual(&rounded));
    EXPECT_FALSE(r.isEqual(nullptr));
    EXPECT_FALSE(r.isEqualFloored(nullptr));
    EXPECT_FALSE(r.isEqualRounded(nullptr));
}

TEST(VekRect2FTest, ContainmentIncludesEdges) {
    const VekRect2F r(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        float x, y;
        bool inside;
    };
    // Both the near edges and the far edges count as inside.
    const Case cases[] = {{0.0f, 0.0f, true}, {10.0f, 10.0f, true}, {0.0f, 10.0f, true},
                          {5.0f, 5.0f, true}, {10.1f, 5.0f, false}, {5.0f, -0.1f, false}};
    for (const Case& c : cases) {
        const VekPoint2F p(c.x, c.y);
        EXPECT_EQ(r.containsPoint(c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(r.containsPoint(&p), c.inside) << c.x << ", " << c.y;
    }
    EXPECT_FALSE(r.containsPoint(nullptr));

    const VekRect2F inner(0.0f, 2.0f, 10.0f, 8.0f);
    // The overhang ends at x = 5 + 6 = 11, which lies past the far edge at 10.
    const VekRect2F overhang(5.0f, 5.0f, 6.0f, 1.0f);
    EXPECT_TRUE(r.containsRect(&inner));
    EXPECT_TRUE(r.containsRect(&r));
    EXPECT_FALSE(r.containsRect(&overhang));
    EXPECT_FALSE(r.containsRect(nullptr));
}

TEST(VekRect2FTest, MarginsGrowTheMatchingSide) {
    const VekRect2F r(0.0f, 0.0f, 10.0f, 10.0f);
    const VekPoint2F above(5.0f, -2.0f); // on the origin side of y
    const VekPoint2F right(12.0f, 5.0f);
    // Margin arguments are left, right, top and bottom. topOnly lets y reach -3, so the point at
    // -2 is inside. bottomAndRight lets x reach 12 and y reach 13.
    const VekMargins topOnly(0.0f, 0.0f, 3.0f, 0.0f);
    const VekMargins bottomAndRight(0.0f, 2.0f, 0.0f, 3.0f);
    EXPECT_TRUE(r.containsPointWithMargins(&above, &topOnly));
    EXPECT_FALSE(r.containsPointWithMargins(&above, &bottomAndRight));
    EXPECT_TRUE(r.containsPointWithMargins(&right, &bottomAndRight));
    EXPECT_FALSE(r.containsPointWithMargins(&right, &topOnly));
    EXPECT_FALSE(r.containsPointWithMargins(&right, nullptr));
    const VekPoint2F corner(10.0f, 0.0f);
    // With null margins the plain edge-inclusive test applies, so the corner at (10, 0) is inside
    // and (12, 5) is not.
    EXPECT_TRUE(r.containsPointWithMargins(&corner, nullptr));
    EXPECT_FALSE(r.containsPointWithMargins(nullptr, &topOnly));
}

TEST(VekRect2FTest, IntersectionAndUnion) {
    struct Case {
        VekRect2F a, b;
        int32_t intersection;
        VekRect2F overlap;
        VekRect2F both;
    };
    // Overlapping rectangles return 1 with the shared area. Disjoint ones return 0 and a zero
    // rectangle. A union of two given rectangles returns 0 and spans both; for the third case that
    // is x from 0 to 16.
    const Case cases[] = {
        {VekRect2F(0, 0, 10, 10), VekRect2F(5, 5, 10, 10), 1, VekRect2F(5, 5, 5, 5),
         VekRect2F(0, 0, 15, 15)},
        // Sharing an edge counts as touching: a zero-width overlap.
        {VekRect2F(0, 0, 10, 10), VekRect2F(10, 0, 5, 5), 1, VekRect2F(10, 0, 0, 5),
         VekRect2F(0, 0, 15, 10)},
        {VekRect2F(0, 0, 10, 10), VekRect2F(11, 0, 5, 5), 0, VekRect2F(), VekRect2F(0, 0, 16, 10)},
        {VekRect2F(0, 0, 10, 10), VekRect2F(20, 5, 5, 10), 0, VekRect2F(), VekRect2F(0, 0, 25, 15)},
        {VekRect2F(2, 2, 2, 2), VekRect2F(0, 0, 10, 10), 1, VekRect2F(2, 2, 2, 2),
         VekRect2F(0, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x() << ", " << c.b.y());
        EXPECT_EQ(c.a.intersects(&c.b), c.intersection == 1);
        EXPECT_EQ(c.b.intersects(&c.a), c.intersection == 1);
        // Starting from 99s shows that each call overwrites all four fields.
        VekRect2F r(99, 99, 99, 99);
        EXPECT_EQ(r.setIntersection(&c.a, &c.b), c.intersection);
        EXPECT_TRUE(r.isEqual(&c.overlap));
        EXPECT_EQ(r.setUnion(&c.a, &c.b), 0);
        EXPECT_TRUE(r.isEqual(&c.both));
        // The result may be one of the arguments.
        VekRect2F self = c.a;
        self.setUnion(&self, &c.b);
        EXPECT_TRUE(self.isEqual(&c.both));
        self = c.a;
        self.setIntersection(&c.b, &self);
        EXPECT_TRUE(self.isEqual(&c.overlap));
    }
}

TEST(VekRect2FTest, IntersectionAndUnionWithMissingArguments) {
    const VekRect2F a(0.0f, 0.0f, 10.0f, 10.0f);
    VekRect2F r(1.0f, 1.0f, 1.0f, 1.0f);
    // With one argument null, union and intersection both copy the other argument and return 1;
    // with both null they zero the target and return -1.
    EXPECT_EQ(r.setUnion(&a, nullptr), 1);
    EXPECT_TRUE(r.isEqual(&a));
    r.set(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(r.setIntersection(nullptr, &a), 1);
    EXPECT_TRUE(r.isEqual(&a));
    EXPECT_EQ(r.setUnion(nullptr, nullptr), -1);
    EXPECT_TRUE(r.isZero());
    r.set(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(r.setIntersection(nullptr, nullptr), -1);
    EXPECT_TRUE(r.isZero());
    EXPECT_FALSE(a.intersects(nullptr));
}

TEST(VekRect2FTest, ExtendToPoint) {
    struct Case {
        float px, py;
        int32_t changed;
        VekRect2F out;
    };
    // A point outside grows the rectangle and returns 1. For (-5, 20) the left edge moves to -5,
    // so the width is 10 + 5 = 15, and the height grows to 20. Points inside, edges included,
    // return 0.
    const Case cases[] = {
        {-5.0f, 20.0f, 1, VekRect2F(-5.0f, 0.0f, 15.0f, 20.0f)},
        {15.0f, -3.0f, 1, VekRect2F(0.0f, -3.0f, 15.0f, 13.0f)},
        {5.0f, 5.0f, 0, VekRect2F(0.0f, 0.0f, 10.0f, 10.0f)},
        {10.0f, 0.0f, 0, VekRect2F(0.0f, 0.0f, 10.0f, 10.0f)},
    };
    for (const Case& c : cases) {
        VekRect2F r(0.0f, 0.0f, 10.0f, 10.0f);
        const VekPoint2F p(c.px, c.py);
        VekRect2F byPointer = r;
        EXPECT_EQ(r.extendToPoint(c.px, c.py), c.changed) << c.px << ", " << c.py;
        EXPECT_TRUE(r.isEqual(&c.out)) << c.px << ", " << c.py;
        EXPECT_EQ(byPointer.extendToPoint(&p), c.changed);
        EXPECT_TRUE(byPointer.isEqual(&c.out));
    }
    VekRect2F r(0.0f, 0.0f, 10.0f, 10.0f);
    // A null point returns -1.
    EXPECT_EQ(r.extendToPoint(nullptr), -1);
}

TEST(VekRect2FTest, CenterInKeepsTheSize) {
    VekRect2F r(3.0f, 3.0f, 10.0f, 10.0f);
    const VekRect2F frame(100.0f, 200.0f, 50.0f, 10.0f);
    // The size is kept and the rectangle is centred: x = 100 + (50 - 10) / 2 = 120 and y = 200 +
    // (10 - 10) / 2 = 200. A null frame leaves it unchanged.
    r.centerIn(&frame);
    expectRect(r, 120.0f, 200.0f, 10.0f, 10.0f);
    r.centerIn(nullptr);
    expectRect(r, 120.0f, 200.0f, 10.0f, 10.0f);
}

TEST(VekRect2FTest, OutsetAndInsetAreInverse) {
    const VekInsets insets(1.0f, 2.0f, 3.0f, 4.0f);
    VekRect2F r(10.0f, 10.0f, 100.0f, 50.0f);
    // With left 1, right 2, top 3 and bottom 4, outset moves the origin to (9, 7) and grows the
    // size to 103 x 57; inset undoes this exactly.
    r.outset(&insets);
    expectRect(r, 9.0f, 7.0f, 103.0f, 57.0f);
    r.inset(&insets);
    expectRect(r, 10.0f, 10.0f, 100.0f, 50.0f);
    r.inset(1.0f, 2.0f, 3.0f, 4.0f);
    expectRect(r, 11.0f, 13.0f, 97.0f, 43.0f);
    r.outset(1.0f, 2.0f, 3.0f, 4.0f);
    r.outset(nullptr);
    r.inset(nullptr);
    expectRect(r, 10.0f, 10.0f, 100.0f, 50.0f);
}

TEST(VekInsetsTest, FromRectsMeasureOuterToInner) {
    const VekRect2F outer(0.0f, 0.0f, 100.0f, 50.0f);
    const VekRect2F inner(1.0f, 3.0f, 97.0f, 43.0f);
    VekInsets insets;
    // Each inset is the gap from the outer edge to the inner edge: right = 100 - (1 + 97) = 2 and
    // bottom = 50 - (3 + 43) = 4.
    insets.setFromRects(&outer, &inner);
    EXPECT_FLOAT_EQ(insets.left(), 1.0f);
    EXPECT_FLOAT_EQ(insets.right(), 2.0f);
    EXPECT_FLOAT_EQ(insets.top(), 3.0f);
    EXPECT_FLOAT_EQ(insets.bottom(), 4.0f);
    VekRect2F shrunk = outer;
    shrunk.inset(&insets);
    EXPECT_TRUE(shrunk.isEqual(&inner));

    // The margins take the same two rectangles the other way round.
    VekMargins margins(9.0f, 9.0f, 9.0f, 9.0f);
    margins.setFromRects(&inner, &outer);
    EXPECT_FLOAT_EQ(margins.left(), 1.0f);
    EXPECT_FLOAT_EQ(margins.right(), 2.0f);
    EXPECT_FLOAT_EQ(margins.top(), 3.0f);
    EXPECT_FLOAT_EQ(margins.bottom(), 4.0f);

    // A null rectangle on either side zeroes all four values, replacing the 9s and the earlier
    // results.
    margins.setFromRects(&inner, nullptr);
    EXPECT_EQ(margins.left(), 0.0f);
    EXPECT_EQ(margins.top(), 0.0f);
    insets.setFromRects(nullptr, &inner);
    EXPECT_EQ(insets.left(), 0.0f);
    EXPECT_EQ(insets.bottom(), 0.0f);
    EXPECT_EQ(VekInsets(static_cast<const VekInsets*>(nullptr)).top(), 0.0f);
}

TEST(VekRect2ITest, IntegerRectangle) {
    const VekRect2I r(1, 1, 5, -5);
    EXPECT_EQ(r.midX(), 3);  // 5 / 2 truncates to 2
    EXPECT_EQ(r.midY(), -1); // -5 / 2 truncates to -2
    // Without a positive width the middle is the origin, 4.
    EXPECT_EQ(VekRect2I(4, 4, 0, 0).midX(), 4);

    const VekRect2I a(0, 0, 10, 10);
    const VekPoint2I corner(10, 10);
    const VekPoint2I outside(11, 10);
    EXPECT_TRUE(a.containsPoint(&corner));
    EXPECT_FALSE(a.containsPoint(&outside));
    EXPECT_FALSE(a.containsPoint(nullptr));
    const VekRect2I inner(2, 0, 8, 10);
    // The inner rectangle ends at x = 2 + 8 = 10, on the edge, so it is contained.
    EXPECT_TRUE(a.containsRect(&inner));
    EXPECT_FALSE(inner.containsRect(&a));

    const VekRect2I touching(10, 0, 5, 5);
    const VekRect2I apart(11, 0, 5, 5);
    VekRect2I out;
    // As with floats, touching at x = 10 returns 1 with a zero-width overlap.
    EXPECT_EQ(out.setIntersection(&a, &touching), 1);
    const VekRect2I edge(10, 0, 0, 5);
    EXPECT_TRUE(out.isEqual(&edge));
    const VekRect2I zero;
    EXPECT_EQ(out.setIntersection(&a, &apart), 0);
    EXPECT_TRUE(out.isEqual(&zero));
    EXPECT_FALSE(a.intersects(&apart));
    // The union spans x from 0 to 16 and returns 0.
    EXPECT_EQ(out.setUnion(&a, &apart), 0);
    const VekRect2I both(0, 0, 16, 10);
    EXPECT_TRUE(out.isEqual(&both));
    // A null argument copies the other one and returns 1; two nulls zero the target and return -1.
    EXPECT_EQ(out.setUnion(nullptr, &a), 1);
    EXPECT_TRUE(out.isEqual(&a));
    EXPECT_EQ(out.setIntersection(nullptr, nullptr), -1);
    EXPECT_TRUE(out.isEqual(&zero));
    EXPECT_FALSE(a.isEqual(nullptr));
}

} // namespace
