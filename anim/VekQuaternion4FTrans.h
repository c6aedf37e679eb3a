#pragma once

#include "anim/VekTransClock.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"

#include <cstdint>

// The rotation about a fixed axis by an angle running from a start to an end angle (radians). The
// clock's duration is the angle covered. The axis is used as given: a non-unit axis gives a
// non-unit quaternion.
class VekQuaternion4FTrans : public VekTransClock<VekQuaternion4FTrans>, public VekQuaternion4F {
public:
    // Zero axis and angles: the identity rotation.
    VekQuaternion4FTrans();
    // Null axis counts as zero.
    VekQuaternion4FTrans(const VekPoint3F* axis, uint16_t loops, uint8_t flags, float startAngle,
                         float endAngle);
    VekQuaternion4FTrans(const VekQuaternion4FTrans&) = delete;
    VekQuaternion4FTrans& operator=(const VekQuaternion4FTrans&) = delete;

    void apply();
    void restart();
    void toEnd();
    // The current angle becomes the end angle; the rotation stays.
    void endAtPosition();
    void finish();
    // New angles keeping the fraction.
    void setAngles(float startAngle, float endAngle);
    using VekQuaternion4F::copyFrom;
    void copyFrom(const VekQuaternion4FTrans* other);

    float startAngle() const { return startAngle_; }
    float endAngle() const { return endAngle_; }
    const VekPoint3F* axis() const { return &axis_; }

private:
    float currentAngle() const;

    float startAngle_ = 0.0f;
    float endAngle_ = 0.0f;
    VekPoint3F axis_;
};
