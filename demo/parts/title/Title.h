#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class VekScene3D;
class VekScene3DDelegate;

// Part 2 of the show: the title. Everything it shows and every move comes from its scene's own
// objects and actions; the part is the scene-part form and nothing else.
class Title : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::TitleScene;
    static constexpr const char* ReportName = "part 2 (title)";

    Title();
    ~Title() override;

    // The scene's delegate for its load; caller owns it.
    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);
};
