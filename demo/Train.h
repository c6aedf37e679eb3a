#pragma once

#include "core/math/VekPoint3F.h"
#include "demo/BaseActivity.h"

#include <array>
#include <cstdint>

class VekCamera3D;
class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;

// Part 11 of the show: a train moved by its scene, with smoke from its chimney and steam from
// its sides. Three emitters follow the train's position (in world axes: its rotation is not
// applied, and a frame's particles start where the emitters were the frame before); the object
// tagged 550 rides on the train. Holds one reference each to its scene (resource 9), the scene's
// camera, the train, the smoke pool (resource 10) and the three emitters. Whatever its data lacks
// is skipped and named once on stderr at the first activation; without scene or camera it draws
// nothing.
class Train : public BaseActivity {
public:
    static constexpr int32_t ActivityId = 4;
    static constexpr uint32_t SceneId = 9;
    static constexpr uint32_t SmokeId = 10;
    static constexpr size_t EmitterCount = 3;
    // Where the rider sits on the train.
    static constexpr float RiderX = 0.0f;
    static constexpr float RiderY = 1.14f;
    static constexpr float RiderZ = -4.274f;
    // The chimney's emitter makes this many times the pool's rate.
    static constexpr float ChimneyRate = 4.2f;

    Train();
    ~Train() override;

    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    int32_t activate(bool firstTime) override;
    int32_t deactivate() override;
    int8_t frame(double dt) override;

    // The emitters' offsets from the train and their velocity offsets: the chimney, then the
    // two sides.
    static const std::array<VekPoint3F, EmitterCount>& emitterOffsets();
    static const std::array<VekPoint3F, EmitterCount>& emitterVelocities();

    // Borrowed (the part holds them); null until the first activation found them.
    VekScene3D* scene() const { return scene_; }
    VekCamera3D* camera() const { return camera_; }
    VekObject3D* train() const { return train_; }
    VekParticlesPool* pool() const { return pool_; }
    VekParticlesEmiterPoint* emitter(size_t i) const {
        return i < EmitterCount ? emitters_[i] : nullptr;
    }

private:
    void setUp();
    // Each emitter at the train's position (the origin without one) plus its offset.
    void placeEmitters();

    VekCamera3D* camera_ = nullptr;
    VekScene3D* scene_ = nullptr;
    VekObject3D* train_ = nullptr;
    VekParticlesPool* pool_ = nullptr;
    std::array<VekParticlesEmiterPoint*, EmitterCount> emitters_{};
};
