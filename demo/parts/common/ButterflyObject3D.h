#pragma once

#include "core/math/VekPoint3F.h"
#include "scene/object/VekObject3D.h"

#include <cstdint>
#include <optional>

class VekMesh;
class VekObjectUpdateManager;
class VekPoint1FUpdater;
class VekPoint3FUpdater;
class VekUpdater;

// Bits of ButterflyObject3D's automatic start and stop.
namespace ButterflyAuto {
// Flapping and wandering start when the object goes from disabled to enabled.
constexpr uint8_t StartWhenEnabled = 1;
// ... and stop when it goes from enabled to disabled.
constexpr uint8_t StopWhenDisabled = 2;
constexpr uint8_t Both = 3;
} // namespace ButterflyAuto

// A butterfly of a scene: its own mesh is the torso, two child objects (tags 11 and 12) carry the
// left and right wing meshes. The wings flap in mirror image, driven by two endless ping-pong
// updaters about one rotation axis (angles in degrees, one sweep per sweep time); the whole
// butterfly wanders: an offset moving between random points of a cube of +-radius (scene units)
// is added to its position on every update (once per update, not scaled by dt, so it acts as a
// jitter on a position that a scene action sets each frame). Both start when a hide action
// enables the object and stop when it disables it (by autoFlags); updaters live in the current
// activity's update manager. Without flap settings or wing children nothing flaps; without a
// wander record or with a radius of 0 or less nothing wanders and the position is left alone.
// Owns its two settings records and one reference to each of its three updaters, which it starts
// again rather than making new ones: a part's butterflies start and stop all the time, and the
// legs of a wander follow each other many times a second.
class ButterflyObject3D : public VekObject3D {
public:
    static constexpr uint32_t LeftWingTag = 11;
    static constexpr uint32_t RightWingTag = 12;
    // The tags of a scene's template objects, whose meshes a part gives its butterflies.
    static constexpr uint32_t TorsoTemplateTag = 153;
    static constexpr uint32_t LeftWingTemplateTag = 154;
    static constexpr uint32_t RightWingTemplateTag = 155;
    // The updater index that marks the wander legs' values (with property id Point3F).
    static constexpr uint32_t WanderIndex = 31;
    // Seconds a wander leg lasts, drawn anew for each leg.
    static constexpr float ShortestLeg = 0.04f;
    static constexpr float LongestLeg = 0.16f;

    ButterflyObject3D() = default;
    // ButterflyAuto bits.
    explicit ButterflyObject3D(uint8_t autoFlags) : autoFlags_(autoFlags) {}
    ~ButterflyObject3D() override;

    // The torso becomes this object's mesh; each wing goes to the child of its tag, which is
    // created (and appended) when missing. Null meshes leave the object or wing without one.
    void setMeshes(VekMesh* torso, VekMesh* leftWing, VekMesh* rightWing);
    // The same with the three meshes of those resource ids (prepared by the shared resource
    // manager); an id that gives no mesh leaves its piece without one.
    void setMeshesById(uint32_t torsoId, uint32_t leftWingId, uint32_t rightWingId);
    // Stores the flap settings (the record is created on first use); starts nothing. The left
    // wing sweeps from startAngle to endAngle and back, the right one mirrored.
    void setFlapping(uint16_t axisPropertyId, float sweepSeconds, float endAngle, float startAngle);
    // Creates the wander record on first use, puts the offset back to the origin and keeps the
    // radius; starts nothing.
    void setWanderRadius(float radius);

    // Replaces any running flap: 0; -1 without flap settings; -2 without both wing children.
    int8_t startFlapping();
    // Detaches both wings from the current activity's updaters (nothing without one); the wings
    // keep their angles.
    void stopFlapping();
    // Starts one wander leg from the current offset to a random point: 0; -1 without a wander
    // record or with a radius of 0 or less. Each leg starts the next when it ends.
    int8_t wander();
    // The listener of a wander leg: the next leg, unless the chain was stopped meanwhile.
    void wanderLegFinished(uint32_t code, VekUpdater* finished);
    // Ends the wander chain; the offset keeps its value.
    void stopWandering();
    void start();
    void stop();

    // A new butterfly (caller owns one reference) with the same flags and settings, its offset
    // at the origin, into which this object is cloned with its mesh shared, its name kept and its
    // children cloned; null when it cannot be made.
    ButterflyObject3D* cloneButterfly() const;
    using VekObject3D::clone;

    uint8_t autoFlags() const { return autoFlags_; }
    bool hasWander() const { return wander_.has_value(); }
    // The origin without a wander record.
    VekPoint3F wanderOffset() const { return wander_ ? wander_->offset : VekPoint3F(); }
    float wanderRadius() const { return wander_ ? wander_->radius : 0.0f; }
    bool hasFlapping() const { return flap_.has_value(); }
    // Borrowed: the wing children; null when missing.
    VekObject3D* leftWing() const { return childWithTag(LeftWingTag); }
    VekObject3D* rightWing() const { return childWithTag(RightWingTag); }

    int32_t update(VekObject* context, double dt) override;
    // Adds the wander offset to the position, then the base pass.
    int32_t updateAndCull(VekObject* context, VekLightingManager* lightingManager,
                          VekObjectRenderingManager* renderingManager, double dt) override;
    // Point3F with the wander index moves the offset; Hide switches the animation on a real
    // change of the disabled state before passing on; the rest goes to the base.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

private:
    struct WanderState {
        VekPoint3F offset;
        float radius = 0.0f;
    };
    struct FlapState {
        float sweepSeconds = 0.0f;
        float endAngle = 0.0f;
        float startAngle = 0.0f;
        uint16_t axisPropertyId = 0;
    };

    // The current activity's update manager (creating it); null without a current activity.
    static VekObjectUpdateManager* currentManager();
    // The updaters are made with the settings, so that starting allocates nothing.
    void makeFlaps();
    void makeWanderLeg();

    std::optional<WanderState> wander_;
    std::optional<FlapState> flap_;
    uint8_t autoFlags_ = 0;
    // Null until first started. Stopping clears their targets too, also while their manager has
    // not taken them in yet (additions wait for its next pass, out of reach of its detach calls).
    VekPoint1FUpdater* flaps_[2] = {};
    VekPoint3FUpdater* wanderLeg_ = nullptr;
};
