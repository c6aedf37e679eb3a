#include "anim/VekPoint1FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekPoint1FTrans::VekPoint1FTrans() : VekPoint1FTrans(1, 0, 0.0f, 0.0f) {}

VekPoint1FTrans::VekPoint1FTrans(uint16_t loops, uint8_t flags, float from, float to)
    : value_(from), from_(from), to_(to),
      progress_(new (std::nothrow) VekProgress(loops, flags, std::fabs(to - from))) {}

VekPoint1FTrans::~VekPoint1FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekPoint1FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint1FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint1FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekPoint1FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekPoint1FTrans::restart() {
    if (progress_)
        progress_->reset();
    value_ = from_;
}

void VekPoint1FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    value_ = to_;
}

void VekPoint1FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_ = value_;
}

void VekPoint1FTrans::finish() {
    if (progress_)
        progress_->finish();
    value_ = to_;
}

void VekPoint1FTrans::apply() {
    if (progress_)
        value_ = from_ + (to_ - from_) * progress_->fraction();
}

void VekPoint1FTrans::setFromTo(float from, float to) {
    from_ = from;
    to_ = to;
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(std::fabs(to - from));
        progress_->setFraction(fraction);
    }
    apply();
}

void VekPoint1FTrans::copyFrom(const VekPoint1FTrans* other) {
    if (!other)
        return;
    value_ = other->value_;
    from_ = other->from_;
    to_ = other->to_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekPoint1FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}
