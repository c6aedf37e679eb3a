#pragma once

#include "core/math/VekPoint3F.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <array>
#include <cstdint>
#include <memory>

class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;
class VekScene3DDelegate;

// Part 11 of the show: a train moved by its scene, with smoke from its chimney and steam from
// its sides. Three emitters follow the train's position (in world axes: its rotation is not
// applied, and a frame's particles start where the emitters were the frame before); the object
// tagged 550 rides on the train. Besides the scene and camera it holds one reference each to the
// train, the smoke pool (resource 10) and the three emitters; the pool is registered with the
// particle system only while the part shows. What the data lacks is skipped and named once.
class Train : public ScenePart {
public:
    static constexpr int32_t ActivityId = DemoActivityId::Train;
    static constexpr const char* ReportName = "part 11 (train)";
    static constexpr uint32_t SceneId = DemoResourceId::TrainScene;
    static constexpr uint32_t SmokeId = DemoResourceId::TrainSmokeParticles;
    static constexpr size_t EmitterCount = 3;
    // Where the rider sits on the train.
    static constexpr float RiderX = 0.0f;
    static constexpr float RiderY = 1.14f;
    static constexpr float RiderZ = -4.274f;
    // The chimney's emitter makes this many times the pool's rate.
    static constexpr float ChimneyRate = 4.2f;

    Train();
    ~Train() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    int32_t deactivate() override;
    int8_t frame(double dt) override;

    // The emitters' offsets from the train and their velocity offsets: the chimney, then the
    // two sides.
    static const std::array<VekPoint3F, EmitterCount>& emitterOffsets();
    static const std::array<VekPoint3F, EmitterCount>& emitterVelocities();

    // Borrowed (the part holds them); null until the first activation found them.
    VekObject3D* train() const { return train_; }
    VekParticlesPool* pool() const { return pool_; }
    VekParticlesEmiterPoint* emitter(size_t i) const {
        return i < EmitterCount ? emitters_[i] : nullptr;
    }

protected:
    void setUpScene() override;
    void reactivate() override;

private:
    // Each emitter at the train's position (the origin without one) plus its offset.
    void placeEmitters();

    VekObject3D* train_ = nullptr;
    VekParticlesPool* pool_ = nullptr;
    std::array<VekParticlesEmiterPoint*, EmitterCount> emitters_{};
};
