#include "anim/VekColor1FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekColor1FTrans::VekColor1FTrans() : VekColor1FTrans(1, 0, 0.0f, 0.0f) {}

VekColor1FTrans::VekColor1FTrans(uint16_t loops, uint8_t flags, float from, float to)
    : VekColor1F(from), from_(from), to_(to),
      progress_(new (std::nothrow) VekProgress(loops, flags, std::fabs(to - from))) {}

VekColor1FTrans::~VekColor1FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekColor1FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor1FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor1FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor1FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekColor1FTrans::restart() {
    if (progress_)
        progress_->reset();
    setGrey(from_);
}

void VekColor1FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    setGrey(to_);
}

void VekColor1FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_ = value();
}

void VekColor1FTrans::finish() {
    if (progress_)
        progress_->finish();
    setGrey(to_);
}

void VekColor1FTrans::apply() {
    if (from_ != to_ && progress_)
        setGrey(from_ + (to_ - from_) * progress_->fraction());
}

void VekColor1FTrans::setFromTo(float from, float to) {
    from_ = from;
    to_ = to;
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(std::fabs(to - from));
        progress_->setFraction(fraction);
    }
    if (from == to)
        setGrey(from);
    else
        apply();
}

void VekColor1FTrans::copyFrom(const VekColor1FTrans* other) {
    if (!other)
        return;
    setGrey(other->value());
    from_ = other->from_;
    to_ = other->to_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekColor1FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}
