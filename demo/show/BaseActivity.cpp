/*
 * Two static helpers that reach a scene's clock through the scene. Each does nothing when the
 * scene is null or has no clock.
 */
#include "demo/show/BaseActivity.h"

#include "anim/VekProgress.h"
#include "scene/world/VekScene3D.h"

BaseActivity::~BaseActivity() = default;

void BaseActivity::setSceneClockTime(VekScene3D* scene, double seconds) {
    // The seconds are narrowed to float because the clock takes its position as a float.
    if (VekProgress* clock = scene ? scene->clock() : nullptr)
        clock->setPosition(float(seconds));
}

void BaseActivity::resumeSceneClock(VekScene3D* scene) {
    if (VekProgress* clock = scene ? scene->clock() : nullptr)
        clock->clearDirectionAndPause();
}
