/*
 * Stands in for a part of the show that has no content: it clears colour and depth to mid grey
 * each frame. On its first activation it prepares every resource listed in its part's group and
 * keeps them until it is destroyed.
 */
#include "demo/StandInPart.h"

#include "demo/parts/DemoParts.h"
#include "scene/resources/VekResourceManager.h"

StandInPart::StandInPart(int32_t activityId) : activityId_(activityId) {
    setClearColor(Grey, Grey, Grey, 1.0f);
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

StandInPart::~StandInPart() {
    for (VekObject* object : resources_)
        vekRelease(object);
}

int32_t StandInPart::activate(bool firstTime) {
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    if (!firstTime)
        return 0;
    const DemoPart* part = DemoParts::find(activityId_);
    VekResourceManager* manager = VekResourceManager::shared();
    if (!part || !manager)
        return 0;
    // group[0] is the count, and entries 1 to count are resource ids; an id that yields no object
    // is skipped.
    for (int32_t i = 1; i <= part->group[0]; ++i)
        if (VekObject* object = manager->preparedResource(uint32_t(part->group[i])))
            resources_.push_back(object);
    return 0;
}

int8_t StandInPart::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    clearFirstFrame();
    return status;
}
