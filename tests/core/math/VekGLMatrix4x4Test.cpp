/*
 * Tests VekGLMatrix4x4, sixteen doubles in column order with the translation at indices 12 to 14,
 * against values worked by hand and against GL's fixed-function matrix stack. A local column-order
 * product checks inverses and what GL returns. The cases cover construction, identity and rotation
 * clearing, translation and axis readers, point transforms, and full and rotation-only inversion,
 * where a failure must return 0 and leave the data unchanged. GL tests require TestGL::ensure to
 * succeed and check that loading, multiplying and reading matrices, and the single-precision step
 * functions, match GL exactly, ending on identity matrices in model-view mode.
 */
#include "TestGL.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekMath.h"
#include "platform/VekGL.h"
#include "render/VekGLUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Symmetric, so it reads the same in row or column order.
const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();
const double kDoubleInf = std::numeric_limits<double>::infinity();

// A tolerance of 0 demands exact equality for every one of the 16 values.
void expectValues(const double* actual, const double* expected, double tolerance,
                  const char* what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " value " << i;
}

// A column-order matrix with rotation, non-uniform scale and translation.
VekGLMatrix4x4 generalMatrix() {
    // Its columns send x to (0, 2, 0), y to (-3, 0, 0) and z to (0, 0, 0.5), then add (4, -5, 6).
    const double m[16] = {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 0.5, 0, 4, -5, 6, 1};
    return VekGLMatrix4x4(m);
}

// out = a * b in column order: element (r, c) sits at 4c + r and sums a(r, k) * b(k, c) over k.
void multiply(const double* a, const double* b, double* out) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            out[4 * c + r] = 0;
            for (int k = 0; k < 4; ++k)
                out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
        }
}

TEST(VekGLMatrix4x4Test, ConstructionIdentityAndClearRotation) {
    VekGLMatrix4x4 zero;
    // A null source gives zeros, just like the default constructor.
    VekGLMatrix4x4 fromNull(nullptr);
    const double zeros[16] = {};
    expectValues(zero.getData(), zeros, 0.0, "default");
    expectValues(fromNull.getData(), zeros, 0.0, "from null");

    VekGLMatrix4x4 m = generalMatrix();
    VekGLMatrix4x4 copy = m;
    // getData exposes the storage for writing; the copy keeps its 0.
    m.getData()[0] = 9.0;
    EXPECT_EQ(copy.getData()[0], 0.0) << "copies own their values";

    m.setIdentity();
    expectValues(m.getData(), kIdentity, 0.0, "identity");

    const double turned[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    m.setData(turned);
    // true resets the 3x3 to identity but keeps the translation; false below clears the
    // translation as well.
    m.clearRotation(true);
    const double kept[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    expectValues(m.getData(), kept, 0.0, "translation kept");
    m.clearRotation(false);
    expectValues(m.getData(), kIdentity, 0.0, "plain identity");
}

TEST(VekGLMatrix4x4Test, TranslationAndAxes) {
    VekGLMatrix4x4 m = generalMatrix();
    // 0.1 has no exact binary value: getTranslation returns floats, so x equals 0.1f, while
    // getTranslationX returns the stored double.
    m.getData()[12] = 0.1;
    const VekPoint3F t = m.getTranslation();
    EXPECT_EQ(t.x(), 0.1f);
    EXPECT_EQ(t.y(), -5.0f);
    // The translation pointer points into the matrix storage at index 12.
    EXPECT_EQ(m.getTranslationData(), m.getData() + 12);
    EXPECT_EQ(m.getTranslationX(), 0.1);
    EXPECT_EQ(m.getTranslationZ(), 6.0);
    m.clearTranslation();
    EXPECT_TRUE(m.getTranslation().isZero());

    VekGLMatrix4x4 view(kIdentity);
    EXPECT_TRUE(view.getRightVector().isEqual(VekPoint3F(1, 0, 0)));
    EXPECT_TRUE(view.getUpVector().isEqual(VekPoint3F(0, 1, 0)));
    EXPECT_TRUE(view.getForwardVector().isEqual(VekPoint3F(0, 0, -1)));
    // The rows, not the columns: a view turned 90 degrees about y.
    const double yaw[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    view.setData(yaw);
    // Right is the first row (m[0], m[4], m[8]) = (0, 0, -1); forward is the third row (m[2],
    // m[6], m[10]) = (1, 0, 0), negated.
    EXPECT_TRUE(view.getRightVector().isEqual(VekPoint3F(0, 0, -1)));
    EXPECT_TRUE(view.getForwardVector().isEqual(VekPoint3F(-1, 0, 0)));
}

TEST(VekGLMatrix4x4Test, TransformPoint) {
    struct Case {
        const char* what;
        double m[16];
        VekPoint3F in, out;
    };
    // General case: x' = -3·1 + 4 = 1, y' = 2·1 - 5 = -3, z' = 0.5·2 + 6 = 7.
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
        {"translation", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}, {1, 2, 3}, {5, 7, 9}},
        {"general", {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 0.5, 0, 4, -5, 6, 1}, {1, 1, 2}, {1, -3, 7}},
        // The bottom row and the corner are ignored: w is taken as 1 and never divided out.
        {"projective", {1, 0, 0, 7, 0, 1, 0, 7, 0, 0, 1, 7, 0, 0, 0, 9}, {1, 2, 3}, {1, 2, 3}},
        // Evaluated in double: in f32 the factor would round to 1 and the sum to 0.
        {"double",
         {1.0 + 1.0 / (1 << 30), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
         {1, 0, 0},
         {float(1.0 / (1 << 30)), 0, 0}},
    };
    // The member, the VekMath function and VekPoint3F::transform must all give the same point.
    for (const Case& c : cases) {
        const VekGLMatrix4x4 m(c.m);
        EXPECT_TRUE(m.transformPoint(&c.in).isEqual(c.out)) << c.what;
        EXPECT_TRUE(VekMath::transformPoint(m, c.in).isEqual(c.out)) << c.what;
        VekPoint3F p = c.in;
        EXPECT_TRUE(p.transform(m).isEqual(c.out)) << c.what;
    }
}

TEST(VekGLMatrix4x4Test, Invert) {
    VekGLMatrix4x4 t(kIdentity);
    t.getData()[12] = 1;
    t.getData()[13] = 2;
    t.getData()[14] = 3;
    // 1 means success; inverting a pure translation negates it, exactly.
    ASSERT_EQ(t.invert(), 1);
    double back[16];
    std::memcpy(back, kIdentity, sizeof back);
    back[12] = -1;
    back[13] = -2;
    back[14] = -3;
    expectValues(t.getData(), back, 0.0, "translation");

    const VekGLMatrix4x4 m = generalMatrix();
    VekGLMatrix4x4 inverse = m;
    ASSERT_EQ(inverse.invert(), 1);
    double product[16];
    multiply(inverse.getData(), m.getData(), product);
    expectValues(product, kIdentity, 1e-12, "inverse times m");

    // Far from 1 yet regular: the determinant is 1.
    const double spread[16] = {1e-100, 0, 0, 0, 0, 1e100, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double out[16];
    // Entries as far apart as 1e-100 and 1e100 must not be rejected while the determinant is
    // regular.
    ASSERT_EQ(VekGLUtils::invertMatrix(spread, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 1e100);
    EXPECT_DOUBLE_EQ(out[5], 1e-100);
}

TEST(VekGLMatrix4x4Test, InvertReportsMatricesWithoutAFiniteInverse) {
    struct Case {
        const char* what;
        double m[16];
    };
    const Case cases[] = {
        {"zeros", {}},
        {"zero row", {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 0, 4, 0, 0, 1}},
        {"equal columns", {1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // The determinant is a subnormal 1e-320: its reciprocal overflows.
        {"underflowing determinant", {1e-160, 0, 0, 0, 0, 1e-160, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // The determinant is 1 but the inverse holds 1e600.
        {"inverse too large", {1, 0, 0, 0, 1e200, 1, 0, 0, 0, 1e200, 1, 0, 0, 0, 1e200, 1}},
        {"NaN", {kDoubleNaN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"infinity", {kDoubleInf, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    // Each case must return 0 and change neither the matrix nor the output buffer, which is preset
    // to identity so any write would show.
    for (const Case& c : cases) {
        VekGLMatrix4x4 m(c.m);
        EXPECT_EQ(m.invert(), 0) << c.what;
        EXPECT_EQ(std::memcmp(m.getData(), c.m, sizeof c.m), 0) << c.what << ": changed";
        double out[16];
        std::memcpy(out, kIdentity, sizeof out);
        EXPECT_EQ(VekGLUtils::invertMatrix(c.m, out), 0) << c.what;
        expectValues(out, kIdentity, 0.0, c.what);
    }
}

TEST(VekGLMatrix4x4Test, InvertRotation) {
    // A turn about z by 90 degrees with translation and a stray bottom row.
    const double turn[16] = {0, 1, 0, 9, -1, 0, 0, 9, 0, 0, 1, 9, 5, 6, 7, 3};
    VekGLMatrix4x4 m(turn);
    // The 3x3 is transposed back, the translation 5, 6, 7 stays as is, and the bottom row becomes
    // 0, 0, 0, 1.
    ASSERT_EQ(m.invertRotation(false), 1);
    const double back[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    expectValues(m.getData(), back, 1e-7, "turned back, translation kept");
    m.setData(turn);
    ASSERT_EQ(m.invertRotation(true), 1);
    EXPECT_EQ(m.getTranslationX(), 0.0);
    EXPECT_EQ(m.getTranslationZ(), 0.0);

    // A scaled 3x3: the reciprocal goes through f32, so the result is close, not exact.
    const double scaled[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    m.setData(scaled);
    ASSERT_EQ(m.invertRotation(false), 1);
    // 1/3 computed in f32 is off from the double value by about 1e-8, inside the 1e-7 tolerance.
    EXPECT_NEAR(m.getData()[0], 1.0 / 3.0, 1e-7);

    const double singular[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    // Its reciprocal determinant is too large for f32.
    const double tiny[16] = {1e-20, 0, 0, 0, 0, 1e-20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The first matrix is singular because its first two columns are proportional; both must fail
    // and leave all sixteen values untouched.
    for (const double* bad : {singular, tiny}) {
        m.setData(bad);
        EXPECT_EQ(m.invertRotation(true), 0);
        EXPECT_EQ(std::memcmp(m.getData(), bad, sizeof singular), 0);
    }
}

TEST(VekGLMatrix4x4Test, GLRoundTrips) {
    // Stops the test when no GL context can be made.
    ASSERT_TRUE(TestGL::ensure());
    const VekGLMatrix4x4 m = generalMatrix();
    m.loadProjection();
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    m.loadModelView();
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The model-view now holds m times m, which the read below compares with the local product.
    m.multModelView();

    // Reading does not switch the mode.
    glMatrixMode(GL_TEXTURE);
    VekGLMatrix4x4 read;
    // Reading both matrices while the mode is GL_TEXTURE checks that the readers leave the mode
    // alone.
    read.readProjection();
    expectValues(read.getData(), m.getData(), 0.0, "projection");
    read.readModelView();
    double squared[16];
    multiply(m.getData(), m.getData(), squared);
    expectValues(read.getData(), squared, 1e-12, "model-view times itself");
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_TEXTURE);

    VekGLMatrix4x4 identity(kIdentity);
    identity.loadProjection();
    // Multiplied onto the identity, the projection must come back as m exactly.
    m.multProjection();
    read.readProjection();
    expectValues(read.getData(), m.getData(), 0.0, "multiplied onto the identity");
    // Puts identity matrices back and leaves model-view mode for later GL tests.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Each of GL's own matrix calls against its single-precision stand-in, on bases and arguments
// that are not round numbers: the results must be the same bits, or frames built on the CPU
// would drift from those built by GL.
TEST(VekGLMatrix4x4Test, SinglePrecisionStepsMatchGLsOwnMatrixCalls) {
    ASSERT_TRUE(TestGL::ensure());
    // A small generator: the same values on every run.
    uint32_t state = 2463534242u;
    auto next = [&state](float lo, float hi) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, giving a value in [0, 1) that is then scaled into
        // [lo, hi).
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    };
    enum class Step { Translate, RotateX, RotateY, RotateZ, Scale, Multiply };
    const Step steps[] = {Step::Translate, Step::RotateX, Step::RotateY,
                          Step::RotateZ,   Step::Scale,   Step::Multiply};
    glMatrixMode(GL_MODELVIEW);
    for (int round = 0; round < 200; ++round) {
        for (Step step : steps) {
            double base[16];
            for (double& v : base)
                v = next(-3.0f, 3.0f);
            const float x = next(-40.0f, 40.0f);
            const float y = next(-40.0f, 40.0f);
            const float z = next(-40.0f, 40.0f);
            // Angles past a whole turn and negative ones too; a few exact zeros.
            const float degrees = round % 50 == 0 ? 0.0f : next(-800.0f, 800.0f);
            double other[16];
            for (double& v : other)
                v = double(next(-2.0f, 2.0f)) + 1e-9; // rounded to float on the way in
            VekGLMatrix4x4 cpu(base);
            // The CPU matrix and GL both start from the same base.
            glLoadMatrixd(base);
            switch (step) {
            case Step::Translate:
                cpu.translateAsGL(x, y, z);
                glTranslatef(x, y, z);
                break;
            case Step::RotateX:
                // The second argument picks the axis: 0 for x, 1 for y, 2 for z.
                cpu.rotateAsGL(degrees, 0);
                glRotatef(degrees, 1.0f, 0.0f, 0.0f);
                break;
            case Step::RotateY:
                cpu.rotateAsGL(degrees, 1);
                glRotatef(degrees, 0.0f, 1.0f, 0.0f);
                break;
            case Step::RotateZ:
                cpu.rotateAsGL(degrees, 2);
                glRotatef(degrees, 0.0f, 0.0f, 1.0f);
                break;
            case Step::Scale:
                cpu.scaleAsGL(x, y, z);
                glScalef(x, y, z);
                break;
            case Step::Multiply:
                cpu.multiplyAsGL(other);
                glMultMatrixd(other);
                break;
            }
            VekGLMatrix4x4 gl;
            gl.readModelView();
            // Tolerance 0: the CPU result must equal GL's value for value.
            expectValues(
                cpu.getData(), gl.getData(), 0.0,
                ("step " + std::to_string(int(step)) + " round " + std::to_string(round)).c_str());
        }
    }
    VekGLMatrix4x4 unchanged(kIdentity);
    // Axis 3 is none of x, y or z, so the matrix must stay as it was.
    unchanged.rotateAsGL(30.0f, 3);
    expectValues(unchanged.getData(), kIdentity, 0.0, "no such axis");
    glLoadIdentity();
}

} // namespace
