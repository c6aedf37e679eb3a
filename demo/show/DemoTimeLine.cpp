/*
 * Fills the show's time line from a fixed table of part starts. Each part gets three points: a
 * switch point at its start, a fade-from-black point just after it, and a fade-to-black point
 * timed to end just before the next start. The constructor builds the line flagged finished and
 * auto-finishing, then adds every point at once. fadeDuration supplies the lengths used to place
 * each fade-out, and events exposes the same table to other readers.
 */
#include "demo/show/DemoTimeLine.h"

namespace {

// Two starts are single-precision values (69.7 and 119.3 widened), kept so the show's times
// match the ones the parts and the music were made for.
constexpr DemoTimeLineEvent Events[] = {
    {DemoTimeLineTag::ofPart(DemoActivityId::Strips), 0.0, 20, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Title), 10.0, 21, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Technicolor), 20.0, 20, 16},
    {DemoTimeLineTag::ofPart(DemoActivityId::LiveSketch), 30.0, 19, 15},
    {DemoTimeLineTag::ofPart(DemoActivityId::Garden), 50.0, 20, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Credits), double(69.7f), 21, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::ScaryHouse), 80.0, 19, 16},
    {DemoTimeLineTag::ofPart(DemoActivityId::Face), 90.0, 19, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Arrows), 100.0, 20, 15},
    {DemoTimeLineTag::ofPart(DemoActivityId::Tunnel), double(119.3f), 20, 16},
    {DemoTimeLineTag::ofPart(DemoActivityId::Train), 140.0, 20, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Slogans), 150.0, 21, 17},
    {DemoTimeLineTag::ofPart(DemoActivityId::Airplanes), 164.5, 20, 16},
    {DemoTimeLineTag::ofPart(DemoActivityId::EndScroller), 187.0, 20, 16},
};

} // namespace

DemoTimeLine::DemoTimeLine()
    : VekTimeLine(VekTimeLineFlag::Finished | VekTimeLineFlag::AutoFinish) {
    // Called exactly once here; a second addEvents call would append every point again.
    addEvents();
}

DemoTimeLine::~DemoTimeLine() = default;

void DemoTimeLine::addEvents() {
    const std::span<const DemoTimeLineEvent> table = events();
    for (size_t i = 0; i < table.size(); ++i) {
        const DemoTimeLineEvent& record = table[i];
        // A point carries no target and no value, so the tag and the time are all the listener
        // receives.
        insertPoint(record.event, nullptr, 0, record.time);
        // The gap places the fade-in strictly after the part switch rather than at the same time,
        // so the two points have a fixed order.
        insertPoint(record.fadeIn, nullptr, 0, record.time + FadeGap);
        // The last part fades to black by the demo's own end, not on the schedule.
        if (i + 1 == table.size())
            break;
        // For example, Strips starts at 0.0 and uses FadeOutFast (17, 0.2 s). The next start is
        // 10.0, so fadeEnd is about 9.999 and its fade-out point falls at about 9.799.
        const double fadeEnd = table[i + 1].time - FadeGap;
        // A tag that is not a fade gives a duration of 0, which would put the point at fadeEnd
        // itself.
        insertPoint(record.fadeOut, nullptr, 0, fadeEnd - double(fadeDuration(record.fadeOut)));
    }
}

float DemoTimeLine::fadeDuration(uint32_t tag) {
    switch (tag) {
    case DemoTimeLineTag::FadeOutSlow:
    case DemoTimeLineTag::FadeInSlow:
        return 0.9f;
    case DemoTimeLineTag::FadeOutMedium:
    case DemoTimeLineTag::FadeInMedium:
        return 0.5f;
    case DemoTimeLineTag::FadeOutFast:
    case DemoTimeLineTag::FadeInFast:
        return 0.2f;
    default:
        return 0.0f;
    }
}

std::span<const DemoTimeLineEvent> DemoTimeLine::events() {
    return Events;
}
