#pragma once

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
class VekSprite2D;

// Part 8 of the show: the face. Over a flat grey background, the scene's turning object (tag
// 150) carries the object of tag 151 as its child, which turns back at 0.6 of its angle; up to
// six spark emitters follow the scene's placeholders "emiter_1" to "emiter_6" through their
// "emiter_N_action" position action (position y, else xyz) and optional hide action; the
// overlay (tag 154), taken out of the scene, is drawn last in normalised 2D over everything.
// The particle pool (resource 21) is registered while the part shows.
//
// Missing pieces are skipped: without tag 150 or 151 nothing counter-turns, without the overlay
// none is drawn, without the pool no emitter is made, and a placeholder without a position
// action (or an action without its placeholder) gives no emitter; a placeholder without a
// position starts its emitter at the origin. Holds one reference to the background, the three
// tagged objects, the pool and each emitter until it is destroyed.
class Face : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::FaceScene;
    static constexpr uint32_t PoolId = DemoResourceId::FaceParticles;
    static constexpr const char* ReportName = "part 8 (face)";
    static constexpr uint32_t TurningTag = 150;
    static constexpr uint32_t CounterTurningTag = 151;
    static constexpr uint32_t OverlayTag = 154;
    static constexpr int EmitterCount = 6;
    // The counter-turning object's angle about y for each degree of the turning one's.
    static constexpr float CounterTurn = -0.6f;
    // The background's grey: 127 of 255.
    static constexpr float BackgroundGrey = 0.498039216f;

    Face();
    ~Face() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // Background, scene, sparks, then the overlay.
    int8_t frame(double dt) override;
    // Takes the pool out of the particle system: 1 when the base refused, else 0.
    int32_t deactivate() override;

    // Borrowed (the part holds them); null when missing.
    VekObject3D* turningObject() const { return turning_; }
    VekObject3D* counterTurningObject() const { return counterTurning_; }
    VekObject3D* overlay() const { return overlay_; }
    VekParticlesPool* pool() const { return pool_; }
    // Emitter n (1 to 6); null when not made or n is out of range.
    VekParticlesEmiterPoint* emitter(int n) const;

protected:
    void setUpScene() override;
    // Registers the pool again.
    void reactivate() override;

private:
    // Emitter n for its placeholder and actions; nothing when either is missing.
    void createEmitter(int n);

    VekSprite2D* background_ = nullptr;
    VekObject3D* overlay_ = nullptr;
    VekObject3D* turning_ = nullptr;
    VekObject3D* counterTurning_ = nullptr;
    VekParticlesPool* pool_ = nullptr;
    std::array<VekParticlesEmiterPoint*, EmitterCount> emitters_{};
};
