/*
 * Exercises VekGLUtils helpers and the draw methods of the sphere, box and cuboid value types
 * against a real GL context on a 64 x 64 surface. Matrix helpers are checked by reading GL's
 * current matrix back with expectMatrix. Drawing helpers are checked either by reading pixels
 * through TestGL::pixel, packed with red in the top byte down to alpha, or by capturing geometry
 * in feedback mode with feedbackLines and mapping it back to device coordinates. The fixture
 * starts every test from identity matrices, an opaque black framebuffer and texturing, blending,
 * depth testing and client arrays off; pixelView then switches to one unit per pixel. Several
 * tests also check which matrix stack depth, texturing and client-array state a helper leaves
 * behind.
 */
#include "TestGL.h"

#include "core/math/VekBox3F.h"
#include "core/math/VekCuboid3F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekSize2F.h"
#include "core/math/VekSphereF.h"
#include "platform/VekGL.h"
#include "render/VekGLUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Column-major identity, used as both matrices for project and unProject and as the expected
// model-view.
const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void expectMatrix(GLenum which, const double* expected, double tolerance, const char* what) {
    // glGetDoublev returns column-major order, so the expected arrays are written column by
    // column; a tolerance of 0 demands exact values.
    GLdouble m[16];
    glGetDoublev(which, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], tolerance) << what << " value " << i;
}

// One line segment as GL's feedback reports it, in normalised device coordinates.
struct Segment {
    std::array<float, 3> a, b;
};

// Runs draw in feedback mode and returns the line segments GL produced. The view is the
// identity on a 64 x 64 viewport.
std::vector<Segment> feedbackLines(void (*draw)()) {
    // Each line record is 7 floats (a token and two x, y, z vertices), so 8192 floats hold 1170
    // segments and the sphere's 150 need 1050; on overflow glRenderMode returns a negative count
    // and no lines come back.
    static GLfloat buffer[8192];
    // GL needs the buffer set before feedback mode is entered; GL_3D records only window x, y and
    // z for each vertex.
    glFeedbackBuffer(GLsizei(std::size(buffer)), GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written.
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<Segment> lines;
    const auto ndc = [](const GLfloat* v) {
        // Undoes the 64-pixel viewport and the default depth range of 0 to 1: x = 48 gives 0.5,
        // and depth 0.25 gives -0.5.
        return std::array<float, 3>{v[0] / 32.0f - 1.0f, v[1] / 32.0f - 1.0f, v[2] * 2.0f - 1.0f};
    };
    for (GLint i = 0; i < count;) {
        const GLfloat token = buffer[i];
        // Any other token has a different record length, so parsing fails the test and stops
        // there.
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            lines.push_back({ndc(buffer + i + 1), ndc(buffer + i + 4)});
            i += 7;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return lines;
}

class VekGLUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 64 x 64 size is what feedbackLines' conversion and the pixel coordinates in the
        // tests assume.
        ASSERT_TRUE(TestGL::ensure(64, 64));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // With these off, draws come out in the flat current colour.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glLineWidth(1.0f);
        glColor4f(1, 1, 1, 1);
        // The cleared background reads back as 0x000000FF.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        // Turns off the texturing and client arrays that some tests enable.
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // Pixel units, origin bottom left.
    static void pixelView() {
        glMatrixMode(GL_PROJECTION);
        // Multiplies onto the identity from SetUp, so x and y from 0 to 64 map straight onto the
        // viewport's pixels.
        glOrtho(0, 64, 0, 64, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
};

TEST_F(VekGLUtilsTest, PerspectiveAndLookAtMultiplyTheCurrentMatrix) {
    glMatrixMode(GL_PROJECTION);
    // fov 90 gives f = 1 / tan 45 = 1; with near 1 and far 3, (3 + 1) / (1 - 3) = -2 and 2 * 3 * 1
    // / (1 - 3) = -3, at elements 10 and 14, with -1 at element 11.
    VekGLUtils::perspective(90.0f, 1.0f, 1.0f, 3.0f);
    const double perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    expectMatrix(GL_PROJECTION_MATRIX, perspective, 1e-6, "perspective");

    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 0, 0);
    // On its own this lookAt is a translation by (0, 0, -5); the expected (1, 0, -5) shows it was
    // multiplied onto the earlier translation rather than replacing it.
    VekGLUtils::lookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    const double lookAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, -5, 1};
    expectMatrix(GL_MODELVIEW_MATRIX, lookAt, 1e-6, "look-at after a translation");
}

TEST_F(VekGLUtilsTest, AxesAndLookAtBasis) {
    // Whatever the mode: here the projection.
    glMatrixMode(GL_PROJECTION);
    const VekPoint3F x(0, 1, 0), y(-1, 0, 0), z(0, 0, 2);
    // The expected columns are x, y, z in that order even though z is passed first, and z keeps
    // its length 2 without normalisation.
    VekGLUtils::multAxes(&z, &x, &y);
    const double axes[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    expectMatrix(GL_PROJECTION_MATRIX, axes, 0.0, "axes as columns");
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    struct Case {
        const char* what;
        bool withEye;
        VekPoint3F eye, centre, up;
        double m[16];
    };
    const Case cases[] = {
        // f = (0.6, 0, 0.8), s = (0.8, 0, -0.6), u = (0, 1, 0); then the translation by -eye.
        {"eye",
         true,
         {3, 0, 4},
         {0, 0, 0},
         {0, 2, 0},
         {0.8, 0, -0.6, 0, 0, 1, 0, 0, 0.6, 0, 0.8, 0, -4.8, 0, -1.4, 1}},
        {"no eye",
         false,
         {},
         {0, 0, -2},
         {0, 1, 0},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // Up along the view: s and u vanish.
        {"up parallel",
         true,
         {0, 5, 0},
         {0, 0, 0},
         {0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        // s and u keep the sine of the angle between up and the view as their length.
        {"slanted up",
         false,
         {},
         {0, 0, -1},
         {0, 1, 1},
         {0.70710678, 0, 0, 0, 0, 0.70710678, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    // Identity is reloaded each time so the expected matrix is the basis alone. In the eye case
    // the translation is each row applied to -eye (-3, 0, -4): (0.8, 0, 0.6) gives -4.8 and (-0.6,
    // 0, 0.8) gives 1.8 - 3.2 = -1.4; up (0, 2, 0) still yields the unit middle row.
    for (const Case& c : cases) {
        glLoadIdentity();
        // A null eye leaves out the translation.
        VekGLUtils::lookAtBasis(c.withEye ? &c.eye : nullptr, &c.centre, &c.up);
        expectMatrix(GL_MODELVIEW_MATRIX, c.m, 1e-6, c.what);
    }
}

TEST_F(VekGLUtilsTest, ProjectAndUnProject) {
    const int32_t viewport[4] = {0, 0, 64, 64};
    double x = 0, y = 0, z = 0;
    // Window x = 64 * (0.5 + 1) / 2 = 48, y = 64 * (-0.5 + 1) / 2 = 16, depth (0 + 1) / 2 = 0.5; a
    // return of 1 means success.
    ASSERT_EQ(VekGLUtils::project(0.5, -0.5, 0.0, kIdentity, kIdentity, viewport, &x, &y, &z), 1);
    EXPECT_DOUBLE_EQ(x, 48.0);
    EXPECT_DOUBLE_EQ(y, 16.0);
    EXPECT_DOUBLE_EQ(z, 0.5);
    // The outputs are written back into the variables used as inputs, and the round trip must
    // recover the original point.
    ASSERT_EQ(VekGLUtils::unProject(x, y, z, kIdentity, kIdentity, viewport, &x, &y, &z), 1);
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(y, -0.5, 1e-12);
    EXPECT_NEAR(z, 0.0, 1e-12);

    const double zeros[16] = {};
    // An all-zero projection has no inverse, so unProject answers 0.
    EXPECT_EQ(VekGLUtils::unProject(1, 1, 0, kIdentity, zeros, viewport, &x, &y, &z), 0);
    // A projection whose w row is zero puts every point at w = 0.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    // With w = 0 there is nothing to divide by, so project answers 0.
    EXPECT_EQ(VekGLUtils::project(1, 1, 1, kIdentity, flat, viewport, &x, &y, &z), 0);
}

TEST_F(VekGLUtilsTest, QuadsFillTheirRectangle) {
    pixelView();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 0, 1);
    // From (4, 4), 12 wide and 20 tall, the quad covers x 4 to 16 and y 4 to 24, so (10, 14) is
    // inside, (10, 30) is above it and (20, 14) falls in the gap before the next quad at x 24.
    VekGLUtils::drawQuad(4, 4, 0, 12, 20);
    // drawQuad turns texturing off, so the quad is drawn in the plain current colour.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glColor4f(0, 1, 1, 1);
    const VekPoint3F origin(24, 4, 0);
    VekGLUtils::drawQuad(&origin, 12.0f, 20.0f);
    glColor4f(1, 0, 1, 1);
    const VekPoint3F high(44, 4, 0);
    const VekSize2F size(12, 20);
    VekGLUtils::drawQuad(&high, &size);
    // Yellow (1, 1, 0, 1) reads as 0xFFFF00FF.
    EXPECT_EQ(TestGL::pixel(10, 14), 0xFFFF00FFu);
    EXPECT_EQ(TestGL::pixel(30, 14), 0x00FFFFFFu);
    EXPECT_EQ(TestGL::pixel(50, 14), 0xFF00FFFFu);
    EXPECT_EQ(TestGL::pixel(10, 30), 0x000000FFu) << "above the first quad";
    EXPECT_EQ(TestGL::pixel(20, 14), 0x000000FFu) << "between the quads";
}

TEST_F(VekGLUtilsTest, TexturedRectanglesMapSAlongYAndTAlongX) {
    pixelView();
    // Texel (s, t): (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white.
    const GLubyte texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Nearest filtering gives exact texel colours, and GL_REPLACE keeps the current colour out of
    // the result.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);

    struct Probe {
        int x, y;
        uint32_t rgba;
    };
    // Relative to the rectangle's origin, 32 x 32 pixels.
    const Probe probes[] = {
        {4, 4, 0xFF0000FF}, {28, 4, 0x0000FFFF}, {4, 28, 0x00FF00FF}, {28, 28, 0xFFFFFFFF}};
    // Moving up to y = 28 reads green, texel (1, 0), and moving right to x = 28 reads blue, texel
    // (0, 1), so s follows y and t follows x.
    VekGLUtils::drawTexturedRectI(0, 0, 32, 32);
    // The float variant at (32, 32), depth 0.5, fills the upper-right quadrant with the same
    // mapping.
    VekGLUtils::drawTexturedQuad(32.0f, 32.0f, 0.5f, 32.0f, 32.0f);
    for (const Probe& p : probes) {
        EXPECT_EQ(TestGL::pixel(p.x, p.y), p.rgba) << "integer rect at " << p.x << "," << p.y;
        EXPECT_EQ(TestGL::pixel(32 + p.x, 32 + p.y), p.rgba)
            << "float quad at " << p.x << "," << p.y;
    }

    // Integer coordinates wrap to 16 bits: 65536 + 40 lands at 40.
    glClear(GL_COLOR_BUFFER_BIT);
    // The rectangle lands at x 40 to 56, y 8 to 24; (42, 10) near its origin reads the red texel
    // (0, 0), and (20, 10) stays black.
    VekGLUtils::drawTexturedRectI(65536 + 40, 8, 16, 16);
    EXPECT_EQ(TestGL::pixel(42, 10), 0xFF0000FFu);
    EXPECT_EQ(TestGL::pixel(20, 10), 0x000000FFu);
    glDeleteTextures(1, &texture);
}

TEST_F(VekGLUtilsTest, VectorsAndRaysRunFromGreenToRed) {
    pixelView();
    // Three pixels wide, so the sampled rows are covered.
    glLineWidth(3.0f);
    const VekPoint3F right(1, 0, 0);
    // The half pixel puts the line through the centres of row 20; drawVector starts at the current
    // origin, here (8, 20.5).
    glTranslatef(8.0f, 20.5f, 0.0f);
    VekGLUtils::drawVector(&right, 48.0f);
    glLoadIdentity();
    const VekPoint3F origin(8.0f, 40.5f, 0.0f);
    // drawRay takes its origin explicitly; both lines run 48 pixels to x = 56, so pixel 60 lies
    // past their ends.
    VekGLUtils::drawRay(&origin, &right, 48.0f);
    for (int row : {20, 40}) {
        const uint32_t start = TestGL::pixel(10, row);
        const uint32_t end = TestGL::pixel(54, row);
        // Bits 16 to 23 hold green and bits 24 to 31 hold red.
        EXPECT_GT(start >> 16 & 0xFF, start >> 24) << "green at the start of row " << row;
        EXPECT_GT(end >> 24, end >> 16 & 0xFF) << "red at the end of row " << row;
        EXPECT_EQ(TestGL::pixel(60, row), 0x000000FFu) << "past the length, row " << row;
    }
}

void drawSphere() {
    // A plain function because feedbackLines takes a function pointer; lambdas without captures
    // convert to one as well.
    VekGLUtils::drawWireSphere(0.75f);
}

TEST_F(VekGLUtilsTest, WireSphere) {
    // Switched on so the test can see drawWireSphere turn them off.
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glTranslatef(0.0f, 0.0f, 0.0f);
    GLint before = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);

    const std::vector<Segment> lines = feedbackLines(drawSphere);
    // Seven rings of ten and five loops of sixteen through the poles.
    EXPECT_EQ(lines.size(), 7u * 10u + 5u * 16u);
    float widest = 0.0f;
    for (const Segment& s : lines)
        for (const auto& v : {s.a, s.b}) {
            // Every vertex lies 0.75 from the origin, and the widest |x| of exactly 0.75 shows a
            // vertex on the x axis.
            EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), 0.75f, 0.002f);
            widest = std::max(widest, std::fabs(v[0]));
        }
    EXPECT_NEAR(widest, 0.75f, 1e-5f);

    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    // Equal stack depth plus an exact identity matrix show the sphere drawing undoes its own
    // matrix changes.
    EXPECT_EQ(after, before);
    expectMatrix(GL_MODELVIEW_MATRIX, kIdentity, 0.0, "model-view after the sphere");
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The sphere value type draws the same sphere about its centre.
    const std::vector<Segment> moved = feedbackLines([] {
        // Centre (0.25, 0, 0), radius 0.5.
        const VekSphereF sphere(0.25f, 0.0f, 0.0f, 0.5f);
        sphere.drawWire();
    });
    ASSERT_EQ(moved.size(), lines.size());
    for (const Segment& s : moved)
        EXPECT_NEAR(std::hypot(s.a[0] - 0.25f, s.a[1], s.a[2]), 0.5f, 0.002f);
    expectMatrix(GL_MODELVIEW_MATRIX, kIdentity, 0.0, "model-view after drawWire");
}

// The twelve edges, each as a sorted pair of corner indices on the box from lo to hi.
std::set<std::pair<int, int>> boxEdges(const std::vector<Segment>& lines,
                                       const std::array<float, 3>& lo,
                                       const std::array<float, 3>& hi) {
    // Bit k is set when coordinate k equals hi and clear when it equals lo; any other value gives
    // -1. Example: (hi, lo, hi) gives 1 + 4 = 5.
    const auto corner = [&](const std::array<float, 3>& v) {
        int index = 0;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(v[k] - hi[k]) < 1e-4f)
                index |= 1 << k;
            else if (std::fabs(v[k] - lo[k]) >= 1e-4f)
                return -1;
        }
        return index;
    };
    std::set<std::pair<int, int>> edges;
    for (const Segment& s : lines) {
        const int a = corner(s.a), b = corner(s.b);
        EXPECT_GE(a, 0);
        EXPECT_GE(b, 0);
        // An edge joins corners that differ along one axis only.
        EXPECT_EQ(__builtin_popcount(unsigned(a ^ b)), 1);
        // The set removes duplicates, so 12 entries from 12 segments means each edge is drawn
        // exactly once.
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    return edges;
}

TEST_F(VekGLUtilsTest, BoxAndCuboidEdges) {
    // A colour array left enabled by an earlier draw must not feed the edges.
    GLfloat stale[8 * 4];
    for (int i = 0; i < 8; ++i)
        std::copy_n(std::array<GLfloat, 4>{1, 0, 0, 1}.data(), 4, stale + 4 * i);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, stale);

    const std::vector<Segment> box = feedbackLines([] {
        const VekBox3F b(-0.5f, -0.25f, -0.75f, 0.5f, 0.75f, 0.25f);
        b.drawEdges();
    });
    EXPECT_EQ(box.size(), 12u);
    EXPECT_EQ(boxEdges(box, {-0.5f, -0.25f, -0.75f}, {0.5f, 0.75f, 0.25f}).size(), 12u);

    const std::vector<Segment> cuboid = feedbackLines([] {
        // The centre is not applied: the caller translates.
        const VekCuboid3F c(0.9f, 0.9f, 0.9f, 0.25f, 0.5f, 0.75f);
        c.drawEdges();
    });
    EXPECT_EQ(cuboid.size(), 12u);
    EXPECT_EQ(boxEdges(cuboid, {-0.25f, -0.5f, -0.75f}, {0.25f, 0.5f, 0.75f}).size(), 12u);

    // The default box is the cube from -1 to 1; drawn in pixels it outlines a square.
    pixelView();
    // The default box from -1 to 1, scaled by 16 about (32.5, 32.5), spans 16.5 to 48.5, so its
    // left edge crosses pixel 16 and its top edge pixel 48 at their centres while the centre (32,
    // 32) stays black; z scaled to 0.5 stays inside the ortho depth of -1 to 1.
    glTranslatef(32.5f, 32.5f, 0.0f);
    glScalef(16.0f, 16.0f, 0.5f);
    glColor4f(0, 1, 0, 1);
    VekBox3F().drawEdges();
    EXPECT_EQ(TestGL::pixel(16, 32), 0x00FF00FFu);
    EXPECT_EQ(TestGL::pixel(32, 48), 0x00FF00FFu);
    EXPECT_EQ(TestGL::pixel(32, 32), 0x000000FFu);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 means only the base matrix is on the stack, so drawEdges left it balanced.
    EXPECT_EQ(depth, 1);
}

} // namespace
