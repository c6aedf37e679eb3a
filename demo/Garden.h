#pragma once

#include "core/math/VekGLMatrix4x4.h"
#include "demo/BaseActivity.h"
#include "scene/VekScene3DDelegate.h"

#include <cstdint>

class BillboardMesh;
class PlantsMesh;
class VekCamera3D;
class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;
class VekUpdater;

// Builds the garden while its scene loads: the roots object (tag 450) gets generated stems and a
// grey colour, the flower heads (451) and the small blossoms (452) camera-facing squares on
// copies of their point meshes, and every butterfly placeholder (453) becomes a butterfly. An
// object without a mesh is left as it is.
class GardenSceneDelegate : public VekScene3DDelegate {
public:
    // Null (the object adjusted in place) or, for tag 453, a butterfly of one reference.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};

// Part 5 of the show: a meadow grows. The stems rise with the scene's "plant_height" and sway
// with its "wind" plus a swing of 0.045 over a 3 s period; the flower heads ride on the swaying
// tips at the scene's "flower_size"; the small blossoms keep facing the camera as it stood on
// the first frame; additive butterflies fly; each count of the scene's "flower_particles" fires
// that many bursts of 0.1 s of particles (system 15), one after another, each from a random
// head. The four values arrive redirected to the part. The particle system is in the particles'
// list only while the part shows. What the scene lacks is skipped (no stems without roots, no
// burst without a head, defaults without actions; without scene or camera the part draws
// nothing) and named once on stderr. Holds one reference to each thing it uses; owns its
// emitter.
class Garden : public BaseActivity {
public:
    static constexpr uint32_t SceneId = 12;
    static constexpr uint32_t FlowerTextureId = 13;
    static constexpr uint32_t BlossomTextureId = 14;
    static constexpr uint32_t BurstParticlesId = 15;

    static constexpr uint32_t RootsTag = 450;
    static constexpr uint32_t HeadsTag = 451;
    static constexpr uint32_t BlossomsTag = 452;
    static constexpr uint32_t ButterflyTag = 453;
    static constexpr uint32_t TorsoTemplateTag = 153;
    static constexpr uint32_t LeftWingTemplateTag = 154;
    static constexpr uint32_t RightWingTemplateTag = 155;

    // The indices the redirected values arrive with.
    static constexpr uint32_t PlantHeightIndex = 750;
    static constexpr uint32_t WindPhaseIndex = 751;
    static constexpr uint32_t FlowerSizeIndex = 752;
    static constexpr uint32_t WindIndex = 753;
    static constexpr uint32_t FlowerParticlesIndex = 754;

    // The stems and squares the delegate makes, in scene units.
    static constexpr int8_t StemSegments = 8;
    static constexpr float StemWidth = 0.008f;
    static constexpr float StemHeight = 0.5f;
    static constexpr float StemGrey = 0.4f;
    static constexpr float HeadSize = 0.04f;
    static constexpr float BlossomSize = 0.02f;
    // The wind's own swing: its size and period in seconds.
    static constexpr float WindSwing = 0.045f;
    static constexpr float WindPeriod = 3.0f;
    static constexpr float BurstSeconds = 0.1f;

    Garden();
    ~Garden() override;

    int32_t activate(bool firstTime) override;
    int32_t deactivate() override;
    int8_t frame(double dt) override;
    // The redirected values by property and index (44 with 750, 752, 753; 1 with 751; 45 with
    // 754); everything else is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Stems rebuilt, heads put on the tips, the heads (and once the blossoms) turned to the view.
    void updatePlants(float dt, const VekGLMatrix4x4* view);
    // Puts head r on the swaying tip of stem r, for the roots that have a head: their count.
    static uint32_t placeFlowerHeads(const PlantsMesh* plants, BillboardMesh* heads);
    // One burst of 0.1 s from a random head; nothing without a head, pool or emitter.
    void emitFlowerParticles();
    // A burst's end: the next one while bursts are left.
    void flowerEmissionFinished(uint32_t code, VekUpdater* updater);
    // count bursts from now on, replacing what was left; none for 0 or less.
    void setFlowerParticles(int32_t count);

    // Textures on the squares, butterflies given the template meshes (the templates leave the
    // scene): 1. What is missing is skipped and named once on stderr.
    static int32_t prepareScene(VekScene3D* scene);

    // Borrowed (this part holds them); null until the first activation or when missing.
    VekScene3D* scene() const { return scene_; }
    VekCamera3D* camera() const { return camera_; }
    PlantsMesh* plants() const { return plants_; }
    BillboardMesh* flowerHeads() const { return flowerHeads_; }
    // Null once the first frame has turned it.
    BillboardMesh* fixedBillboards() const { return fixedBillboards_; }
    VekParticlesPool* flowerPool() const { return flowerPool_; }
    VekParticlesEmiterPoint* flowerEmitter() const { return flowerEmitter_; }
    float wind() const { return wind_; }
    int32_t emissionsLeft() const { return emissionsLeft_; }

private:
    // The scene, its camera, meshes, values and particles; what is missing is reported.
    void setUp();
    void setUpParticles();

    VekCamera3D* camera_ = nullptr;
    VekScene3D* scene_ = nullptr;
    VekGLMatrix4x4 viewMatrix_;
    PlantsMesh* plants_ = nullptr;
    BillboardMesh* flowerHeads_ = nullptr;
    BillboardMesh* fixedBillboards_ = nullptr;
    float wind_ = 0.0f;
    VekParticlesPool* flowerPool_ = nullptr;
    VekParticlesEmiterPoint* flowerEmitter_ = nullptr;
    int32_t emissionsLeft_ = 0;
};
