/*
 * Keeps a 4x4 double matrix in GL's column-major order and moves it to and from the fixed-function
 * model-view and projection matrices, which needs a current GL context. The AsGL methods narrow
 * the values to float, compute in float as GL does, and widen the result back, so a matrix can be
 * built without reading it from GL. The inverses work in locals and write back only when every
 * result is finite, so a failed inversion leaves the matrix untouched.
 */
#include "core/math/VekGLMatrix4x4.h"

#include "core/math/VekMath.h"
#include "platform/VekGL.h"

#include <cmath>
#include <cstring>

namespace {

// Ones at 0, 5, 10 and 15, which is the diagonal in GL order.
const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a = a x b in float, each element summed left to right as GL sums it.
void multiplyFloats(float* a, const float* b) {
    // The product goes to a scratch array first because a is both an operand and the result;
    // writing in place would feed changed values into later elements.
    float p[16];
    for (int r = 0; r < 4; ++r) {
        // Row r of a, read across its four columns.
        const float a0 = a[r], a1 = a[4 + r], a2 = a[8 + r], a3 = a[12 + r];
        for (int c = 0; c < 4; ++c)
            p[4 * c + r] =
                a0 * b[4 * c] + a1 * b[4 * c + 1] + a2 * b[4 * c + 2] + a3 * b[4 * c + 3];
    }
    std::memcpy(a, p, sizeof p);
}

} // namespace

VekGLMatrix4x4::VekGLMatrix4x4() {
    init(nullptr);
}

VekGLMatrix4x4::VekGLMatrix4x4(const double* m) {
    init(m);
}

VekGLMatrix4x4::~VekGLMatrix4x4() = default;

// A null m zeroes the matrix rather than making the identity; a non-null m must hold sixteen
// doubles.
void VekGLMatrix4x4::init(const double* m) {
    if (m)
        std::memcpy(values_, m, sizeof values_);
    else
        std::memset(values_, 0, sizeof values_);
}

void VekGLMatrix4x4::readModelView() {
    // Overwrites all sixteen values with GL's current model-view matrix.
    glGetDoublev(GL_MODELVIEW_MATRIX, values_);
}

void VekGLMatrix4x4::readProjection() {
    glGetDoublev(GL_PROJECTION_MATRIX, values_);
}

void VekGLMatrix4x4::loadModelView() const {
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(values_);
}

void VekGLMatrix4x4::multModelView() const {
    glMatrixMode(GL_MODELVIEW);
    glMultMatrixd(values_);
}

void VekGLMatrix4x4::loadProjection() const {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(values_);
}

void VekGLMatrix4x4::multProjection() const {
    glMatrixMode(GL_PROJECTION);
    glMultMatrixd(values_);
}

// m must hold sixteen values. Example: when this is the identity, the result is m rounded to float
// and widened back.
void VekGLMatrix4x4::multiplyAsGL(const double* m) {
    float a[16];
    float b[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = float(values_[i]);
        b[i] = float(m[i]);
    }
    multiplyFloats(a, b);
    for (int i = 0; i < 16; ++i)
        values_[i] = a[i];
}

// Only the translation column changes. It becomes column 0 times x, plus column 1 times y, plus
// column 2 times z, plus itself. On the identity, (1, 2, 3) puts 1, 2 and 3 at 12, 13 and 14.
void VekGLMatrix4x4::translateAsGL(float x, float y, float z) {
    for (int r = 0; r < 4; ++r)
        values_[12 + r] = float(values_[r]) * x + float(values_[4 + r]) * y +
                          float(values_[8 + r]) * z + float(values_[12 + r]);
}

void VekGLMatrix4x4::rotateAsGL(float degrees, uint32_t axis) {
    if (degrees == 0.0f || axis > 2)
        return;
    // The angle goes to radians in double and the sine and cosine are taken in float, as GL
    // takes them.
    const float radians = float(double(degrees) * M_PI / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // The other two axes in turn: the rotation maps u to (c, s) and v to (-s, c) in their plane.
    const uint32_t u = (axis + 1) % 3;
    const uint32_t v = (axis + 2) % 3;
    float b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // For axis 2, u is 0 and v is 1. That puts c at 0 and 5, s at 1 and -s at 4, which is the
    // usual rotation about z.
    b[4 * u + u] = c;
    b[4 * u + v] = s;
    b[4 * v + u] = -s;
    b[4 * v + v] = c;
    float a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = float(values_[i]);
    multiplyFloats(a, b);
    for (int i = 0; i < 16; ++i)
        values_[i] = a[i];
}

void VekGLMatrix4x4::scaleAsGL(float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
        // Columns 0 to 2 are scaled by x, y and z; the translation column stays as it is.
        values_[r] = float(values_[r]) * x;
        values_[4 + r] = float(values_[4 + r]) * y;
        values_[8 + r] = float(values_[8 + r]) * z;
    }
}

void VekGLMatrix4x4::setIdentity() {
    std::memcpy(values_, kIdentity, sizeof values_);
}

void VekGLMatrix4x4::clearRotation(bool keepTranslation) {
    // The translation is saved before setIdentity overwrites it.
    const double tx = values_[12], ty = values_[13], tz = values_[14];
    setIdentity();
    if (keepTranslation) {
        values_[12] = tx;
        values_[13] = ty;
        values_[14] = tz;
    }
}

void VekGLMatrix4x4::setData(const double* m) {
    std::memcpy(values_, m, sizeof values_);
}

VekPoint3F VekGLMatrix4x4::getTranslation() const {
    return VekPoint3F(static_cast<float>(values_[12]), static_cast<float>(values_[13]),
                      static_cast<float>(values_[14]));
}

void VekGLMatrix4x4::clearTranslation() {
    values_[12] = values_[13] = values_[14] = 0.0;
}

VekPoint3F VekGLMatrix4x4::getRightVector() const {
    return VekPoint3F(static_cast<float>(values_[0]), static_cast<float>(values_[4]),
                      static_cast<float>(values_[8]));
}

VekPoint3F VekGLMatrix4x4::getUpVector() const {
    return VekPoint3F(static_cast<float>(values_[1]), static_cast<float>(values_[5]),
                      static_cast<float>(values_[9]));
}

VekPoint3F VekGLMatrix4x4::getForwardVector() const {
    return VekPoint3F(static_cast<float>(-values_[2]), static_cast<float>(-values_[6]),
                      static_cast<float>(-values_[10]));
}

VekPoint3F VekGLMatrix4x4::transformPoint(const VekPoint3F* p) const {
    return VekMath::transformPoint(*this, *p);
}

int32_t VekGLMatrix4x4::invert() {
    // Passing values_ as both arguments works because invertValues reads every element into locals
    // before writing any.
    return invertValues(values_, values_);
}

int32_t VekGLMatrix4x4::invertRotation(bool withoutTranslation) {
    const double a00 = values_[0], a10 = values_[1], a20 = values_[2];
    const double a01 = values_[4], a11 = values_[5], a21 = values_[6];
    const double a02 = values_[8], a12 = values_[9], a22 = values_[10];
    // c00, c01 and c02 are the cofactors of the first column, so det below is the expansion along
    // that column.
    const double c00 = a11 * a22 - a21 * a12;
    const double c01 = a21 * a02 - a01 * a22;
    const double c02 = a01 * a12 - a11 * a02;
    const double det = a00 * c00 + a10 * c01 + a20 * c02;
    if (det == 0.0)
        return 0;
    // The reciprocal goes through single precision, as the cameras have always had it.
    const double r = static_cast<float>(1.0 / det);
    // The adjugate scaled by r, stored column by column to match values_[4c + r].
    const double out[9] = {c00 * r, (a20 * a12 - a10 * a22) * r, (a10 * a21 - a20 * a11) * r,
                           c01 * r, (a00 * a22 - a20 * a02) * r, (a20 * a01 - a00 * a21) * r,
                           c02 * r, (a10 * a02 - a00 * a12) * r, (a00 * a11 - a10 * a01) * r};
    // A nearly singular 3x3 overflows the reciprocal; that is no inverse either.
    bool finite = true;
    for (double v : out)
        finite &= std::isfinite(v);
    if (!finite)
        return 0;
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r3 = 0; r3 < 3; ++r3)
            values_[4 * c + r3] = out[3 * c + r3];
    // Row 3 of the first three columns is zeroed. The corner is set only after the optional
    // translation clear.
    values_[3] = values_[7] = values_[11] = 0.0;
    if (withoutTranslation)
        clearTranslation();
    values_[15] = 1.0;
    return 1;
}

int32_t VekGLMatrix4x4::invertValues(const double* m, double* out) {
    // Read the transposed matrix (a[i][j] = m[4i + j]) row-wise; its inverse written the same way
    // is the inverse of m in GL order. The 2x2 determinants of the top and bottom row pairs are
    // shared by all sixteen cofactors.
    const double a00 = m[0], a01 = m[1], a02 = m[2], a03 = m[3];
    const double a10 = m[4], a11 = m[5], a12 = m[6], a13 = m[7];
    const double a20 = m[8], a21 = m[9], a22 = m[10], a23 = m[11];
    const double a30 = m[12], a31 = m[13], a32 = m[14], a33 = m[15];
    // s0 to s5 are the 2x2 determinants of rows 0 and 1 of a; c0 to c5 are those of rows 2 and 3.
    const double s0 = a00 * a11 - a10 * a01;
    const double s1 = a00 * a12 - a10 * a02;
    const double s2 = a00 * a13 - a10 * a03;
    const double s3 = a01 * a12 - a11 * a02;
    const double s4 = a01 * a13 - a11 * a03;
    const double s5 = a02 * a13 - a12 * a03;
    const double c5 = a22 * a33 - a32 * a23;
    const double c4 = a21 * a33 - a31 * a23;
    const double c3 = a21 * a32 - a31 * a22;
    const double c2 = a20 * a33 - a30 * a23;
    const double c1 = a20 * a32 - a30 * a22;
    const double c0 = a20 * a31 - a30 * a21;
    double inv[16] = {
        a11 * c5 - a12 * c4 + a13 * c3,  -a01 * c5 + a02 * c4 - a03 * c3,
        a31 * s5 - a32 * s4 + a33 * s3,  -a21 * s5 + a22 * s4 - a23 * s3,
        -a10 * c5 + a12 * c2 - a13 * c1, a00 * c5 - a02 * c2 + a03 * c1,
        -a30 * s5 + a32 * s2 - a33 * s1, a20 * s5 - a22 * s2 + a23 * s1,
        a10 * c4 - a11 * c2 + a13 * c0,  -a00 * c4 + a01 * c2 - a03 * c0,
        a30 * s4 - a31 * s2 + a33 * s0,  -a20 * s4 + a21 * s2 - a23 * s0,
        -a10 * c3 + a11 * c1 - a12 * c0, a00 * c3 - a01 * c1 + a02 * c0,
        -a30 * s3 + a31 * s1 - a32 * s0, a20 * s3 - a21 * s1 + a22 * s0,
    };
    // Expansion along the first column of m.
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exactly zero determinant stops here. Nearly singular matrices pass and are caught by
    // the finiteness check.
    if (det == 0.0)
        return 0;
    const double scale = 1.0 / det;
    // A determinant that underflows, or values that overflow, leave no usable inverse: report
    // it rather than hand out infinities and NaN.
    bool finite = true;
    for (double& v : inv) {
        v *= scale;
        finite &= std::isfinite(v);
    }
    if (!finite)
        return 0;
    // out is written only after the check, so on failure it keeps its old values even when it is
    // the same array as m.
    for (int32_t i = 0; i < 16; ++i)
        out[i] = inv[i];
    return 1;
}
