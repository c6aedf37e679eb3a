#pragma once

#include "anim/VekTimeLine.h"
#include "demo/show/DemoActivityId.h"

#include <cstdint>
#include <span>

// Tags of the show's time-line points: 1 to 14 switch to part activity tag + 3, the rest drive
// the black overlay.
namespace DemoTimeLineTag {
// The tag that switches to the part of that activity id.
constexpr uint32_t ofPart(int32_t activityId) {
    return uint32_t(activityId - DemoActivityId::PartTagOffset);
}
constexpr uint32_t FirstPart = ofPart(DemoActivityId::FirstPart);
constexpr uint32_t LastPart = ofPart(DemoActivityId::LastPart);
// Fade to black in 0.9, 0.5 and 0.2 s.
constexpr uint32_t FadeOutSlow = 15;
constexpr uint32_t FadeOutMedium = 16;
constexpr uint32_t FadeOutFast = 17;
// Black at once.
constexpr uint32_t Black = 18;
// Fade from black in 0.9, 0.5 and 0.2 s, then hide the overlay.
constexpr uint32_t FadeInSlow = 19;
constexpr uint32_t FadeInMedium = 20;
constexpr uint32_t FadeInFast = 21;
// Overlay hidden at once.
constexpr uint32_t Clear = 22;
} // namespace DemoTimeLineTag

// One part start of the show: its part tag, its start in seconds, the fade from black started
// just after it and the fade to black that ends just before the next part starts.
struct DemoTimeLineEvent {
    uint32_t event;
    double time;
    uint32_t fadeIn;
    uint32_t fadeOut;
};

// The show's schedule: a time line filled at construction from the fixed table of part starts,
// each with its fade from black after it and a fade to black before the next one (41 points,
// 0 to 187 s, the last part's fade to black left out). Built finished: it runs once someone
// clears that flag. Every event goes to the time line's listener; points have none.
class DemoTimeLine : public VekTimeLine {
public:
    // Seconds between a part start and its fade from black, and between the end of a fade to
    // black and the next part start (single precision, as the table's own odd times).
    static constexpr double FadeGap = double(0.001f);

    DemoTimeLine();
    ~DemoTimeLine() override;

    // Appends the table's points; the constructor has done it once.
    void addEvents();
    // The fade length of a fade tag in seconds; 0 for every other tag.
    static float fadeDuration(uint32_t tag);
    // The part starts in show order: the one table that the show, its parts and its music read.
    static std::span<const DemoTimeLineEvent> events();
};
