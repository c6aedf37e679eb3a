#include "anim/VekColor4FTrans.h"

#include "anim/VekProgress.h"

#include <cmath>
#include <new>

VekColor4FTrans::VekColor4FTrans() : VekColor4FTrans(nullptr, nullptr, 1, 0) {}

VekColor4FTrans::VekColor4FTrans(const VekColor4F* from, const VekColor4F* to, uint16_t loops,
                                 uint8_t flags) {
    if (from)
        from_.setFromColor4F(from);
    if (to)
        to_.setFromColor4F(to);
    updateDelta();
    progress_ = new (std::nothrow) VekProgress(loops, flags, distance());
    setFromColor4F(&from_);
}

VekColor4FTrans::~VekColor4FTrans() {
    vekReleaseAndClear(progress_);
}

int32_t VekColor4FTrans::advance(float dt) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advance(dt);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor4FTrans::advanceByFraction(float df) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->advanceByFraction(df);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor4FTrans::setPosition(float position) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setPosition(position);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

int32_t VekColor4FTrans::setFraction(float fraction) {
    if (!progress_)
        return VekProgressStatus::None;
    int32_t status = progress_->setFraction(fraction);
    if (status >= VekProgressStatus::Moved)
        apply();
    return status;
}

void VekColor4FTrans::restart() {
    if (progress_)
        progress_->reset();
    setFromColor4F(&from_);
}

void VekColor4FTrans::toEnd() {
    if (progress_)
        progress_->toEnd();
    setFromColor4F(&to_);
}

void VekColor4FTrans::endAtPosition() {
    if (progress_)
        progress_->endAtPosition();
    to_.setFromColor4F(this);
    updateDelta();
}

void VekColor4FTrans::finish() {
    if (progress_)
        progress_->finish();
    setFromColor4F(&to_);
}

void VekColor4FTrans::apply() {
    if (!progress_)
        return;
    float f = progress_->fraction();
    if (from_.red() != to_.red())
        setRed(from_.red() + delta_.red() * f);
    if (from_.green() != to_.green())
        setGreen(from_.green() + delta_.green() * f);
    if (from_.blue() != to_.blue())
        setBlue(from_.blue() + delta_.blue() * f);
    if (from_.alpha() != to_.alpha())
        setAlpha(from_.alpha() + delta_.alpha() * f);
}

void VekColor4FTrans::setFromTo(const VekColor4F* from, const VekColor4F* to) {
    if (from)
        from_.setFromColor4F(from);
    else
        from_.setFromColor4F(this);
    if (to)
        to_.setFromColor4F(to);
    updateDelta();
    if (progress_) {
        float fraction = progress_->fraction();
        progress_->setDuration(distance());
        progress_->setFraction(fraction);
    }
    apply();
}

void VekColor4FTrans::restartFromTo(const float* from, const float* to) {
    if (from)
        from_.setFromFloats(from, 4);
    else
        from_.setFromColor4F(this);
    if (to)
        to_.setFromFloats(to, 4);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    setFromColor4F(&from_);
}

void VekColor4FTrans::holdValue(const float* value) {
    if (value) {
        restartFromTo(value, value);
        return;
    }
    from_.setFromColor4F(this);
    to_.setFromColor4F(this);
    updateDelta();
    if (progress_) {
        progress_->setDuration(distance());
        progress_->setCurrentLoop(0);
        progress_->setPosition(0.0f);
    }
    setFromColor4F(&from_);
}

void VekColor4FTrans::copyFrom(const VekColor4FTrans* other) {
    if (!other)
        return;
    setFromColor4F(other);
    from_.setFromColor4F(&other->from_);
    to_.setFromColor4F(&other->to_);
    delta_ = other->delta_;
    if (progress_)
        progress_->copyFrom(other->progress_);
}

float VekColor4FTrans::duration() const {
    return progress_ ? progress_->duration() : 0.0f;
}

void VekColor4FTrans::updateDelta() {
    delta_.set(to_.red() - from_.red(), to_.green() - from_.green(), to_.blue() - from_.blue(),
               to_.alpha() - from_.alpha());
}

float VekColor4FTrans::distance() const {
    return delta_.maxAbsComponent();
}
