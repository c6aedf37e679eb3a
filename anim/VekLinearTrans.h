#pragma once

#include "anim/VekTransClock.h"

#include <cstdint>
#include <type_traits>

template <class T> struct VekValueChannels;

// What a tween over a bare float shows: a float has no value class to derive from.
class VekTransFloat {
public:
    float value() const { return value_; }
    // The value's own address: updaters hand it to their targets.
    const float* valuePtr() const { return &value_; }

private:
    friend struct VekValueChannels<VekTransFloat>;

    float value_ = 0.0f;
};

// A value moving in a straight line from a start to an end value as its clock runs: the body of
// the value tweens, which differ only in their types. The tween is the Value it shows; its ends
// are End values (the Value's type, or a bare float for one channel) and the way between them is
// a Delta. The clock's duration is the distance of the delta, so the owner scales seconds into
// value units. Instantiated in VekLinearTrans.cpp for the tweens there are.
// The clock is the first base so that the value's floats and the ends pack without padding (a
// value with a virtual table is still laid out first).
template <class Value, class End = Value, class Delta = End>
class VekLinearTrans : public VekTransClock<VekLinearTrans<Value, End, Delta>>, public Value {
public:
    // Class-typed ends go in and out by address (null where noted), floats by value.
    using EndArg = std::conditional_t<std::is_class_v<End>, const End*, End>;
    using DeltaArg = std::conditional_t<std::is_class_v<Delta>, const Delta*, Delta>;

    // The clock's advance, compiled beside apply() so that the per-frame step runs it inline.
    int32_t advance(float dt);
    void restart();
    void toEnd();
    // Stops where it is: the position becomes the end and the value the end value.
    void endAtPosition();
    void finish();
    void apply();
    // New ends keeping the fraction; null from starts at the current value, null to keeps the end.
    void setFromTo(EndArg from, EndArg to);

    EndArg from() const { return out(from_); }
    EndArg to() const { return out(to_); }
    DeltaArg delta() const { return out(delta_); }

protected:
    // Null ends give End's default value.
    VekLinearTrans(const End* from, const End* to, uint16_t loops, uint8_t flags);

    // The operations below are offered by the tweens that publish them.
    // New ends from arrays of one float per channel (null from: the current value; null to:
    // kept), rewound to the start with the loop counter cleared.
    void restartFromTo(const float* from, const float* to);
    // Both ends at value (null: the current value): a zero-length tween.
    void holdValue(const float* value);
    // What the tween would show at a position or after a step; the tween itself is not changed.
    Value valueAtPosition(float position) const;
    Value valueAfterAdvance(float dt) const;
    // Value, ends and clock state from other; null is ignored.
    void copyTrans(const VekLinearTrans* other);

    using VekTransClock<VekLinearTrans>::progress_;

private:
    template <class T> static auto out(const T& v) {
        if constexpr (std::is_class_v<T>)
            return &v;
        else
            return v;
    }
    Value& shown() { return *this; }
    const Value& shown() const { return *this; }
    void setEnds(const End* from, const End* to);
    void updateDelta();
    float distance() const;
    // The value at a fraction of the way, written into out.
    void writeAt(Value& out, float fraction) const;

    End from_{};
    End to_{};
    Delta delta_{};
};
