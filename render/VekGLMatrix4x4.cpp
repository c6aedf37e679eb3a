/*
 * Holds sixteen doubles in GL's column-major order and moves them to and from the fixed-function
 * matrix stacks. The read methods overwrite values_ from GL state; the load and mult methods first
 * switch the matrix mode and leave it switched. Construction without data gives all zeros, not
 * identity, so setIdentity, setData or a read must come before use as a transform. The accessors
 * read the translation column and rows of the upper 3x3, and invertRotation inverts that 3x3 in
 * place.
 */
#include "render/VekGLMatrix4x4.h"

#include "core/VekMath.h"
#include "platform/VekGL.h"
#include "render/VekGLUtils.h"

#include <cmath>
#include <cstring>

namespace {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

VekGLMatrix4x4::VekGLMatrix4x4() {
    init(nullptr);
}

VekGLMatrix4x4::VekGLMatrix4x4(const double* m) {
    init(m);
}

VekGLMatrix4x4::~VekGLMatrix4x4() = default;

void VekGLMatrix4x4::init(const double* m) {
    if (m)
        std::memcpy(values_, m, sizeof values_);
    else
        std::memset(values_, 0, sizeof values_);
}

void VekGLMatrix4x4::readModelView() {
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

void VekGLMatrix4x4::setIdentity() {
    std::memcpy(values_, kIdentity, sizeof values_);
}

// Everything but the translation becomes identity, bottom row included; without keepTranslation
// the whole matrix becomes identity.
void VekGLMatrix4x4::clearRotation(bool keepTranslation) {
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

// Row 0 of the upper 3x3 (elements 0, 4, 8). For a view matrix these rows are the camera axes, and
// forward negates row 2 because GL views look down -z.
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
    return VekGLUtils::invertMatrix(values_, values_);
}

int32_t VekGLMatrix4x4::invertRotation(bool withoutTranslation) {
    // aRC is row R, column C; the c values are the cofactors of column 0, so det expands along
    // that column.
    const double a00 = values_[0], a10 = values_[1], a20 = values_[2];
    const double a01 = values_[4], a11 = values_[5], a21 = values_[6];
    const double a02 = values_[8], a12 = values_[9], a22 = values_[10];
    const double c00 = a11 * a22 - a21 * a12;
    const double c01 = a21 * a02 - a01 * a22;
    const double c02 = a01 * a12 - a11 * a02;
    const double det = a00 * c00 + a10 * c01 + a20 * c02;
    if (det == 0.0)
        return 0;
    // The reciprocal goes through single precision, as the cameras have always had it.
    const double r = static_cast<float>(1.0 / det);
    // The inverse, column by column, as cofactor over det, laid out as the copy into values_ below
    // expects.
    const double out[9] = {c00 * r, (a20 * a12 - a10 * a22) * r, (a10 * a21 - a20 * a11) * r,
                           c01 * r, (a00 * a22 - a20 * a02) * r, (a20 * a01 - a00 * a21) * r,
                           c02 * r, (a10 * a02 - a00 * a12) * r, (a00 * a11 - a10 * a01) * r};
    // A nearly singular 3x3 overflows the reciprocal; that is no inverse either.
    bool finite = true;
    // Example: det = 1e-40 makes 1 / det about 1e40, beyond the float range, so r is infinite and
    // the call returns 0 with the matrix untouched.
    for (double v : out)
        finite &= std::isfinite(v);
    if (!finite)
        return 0;
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r3 = 0; r3 < 3; ++r3)
            values_[4 * c + r3] = out[3 * c + r3];
    // The bottom row becomes 0 0 0 1. The translation column is not inverted: it is kept or, with
    // withoutTranslation, zeroed.
    values_[3] = values_[7] = values_[11] = 0.0;
    if (withoutTranslation)
        clearTranslation();
    values_[15] = 1.0;
    return 1;
}
