#pragma once

#include "core/VekColor1F.h"

#include <cstdint>

class VekProgress;

// A grey level moving from a start to an end value; the tween is the colour it shows. The clock's
// duration is |to - from|. Equal ends leave the value alone, so a colour set from outside stays.
class VekColor1FTrans : public VekColor1F {
public:
    VekColor1FTrans();
    VekColor1FTrans(uint16_t loops, uint8_t flags, float from, float to);
    VekColor1FTrans(const VekColor1FTrans&) = delete;
    VekColor1FTrans& operator=(const VekColor1FTrans&) = delete;
    ~VekColor1FTrans() override;

    int32_t advance(float dt);
    int32_t advanceByFraction(float df);
    int32_t setPosition(float position);
    int32_t setFraction(float fraction);
    void restart();
    void toEnd();
    void endAtPosition();
    void finish();
    void apply();
    // New ends keeping the fraction; equal ends set the value to the start.
    void setFromTo(float from, float to);
    using VekColor1F::copyFrom;
    void copyFrom(const VekColor1FTrans* other);

    float from() const { return from_; }
    float to() const { return to_; }
    float delta() const { return to_ - from_; }
    float duration() const;
    VekProgress* progress() const { return progress_; }

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
    VekProgress* progress_ = nullptr;
};
