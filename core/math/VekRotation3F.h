#pragma once

#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"

#include <cstdint>
#include <optional>

// A rotation kept as an axis and an angle, with the quaternion and GL matrix derived from them
// on demand and cached until the axis or angle changes. Holds its axis, quaternion and matrix in
// itself (one block of memory for the per-frame reads). Not copied by value, as the pointers it
// hands out name its own parts: use the pointer constructor or setFromRotation3F.
class VekRotation3F {
public:
    // Bits of flags(): what must be recomputed before it is handed out.
    static constexpr uint8_t kQuaternionStale = 1;
    static constexpr uint8_t kMatrixStale = 2;

    // No axis, angle 0, a zero quaternion.
    VekRotation3F();
    // The axis copied (none for null) and the quaternion computed.
    VekRotation3F(const VekPoint3F* axis, float radians);
    VekRotation3F(const VekPoint3F& axis, float radians) : VekRotation3F(&axis, radians) {}
    // A deep copy of source; null gives the default rotation with nothing stale.
    explicit VekRotation3F(const VekRotation3F* source);
    VekRotation3F(const VekRotation3F&) = delete;
    VekRotation3F& operator=(const VekRotation3F&) = delete;
    ~VekRotation3F();

    // Null is ignored.
    void setAxis(const VekPoint3F* axis);
    void setAngle(float radians);
    void set(const VekPoint3F* axis, float radians);
    // Takes the quaternion as it is and drops the axis; null is ignored. Until a new axis is
    // set, angle changes leave this quaternion in place.
    void setQuaternion(const VekQuaternion4F* q);

    // Null when no axis is set.
    const VekPoint3F* axis() const { return axis_ ? &*axis_ : nullptr; }
    float angle() const { return angle_; }
    uint8_t flags() const { return flags_; }
    // Brought up to date first. The pointers stay valid for the rotation's life; never null.
    const VekQuaternion4F* quaternion() const;
    // Sixteen doubles in GL column order.
    const double* matrix() const;

    // A deep copy of source after bringing its quaternion and matrix up to date; null ignored.
    void setFromRotation3F(const VekRotation3F* source);

private:
    void refreshQuaternion() const;

    // The cached values are refreshed from const getters.
    mutable double matrix_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    mutable VekQuaternion4F quaternion_;
    std::optional<VekPoint3F> axis_;
    float angle_ = 0.0f;
    mutable uint8_t flags_ = 0;
};
