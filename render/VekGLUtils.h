#pragma once

#include <cstdint>

class VekPoint3F;
class VekSize2F;

// Free GL helpers: perspective and look-at set-up, GLU projection, a general 4x4 inverse and a few
// immediate debug primitives. The draw functions leave the client arrays they enable switched on,
// still pointing at their own short tables, and GL_TEXTURE_2D disabled where they disabled it; the
// caller restores what it needs before drawing more vertices.
namespace VekGLUtils {

// Multiplies the current matrix by the perspective projection (fovy in degrees).
void perspective(float fovy, float aspect, float zNear, float zFar);
// Multiplies the current matrix by the view from eye towards centre.
void lookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ,
            float upX, float upY, float upZ);
// GLU's projection: 1, or 0 when the clip-space w is 0. Matrices are sixteen doubles in GL
// order, the viewport four integers; every pointer must be valid.
int32_t project(double objX, double objY, double objZ, const double* modelView,
                const double* projection, const int32_t* viewport, double* winX, double* winY,
                double* winZ);
// GLU's unprojection: 1, or 0 when the matrices' product is singular or w comes out 0.
int32_t unProject(double winX, double winY, double winZ, const double* modelView,
                  const double* projection, const int32_t* viewport, double* objX, double* objY,
                  double* objZ);
// out = the inverse of m: 1, or 0 with out untouched when m has no finite inverse (singular, or
// so close to it that the result overflows). m and out may be the same array.
int32_t invertMatrix(const double* m, double* out);

// Multiplies the current matrix (whatever the mode) by the matrix whose columns are the three
// axes. None may be null.
void multAxes(const VekPoint3F* zAxis, const VekPoint3F* xAxis, const VekPoint3F* yAxis);
// A look-at built from plain vectors: the basis s, u, f with f along eye - centre (or -centre
// without an eye), then the translation to the eye when there is one. Only eye may be null.
void lookAtBasis(const VekPoint3F* eye, const VekPoint3F* centre, const VekPoint3F* up);

// Textured rectangles: the texture's s runs along y and t along x. The integer form stores its
// coordinates as 16-bit shorts.
void drawTexturedRectI(int32_t x, int32_t y, int32_t w, int32_t h);
void drawTexturedQuad(float x, float y, float z, float w, float h);
// Untextured rectangles at depth z in the current colour.
void drawQuad(float x, float y, float z, float w, float h);
void drawQuad(const VekPoint3F* origin, float w, float h);
void drawQuad(const VekPoint3F* origin, const VekSize2F* size);
// Lines shaded from green at the start to red at the end.
void drawVector(const VekPoint3F* dir, float length);
void drawRay(const VekPoint3F* origin, const VekPoint3F* dir, float length);
// Seven latitude rings and five great circles through the poles, about the current origin.
void drawWireSphere(float radius);

} // namespace VekGLUtils
