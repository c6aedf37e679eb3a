#pragma once

#include "anim/VekTransClock.h"
#include "core/math/VekColorMulti4F.h"

#include <cstdint>

// A multi-element colour moving from a start to an end colour: the main colour and every element
// that both ends have. Only the channels in which the ends differ are written. The clock's
// duration is the largest element difference; the main colour does not count, so ends without
// elements make a zero-length tween that jumps to the end colour.
class VekColorMulti4FTrans : public VekTransClock<VekColorMulti4FTrans>, public VekColorMulti4F {
public:
    VekColorMulti4FTrans();
    // Null ends are white without elements. The value starts as a full copy of from.
    VekColorMulti4FTrans(const VekColorMulti4F* from, const VekColorMulti4F* to, uint16_t loops,
                         uint8_t flags);
    VekColorMulti4FTrans(const VekColorMulti4FTrans&) = delete;
    VekColorMulti4FTrans& operator=(const VekColorMulti4FTrans&) = delete;

    void restart();
    void toEnd();
    void endAtPosition();
    void finish();
    void apply();
    // New ends (elements included) keeping the fraction; null from starts at the current value,
    // null to keeps the end.
    void setFromTo(const VekColorMulti4F* from, const VekColorMulti4F* to);
    using VekColorMulti4F::copyFrom;
    void copyFrom(const VekColorMulti4FTrans* other);

    const VekColorMulti4F* from() const { return &from_; }
    const VekColorMulti4F* to() const { return &to_; }
    const VekColorMulti4F* delta() const { return &delta_; }

private:
    // A full copy: the slot count follows the source, so every element comes along.
    static void copyWhole(VekColorMulti4F& target, const VekColor4F* source);
    void updateDelta();

    VekColorMulti4F from_;
    VekColorMulti4F to_;
    VekColorMulti4F delta_;
};
