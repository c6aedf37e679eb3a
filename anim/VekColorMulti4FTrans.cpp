/*
 * Interpolates a multi-element colour between stored from_ and to_ colours. delta_ holds to minus
 * from for the main colour and for each element both ends have. The object itself is the current
 * value: apply writes from plus delta times the clock fraction into the channels where the ends
 * differ, first for the main colour and then for each element. restart, toEnd and finish move the
 * clock and set the value from one end, while setFromTo and endAtPosition change the ends and
 * rebuild delta_ through updateDelta.
 */
#include "anim/VekColorMulti4FTrans.h"

#include <algorithm>

VekColorMulti4FTrans::VekColorMulti4FTrans() : VekColorMulti4FTrans(nullptr, nullptr, 1, 0) {}

VekColorMulti4FTrans::VekColorMulti4FTrans(const VekColorMulti4F* from, const VekColorMulti4F* to,
                                           uint16_t loops, uint8_t flags) {
    if (from)
        copyWhole(from_, from);
    if (to)
        copyWhole(to_, to);
    updateDelta();
    // The clock duration comes from the element differences just computed in delta_.
    startClock(loops, flags, delta_.maxElementAbsComponent());
    copyWhole(*this, &from_);
}

void VekColorMulti4FTrans::copyWhole(VekColorMulti4F& target, const VekColor4F* source) {
    // When copying onto itself the resize is skipped and only the colours are set.
    if (source != &target)
        target.setElementCount(uint8_t(source->elementCount()));
    target.setFromColor4F(source);
}

void VekColorMulti4FTrans::restart() {
    if (progress_)
        progress_->reset();
    // setFromColor4F alone keeps this value's current element count, unlike copyWhole.
    setFromColor4F(&from_);
}

void VekColorMulti4FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    setFromColor4F(&to_);
}

void VekColorMulti4FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    // The current value, with all its elements, becomes the new end, and delta_ is rebuilt from
    // it.
    copyWhole(to_, this);
    updateDelta();
}

void VekColorMulti4FTrans::finish() {
    if (progress_)
        progress_->finish();
    setFromColor4F(&to_);
}

void VekColorMulti4FTrans::apply() {
    if (!progress_)
        return;
    const float fraction = progress_->fraction();
    const int32_t count = std::max(from_.elementCount(), to_.elementCount());
    // The main colour (255) first, then the elements in order.
    for (int32_t visit = -1; visit < count; ++visit) {
        const uint8_t index = visit < 0 ? 255 : uint8_t(visit);
        const VekColor4F* f = from_.elementColor(index);
        const VekColor4F* t = to_.elementColor(index);
        const VekColor4F* d = delta_.elementColor(index);
        if (!f || !t || !d)
            continue;
        const VekColor4F* v = elementColor(index);
        // When the value has no such element, the channels left alone come from the from colour.
        const VekColor4F& base = v ? *v : *f;
        float channels[4] = {base.red(), base.green(), base.blue(), base.alpha()};
        // Channels equal in both ends keep their current value; the others are interpolated, e.g.
        // from red 0.2 to 0.6 gives delta 0.4, and at fraction 0.5 red becomes 0.2 + 0.4 × 0.5 =
        // 0.4.
        for (int32_t c = 0; c < 4; ++c)
            if (f->component(c) != t->component(c))
                channels[c] = f->component(c) + d->component(c) * fraction;
        setElement(index, channels[0], channels[1], channels[2], channels[3]);
    }
}

void VekColorMulti4FTrans::setFromTo(const VekColorMulti4F* from, const VekColorMulti4F* to) {
    copyWhole(from_, from ? static_cast<const VekColor4F*>(from) : this);
    if (to)
        copyWhole(to_, to);
    updateDelta();
    if (progress_) {
        // The fraction is saved before the duration changes and restored after, so the tween keeps
        // its relative position between the new ends.
        float fraction = progress_->fraction();
        progress_->setDuration(delta_.maxElementAbsComponent());
        progress_->setFraction(fraction);
    }
    apply();
}

void VekColorMulti4FTrans::copyFrom(const VekColorMulti4FTrans* other) {
    if (!other)
        return;
    copyWhole(*this, other);
    copyWhole(from_, &other->from_);
    copyWhole(to_, &other->to_);
    copyWhole(delta_, &other->delta_);
    // The clock state is copied only when this object has a clock of its own.
    if (progress_)
        progress_->copyFrom(other->progress_);
}

void VekColorMulti4FTrans::updateDelta() {
    const int32_t count = std::min(from_.elementCount(), to_.elementCount());
    for (int32_t i = 0; i < count; ++i) {
        const VekColor4F* f = from_.elementColor(uint8_t(i));
        const VekColor4F* t = to_.elementColor(uint8_t(i));
        if (f && t)
            delta_.setElement(uint8_t(i), t->red() - f->red(), t->green() - f->green(),
                              t->blue() - f->blue(), t->alpha() - f->alpha());
        else
            delta_.clearElement(uint8_t(i));
    }
    // Differences left from earlier ends would still count towards the duration.
    for (int32_t i = count; i < delta_.elementCount(); ++i)
        delta_.clearElement(uint8_t(i));
    delta_.set(to_.red() - from_.red(), to_.green() - from_.green(), to_.blue() - from_.blue(),
               to_.alpha() - from_.alpha());
}
