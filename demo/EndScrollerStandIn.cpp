/*
 * Counts the end scroller's time from its first frame. Once RunSeconds have passed and the
 * preferences say it does not loop, it asks the application to finish the show, a single time.
 */
#include "demo/EndScrollerStandIn.h"

#include "demo/AppPreferences.h"
#include "demo/Application.h"
#include "demo/DemoActivityId.h"

EndScrollerStandIn::EndScrollerStandIn() : StandInPart(DemoActivityId::EndScroller) {}

EndScrollerStandIn::~EndScrollerStandIn() = default;

int8_t EndScrollerStandIn::frame(double dt) {
    // The first frame starts the count; its dt belongs to the part before.
    if (!isFirstFrame())
        elapsed_ += dt;
    const int8_t status = StandInPart::frame(dt);
    AppPreferences* preferences = AppPreferences::instance();
    // finished_ stops finishDemo being asked for again on later frames. Without a preferences
    // object the show never ends here.
    if (!finished_ && elapsed_ >= RunSeconds && preferences && !preferences->loopedEndScroller()) {
        finished_ = true;
        if (Application* application = Application::shared())
            application->finishDemo();
    }
    return status;
}
