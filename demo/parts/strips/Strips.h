#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>
#include <string>

class VekScene3D;
class VekScene3DDelegate;

// Part 1 of the show: men in hoods. The scene shows hooded figures; its butterfly placeholders
// become black butterflies (the delegate) that flap and wander while the scene's hide actions
// show them. The preparation step takes the torso and wing meshes from three template objects,
// paints them black in place (the meshes are shared with every user of their files) and sets
// every butterfly up. Without the three templates (and their meshes) no butterfly is set up.
class Strips : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::HoodsScene;
    static constexpr const char* ReportName = "part 1 (men in hoods)";
    static constexpr uint32_t PlaceholderTag = 152;
    // The butterflies' settings: offset cube half edge (scene units), seconds a sweep, the left
    // wing's angles in degrees about y.
    static constexpr float WanderRadius = 0.1f;
    static constexpr float FlapSeconds = 0.08f;
    static constexpr float FlapEndAngle = -76.0f;
    static constexpr float FlapStartAngle = 76.0f;

    Strips();
    ~Strips() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Takes the templates out of the scene and sets the butterflies up: 1.
    static int32_t prepareScene(VekScene3D* scene);

protected:
    // Reports what the preparation found missing.
    void setUpScene() override;

private:
    // What the last preparation found missing, until a part reports it.
    static std::string& preparationMissing();
};
