#pragma once

#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;
class VekScene3DDelegate;

// Part 10 of the show: a tunnel whose walls stream past at a speed the scene animates
// ("tunnel_speed", texture units per second, 1.4 until the track starts), black butterflies
// flying in it and sparks rising from a point that the scene's hide track switches on and off.
// Besides the scene and camera it holds one reference each to the tunnel object, the spark pool
// (resource 26) and the sparks' emitter; the pool is registered with the particle system only
// while the part shows. What the data lacks is skipped and named once.
class Tunnel : public ScenePart {
public:
    static constexpr int32_t ActivityId = DemoActivityId::Tunnel;
    static constexpr const char* ReportName = "part 10 (tunnel)";
    static constexpr uint32_t SceneId = DemoResourceId::TunnelScene;
    static constexpr uint32_t SparksId = DemoResourceId::TunnelSparkParticles;
    static constexpr float StartSpeed = 1.4f;
    // Marks the speed track's values.
    static constexpr uint32_t SpeedIndex = 250;
    // Sparks rise with this on top of their spread.
    static constexpr float SparksRise = 3.5f;

    Tunnel();
    ~Tunnel() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Scene 19 prepared: the butterflies get the templates' meshes (the templates leave the
    // scene), black, with wings seen from both sides, wandering and flapping. 1.
    static int32_t prepareScene(VekScene3D* scene);

    int32_t deactivate() override;
    int8_t frame(double dt) override;
    // The speed track's values (property 44, index 250).
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Borrowed (the part holds them); null until the first activation found them.
    VekObject3D* tunnel() const { return tunnel_; }
    VekParticlesPool* pool() const { return pool_; }
    VekParticlesEmiterPoint* emitter() const { return emitter_; }
    float speed() const { return speed_; }

protected:
    void setUpScene() override;
    void reactivate() override;

private:
    VekObject3D* tunnel_ = nullptr;
    float speed_ = 0.0f;
    VekParticlesPool* pool_ = nullptr;
    VekParticlesEmiterPoint* emitter_ = nullptr;
};
