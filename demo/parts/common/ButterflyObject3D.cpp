/*
 * Animates a scene object built from a torso mesh and two wing children found by tag: two mirrored
 * ping-pong angle updaters flap the wings, and a chain of random legs moves a wander offset that
 * is added to the position in each update. The settings calls only store a record and build the
 * updaters ahead. startFlapping and wander reset those same updaters and hand them to the current
 * activity's update manager. The stop calls detach them there and clear their targets. Leg values
 * come back through setAnimatedProperty under the Point3F id and WanderIndex, and a Hide change of
 * the disabled state can start or stop both motions according to the auto flags.
 */
#include "demo/parts/common/ButterflyObject3D.h"

#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekPoint3FTrans.h"
#include "anim/VekPoint3FUpdater.h"
#include "anim/VekProgress.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "scene/mesh/VekMesh.h"
#include "scene/resources/VekResourceManager.h"

#include <new>

namespace {

// Widened to uint32_t so they compare directly with setAnimatedProperty's property id and go to
// detachUpdatersFrom.
constexpr uint32_t Point3FId = uint32_t(VekAnimatedPropertyId::Point3F);
constexpr uint32_t HideId = uint32_t(VekAnimatedPropertyId::Hide);
// Ping-pong, endless: the wings sweep back and forth for ever.
constexpr uint8_t FlapProgressFlags = VekProgressFlag::PingPong | VekProgressFlag::Endless;

// Clears the updater's targets so that it ends, unseen, at its next update.
void silence(VekUpdater* updater) {
    // A null pointer is accepted because flaps_ and wanderLeg_ stay null until they are first
    // made, and stay null if their allocation fails.
    if (updater)
        updater->clearTargets(true);
}

} // namespace

ButterflyObject3D::~ButterflyObject3D() {
    // Still in a manager they end on their own: their targets die with this object.
    for (VekPoint1FUpdater*& flap : flaps_)
        vekReleaseAndClear(flap);
    vekReleaseAndClear(wanderLeg_);
}

VekObjectUpdateManager* ButterflyObject3D::currentManager() {
    VekActivity* activity = VekActivity::current();
    // Null when no activity is current, so every caller has to cope with running outside an
    // activity.
    return activity ? activity->updateManager(true) : nullptr;
}

void ButterflyObject3D::setMeshes(VekMesh* torso, VekMesh* leftWing, VekMesh* rightWing) {
    setMesh(torso);
    const uint32_t tags[2] = {LeftWingTag, RightWingTag};
    VekMesh* meshes[2] = {leftWing, rightWing};
    for (int i = 0; i < 2; ++i) {
        // A wing already found by its tag is reused, so a second call only swaps meshes and never
        // adds a second child under the same tag.
        VekObject3D* wing = childWithTag(tags[i]);
        if (!wing) {
            wing = new (std::nothrow) VekObject3D;
            // A failed allocation skips only this wing; the other wing still gets its mesh.
            if (!wing)
                continue;
            wing->setTag(tags[i]);
            addChild(wing);
            // Only the creation reference is dropped here; the wing is reached afterwards through
            // the child list, as at the next step.
            vekRelease(wing);
        }
        wing->setMesh(meshes[i]);
    }
}

void ButterflyObject3D::setMeshesById(uint32_t torsoId, uint32_t leftWingId, uint32_t rightWingId) {
    VekResourceManager* manager = VekResourceManager::shared();
    // The raw lookups are kept apart from the casts so that an object under an id that is not a
    // mesh still has its reference released.
    VekObject* found[3] = {};
    VekMesh* meshes[3] = {};
    const uint32_t ids[3] = {torsoId, leftWingId, rightWingId};
    for (int i = 0; i < 3; ++i) {
        found[i] = manager ? manager->preparedResource(ids[i]) : nullptr;
        meshes[i] = dynamic_cast<VekMesh*>(found[i]);
    }
    // The meshes are assigned before the lookup references are released, so each one is still held
    // while it is set.
    setMeshes(meshes[0], meshes[1], meshes[2]);
    for (VekObject* object : found)
        vekRelease(object);
}

void ButterflyObject3D::setFlapping(uint16_t axisPropertyId, float sweepSeconds, float endAngle,
                                    float startAngle) {
    // Replaces any earlier settings. Updaters that already exist keep their old values until
    // startFlapping applies the new ones.
    flap_ = FlapState{sweepSeconds, endAngle, startAngle, axisPropertyId};
    // Only missing updaters are created; existing ones are not rebuilt with the new angles or
    // duration.
    makeFlaps();
}

void ButterflyObject3D::setWanderRadius(float radius) {
    // Each call puts the offset back at the origin, even when a record already exists.
    wander_ = WanderState{VekPoint3F(0.0f, 0.0f, 0.0f), radius};
    // Returns at once when the leg updater already exists.
    makeWanderLeg();
}

void ButterflyObject3D::makeFlaps() {
    // The flap_ check ends the loop at once when there are no flap settings.
    for (int i = 0; i < 2 && flap_; ++i) {
        if (!flaps_[i])
            flaps_[i] = new (std::nothrow) VekPoint1FUpdater(
                0, FlapProgressFlags, flap_->sweepSeconds, flap_->startAngle, flap_->endAngle);
        // The wings' weak blocks are taken here, at set-up, not on the first flap.
        VekObject3D* wing = i == 0 ? leftWing() : rightWing();
        if (flaps_[i] && wing) {
            flaps_[i]->addTarget(wing);
            // Removing the target right after adding it means the idle updater drives nothing
            // until startFlapping gives it a wing.
            flaps_[i]->clearTargets(true);
        }
    }
}

void ButterflyObject3D::makeWanderLeg() {
    if (wanderLeg_)
        return;
    const VekPoint3F origin(0.0f, 0.0f, 0.0f);
    // Starts from origin to origin with the shortest duration; wander() sets the real endpoints
    // and length before each leg.
    wanderLeg_ = new (std::nothrow) VekPoint3FUpdater(&origin, &origin, ShortestLeg);
    if (!wanderLeg_)
        return;
    wanderLeg_->setPropertyId(uint16_t(Point3FId));
    // This index, together with the Point3F id, routes leg values into the offset in
    // setAnimatedProperty and lets stopWandering detach the leg.
    wanderLeg_->setIndex(WanderIndex);
    // wanderLegFinished runs at the end of each leg, and that is how one leg starts the next.
    wanderLeg_->setListener(this,
                            static_cast<VekUpdaterCallback>(&ButterflyObject3D::wanderLegFinished));
    // Its target list gets its room now rather than on the first leg.
    wanderLeg_->addTarget(this);
    wanderLeg_->clearTargets(true);
}

int8_t ButterflyObject3D::startFlapping() {
    // Detaches and silences any earlier run first, so a restart never leaves a second set of
    // targets on the wings.
    stopFlapping();
    if (!flap_)
        return -1;
    VekObject3D* wings[2] = {leftWing(), rightWing()};
    if (!wings[0] || !wings[1])
        return -2;
    VekObjectUpdateManager* manager = currentManager();
    // With no manager the call returns 0 and nothing starts.
    if (!manager)
        return 0;
    // Tries again to create any flap updater that is still null.
    makeFlaps();
    // The right wing moves as the negated left one, so both cross 0 together.
    const float sign[2] = {1.0f, -1.0f};
    for (int i = 0; i < 2; ++i) {
        // Example: with startAngle 10 and endAngle 40, the left wing sweeps from 10 to 40 and the
        // right wing from -10 to -40.
        const float from = sign[i] * flap_->startAngle;
        const float to = sign[i] * flap_->endAngle;
        VekPoint1FUpdater* flap = flaps_[i];
        VekPoint1FTrans* tween = flap ? flap->tween() : nullptr;
        if (!tween)
            continue;
        // Forwards from the first sweep again, whatever the last run left.
        if (VekProgress* progress = tween->progress()) {
            progress->setFlags(FlapProgressFlags);
            progress->setCurrentLoop(0);
        }
        tween->setFromTo(from, to);
        flap->setDuration(flap_->sweepSeconds);
        flap->restart();
        // Set again on every start because setFlapping may have changed the axis.
        flap->setPropertyId(flap_->axisPropertyId);
        flap->addTarget(wings[i]);
        manager->addObject(flap, false);
    }
    return 0;
}

void ButterflyObject3D::stopFlapping() {
    VekObjectUpdateManager* manager = currentManager();
    if (!manager)
        return;
    manager->detachTarget(leftWing(), true);
    manager->detachTarget(rightWing(), true);
    for (VekPoint1FUpdater* flap : flaps_)
        silence(flap);
}

int8_t ButterflyObject3D::wander() {
    // The negated test also rejects a NaN radius, not only 0 or a negative one.
    if (!wander_ || !(wander_->radius > 0.0f))
        return -1;
    VekRandomizer* random = VekRandomizer::shared();
    VekObjectUpdateManager* manager = currentManager();
    // Nothing to draw the targets from, or nowhere to run: no leg rather than a made-up path.
    if (!random || !manager)
        return -1;
    const float r = wander_->radius;
    // Example: with radius 2, each coordinate is drawn from [-2, 2], and the leg lasts between
    // 0.04 and 0.16 seconds.
    const float x = random->random(-r, r);
    const float y = random->random(-r, r);
    const float z = random->random(-r, r);
    const float seconds = random->random(ShortestLeg, LongestLeg);
    makeWanderLeg();
    VekPoint3FTrans* tween = wanderLeg_ ? wanderLeg_->tween() : nullptr;
    if (!tween)
        return -1;
    // Each leg starts from the current offset, so legs join without a jump, and after a stop the
    // next leg resumes where the offset was left.
    const float from[3] = {wander_->offset.x(), wander_->offset.y(), wander_->offset.z()};
    const float to[3] = {x, y, z};
    tween->restartFromTo(from, to);
    wanderLeg_->setDuration(seconds);
    // The target is added again for each leg because silence() cleared it; wanderLegFinished uses
    // the target count to tell that the chain is still live.
    wanderLeg_->addTarget(this);
    manager->addObject(wanderLeg_, false);
    return 0;
}

void ButterflyObject3D::wanderLegFinished(uint32_t, VekUpdater* finished) {
    // Only the leg of the running chain goes on; a chain that was stopped ends here.
    if (finished && finished == wanderLeg_ && finished->targetCount() > 0)
        wander();
}

void ButterflyObject3D::stopWandering() {
    // Detaching by property id, index and target leaves the flap updaters on the wings alone.
    if (VekObjectUpdateManager* manager = currentManager())
        manager->detachUpdatersFrom(Point3FId, WanderIndex, this);
    // Clears the targets even when there is no manager, so the finishing leg finds no target and
    // the chain ends.
    silence(wanderLeg_);
}

void ButterflyObject3D::start() {
    // Both return codes are ignored, so either motion may start without the other.
    startFlapping();
    wander();
}

void ButterflyObject3D::stop() {
    stopFlapping();
    stopWandering();
}

ButterflyObject3D* ButterflyObject3D::cloneButterfly() const {
    auto* copy = new (std::nothrow) ButterflyObject3D(autoFlags_);
    if (!copy)
        return nullptr;
    clone(0, 1, 1, copy);
    // Only the settings are copied; the copy builds its flap updaters when it first starts
    // flapping.
    copy->flap_ = flap_;
    if (wander_)
        copy->setWanderRadius(wander_->radius);
    return copy;
}

int32_t ButterflyObject3D::update(VekObject* context, double dt) {
    // A plain update takes the same path with no lighting or rendering manager, so the offset is
    // applied here as well.
    return updateAndCull(context, nullptr, nullptr, dt);
}

int32_t ButterflyObject3D::updateAndCull(VekObject* context, VekLightingManager* lightingManager,
                                         VekObjectRenderingManager* renderingManager, double dt) {
    if (wander_)
        addToPosition(&wander_->offset);
    return VekObject3D::updateAndCull(context, lightingManager, renderingManager, dt);
}

void ButterflyObject3D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                            const void* value) {
    if (propertyId == Point3FId && index == WanderIndex) {
        // Without a wander record the value is dropped; this id and index pair never reaches the
        // base class.
        if (wander_ && value)
            wander_->offset = *static_cast<const VekPoint3F*>(value);
        return;
    }
    if (propertyId == HideId && value) {
        // The Hide value is read as an int8_t, and any nonzero value means disable.
        const bool disable = *static_cast<const int8_t*>(value) != 0;
        // Checked before the base class applies the value, so isDisabled() still reports the old
        // state; sending the same value again triggers nothing.
        if (disable != isDisabled()) {
            if (disable && (autoFlags_ & ButterflyAuto::StopWhenDisabled))
                stop();
            else if (!disable && (autoFlags_ & ButterflyAuto::StartWhenEnabled))
                start();
        }
    }
    // Hide also reaches the base class, after any start or stop.
    VekObject3D::setAnimatedProperty(source, propertyId, index, value);
}
