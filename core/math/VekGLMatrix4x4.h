#pragma once

#include "core/math/VekPoint3F.h"

#include <cstdint>

// A 4x4 matrix of doubles in GL's own memory order: element (row r, column c) is values[4c + r],
// the translation is values[12..14]. It moves between the engine and GL's model-view and
// projection matrices. The values live inside the matrix, so it copies as a value and none of its
// arithmetic touches the heap.
class VekGLMatrix4x4 {
public:
    // All zeros, not the identity.
    VekGLMatrix4x4();
    // Copies sixteen values; all zeros for null.
    explicit VekGLMatrix4x4(const double* m);
    VekGLMatrix4x4(const VekGLMatrix4x4&) = default;
    VekGLMatrix4x4& operator=(const VekGLMatrix4x4&) = default;
    virtual ~VekGLMatrix4x4();

    // The constructors' work: copied from m, or zeroed for null.
    void init(const double* m);

    // GL round trips. The reads leave the matrix mode alone; the loads and multiplications
    // switch to the mode they name and leave GL there.
    void readModelView();
    void readProjection();
    void loadModelView() const;
    void multModelView() const;
    void loadProjection() const;
    void multProjection() const;

    // Products in single precision, term by term in the order GL's fixed-function matrix code
    // uses, so that a matrix built here from float values (as GL hands them back) is the one GL
    // would build with the same calls, to the bit on the same C library, without a GL round
    // trip. This times m, m's values first rounded to float (glMultMatrixd).
    void multiplyAsGL(const double* m);
    // glTranslatef.
    void translateAsGL(float x, float y, float z);
    // glRotatef about axis 0 (x), 1 (y) or 2 (z); another axis or 0 degrees changes nothing.
    void rotateAsGL(float degrees, uint32_t axis);
    // glScalef.
    void scaleAsGL(float x, float y, float z);

    void setIdentity();
    // The identity; with keepTranslation the translation survives (camera-facing objects drawn
    // at a captured position).
    void clearRotation(bool keepTranslation);

    double* getData() { return values_; }
    const double* getData() const { return values_; }
    // m must hold sixteen values.
    void setData(const double* m);

    VekPoint3F getTranslation() const;
    const double* getTranslationData() const { return values_ + 12; }
    double getTranslationX() const { return values_[12]; }
    double getTranslationY() const { return values_[13]; }
    double getTranslationZ() const { return values_[14]; }
    void clearTranslation();

    // The rows of a model-view matrix: the view's axes in world space.
    VekPoint3F getRightVector() const;
    VekPoint3F getUpVector() const;
    // Row 2 negated: where the view looks.
    VekPoint3F getForwardVector() const;

    // The matrix times (p, 1); w is not divided out. p must not be null.
    VekPoint3F transformPoint(const VekPoint3F* p) const;

    // General inverse in place: 1, or 0 (and no change) when the matrix has no finite inverse.
    int32_t invert();
    // out = the inverse of m (sixteen values in GL order): 1, or 0 with out untouched when m has no
    // finite inverse. m and out may be the same array.
    static int32_t invertValues(const double* m, double* out);
    // Inverts the upper-left 3x3 in place, clears the bottom row and sets the corner to 1; the
    // translation is kept as it is, or cleared. 1, or 0 (no change) when that 3x3 has no finite
    // inverse.
    int32_t invertRotation(bool clearTranslation);

private:
    double values_[16];
};
