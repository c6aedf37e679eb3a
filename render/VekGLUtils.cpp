/*
 * Thin wrappers over GLU for projection and look-at set-up, a look-at built from plain vectors
 * through multAxes, and fixed-function debug drawing from client-side arrays. Rectangles share
 * drawRectFan, lines share drawLine with its green-to-red colour table, and the sphere draws a
 * constant vertex table through an index set built at compile time. The helpers switch client
 * arrays and texturing on or off as they go and leave them that way, so each draw inherits
 * whatever state the previous one did not set itself.
 */
#include "render/VekGLUtils.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekSize2F.h"
#include "platform/VekGL.h"

#include <cmath>
#include <type_traits>

// Fails the build unless GLint is int32_t, because project and unProject pass their int32_t
// viewport pointer straight to GLU, which takes GLint.
static_assert(std::is_same_v<GLint, int32_t>, "viewports are handed to GLU as they are");

namespace {

// Texture coordinates of the rectangles, in vertex order: s runs along y, t along x.
const GLfloat kRectTexCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
// Lines fade from green at the start to red at the end.
const GLfloat kLineColors[8] = {0, 1, 0, 1, 1, 0, 0, 1};

// The unit sphere: the north pole, seven rings of ten points from latitude 67.5 down to -67.5 in
// steps of 22.5 degrees (point j at longitude 36 j), the south pole; three decimals.
const GLfloat kSphereVertices[72 * 3] = {
    0.0f,    1.0f,    0.0f,    0.383f,  0.924f,  0.0f,    0.31f,   0.924f,  0.225f,  0.118f,
    0.924f,  0.364f,  -0.118f, 0.924f,  0.364f,  -0.31f,  0.924f,  0.225f,  -0.383f, 0.924f,
    0.0f,    -0.31f,  0.924f,  -0.225f, -0.118f, 0.924f,  -0.364f, 0.118f,  0.924f,  -0.364f,
    0.31f,   0.924f,  -0.225f, 0.707f,  0.707f,  0.0f,    0.572f,  0.707f,  0.416f,  0.219f,
    0.707f,  0.672f,  -0.219f, 0.707f,  0.672f,  -0.572f, 0.707f,  0.416f,  -0.707f, 0.707f,
    0.0f,    -0.572f, 0.707f,  -0.416f, -0.219f, 0.707f,  -0.672f, 0.219f,  0.707f,  -0.672f,
    0.572f,  0.707f,  -0.416f, 0.924f,  0.383f,  0.0f,    0.747f,  0.383f,  0.543f,  0.285f,
    0.383f,  0.879f,  -0.285f, 0.383f,  0.879f,  -0.747f, 0.383f,  0.543f,  -0.924f, 0.383f,
    0.0f,    -0.747f, 0.383f,  -0.543f, -0.285f, 0.383f,  -0.879f, 0.285f,  0.383f,  -0.879f,
    0.747f,  0.383f,  -0.543f, 1.0f,    0.0f,    0.0f,    0.809f,  0.0f,    0.588f,  0.309f,
    0.0f,    0.951f,  -0.309f, 0.0f,    0.951f,  -0.809f, 0.0f,    0.588f,  -1.0f,   0.0f,
    0.0f,    -0.809f, 0.0f,    -0.588f, -0.309f, 0.0f,    -0.951f, 0.309f,  0.0f,    -0.951f,
    0.809f,  0.0f,    -0.588f, 0.924f,  -0.383f, 0.0f,    0.747f,  -0.383f, 0.543f,  0.285f,
    -0.383f, 0.879f,  -0.285f, -0.383f, 0.879f,  -0.747f, -0.383f, 0.543f,  -0.924f, -0.383f,
    0.0f,    -0.747f, -0.383f, -0.543f, -0.285f, -0.383f, -0.879f, 0.285f,  -0.383f, -0.879f,
    0.747f,  -0.383f, -0.543f, 0.707f,  -0.707f, 0.0f,    0.572f,  -0.707f, 0.416f,  0.219f,
    -0.707f, 0.672f,  -0.219f, -0.707f, 0.672f,  -0.572f, -0.707f, 0.416f,  -0.707f, -0.707f,
    0.0f,    -0.572f, -0.707f, -0.416f, -0.219f, -0.707f, -0.672f, 0.219f,  -0.707f, -0.672f,
    0.572f,  -0.707f, -0.416f, 0.383f,  -0.924f, 0.0f,    0.31f,   -0.924f, 0.225f,  0.118f,
    -0.924f, 0.364f,  -0.118f, -0.924f, 0.364f,  -0.31f,  -0.924f, 0.225f,  -0.383f, -0.924f,
    0.0f,    -0.31f,  -0.924f, -0.225f, -0.118f, -0.924f, -0.364f, 0.118f,  -0.924f, -0.364f,
    0.31f,   -0.924f, -0.225f, 0.0f,    -1.0f,   0.0f,
};

// Each of the seven rings is a closed loop of its ten vertices; each of the five meridian loops
// has sixteen: a pole, seven ring points, the other pole and seven more ring points.
struct SphereIndices {
    GLushort rings[7][10];
    GLushort meridians[5][16];
};

// Each meridian loop runs from the north pole down one longitude and up the opposite one.
constexpr SphereIndices makeSphereIndices() {
    SphereIndices s{};
    // Ring r, point i sits at index 1 + 10 r + i after the north pole at 0, so ring 0 is 1 to 10
    // and ring 6 is 61 to 70; the south pole is 71.
    for (int ring = 0; ring < 7; ++ring)
        for (int i = 0; i < 10; ++i)
            s.rings[ring][i] = GLushort(1 + 10 * ring + i);
    // j runs over ring 6's points 5 to 9, the far halves of five great circles. For j = 66 the
    // loop is 0, 1, 11, 21, ..., 61 (longitude 0 going down), 71, then 66, 56, ..., 6 (longitude
    // 180 going up), and GL_LINE_LOOP closes it back to 0.
    for (int j = 66; j <= 70; ++j) {
        GLushort* loop = s.meridians[j - 66];
        loop[0] = 0;
        for (int k = 0; k < 7; ++k)
            loop[1 + k] = GLushort(j - 65 + 10 * k);
        loop[8] = 71;
        for (int k = 0; k < 7; ++k)
            loop[9 + k] = GLushort(j - 10 * k);
    }
    return s;
}

constexpr SphereIndices kSphereIndices = makeSphereIndices();

// The rectangle at depth z as a fan, with whatever else the caller has switched on.
void drawRectFan(float x, float y, float z, float w, float h) {
    // Corners in the order (x, y), (x+w, y), (x+w, y+h), (x, y+h), matching kRectTexCoords pair by
    // pair, so t grows with x and s with y.
    const GLfloat vertices[12] = {x, y, z, x + w, y, z, x + w, y + h, z, x, y + h, z};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    // glDrawArrays reads the client arrays during the call, so a stack array is enough here; the
    // vertex pointer still refers to it after return, so a later draw must set its own.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// Draws one segment between the two xyz points in vertices, coloured per vertex from kLineColors,
// with texturing off and the colour array left enabled.
void drawLine(const GLfloat* vertices) {
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, kLineColors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
}

} // namespace

namespace VekGLUtils {

void perspective(float fovy, float aspect, float zNear, float zFar) {
    gluPerspective(fovy, aspect, zNear, zFar);
}

void lookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ,
            float upX, float upY, float upZ) {
    gluLookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}

int32_t project(double objX, double objY, double objZ, const double* modelView,
                const double* projection, const int32_t* viewport, double* winX, double* winY,
                double* winZ) {
    return gluProject(objX, objY, objZ, modelView, projection, viewport, winX, winY, winZ);
}

int32_t unProject(double winX, double winY, double winZ, const double* modelView,
                  const double* projection, const int32_t* viewport, double* objX, double* objY,
                  double* objZ) {
    return gluUnProject(winX, winY, winZ, modelView, projection, viewport, objX, objY, objZ);
}

int32_t invertMatrix(const double* m, double* out) {
    return VekGLMatrix4x4::invertValues(m, out);
}

void multAxes(const VekPoint3F* zAxis, const VekPoint3F* xAxis, const VekPoint3F* yAxis) {
    // Column-major as GL reads it: xAxis, yAxis and zAxis fill columns 0, 1 and 2, so a local x
    // direction maps onto xAxis, although the parameters come in the order z, x, y.
    const GLdouble m[16] = {xAxis->x(), xAxis->y(), xAxis->z(), 0.0,        yAxis->x(), yAxis->y(),
                            yAxis->z(), 0.0,        zAxis->x(), zAxis->y(), zAxis->z(), 0.0,
                            0.0,        0.0,        0.0,        1.0};
    glMultMatrixd(m);
}

// Example: eye (0,0,5), centre (0,0,0), up (0,1,0) gives f = (0,0,1), s = (1,0,0), u = (0,1,0),
// the identity basis, then a translation by (0,0,-5). If up is parallel to f, s and u come out
// zero.
void lookAtBasis(const VekPoint3F* eye, const VekPoint3F* centre, const VekPoint3F* up) {
    VekPoint3F f = eye ? *eye - *centre : -*centre;
    f.normalize();
    VekPoint3F u0 = *up;
    u0.normalize();
    // Not normalised again: their length is the sine of the angle between up and f.
    const VekPoint3F s = u0.cross(f);
    const VekPoint3F u = f.cross(s);
    multAxes(&f, &s, &u);
    // The translation is multiplied in after the basis, so vertices are moved by -eye first and
    // then turned into the basis.
    if (eye)
        glTranslatef(-eye->x(), -eye->y(), -eye->z());
}

void drawTexturedRectI(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Far edges wrap to 16 bits like the coordinates themselves, without signed overflow.
    const auto s16 = [](int32_t a, int32_t b) {
        // The sum is taken in unsigned 32 bits, where wrap-around is defined, then cut to 16 bits:
        // x = 32767 with w = 1 gives 32768, stored as -32768.
        return GLshort(int16_t(uint16_t(uint32_t(a) + uint32_t(b))));
    };
    const GLshort vertices[8] = {s16(x, 0), s16(y, 0), s16(x, w), s16(y, 0),
                                 s16(x, w), s16(y, h), s16(x, 0), s16(y, h)};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, kRectTexCoords);
    // Two components per vertex, so z is 0 and the rectangle lies in the xy plane of the current
    // matrix.
    glVertexPointer(2, GL_SHORT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// Only adds texture coordinates; GL_TEXTURE_2D is not touched here, so the caller enables
// texturing and binds the texture.
void drawTexturedQuad(float x, float y, float z, float w, float h) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, kRectTexCoords);
    drawRectFan(x, y, z, w, h);
}

void drawQuad(float x, float y, float z, float w, float h) {
    glDisable(GL_TEXTURE_2D);
    drawRectFan(x, y, z, w, h);
}

void drawQuad(const VekPoint3F* origin, float w, float h) {
    drawQuad(origin->x(), origin->y(), origin->z(), w, h);
}

void drawQuad(const VekPoint3F* origin, const VekSize2F* size) {
    drawQuad(origin->x(), origin->y(), origin->z(), size->width(), size->height());
}

void drawVector(const VekPoint3F* dir, float length) {
    // The end point is dir scaled by length, so the drawn length is the length of dir times
    // length: dir (0,2,0) with length 3 ends at (0,6,0).
    const GLfloat vertices[6] = {
        0.0f, 0.0f, 0.0f, dir->x() * length, dir->y() * length, dir->z() * length};
    drawLine(vertices);
}

void drawRay(const VekPoint3F* origin, const VekPoint3F* dir, float length) {
    // The same segment as drawVector, moved to start at origin.
    const GLfloat vertices[6] = {origin->x(),
                                 origin->y(),
                                 origin->z(),
                                 origin->x() + dir->x() * length,
                                 origin->y() + dir->y() * length,
                                 origin->z() + dir->z() * length};
    drawLine(vertices);
}

void drawWireSphere(float radius) {
    // The scale stays inside this push and pop on whichever matrix mode is current.
    glPushMatrix();
    glScalef(radius, radius, radius);
    // Every array except positions is switched off, including the colour array drawLine leaves on,
    // which holds only two colours while these indices reach vertex 71.
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Unit 0 is selected for both server and client state so the texture switches below apply to
    // it.
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, kSphereVertices);
    // Seven loops of 10 indices, then five of 16, all into the same 72 vertices.
    for (const GLushort* ring : kSphereIndices.rings)
        glDrawElements(GL_LINE_LOOP, 10, GL_UNSIGNED_SHORT, ring);
    for (const GLushort* meridian : kSphereIndices.meridians)
        glDrawElements(GL_LINE_LOOP, 16, GL_UNSIGNED_SHORT, meridian);
    glPopMatrix();
}

} // namespace VekGLUtils
