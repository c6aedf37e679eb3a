/*
 * Runs a scene part's life: the first activation takes its scene and camera from the shared
 * resource manager and then runs its own set-up, and each frame advances and draws the scene.
 * During the first activation collecting_ is set, so missing data is gathered into missing_ and
 * printed as one line afterwards. Notes made later print at once. The destructor drops the
 * references held from takeScene.
 */
#include "demo/show/ScenePart.h"

#include "demo/show/Application.h"
#include "demo/show/DemoTimeLine.h"
#include "demo/show/ShowRatio.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"

#include <cstdio>

ScenePart::ScenePart(const char* partName, uint32_t sceneId)
    : partName_(partName ? partName : "part"), sceneId_(sceneId) {
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

ScenePart::~ScenePart() {
    // Either pointer is still null when takeScene never ran or stopped early.
    vekReleaseAndClear(camera_);
    vekReleaseAndClear(scene_);
}

void ScenePart::noteMissing(const std::string& what) {
    if (collecting_) {
        // The first item stands alone and each later one follows a comma, as in "scene 4, camera
        // \"camera_1\"".
        missing_ += missing_.empty() ? what : ", " + what;
        return;
    }
    std::fprintf(stderr, "flutterine: %s: missing %s\n", partName_, what.c_str());
}

void ScenePart::takeScene() {
    VekResourceManager* manager = VekResourceManager::shared();
    if (!manager) {
        noteMissing("the resources");
        return;
    }
    VekObject* object = manager->preparedResource(sceneId_);
    scene_ = dynamic_cast<VekScene3D*>(object);
    // scene_ stays null here, so isReady is false and the part draws nothing.
    if (!scene_) {
        // Something else under the scene's id is of no use here.
        vekRelease(object);
        noteMissing("scene " + std::to_string(sceneId_));
        return;
    }
    camera_ = dynamic_cast<VekCamera3D*>(scene_->findCameraByName(CameraName));
    if (!camera_) {
        noteMissing(std::string("camera \"") + CameraName + "\"");
        return;
    }
    // The part takes its own reference to the camera, which the destructor drops.
    camera_->retain();
    camera_->setFixedAspect(ShowAspect);
    // Neither frustum is used: objects of scene files have no colliders to cull.
    camera_->removeFeatures(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
    camera_->setAutoFit(true);
    camera_->makeCurrent();
}

int32_t ScenePart::activate(bool firstTime) {
    // A positive base result means the activation was refused.
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    if (!firstTime) {
        reactivate();
        return 0;
    }
    collecting_ = true;
    takeScene();
    // Set-up runs only when both the scene and the camera are there, so it may use them without
    // checks.
    if (isReady())
        setUpScene();
    collecting_ = false;
    if (!missing_.empty())
        std::fprintf(stderr, "flutterine: %s: missing %s\n", partName_, missing_.c_str());
    resumeSceneClock(scene_);
    return 0;
}

int8_t ScenePart::beginFrame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    // clearFirstFrame makes this run on the first frame only, after the base frame's work.
    if (isFirstFrame()) {
        Application* application = Application::shared();
        if (DemoTimeLine* timeLine = application ? application->timeLine() : nullptr)
            setSceneClockTime(scene_, timeLine->timeSinceLastPoint());
        clearFirstFrame();
    }
    glShadeModel(smoothShading_ ? GL_SMOOTH : GL_FLAT);
    return status;
}

void ScenePart::updateScene(double dt) {
    if (!isReady())
        return;
    scene_->update(this, dt);
    camera_->applyProjection();
    scene_->updateObjects(this, nullptr, nullptr, dt);
}

void ScenePart::drawScene() {
    if (!isReady())
        return;
    camera_->applyViewMatrix();
    scene_->drawObjects();
}

int8_t ScenePart::frame(double dt) {
    const int8_t status = beginFrame(dt);
    updateScene(dt);
    drawScene();
    return status;
}

void ScenePart::dropSceneMipmaps() {
    if (!scene_)
        return;
    // Null object slots and objects without a mesh are skipped.
    for (VekObject3D* object : scene_->objects())
        if (VekMesh* mesh = object ? object->mesh() : nullptr)
            mesh->dropTextureMipmaps();
}
