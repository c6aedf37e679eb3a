#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class VekMeshVertexColorsLayer;
class VekObject3D;
class VekParticlesEmiterPoint;
class VekParticlesPool;
class VekScene3D;
class VekScene3DDelegate;

// Part 13 of the show: greetings. Objects fly over a ground with flat shadows: the objects of
// order 0 to 50 are drawn a second time squashed onto the plane y = 0 (those of 1 to 50 only
// so), the shaded object (tag 500) casting its shadow in its flat grey material. One particle
// emitter of pool 17 follows the placeholder "emiter_1" (its position and hide actions drive the
// emitter instead), its billboards drawn in the normal pass (layer 1) and its dark shadows flat
// on the ground in the shadow pass (layer 2); the scene's "pause_particles" stops and restarts
// the pool. The overlay (tag 400), taken out of the scene, flickers over the frame in normalised
// 2D.
//
// The pool is registered with the particles system while the part shows. Missing items are
// skipped: no emitter without placeholder or pool, no shadow switch without the shaded object,
// no overlay without its mesh. Holds one reference each to the pool, the emitter, the overlay and
// the shaded object's colour layer.
class Airplanes : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::GreetingsScene;
    static constexpr uint32_t ParticlesId = DemoResourceId::GreetingsParticles;
    static constexpr const char* ReportName = "part 13 (greetings)";
    static constexpr uint32_t ShadedTag = 500;
    static constexpr uint32_t OverlayTag = 400;
    static constexpr const char* PlaceholderName = "emiter_1";
    static constexpr const char* PlaceholderActionName = "emiter_1_action";
    static constexpr const char* PauseActionName = "pause_particles";
    // The index under which the pause action's values reach the part.
    static constexpr uint32_t PauseIndex = 140;
    // Orders: drawn once before the shadows; drawn squashed; drawn again after the shadows.
    static constexpr int32_t BackgroundOrder = -1;
    static constexpr int32_t LastShadowOrder = 50;
    static constexpr int32_t FlyingOrder = 0;
    // The shaded object's lit grey, the darkest its shading goes and its shadow's grey.
    static constexpr float ShadedGrey = 0.9f;
    static constexpr float ShadeMinimum = 0.7f;
    static constexpr float ShadowGrey = 0.62f;
    // The overlay is made this much larger than the frame, so no edge shows, and flickers
    // between these greys (opacity alike) every this many seconds.
    static constexpr float OverlayGrowth = 1.002f;
    static constexpr float OverlayLow = 0.7f;
    static constexpr float OverlayHigh = 0.9f;
    static constexpr float OverlaySeconds = 1.0f;

    Airplanes();
    ~Airplanes() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The pause action's int32 (property 45, index 140): 0 lets the pool emit, anything else
    // stops it.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // The background, the shadow pass, the flying objects, the particles in both passes and the
    // overlay. Leaves the depth test and depth writes on; blending, culling and the client
    // arrays as the last drawing left them.
    int8_t frame(double dt) override;
    // Unregisters the pool: 1 when the base refused, else 0.
    int32_t deactivate() override;
    // The shaded object's colour layer off (its material shows) or on again.
    void setShadowMode(bool on);

    // Borrowed (the part holds them); null until set up or when missing.
    VekParticlesPool* pool() const { return pool_; }
    VekParticlesEmiterPoint* emitter() const { return emitter_; }
    VekObject3D* overlay() const { return overlay_; }

protected:
    void setUpScene() override;
    // Registers the pool again.
    void reactivate() override;

private:
    void setUpEmitter();
    void setUpOverlay();
    // Chooses which of the pool's layers draws, and the shape of its quads.
    void showParticleLayer(uint32_t layer);

    VekParticlesPool* pool_ = nullptr;
    VekParticlesEmiterPoint* emitter_ = nullptr;
    VekObject3D* overlay_ = nullptr;
    VekMeshVertexColorsLayer* shadedLayer_ = nullptr;
};
