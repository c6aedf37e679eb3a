/*
 * Holds one reference to each added light, updates them in the order they were added and releases
 * each one when destroyed.
 */
#include "scene/object/VekLightingManager.h"

#include "scene/object/VekLight.h"

VekLightingManager::~VekLightingManager() {
    for (VekLight* light : lights_)
        vekRelease(light);
}

int32_t VekLightingManager::update(VekObject*, double dt) {
    for (VekLight* light : lights_)
        light->update(this, dt);
    return 1;
}

void VekLightingManager::addLight(VekLight* light) {
    if (light)
        lights_.push_back(light->retain());
}

VekLight* VekLightingManager::lightAt(uint32_t index) const {
    // Bounds checked, so an index past the end gives null.
    return index < lights_.size() ? lights_[index] : nullptr;
}
