/*
 * Runs the train part. The first activation fetches the scene, camera, train, rider and smoke
 * pool, reports whatever is missing, and builds three point emitters on the pool. Each frame steps
 * the scene and the particles, moves the emitters to follow the train, then draws. The pool is
 * registered with the particle system while the part is active and unregistered on deactivation.
 * The destructor releases every held object.
 */
#include "demo/Train.h"

#include "demo/Application.h"
#include "demo/DemoTimeLine.h"
#include "demo/PartDataCheck.h"
#include "demo/TrainSceneDelegate.h"

#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekParticlesSystem.h"
#include "scene/VekResourceManager.h"
#include "scene/VekScene3D.h"

#include <new>

namespace {

// The pool starts emitting by itself once it has an emitter, and goes idle when it has none
// and nothing is alive.
constexpr uint8_t AutoStartAndIdle = 3;

} // namespace

const std::array<VekPoint3F, Train::EmitterCount>& Train::emitterOffsets() {
    static const std::array<VekPoint3F, EmitterCount> offsets = {VekPoint3F(0.0f, 2.967f, -3.104f),
                                                                 VekPoint3F(0.8f, 0.5217f, -2.5f),
                                                                 VekPoint3F(-0.8f, 0.5217f, -2.5f)};
    return offsets;
}

const std::array<VekPoint3F, Train::EmitterCount>& Train::emitterVelocities() {
    static const std::array<VekPoint3F, EmitterCount> velocities = {
        VekPoint3F(0.0f, 2.4f, 0.0f), VekPoint3F(1.4f, 0.6f, 0.0f), VekPoint3F(-1.4f, 0.6f, 0.0f)};
    return velocities;
}

Train::Train() {
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

// The emitters, which point at the pool, are released before it.
Train::~Train() {
    for (VekParticlesEmiterPoint*& emitter : emitters_)
        vekReleaseAndClear(emitter);
    vekReleaseAndClear(pool_);
    vekReleaseAndClear(train_);
    vekReleaseAndClear(scene_);
    vekReleaseAndClear(camera_);
}

int32_t Train::prepareScene(VekScene3D*) {
    return 1;
}

int32_t Train::activate(bool firstTime) {
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    // A reactivation only re-registers the pool that deactivate unregistered; everything found on
    // the first activation is kept.
    if (!firstTime) {
        if (pool_)
            VekParticlesPool::registerPool(pool_);
        return 0;
    }
    setUp();
    resumeSceneClock(scene_);
    return 0;
}

void Train::setUp() {
    PartDataCheck check(ActivityId);
    VekResourceManager* manager = VekResourceManager::shared();
    // The prepared scene comes with a reference that scene_ keeps, while the camera and train are
    // found inside it and retained explicitly below.
    scene_ = manager ? static_cast<VekScene3D*>(manager->preparedResource(SceneId)) : nullptr;
    // Without the scene nothing else can be looked up, so the report is written now and the part
    // stays empty.
    if (!check.require(scene_, "scene 9")) {
        check.report();
        return;
    }
    camera_ = dynamic_cast<VekCamera3D*>(scene_->findCameraByName("camera_1"));
    if (check.require(camera_, "camera \"camera_1\"")) {
        camera_->retain();
        camera_->setFixedAspect(Application::DisplayAspect);
        camera_->removeFeatures(3);
        camera_->setAutoFit(true);
        camera_->makeCurrent();
    }

    // require returns the object it checked, so train_ stays null when the tag is absent and no
    // reference is taken.
    train_ = check.require(scene_->findObjectByTag(TrainScene::TrainTag), "object tag 551");
    if (train_)
        train_->retain();
    VekObject3D* rider =
        check.require(scene_->findObjectByTag(TrainScene::RiderTag), "object tag 550");
    if (rider && train_) {
        // Kept alive across its removal from the scene, then carried by the train.
        rider->retain();
        rider->setPositionXYZ(RiderX, RiderY, RiderZ);
        scene_->removeObjectsByTag(TrainScene::RiderTag);
        train_->addChild(rider);
        vekRelease(rider);
    }

    // manager cannot be null here: without it scene_ would be null and setUp would already have
    // returned.
    pool_ = static_cast<VekParticlesPool*>(manager->preparedResource(SmokeId));
    // A file that did not read leaves a pool without particles: as good as none.
    if (pool_ && pool_->maxParticles() <= 0)
        vekReleaseAndClear(pool_);
    if (check.require(pool_, "particles 10")) {
        pool_->addFlags(AutoStartAndIdle);
        VekParticlesPool::registerPool(pool_);
        // An emitter that fails to allocate leaves its slot null, and placeEmitters skips null
        // slots.
        for (size_t i = 0; i < EmitterCount; ++i) {
            VekParticlesEmiterPoint* emitter = new (std::nothrow) VekParticlesEmiterPoint;
            if (!emitter)
                continue;
            emitters_[i] = emitter;
            emitter->setPool(pool_);
            emitter->setVelocityOffset(&emitterVelocities()[i]);
            // Only the chimney gets a rate; the side emitters keep their default.
            if (i == 0)
                emitter->setRate(ChimneyRate);
            emitter->enable();
        }
        // Placed now so that the first frame's particles start at the train rather than at the
        // origin.
        placeEmitters();
    }
    check.report();
}

void Train::placeEmitters() {
    const VekPoint3F* position = train_ ? train_->position() : nullptr;
    // Example: a train at (10, 0, 5) puts the chimney emitter at (10, 2.967, 1.896).
    const VekPoint3F origin = position ? *position : VekPoint3F(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < EmitterCount; ++i)
        if (emitters_[i])
            emitters_[i]->setPosition(origin + emitterOffsets()[i]);
}

int32_t Train::deactivate() {
    if (VekActivity::deactivate() > 0)
        return 1;
    // Paired with the registerPool calls in activate.
    VekParticlesPool::unregisterPool(pool_);
    return 0;
}

int8_t Train::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    // On the first frame the scene clock is set to the time line's time since its last point, or
    // to 0 without an application or time line.
    if (isFirstFrame()) {
        Application* application = Application::shared();
        DemoTimeLine* timeLine = application ? application->timeLine() : nullptr;
        setSceneClockTime(scene_, timeLine ? timeLine->timeSinceLastPoint() : 0.0);
        clearFirstFrame();
    }
    // Without a scene or camera nothing is drawn, but the first-frame clock step above has still
    // run.
    if (!scene_ || !camera_)
        return status;
    glShadeModel(GL_FLAT);
    scene_->update(this, dt);
    camera_->applyProjection();
    scene_->updateObjects(this, nullptr, nullptr, dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    // After the particles' step: what they emitted this frame started from the last positions.
    placeEmitters();
    camera_->applyViewMatrix();
    scene_->drawObjects();
    VekParticlesSystem::renderAll();
    return status;
}
