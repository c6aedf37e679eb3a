/*
 * Runs the train part. On setup it retains the train, moves the rider from the scene onto the
 * train, takes the smoke pool and makes three point emitters that feed it. Each frame steps the
 * scene, then the particles, then moves the emitters to the train's new position before drawing.
 * The pool is registered on setup and on reactivation, and unregistered when the base deactivation
 * returns 0 or less. The destructor releases the emitters, then the pool, then the train.
 */
#include "demo/parts/train/Train.h"

#include "demo/parts/common/PartPool.h"
#include "demo/parts/train/TrainSceneDelegate.h"

#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/world/VekScene3D.h"

#include <new>

namespace {

// The pool starts emitting by itself once it has an emitter, and goes idle when it has none
// and nothing is alive.
constexpr uint8_t AutoStartAndIdle = 3;

} // namespace

const std::array<VekPoint3F, Train::EmitterCount>& Train::emitterOffsets() {
    // Index 0 is the chimney, above and behind the train's origin. Indices 1 and 2 are the sides,
    // mirrored in x.
    static const std::array<VekPoint3F, EmitterCount> offsets = {VekPoint3F(0.0f, 2.967f, -3.104f),
                                                                 VekPoint3F(0.8f, 0.5217f, -2.5f),
                                                                 VekPoint3F(-0.8f, 0.5217f, -2.5f)};
    return offsets;
}

const std::array<VekPoint3F, Train::EmitterCount>& Train::emitterVelocities() {
    // The chimney's smoke rises straight up. Side 1 blows towards +x and side 2 towards -x, both a
    // little upwards.
    static const std::array<VekPoint3F, EmitterCount> velocities = {
        VekPoint3F(0.0f, 2.4f, 0.0f), VekPoint3F(1.4f, 0.6f, 0.0f), VekPoint3F(-1.4f, 0.6f, 0.0f)};
    return velocities;
}

Train::Train() : ScenePart(ReportName, SceneId) {}

Train::~Train() {
    for (VekParticlesEmiterPoint*& emitter : emitters_)
        vekReleaseAndClear(emitter);
    vekReleaseAndClear(pool_);
    vekReleaseAndClear(train_);
}

std::unique_ptr<VekScene3DDelegate> Train::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) TrainSceneDelegate);
}

int32_t Train::prepareScene(VekScene3D*) {
    return 1;
}

void Train::reactivate() {
    if (pool_)
        VekParticlesPool::registerPool(pool_);
}

void Train::setUpScene() {
    VekScene3D* scene = this->scene();
    // A missing object is named through noteMissing, and the rest of the setup goes on without it.
    train_ = scene->findObjectByTag(TrainScene::TrainTag);
    if (train_)
        train_->retain();
    else
        noteMissing("tag 551");
    VekObject3D* rider = scene->findObjectByTag(TrainScene::RiderTag);
    // Without a train the rider is left in the scene as it is.
    if (!rider) {
        noteMissing("tag 550");
    } else if (train_) {
        // Kept alive across its removal from the scene, then carried by the train.
        rider->retain();
        // Set before addChild, so the rider sits at this offset once the train carries it.
        rider->setPositionXYZ(RiderX, RiderY, RiderZ);
        scene->removeObjectsByTag(TrainScene::RiderTag);
        train_->addChild(rider);
        // Balances the retain taken above.
        vekRelease(rider);
    }

    // Without the pool no emitter is made, so placeEmitters and the destructor find only null
    // slots.
    pool_ = PartPool::take(SmokeId);
    if (!pool_) {
        noteMissing("particles 10");
        return;
    }
    pool_->addFlags(AutoStartAndIdle);
    VekParticlesPool::registerPool(pool_);
    for (size_t i = 0; i < EmitterCount; ++i) {
        // A failed allocation leaves that slot null; the other emitters are still made.
        VekParticlesEmiterPoint* emitter = new (std::nothrow) VekParticlesEmiterPoint;
        if (!emitter)
            continue;
        emitters_[i] = emitter;
        emitter->setPool(pool_);
        emitter->setVelocityOffset(&emitterVelocities()[i]);
        // Only the chimney gets its own rate; the side emitters keep whatever rate a new emitter
        // has.
        if (i == 0)
            emitter->setRate(ChimneyRate);
        emitter->enable();
    }
    // Puts the emitters at the train before the first frame, so the first particles start there.
    placeEmitters();
}

void Train::placeEmitters() {
    // Only the translation is read. With the train at (10, 0, 5), the chimney emitter sits at (10,
    // 2.967, 1.896) however the train is turned.
    const VekPoint3F* position = train_ ? train_->position() : nullptr;
    const VekPoint3F origin = position ? *position : VekPoint3F(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < EmitterCount; ++i)
        if (emitters_[i])
            emitters_[i]->setPosition(origin + emitterOffsets()[i]);
}

int32_t Train::deactivate() {
    // A positive base result is passed on as 1 and the pool stays registered. A result of 0 or
    // below unregisters it and returns 0.
    if (ScenePart::deactivate() > 0)
        return 1;
    VekParticlesPool::unregisterPool(pool_);
    return 0;
}

int8_t Train::frame(double dt) {
    const int8_t status = beginFrame(dt);
    // Nothing is stepped or drawn until the part is ready, but beginFrame's status is returned
    // either way.
    if (!isReady())
        return status;
    updateScene(dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    // After the particles' step: what they emitted this frame started from the last positions.
    placeEmitters();
    drawScene();
    VekParticlesSystem::renderAll();
    return status;
}
