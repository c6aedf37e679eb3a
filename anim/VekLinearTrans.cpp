/*
 * Implements the straight-line tween for each type it is instantiated with, through
 * VekValueChannels, which exposes a type as numbered float channels. Each tween keeps from_, to_
 * and delta_ (to minus from). updateDelta must run after either end changes, because writeAt and
 * distance read the delta. The clock's duration is the delta's distance, so setEnds and
 * restartFromTo set it again. apply writes the shown value from the clock's fraction; the other
 * operations snap the shown value to an end directly.
 */
#include "anim/VekLinearTrans.h"

#include "anim/VekValueChannels.h"

// A bare float tween has one channel; with ChangedOnly false, writeAt writes it even when both
// ends are equal.
template <> struct VekValueChannels<VekTransFloat> {
    static constexpr int Count = 1;
    static constexpr bool ChangedOnly = false;
    static float get(const VekTransFloat& v, int) { return v.value_; }
    static void set(VekTransFloat& v, int, float c) { v.value_ = c; }
};

namespace {

template <class To, class From> void copyChannels(To& to, const From& from) {
    // Both types must expose the same number of channels, checked at compile time.
    static_assert(VekValueChannels<To>::Count == VekValueChannels<From>::Count);
    for (int i = 0; i < VekValueChannels<To>::Count; ++i)
        VekValueChannels<To>::set(to, i, VekValueChannels<From>::get(from, i));
}

// values must hold at least Count floats; its length is not checked.
template <class To> void loadChannels(To& to, const float* values) {
    for (int i = 0; i < VekValueChannels<To>::Count; ++i)
        VekValueChannels<To>::set(to, i, values[i]);
}

} // namespace

template <class V, class E, class D>
VekLinearTrans<V, E, D>::VekLinearTrans(const E* from, const E* to, uint16_t loops, uint8_t flags) {
    if (from)
        from_ = *from;
    if (to)
        to_ = *to;
    updateDelta();
    // The ends and delta are set first because the clock's duration is taken from the delta's
    // distance.
    this->startClock(loops, flags, distance());
    copyChannels(shown(), from_);
}

template <class V, class E, class D> int32_t VekLinearTrans<V, E, D>::advance(float dt) {
    return VekTransClock<VekLinearTrans>::advance(dt);
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::restart() {
    if (progress_)
        progress_->reset();
    copyChannels(shown(), from_);
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyChannels(shown(), to_);
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    // The shown value becomes the new end and the delta is recomputed, so later writes stop at
    // this position.
    copyChannels(to_, shown());
    updateDelta();
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::finish() {
    if (progress_)
        progress_->finish();
    copyChannels(shown(), to_);
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::apply() {
    if (progress_)
        writeAt(shown(), progress_->fraction());
}

template <class V, class E, class D>
void VekLinearTrans<V, E, D>::setFromTo(EndArg from, EndArg to) {
    // Float ends arrive by value and their addresses are passed, so on this path neither end is
    // ever null.
    if constexpr (std::is_class_v<E>)
        setEnds(from, to);
    else
        setEnds(&from, &to);
}

template <class V, class E, class D>
void VekLinearTrans<V, E, D>::setEnds(const E* from, const E* to) {
    if (from)
        from_ = *from;
    else
        copyChannels(from_, shown());
    if (to)
        to_ = *to;
    updateDelta();
    // The fraction is saved across the duration change, so the value stays the same part of the
    // way: 0.5 with the distance going from 10 to 4 stays 0.5, halfway along the new line.
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(distance());
        progress_->setFraction(fraction);
    }
    apply();
}

template <class V, class E, class D>
void VekLinearTrans<V, E, D>::restartFromTo(const float* from, const float* to) {
    if (from)
        loadChannels(from_, from);
    else
        copyChannels(from_, shown());
    if (to)
        loadChannels(to_, to);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        // Unlike setEnds, the loop counter and position go back to zero and the value snaps to the
        // start.
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    copyChannels(shown(), from_);
}

template <class V, class E, class D> void VekLinearTrans<V, E, D>::holdValue(const float* value) {
    // Reads the current channels into a local buffer so both ends use one array; the delta is then
    // zero on every channel.
    float current[VekValueChannels<V>::Count];
    if (!value) {
        for (int i = 0; i < VekValueChannels<V>::Count; ++i)
            current[i] = VekValueChannels<V>::get(shown(), i);
        value = current;
    }
    restartFromTo(value, value);
}

template <class V, class E, class D>
V VekLinearTrans<V, E, D>::valueAtPosition(float position) const {
    V out(shown());
    if (!progress_)
        return out;
    // Works on a copy of the clock, so the live progress and the shown value are untouched.
    VekProgress copy(*progress_);
    copy.setPosition(position);
    writeAt(out, copy.fraction());
    return out;
}

template <class V, class E, class D> V VekLinearTrans<V, E, D>::valueAfterAdvance(float dt) const {
    V out(shown());
    if (!progress_)
        return out;
    VekProgress copy(*progress_);
    copy.advance(dt);
    writeAt(out, copy.fraction());
    return out;
}

template <class V, class E, class D>
void VekLinearTrans<V, E, D>::copyTrans(const VekLinearTrans* other) {
    if (!other)
        return;
    copyChannels(shown(), other->shown());
    from_ = other->from_;
    to_ = other->to_;
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

// Iterates over End's channels and writes them into Delta, which may be another type with the same
// count, as in the size tweens whose delta is a point.
template <class V, class E, class D> void VekLinearTrans<V, E, D>::updateDelta() {
    for (int i = 0; i < VekValueChannels<E>::Count; ++i)
        VekValueChannels<D>::set(
            delta_, i, VekValueChannels<E>::get(to_, i) - VekValueChannels<E>::get(from_, i));
}

template <class V, class E, class D> float VekLinearTrans<V, E, D>::distance() const {
    return VekValueChannels<D>::distance(delta_);
}

template <class V, class E, class D>
void VekLinearTrans<V, E, D>::writeAt(V& out, float fraction) const {
    using Ends = VekValueChannels<E>;
    static_assert(VekValueChannels<V>::Count == Ends::Count &&
                  VekValueChannels<D>::Count == Ends::Count);
    for (int i = 0; i < Ends::Count; ++i) {
        const float start = Ends::get(from_, i);
        // For value types with ChangedOnly set, channels whose ends are equal are skipped, and out
        // keeps what it held there.
        if (VekValueChannels<V>::ChangedOnly && start == Ends::get(to_, i))
            continue;
        // From 2 to 6 gives a delta of 4, so at fraction 0.25 the channel becomes 2 + 0.25 * 4 =
        // 3.
        VekValueChannels<V>::set(out, i, start + fraction * VekValueChannels<D>::get(delta_, i));
    }
}

// These are the only tweens compiled. The float ends rely on a float channel description, and the
// size tweens keep a point as their delta.
template class VekLinearTrans<VekTransFloat, float>;
template class VekLinearTrans<VekColor1F, float>;
template class VekLinearTrans<VekPoint2F>;
template class VekLinearTrans<VekPoint3F>;
template class VekLinearTrans<VekSize2F, VekSize2F, VekPoint2F>;
template class VekLinearTrans<VekSize3F, VekSize3F, VekPoint3F>;
template class VekLinearTrans<VekColor3F>;
template class VekLinearTrans<VekColor4F>;
