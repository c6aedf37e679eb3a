#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class VekObject3D;
class VekScene3D;
class VekScene3DDelegate;

// Part 3 of the show: technicolor. The scene is drawn, then its overlay object (tag 55), taken
// out of the scene, over the whole frame in normalised 2D (x 0 to 1, y 0 to the frame's height
// over width), its colour and opacity flickering together between 85 % and 100 % every 0.05 s
// like old colour film. Without the overlay (or its mesh or texture) the scene shows plain.
// Holds one reference to the overlay.
class Technicolor : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::TechnicolorScene;
    static constexpr const char* ReportName = "part 3 (technicolor)";
    static constexpr uint32_t OverlayTag = 55;
    // The overlay's mesh is made this much larger than the frame, so no edge shows.
    static constexpr float OverlayGrowth = 1.002f;
    static constexpr float FlickerLow = 0.85f;
    static constexpr float FlickerSeconds = 0.05f;

    Technicolor();
    ~Technicolor() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The scene, then the overlay over it.
    int8_t frame(double dt) override;
    // Borrowed (the part holds it); null when there is none to draw.
    VekObject3D* overlay() const { return overlay_; }

protected:
    // Takes the overlay out of the scene and starts its flicker.
    void setUpScene() override;

private:
    VekObject3D* overlay_ = nullptr;
};
