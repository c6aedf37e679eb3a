/*
 * Runs the greetings part. setUpScene collects the shaded object's colour layer, the particle pool
 * with an emitter that takes over the placeholder's actions, and the overlay, which is pulled out
 * of the scene. Each frame draws the background, then a shadow pass inside a pushed matrix that
 * squashes geometry onto y = 0 with the shading layer off, then the flying objects lit, and
 * finally the overlay in normalised 2D. The pool is registered during setup and in reactivate, and
 * unregistered in deactivate. The pause action is routed to the part, and its values start or stop
 * emission.
 */
#include "demo/parts/airplanes/Airplanes.h"

#include "anim/VekColor4FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/airplanes/AirplanesSceneDelegate.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekMatrixStack.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <new>

namespace {

// The updater index at which an object takes a Color4F as its colour.
constexpr uint32_t ObjectColorIndex = 1;
// The pool's layers: billboards in the normal pass, flat dark shadows in the shadow pass.
constexpr uint32_t BillboardLayer = 0;
constexpr uint32_t ShadowLayer = 1;

// Gives null when the action is absent; callers report that and skip the wiring it would have had.
VekUpdater* actionUpdater(VekScene3D* scene, const char* name, VekAnimatedPropertyId id) {
    VekScene3DAction* action = scene->findAction(name, uint32_t(id));
    return action ? action->updater() : nullptr;
}

} // namespace

Airplanes::Airplanes() : ScenePart(ReportName, SceneId) {}

// The emitter is detached from the pool before either reference is released, so it no longer
// points at the pool when the pool's reference goes.
Airplanes::~Airplanes() {
    vekReleaseAndClear(shadedLayer_);
    vekReleaseAndClear(overlay_);
    if (emitter_)
        emitter_->setPool(nullptr);
    vekReleaseAndClear(emitter_);
    vekReleaseAndClear(pool_);
}

std::unique_ptr<VekScene3DDelegate> Airplanes::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) AirplanesSceneDelegate);
}

int32_t Airplanes::prepareScene(VekScene3D*) {
    return 1;
}

void Airplanes::setUpScene() {
    // The layer is retained so setShadowMode can switch it later. The missing note names either
    // the object or just its colour layer, depending on which was absent.
    VekObject3D* shaded = scene()->findObjectByTag(ShadedTag);
    VekMeshVertexColorsLayer* layer =
        shaded && shaded->mesh() ? shaded->mesh()->vertexColorsLayerAt(0) : nullptr;
    if (layer)
        shadedLayer_ = layer->retain();
    else
        noteMissing(shaded ? "the colour layer of tag " + std::to_string(ShadedTag)
                           : "tag " + std::to_string(ShadedTag));
    setUpEmitter();
    setUpOverlay();
}

void Airplanes::setUpEmitter() {
    VekObject3D* placeholder = scene()->findObjectByName(PlaceholderName);
    if (!placeholder)
        noteMissing(std::string("object \"") + PlaceholderName + "\"");
    // All three actions are looked up and reported before the pool is checked, so every missing
    // item is noted even when the pool is unusable.
    VekUpdater* moves =
        actionUpdater(scene(), PlaceholderActionName, VekAnimatedPropertyId::PositionXYZ);
    VekUpdater* hides = actionUpdater(scene(), PlaceholderActionName, VekAnimatedPropertyId::Hide);
    VekUpdater* pauses =
        actionUpdater(scene(), PauseActionName, VekAnimatedPropertyId::PropertyInt32);
    if (!moves)
        noteMissing(std::string("action \"") + PlaceholderActionName + "\" (position_xyz)");
    if (!hides)
        noteMissing(std::string("action \"") + PlaceholderActionName + "\" (hide)");
    if (!pauses)
        noteMissing(std::string("action \"") + PauseActionName + "\"");

    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(ParticlesId) : nullptr;
    // dynamic_cast gives null when the resource is not a pool. The failure path below releases the
    // object, just as the destructor would release pool_.
    pool_ = dynamic_cast<VekParticlesPool*>(object);
    // The manager keeps a pool of default settings for a file it could not read, and a file
    // may hold no particles: neither is the part's smoke.
    const bool read =
        manager && VekFileSystem::fileExists(
                       VekResourceManager::pathOf(manager->entryAt(ParticlesId)).c_str()) == 1;
    if (!pool_ || !read || pool_->maxParticles() <= 0) {
        pool_ = nullptr;
        vekRelease(object);
        noteMissing("particles " + std::to_string(ParticlesId));
        return;
    }
    // Flags are set and the pool registered whether or not the placeholder exists; without it
    // there is simply no emitter.
    pool_->addFlags(VekParticlesPoolFlags::AutoStart | VekParticlesPoolFlags::AutoIdle);
    VekParticlesPool::registerPool(pool_);
    if (!placeholder)
        return;

    emitter_ = new (std::nothrow) VekParticlesEmiterPoint;
    if (!emitter_)
        return;
    // A placeholder without a position stands at the origin.
    if (const VekPoint3F* position = placeholder->position())
        emitter_->setPosition(*position);
    if (placeholder->isDisabled())
        emitter_->disable();
    // The scene moves and shows the emitter, not the placeholder.
    for (VekUpdater* updater : {moves, hides}) {
        if (!updater)
            continue;
        updater->addTarget(emitter_);
        updater->removeTarget(placeholder, false);
    }
    // Re-indexed and retargeted at the part, so its int32 values reach setAnimatedProperty with
    // index 140 instead of reaching the scene.
    if (pauses) {
        pauses->setIndex(PauseIndex);
        pauses->addTarget(this);
        pauses->removeTarget(scene(), false);
    }
    // The pool is attached last, after the emitter's position, disabled state and updaters are in
    // place.
    emitter_->setPool(pool_);
}

void Airplanes::setUpOverlay() {
    VekObject3D* found = scene()->findObjectByTag(OverlayTag);
    if (!found) {
        noteMissing("tag " + std::to_string(OverlayTag));
        return;
    }
    // Retained before removal from the scene so the object outlives removeObjectsByTag; when the
    // mesh is absent, that same reference is given back.
    found->retain();
    scene()->removeObjectsByTag(OverlayTag);
    if (!found->mesh()) {
        noteMissing("the mesh of tag " + std::to_string(OverlayTag));
        vekRelease(found);
        return;
    }
    overlay_ = found;
    const float low = OverlayLow, high = OverlayHigh;
    // Ping-pongs endlessly between 0.7 and 0.9 in every channel, alpha included, with
    // OverlaySeconds per leg.
    VekColor4FUpdater::create(ObjectColorIndex, VekColor4F(low, low, low, low),
                              VekColor4F(high, high, high, high), overlay_, 0,
                              VekProgressFlag::PingPong | VekProgressFlag::Endless, nullptr,
                              nullptr, OverlaySeconds);
}

void Airplanes::reactivate() {
    if (pool_)
        VekParticlesPool::registerPool(pool_);
}

// When the base refuses, the function returns 1 and the pool stays registered.
int32_t Airplanes::deactivate() {
    if (ScenePart::deactivate() > 0)
        return 1;
    if (pool_)
        VekParticlesPool::unregisterPool(pool_);
    return 0;
}

void Airplanes::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                    const void* value) {
    ScenePart::setAnimatedProperty(source, propertyId, index, value);
    // Only the pause action's int32 at index 140 is acted on, and only with a value and a pool;
    // the base has already seen every property.
    if (propertyId != uint32_t(VekAnimatedPropertyId::PropertyInt32) || index != PauseIndex ||
        !value || !pool_)
        return;
    // Example: a value of 0 starts emission, while 1 or -1 stops it.
    if (*static_cast<const int32_t*>(value) == 0)
        pool_->startEmitting();
    else
        pool_->stopEmitting();
}

void Airplanes::setShadowMode(bool on) {
    if (shadedLayer_)
        shadedLayer_->setEnabled(!on);
}

void Airplanes::showParticleLayer(uint32_t shown) {
    if (!pool_)
        return;
    // In the shadow pass the quads lie in the xz plane, which the squash onto y = 0 leaves
    // unchanged.
    pool_->setShapeType(shown == ShadowLayer ? VekParticlesShapeType::PlaneXZ
                                             : VekParticlesShapeType::PlaneBillboard);
    // A pool read without one of its layers draws the one it has in its pass only.
    for (uint32_t i : {BillboardLayer, ShadowLayer})
        if (VekParticlesLayer* layer = pool_->layer(i))
            layer->setDisabled(i != shown);
}

int8_t Airplanes::frame(double dt) {
    // beginFrame's status is passed through unchanged; until the part is ready, nothing is updated
    // or drawn.
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    updateScene(dt);
    // The overlay is updated here because it is no longer in the scene, so updateScene does not
    // reach it.
    if (overlay_)
        overlay_->update(this, dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    camera()->applyViewMatrix();

    // The push confines the squash below to the shadow pass; popCurrent restores the matrix before
    // the lit pass.
    VekMatrixStack::pushCurrent();
    scene()->drawOrderRange(BackgroundOrder, BackgroundOrder);
    // Everything drawn next lands flat on the plane y = 0.
    setShadowMode(true);
    // Scaling y by 0 maps every vertex onto the ground: (3, 5, 2) becomes (3, 0, 2).
    glScalef(1.0f, 0.0f, 1.0f);
    // Orders 0 to 50 are drawn flat with the colour layer off, so the shaded object shows its 0.62
    // grey material as its shadow.
    scene()->drawOrderRange(FlyingOrder, LastShadowOrder);
    showParticleLayer(ShadowLayer);
    VekParticlesSystem::renderAll();
    VekMatrixStack::popCurrent();

    // The layer is back on, and only order 0 is drawn again, lit and unsquashed.
    setShadowMode(false);
    scene()->drawOrderRange(FlyingOrder, FlyingOrder);
    showParticleLayer(BillboardLayer);
    VekParticlesSystem::renderAll();

    if (overlay_) {
        // Drawn last, in the normalised orthographic projection, so it covers the whole frame.
        camera()->applyOrthoNormalized();
        overlay_->renderTree();
    }
    return status;
}
