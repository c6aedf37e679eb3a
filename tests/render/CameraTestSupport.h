/*
 * Supplies the shared pieces for camera tests: a small column-major matrix type that builds
 * expected transforms and reads back the ones GL holds, a per-element comparison, a matrix-mode
 * query and a GL fixture. The fixture makes a Size-square context, reports that size to the device
 * as its display, and resets the viewport, both matrices and the enable state in SetUp and
 * TearDown. TearDown first destroys the current camera and matrix stack, so every test starts with
 * identity matrices and no current objects. Expected matrices are composed with operator* in the
 * order GL multiplies, so in A * B the matrix B acts on a vertex first.
 */
#pragma once

#include "TestGL.h"

#include "app/VekDevice.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekMatrixStack.h"

#include <gtest/gtest.h>

#include <cmath>

// Column-major 4x4 matrices composed in the test itself, to check what GL was given.
struct TestMatrix {
    // Element (row r, column c) sits at m[4 * c + r], so a translation lives in m[12], m[13] and
    // m[14].
    double m[16];

    static TestMatrix identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
    static TestMatrix translation(double x, double y, double z) {
        TestMatrix t = identity();
        t.m[12] = x;
        t.m[13] = y;
        t.m[14] = z;
        return t;
    }
    static TestMatrix scaling(double x, double y, double z) {
        TestMatrix t = identity();
        t.m[0] = x;
        t.m[5] = y;
        t.m[10] = z;
        return t;
    }
    // Right-handed rotation by degrees about axis 0 (x), 1 (y) or 2 (z).
    static TestMatrix rotation(int axis, double degrees) {
        const double r = degrees * M_PI / 180.0;
        const double c = std::cos(r);
        const double s = std::sin(r);
        TestMatrix t = identity();
        // a and b are the other two axes in cyclic order; for z (2) they are x (0) and y (1),
        // giving m[0] = c, m[1] = s, m[4] = -s and m[5] = c, a counter-clockwise turn.
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        t.m[4 * a + a] = c;
        t.m[4 * a + b] = s;
        t.m[4 * b + a] = -s;
        t.m[4 * b + b] = c;
        return t;
    }
    // Builds the same terms glOrtho multiplies in, so a projection can be checked without calling
    // GL.
    static TestMatrix ortho(double l, double r, double b, double t, double n, double f) {
        TestMatrix o = identity();
        o.m[0] = 2 / (r - l);
        o.m[5] = 2 / (t - b);
        o.m[10] = -2 / (f - n);
        o.m[12] = -(r + l) / (r - l);
        o.m[13] = -(t + b) / (t - b);
        o.m[14] = -(f + n) / (f - n);
        return o;
    }
    // Reads a matrix query such as GL_MODELVIEW_MATRIX; the array stays uninitialised until
    // glGetDoublev fills all 16 values.
    static TestMatrix read(GLenum which) {
        TestMatrix t;
        glGetDoublev(which, t.m);
        return t;
    }
    TestMatrix operator*(const TestMatrix& o) const {
        // Zero-initialised because the loop accumulates into it; each p.m[4 * c + r] is the sum
        // over k of this(r, k) times o(k, c).
        TestMatrix p{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k)
                    p.m[4 * c + r] += m[4 * k + r] * o.m[4 * c + k];
        return p;
    }
};

// A read-back pixel's expected colour, each channel as a byte value.
struct RGB {
    // Floats on the 0 to 255 byte scale, not GL's 0 to 1.
    float r, g, b;
    static const RGB Black, White, Red, Green, Blue;
};
constexpr RGB RGB::Black{0, 0, 0}, RGB::White{255, 255, 255}, RGB::Red{255, 0, 0},
    RGB::Green{0, 255, 0}, RGB::Blue{0, 0, 255};

inline void expectMatrixNear(const TestMatrix& actual, const TestMatrix& expected,
                             double tolerance = 1e-5) {
    // Checks all 16 elements and names the index of each mismatch.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

inline GLint currentMatrixMode() {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

// A real GL context whose size the device reports as the display, identity matrices and no
// current camera or matrix stack before and after each test.
class CameraGLTest : public ::testing::Test {
protected:
    static constexpr int32_t Size = 64;

    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body runs when no context can be made.
        ASSERT_TRUE(TestGL::ensure(Size, Size));
        VekDevice::shared()->setDisplaySize(float(Size), float(Size));
        resetGL();
    }
    void TearDown() override {
        VekCamera::destroyCurrent();
        VekMatrixStack::destroyCurrent();
        // The display size is put back because tests such as the field-of-view one change it.
        VekDevice::shared()->setDisplaySize(float(Size), float(Size));
        resetGL();
    }
    // Ends in GL_MODELVIEW mode, which the checks of the current matrix mode expect.
    static void resetGL() {
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisableClientState(GL_VERTEX_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    static void expectViewport(GLint x, GLint y, GLint w, GLint h) {
        GLint v[4] = {};
        glGetIntegerv(GL_VIEWPORT, v);
        EXPECT_EQ(v[0], x);
        EXPECT_EQ(v[1], y);
        EXPECT_EQ(v[2], w);
        EXPECT_EQ(v[3], h);
    }
};
