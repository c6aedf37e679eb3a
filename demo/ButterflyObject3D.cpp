/*
 * Animates a torso mesh with two wing children found by tag. Flapping runs one endless ping-pong
 * angle updater per wing. Wandering chains one-shot position updaters, and each finished leg
 * starts the next through wanderLegFinished. The current updaters are kept in weak holders; the
 * stop methods detach them from the activity's update manager and empty their targets. Each update
 * passes the wander offset to addToPosition before the base update, and a change of the Hide
 * property can stop or start both motions, depending on the auto flags.
 */
#include "demo/ButterflyObject3D.h"

#include "anim/VekPoint1FUpdater.h"
#include "anim/VekPoint3FUpdater.h"
#include "anim/VekProgress.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "scene/VekMesh.h"

#include <new>

namespace {

constexpr uint32_t Point3FId = uint32_t(VekAnimatedPropertyId::Point3F);
constexpr uint32_t HideId = uint32_t(VekAnimatedPropertyId::Hide);
// Ping-pong, endless: the wings sweep back and forth for ever.
constexpr uint8_t FlapProgressFlags = VekProgressFlag::PingPong | VekProgressFlag::Endless;

// Clears the updater's targets so that it ends, unseen, at its next update.
void silence(VekWeakHolder& holder) {
    if (auto* updater = static_cast<VekUpdater*>(holder.get()))
        updater->clearTargets(false);
    // The holder is emptied even when it no longer held an updater.
    holder.clear();
}

} // namespace

ButterflyObject3D::~ButterflyObject3D() = default;

void ButterflyObject3D::setMeshes(VekMesh* torso, VekMesh* leftWing, VekMesh* rightWing) {
    setMesh(torso);
    const uint32_t tags[2] = {LeftWingTag, RightWingTag};
    VekMesh* meshes[2] = {leftWing, rightWing};
    for (int i = 0; i < 2; ++i) {
        // Reuses an existing wing child with this tag, so a second call only swaps the meshes.
        VekObject3D* wing = childWithTag(tags[i]);
        if (!wing) {
            wing = new (std::nothrow) VekObject3D;
            if (!wing)
                continue;
            wing->setTag(tags[i]);
            addChild(wing);
            // The local reference from new is released after addChild.
            vekRelease(wing);
        }
        wing->setMesh(meshes[i]);
    }
}

void ButterflyObject3D::setFlapping(uint16_t axisPropertyId, float sweepSeconds, float endAngle,
                                    float startAngle) {
    // Only stores the settings; they take effect at the next startFlapping.
    flap_ = FlapState{sweepSeconds, endAngle, startAngle, axisPropertyId};
}

void ButterflyObject3D::setWanderRadius(float radius) {
    // Also resets the wander offset to the origin.
    wander_ = WanderState{VekPoint3F(0.0f, 0.0f, 0.0f), radius};
}

int8_t ButterflyObject3D::startFlapping() {
    // Stops any running flap first, so a repeated call does not leave two updaters on one wing.
    stopFlapping();
    if (!flap_)
        return -1;
    VekObject3D* wings[2] = {leftWing(), rightWing()};
    // -1 when there are no flap settings, -2 when either wing child is missing.
    if (!wings[0] || !wings[1])
        return -2;
    // The right wing moves as the negated left one, so both cross 0 together.
    const float sign[2] = {1.0f, -1.0f};
    for (int i = 0; i < 2; ++i) {
        // With startAngle 10 and endAngle 40, the left wing swings from 10 to 40 and the right
        // from -10 to -40.
        VekPoint1FUpdater* updater = VekPoint1FUpdater::createRepeatNotify(
            flap_->axisPropertyId, wings[i], 0, FlapProgressFlags, nullptr, nullptr,
            flap_->sweepSeconds, sign[i] * flap_->startAngle, sign[i] * flap_->endAngle);
        flaps_[i].set(updater);
    }
    return 0;
}

void ButterflyObject3D::stopFlapping() {
    VekActivity* activity = VekActivity::current();
    // With no current activity, nothing is detached and the holders keep their updaters.
    if (!activity)
        return;
    if (VekObjectUpdateManager* manager = activity->updateManager(true)) {
        manager->detachTarget(leftWing(), true);
        manager->detachTarget(rightWing(), true);
    }
    silence(flaps_[0]);
    silence(flaps_[1]);
}

int8_t ButterflyObject3D::wander() {
    // The negated test also refuses a NaN radius.
    if (!wander_ || !(wander_->radius > 0.0f))
        return -1;
    VekRandomizer* random = VekRandomizer::shared();
    // Nothing to draw the targets from: no leg rather than a made-up path.
    if (!random)
        return -1;
    const float r = wander_->radius;
    // Each axis is drawn on its own, so targets lie in a cube from -r to r on every axis, not in a
    // sphere.
    const float x = random->random(-r, r);
    const float y = random->random(-r, r);
    const float z = random->random(-r, r);
    const float seconds = random->random(ShortestLeg, LongestLeg);
    VekPoint3FUpdater* leg = VekPoint3FUpdater::createOnceNotify(
        uint16_t(Point3FId), wander_->offset, VekPoint3F(x, y, z), this, this,
        static_cast<VekUpdaterCallback>(&ButterflyObject3D::wanderLegFinished), seconds);
    if (!leg)
        return -1;
    // WanderIndex is how setAnimatedProperty tells this leg's values apart from other Point3F
    // animations.
    leg->setIndex(WanderIndex);
    // Kept so that wanderLegFinished can tell the current leg from a stopped one.
    wanderLeg_.set(leg);
    return 0;
}

void ButterflyObject3D::wanderLegFinished(uint32_t, VekUpdater* finished) {
    if (finished)
        finished->clearTargets(false);
    // A leg of a chain that was stopped (and maybe started anew) ends here.
    if (!finished || finished != wanderLeg_.get())
        return;
    // Cleared before wander(), which either stores the next leg or, if it fails, leaves the holder
    // empty and ends the chain.
    wanderLeg_.clear();
    wander();
}

void ButterflyObject3D::stopWandering() {
    if (VekActivity* activity = VekActivity::current())
        if (VekObjectUpdateManager* manager = activity->updateManager(true))
            manager->detachUpdatersFrom(Point3FId, WanderIndex, this);
    silence(wanderLeg_);
}

void ButterflyObject3D::start() {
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
    // Flap settings and wander radius are copied, the offset starts at zero, and neither motion is
    // started on the copy.
    copy->flap_ = flap_;
    if (wander_)
        copy->setWanderRadius(wander_->radius);
    return copy;
}

int32_t ButterflyObject3D::update(VekObject* context, double dt) {
    // With no managers passed, only the offset step and the base update run.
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
    // Wander values stop here and never reach the base class.
    if (propertyId == Point3FId && index == WanderIndex) {
        if (wander_ && value)
            wander_->offset = *static_cast<const VekPoint3F*>(value);
        return;
    }
    if (propertyId == HideId && value) {
        const bool disable = *static_cast<const int8_t*>(value) != 0;
        // This test runs before the base call applies the value, so it sees the old state. stop or
        // start runs only on a real change, for example hiding an enabled butterfly that has
        // StopWhenDisabled.
        if (disable != isDisabled()) {
            if (disable && (autoFlags_ & ButterflyAuto::StopWhenDisabled))
                stop();
            else if (!disable && (autoFlags_ & ButterflyAuto::StartWhenEnabled))
                start();
        }
    }
    // Every other property, and Hide after the checks above, goes on to the base class.
    VekObject3D::setAnimatedProperty(source, propertyId, index, value);
}
