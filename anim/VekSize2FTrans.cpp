#include "anim/VekSize2FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekSize2FTrans::VekSize2FTrans() : VekSize2FTrans(nullptr, nullptr, 1, 0) {}

VekSize2FTrans::VekSize2FTrans(const VekSize2F* from, const VekSize2F* to, uint16_t loops,
                               uint8_t flags) {
    if (from)
        from_.copyFrom(*from);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    copyFrom(from_);
}

VekSize2FTrans::~VekSize2FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekSize2FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize2FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize2FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize2FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekSize2FTrans::restart() {
    if (progress_)
        progress_->reset();
    copyFrom(from_);
}

void VekSize2FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyFrom(to_);
}

void VekSize2FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.copyFrom(*this);
    updateDelta();
}

void VekSize2FTrans::finish() {
    if (progress_)
        progress_->finish();
    copyFrom(to_);
}

void VekSize2FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    setWidth(from_.width() + f * delta_.x());
    setHeight(from_.height() + f * delta_.y());
}

void VekSize2FTrans::setFromTo(const VekSize2F* from, const VekSize2F* to) {
    if (from)
        from_.copyFrom(*from);
    else
        from_.copyFrom(*this);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(distance());
        progress_->setFraction(fraction);
    }
    apply();
}

void VekSize2FTrans::copyFrom(const VekSize2FTrans* other) {
    if (!other)
        return;
    copyFrom(*other);
    from_.copyFrom(other->from_);
    to_.copyFrom(other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekSize2FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekSize2FTrans::updateDelta() {
    delta_.set(to_.width() - from_.width(), to_.height() - from_.height());
}

float VekSize2FTrans::distance() const {
    return std::sqrt(delta_.x() * delta_.x() + delta_.y() * delta_.y());
}
