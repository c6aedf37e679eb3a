#include "anim/VekSize3FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekSize3FTrans::VekSize3FTrans() : VekSize3FTrans(nullptr, nullptr, 1, 0) {}

VekSize3FTrans::VekSize3FTrans(const VekSize3F* from, const VekSize3F* to, uint16_t loops,
                               uint8_t flags) {
    if (from)
        from_.copyFrom(*from);
    if (to)
        to_.copyFrom(*to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    copyFrom(from_);
}

VekSize3FTrans::~VekSize3FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekSize3FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize3FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize3FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekSize3FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekSize3FTrans::restart() {
    if (progress_)
        progress_->reset();
    copyFrom(from_);
}

void VekSize3FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    copyFrom(to_);
}

void VekSize3FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.copyFrom(*this);
    updateDelta();
}

void VekSize3FTrans::finish() {
    if (progress_)
        progress_->finish();
    copyFrom(to_);
}

void VekSize3FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    setWidth(from_.width() + f * delta_.x());
    setHeight(from_.height() + f * delta_.y());
    setDepth(from_.depth() + f * delta_.z());
}

void VekSize3FTrans::setFromTo(const VekSize3F* from, const VekSize3F* to) {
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

void VekSize3FTrans::copyFrom(const VekSize3FTrans* other) {
    if (!other)
        return;
    copyFrom(*other);
    from_.copyFrom(other->from_);
    to_.copyFrom(other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekSize3FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekSize3FTrans::updateDelta() {
    delta_.set(to_.width() - from_.width(), to_.height() - from_.height(),
               to_.depth() - from_.depth());
}

float VekSize3FTrans::distance() const {
    return std::sqrt(delta_.x() * delta_.x() + delta_.y() * delta_.y() + delta_.z() * delta_.z());
}
