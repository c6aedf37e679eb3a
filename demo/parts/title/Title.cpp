/*
 * Builds the title part and its scene delegate. The scene needs no preparation, so prepareScene
 * gives 1 for any scene.
 */
#include "demo/parts/title/Title.h"

#include "demo/parts/title/TitleSceneDelegate.h"

#include <new>

Title::Title() : ScenePart(ReportName, SceneId) {}

Title::~Title() = default;

std::unique_ptr<VekScene3DDelegate> Title::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) TitleSceneDelegate);
}

int32_t Title::prepareScene(VekScene3D*) {
    return 1;
}
