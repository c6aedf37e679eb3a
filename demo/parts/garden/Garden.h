#pragma once

#include "core/math/VekGLMatrix4x4.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class BillboardMesh;
class PlantsMesh;
class VekFrustum;
class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;
class VekScene3DDelegate;
class VekTimeUpdater;
class VekUpdater;

// Part 5 of the show: a meadow grows. The stems rise with the scene's "plant_height" and sway
// with its "wind" plus a swing of 0.045 over a 3 s period; the flower heads ride on the swaying
// tips at the scene's "flower_size"; the small blossoms keep facing the camera as it stood on
// the first frame; additive butterflies fly; each count of the scene's "flower_particles" fires
// a burst of 0.1 s of particles (system 15), one after another, each from a random head. The
// four values arrive redirected to the part. The particle system is in the particles' list only
// while the part shows. Heads are placed for the roots that have one; without a head there is no
// burst; a value without its action keeps its default. Holds one reference to each thing it
// uses; owns its emitter.
class Garden : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::GardenScene;
    static constexpr const char* ReportName = "part 5 (garden)";
    static constexpr uint32_t FlowerTextureId = DemoResourceId::FlowerHeadTexture;
    static constexpr uint32_t BlossomTextureId = DemoResourceId::BlossomTexture;
    static constexpr uint32_t BurstParticlesId = DemoResourceId::GardenBurstParticles;

    static constexpr uint32_t RootsTag = 450;
    static constexpr uint32_t HeadsTag = 451;
    static constexpr uint32_t BlossomsTag = 452;
    static constexpr uint32_t ButterflyTag = 453;

    // The indices the redirected values arrive with.
    static constexpr uint32_t PlantHeightIndex = 750;
    static constexpr uint32_t WindPhaseIndex = 751;
    static constexpr uint32_t FlowerSizeIndex = 752;
    static constexpr uint32_t WindIndex = 753;
    static constexpr uint32_t FlowerParticlesIndex = 754;

    // The stems and squares the delegate makes, in scene units; the squares' lowest brightness.
    static constexpr int8_t StemSegments = 8;
    static constexpr float StemWidth = 0.008f;
    static constexpr float StemHeight = 0.5f;
    static constexpr float StemGrey = 0.4f;
    static constexpr float HeadSize = 0.04f;
    static constexpr float HeadBrightness = 0.8f;
    static constexpr float BlossomSize = 0.02f;
    static constexpr float BlossomBrightness = 0.5f;
    // The wind's own swing: its size and period in seconds.
    static constexpr float WindSwing = 0.045f;
    static constexpr float WindPeriod = 3.0f;
    // The butterflies: offset cube half edge, seconds a sweep, the left wing's angles.
    static constexpr float WanderRadius = 0.06f;
    static constexpr float FlapSeconds = 0.09f;
    static constexpr float FlapEndAngle = -76.0f;
    static constexpr float FlapStartAngle = 76.0f;
    static constexpr float BurstSeconds = 0.1f;
    // Burst timers kept and started again, so bursts allocate nothing; more chains at once than
    // this get timers of their own.
    static constexpr size_t BurstTimerCount = 4;

    Garden();
    ~Garden() override;

    // The scene's delegate for its load; caller owns it.
    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Textures on the squares; the butterflies given the template meshes (the templates leave
    // the scene), drawn additively: 1. What is missing is told by the part's first activation.
    static int32_t prepareScene(VekScene3D* scene);

    // Takes the particle system out of the particles' list.
    int32_t deactivate() override;
    int8_t frame(double dt) override;
    // The redirected values by property and index (44 with 750, 752, 753; 1 with 751; 45 with
    // 754); everything else is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Stems rebuilt, heads put on the tips, the heads (and once the blossoms) turned to the view.
    // With the view volumes of the stems' and the heads' objects (each in its mesh's space;
    // borrowed for the call) only what may be seen is rebuilt and drawn; null draws everything.
    void updatePlants(float dt, const VekGLMatrix4x4* view,
                      const VekFrustum* plantsVolume = nullptr,
                      const VekFrustum* headsVolume = nullptr);
    // Puts head r on the swaying tip of stem r, for the roots that have a head: their count.
    static uint32_t placeFlowerHeads(const PlantsMesh* plants, BillboardMesh* heads);
    // One burst of 0.1 s from a random head; nothing without a head or emitter.
    void emitFlowerParticles();
    // A burst's end: the next one while bursts are left.
    void flowerEmissionFinished(uint32_t code, VekUpdater* updater);
    // count bursts from now on, replacing what was left; none for 0 or less.
    void setFlowerParticles(int32_t count);

    // Borrowed (this part holds them); null until the first activation or when missing.
    PlantsMesh* plants() const { return plants_; }
    BillboardMesh* flowerHeads() const { return flowerHeads_; }
    // Null once the first frame has turned it.
    BillboardMesh* fixedBillboards() const { return fixedBillboards_; }
    VekParticlesPool* flowerPool() const { return flowerPool_; }
    VekParticlesEmiterPoint* flowerEmitter() const { return flowerEmitter_; }
    float wind() const { return wind_; }
    int32_t emissionsLeft() const { return emissionsLeft_; }

protected:
    // Meshes, redirected values, the wind's swing and the bursts' particles.
    void setUpScene() override;
    // Puts the particle system back in the particles' list.
    void reactivate() override;

private:
    void setUpParticles();
    // The current view volume in the space of the object's mesh, written into volume; null
    // without either.
    static const VekFrustum* viewVolumeOf(const VekObject3D* object, VekFrustum* volume);
    // A burst timer started for 0.1 s on the emitter: a kept one no manager holds any more, else
    // a new one; false when none could be started.
    bool startBurstTimer();
    // The emitter told "hide" at its end, the part called back; caller owns one reference.
    VekTimeUpdater* makeBurstTimer();
    // What the last preparation found missing, until a part reports it.
    static std::string& preparationMissing();

    VekGLMatrix4x4 viewMatrix_;
    PlantsMesh* plants_ = nullptr;
    BillboardMesh* flowerHeads_ = nullptr;
    BillboardMesh* fixedBillboards_ = nullptr;
    // The objects showing the stems and the heads, and their view volumes: owned, one reference
    // each; null when missing.
    VekObject3D* plantsObject_ = nullptr;
    VekObject3D* headsObject_ = nullptr;
    VekFrustum* plantsVolume_ = nullptr;
    VekFrustum* headsVolume_ = nullptr;
    float wind_ = 0.0f;
    VekParticlesPool* flowerPool_ = nullptr;
    VekParticlesEmiterPoint* flowerEmitter_ = nullptr;
    int32_t emissionsLeft_ = 0;
    // Owned, one reference each; null when they could not be made.
    std::array<VekTimeUpdater*, BurstTimerCount> burstTimers_{};
};
