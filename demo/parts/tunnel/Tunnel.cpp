/*
 * Runs the tunnel part. prepareScene turns the scene's butterflies into black, flapping, wandering
 * copies of template meshes and removes the templates. setUpScene retains the tunnel, takes the
 * spark pool and makes one disabled emitter at the placeholder. It then hands the placeholder's
 * hide track to that emitter and points the tunnel_speed track at the part. Each frame scrolls the
 * tunnel's texture by the current speed, steps the scene and the particles, and draws both. The
 * pool is registered on setup and reactivation, and unregistered when the base deactivation
 * returns 0 or less.
 */
#include "demo/parts/tunnel/Tunnel.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/common/PartPool.h"
#include "demo/parts/tunnel/TunnelSceneDelegate.h"

#include "anim/VekUpdater.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <new>
#include <string>

namespace {

// The butterflies' wings swing about their y axis, a sweep in 0.09 s, and they wander in a cube
// of +-0.1 round their path.
constexpr uint16_t FlapAxis = uint16_t(VekAnimatedPropertyId::RotationY);
constexpr float FlapSweep = 0.09f;
// The flap swings between these two angles about the y axis.
constexpr float FlapEnd = -76.0f;
constexpr float FlapStart = 76.0f;
constexpr float WanderRadius = 0.1f;

// The mesh of the first top-level object with the tag, retained (caller owns one reference).
VekMesh* retainMeshOf(VekScene3D* scene, uint32_t tag) {
    VekObject3D* object = scene->findObjectByTag(tag);
    VekMesh* mesh = object ? object->mesh() : nullptr;
    // Retained so the mesh outlives the removal of its template object from the scene.
    return mesh ? mesh->retain() : nullptr;
}

} // namespace

Tunnel::Tunnel() : ScenePart(ReportName, SceneId) {
    setSmoothShading(true);
}

Tunnel::~Tunnel() {
    vekReleaseAndClear(emitter_);
    vekReleaseAndClear(pool_);
    vekReleaseAndClear(tunnel_);
}

std::unique_ptr<VekScene3DDelegate> Tunnel::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) TunnelSceneDelegate);
}

int32_t Tunnel::prepareScene(VekScene3D* scene) {
    if (!scene)
        return 1;
    // The meshes are taken before the templates are removed, since the removal drops the scene's
    // hold on them.
    VekMesh* torso = retainMeshOf(scene, ButterflyObject3D::TorsoTemplateTag);
    VekMesh* leftWing = retainMeshOf(scene, ButterflyObject3D::LeftWingTemplateTag);
    VekMesh* rightWing = retainMeshOf(scene, ButterflyObject3D::RightWingTemplateTag);
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag})
        scene->removeObjectsByTag(tag);
    if (torso) {
        // Only the torso's material is made black. The wings are given that same material, so all
        // three parts look alike.
        torso->setMaterialRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        for (VekMesh* wing : {leftWing, rightWing})
            if (wing)
                wing->setMaterial(torso->material());
    }
    for (VekObject3D* object : scene->objects()) {
        // The dynamic_cast skips a tagged object that did not become a butterfly, such as one left
        // as it was when the delegate's allocation failed.
        auto* butterfly = object && object->tag() == TunnelScene::ButterflyTag
                              ? dynamic_cast<ButterflyObject3D*>(object)
                              : nullptr;
        if (!butterfly)
            continue;
        // A template that was missing is passed on as null.
        butterfly->setMeshes(torso, leftWing, rightWing);
        for (uint32_t wingTag : {ButterflyObject3D::LeftWingTag, ButterflyObject3D::RightWingTag})
            if (VekObject3D* wing = butterfly->childWithTag(wingTag))
                wing->setFaceVisibilityTree(true, true, false);
        butterfly->setWanderRadius(WanderRadius);
        butterfly->setFlapping(FlapAxis, FlapSweep, FlapEnd, FlapStart);
    }
    // Ends this function's references. The butterflies have already been given the meshes.
    vekRelease(torso);
    vekRelease(leftWing);
    vekRelease(rightWing);
    // Gives 1 whether or not any template or butterfly was found.
    return 1;
}

void Tunnel::reactivate() {
    if (pool_)
        VekParticlesPool::registerPool(pool_);
}

void Tunnel::setUpScene() {
    VekScene3D* scene = this->scene();
    // The retain keeps the tunnel for frame() and is dropped in the destructor.
    tunnel_ = scene->findObjectByTag(TunnelScene::TubeTag);
    if (tunnel_)
        tunnel_->retain();
    if (!tunnel_)
        noteMissing("tag 150");
    else if (!tunnel_->mesh() || !tunnel_->mesh()->textureLayerAt(0))
        noteMissing("the texture layer of tag 150");
    VekObject3D* placeholder = scene->findObjectByTag(TunnelScene::SparksPlaceholderTag);
    if (!placeholder)
        noteMissing("tag 151");

    pool_ = PartPool::take(SparksId);
    if (!pool_)
        noteMissing("particles 26");
    // The emitter needs both a pool to feed and a place to stand; without either, the pool still
    // emits and registers.
    if (pool_ && placeholder) {
        emitter_ = new (std::nothrow) VekParticlesEmiterPoint;
        if (emitter_) {
            emitter_->setVelocity(VekPoint3F(0.0f, SparksRise, 0.0f));
            emitter_->setPool(pool_);
            // A placeholder without a position stands at the origin.
            emitter_->setPosition(placeholder->position() ? *placeholder->position()
                                                          : VekPoint3F(0.0f, 0.0f, 0.0f));
            // Starts off; only the hide track's values switch it on.
            emitter_->disable();
        }
    }
    if (pool_) {
        pool_->startEmitting();
        VekParticlesPool::registerPool(pool_);
    }

    // The placeholder's hide track now switches the sparks.
    if (placeholder) {
        VekScene3DAction* hide =
            scene->actionForTarget(placeholder, uint32_t(VekAnimatedPropertyId::Hide));
        if (!hide || !hide->updater()) {
            noteMissing("the hide action of tag 151");
        } else if (emitter_) {
            // The track now drives the emitter instead of the placeholder, so removing the
            // placeholder below leaves the track working.
            hide->updater()->addTarget(emitter_);
            hide->updater()->removeTarget(placeholder, false);
        }
        // Removed whether or not the track was found, so the placeholder itself is never drawn.
        scene->removeObjectsByTag(TunnelScene::SparksPlaceholderTag);
    }

    // Reset on each setup, so the tunnel streams at 1.4 until the speed track's first value
    // arrives.
    speed_ = StartSpeed;
    VekScene3DAction* speed = scene->findAction(TunnelScene::SpeedActionName,
                                                uint32_t(VekAnimatedPropertyId::PropertyFloat));
    if (!speed || !speed->updater()) {
        noteMissing("action \"tunnel_speed\"");
        return;
    }
    // The track now feeds the part instead of the scene. Its values arrive in setAnimatedProperty
    // under index 250.
    speed->updater()->addTarget(this);
    speed->updater()->removeTarget(scene, false);
    speed->updater()->setIndex(SpeedIndex);
}

int32_t Tunnel::deactivate() {
    // A positive base result is passed on as 1 with the pool still registered. Otherwise the pool
    // is unregistered and 0 is returned.
    if (ScenePart::deactivate() > 0)
        return 1;
    VekParticlesPool::unregisterPool(pool_);
    return 0;
}

void Tunnel::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    // The base handles every property first. Only a float for index 250 with a value also sets the
    // speed.
    ScenePart::setAnimatedProperty(source, propertyId, index, value);
    if (propertyId == uint32_t(VekAnimatedPropertyId::PropertyFloat) && index == SpeedIndex &&
        value)
        speed_ = *static_cast<const float*>(value);
}

int8_t Tunnel::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    VekMesh* mesh = tunnel_ ? tunnel_->mesh() : nullptr;
    // v moves back by dt x speed: at 1.4 units per second a 0.02 s frame shifts it by -0.028.
    if (VekMeshTextureLayer* layer = mesh ? mesh->textureLayerAt(0) : nullptr)
        layer->offsetV(-float(dt) * speed_);
    // The texture is scrolled before the scene step, so this frame's draw shows the new offset.
    updateScene(dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    drawScene();
    VekParticlesSystem::renderAll();
    return status;
}
