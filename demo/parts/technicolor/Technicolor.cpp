#include "demo/parts/technicolor/Technicolor.h"

#include "anim/VekColor4FUpdater.h"
#include "anim/VekProgress.h"
#include "core/math/VekColor4F.h"
#include "demo/parts/technicolor/TechnicolorSceneDelegate.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <new>

namespace {

// The updater index at which an object takes a Color4F as its colour.
constexpr uint32_t ObjectColorIndex = 1;

} // namespace

Technicolor::Technicolor() : ScenePart(ReportName, SceneId) {}

Technicolor::~Technicolor() {
    vekReleaseAndClear(overlay_);
}

std::unique_ptr<VekScene3DDelegate> Technicolor::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) TechnicolorSceneDelegate);
}

int32_t Technicolor::prepareScene(VekScene3D*) {
    return 1;
}

void Technicolor::setUpScene() {
    VekObject3D* found = scene()->findObjectByTag(OverlayTag);
    if (!found) {
        noteMissing("tag " + std::to_string(OverlayTag));
        return;
    }
    found->retain();
    scene()->removeObjectsByTag(OverlayTag);
    // Untextured, the overlay would only hide the scene under a pale sheet.
    VekMesh* mesh = found->mesh();
    if (!mesh || !mesh->textureAt(0)) {
        noteMissing(std::string(mesh ? "the texture" : "the mesh") + " of tag " +
                    std::to_string(OverlayTag));
        vekRelease(found);
        return;
    }
    overlay_ = found;
    // Stretched over the whole frame, the picture is never drawn smaller than its size: the
    // mipmap lookup would pick the full image anyway and costs the rasteriser on every pixel.
    mesh->dropTextureMipmaps();
    const float low = FlickerLow;
    VekColor4FUpdater::create(ObjectColorIndex, VekColor4F(low, low, low, low),
                              VekColor4F(1.0f, 1.0f, 1.0f, 1.0f), overlay_, 0,
                              VekProgressFlag::PingPong | VekProgressFlag::Endless, nullptr,
                              nullptr, FlickerSeconds);
}

int8_t Technicolor::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    updateScene(dt);
    if (overlay_)
        overlay_->update(this, dt);
    drawScene();
    if (overlay_) {
        camera()->applyOrthoNormalized();
        overlay_->renderTree();
    }
    return status;
}
