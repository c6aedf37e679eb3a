/*
 * Runs the tunnel part: a tube whose texture scrolls at an animated speed, butterflies built from
 * template meshes, and sparks switched on and off by an animated hide track. prepareScene works on
 * the loaded scene and moves the template meshes onto every butterfly. The first activation then
 * fetches the scene, camera, tube and sparks pool, and rewires two scene actions so that they
 * drive the emitter and this part. It reports whatever is missing. Each frame offsets the tube's
 * texture, steps the scene and particles, and draws.
 */
#include "demo/Tunnel.h"

#include "demo/Application.h"
#include "demo/ButterflyObject3D.h"
#include "demo/DemoTimeLine.h"
#include "demo/PartDataCheck.h"
#include "demo/TunnelSceneDelegate.h"

#include "anim/VekUpdater.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "scene/VekMesh.h"
#include "scene/VekMeshTextureLayer.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekParticlesSystem.h"
#include "scene/VekResourceManager.h"
#include "scene/VekScene3D.h"
#include "scene/VekScene3DAction.h"

#include <new>
#include <string>

namespace {

// The butterflies' wings swing about their y axis, a sweep in 0.09 s, and they wander in a cube
// of +-0.1 round their path.
constexpr uint16_t FlapAxis = uint16_t(VekAnimatedPropertyId::RotationY);
constexpr float FlapSweep = 0.09f;
constexpr float FlapEnd = -76.0f;
constexpr float FlapStart = 76.0f;
constexpr float WanderRadius = 0.1f;

// The mesh of the first top-level object with the tag, retained (caller owns one reference).
VekMesh* retainMeshOf(VekScene3D* scene, uint32_t tag) {
    VekObject3D* object = scene->findObjectByTag(tag);
    VekMesh* mesh = object ? object->mesh() : nullptr;
    return mesh ? mesh->retain() : nullptr;
}

} // namespace

Tunnel::Tunnel() {
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

Tunnel::~Tunnel() {
    vekReleaseAndClear(emitter_);
    vekReleaseAndClear(pool_);
    vekReleaseAndClear(tunnel_);
    vekReleaseAndClear(scene_);
    vekReleaseAndClear(camera_);
}

int32_t Tunnel::prepareScene(VekScene3D* scene) {
    // Every path returns 1, including a null scene.
    if (!scene)
        return 1;
    // The meshes are retained before their template objects are removed below, so they outlive
    // those objects.
    VekMesh* torso = retainMeshOf(scene, TunnelScene::TorsoTemplateTag);
    VekMesh* leftWing = retainMeshOf(scene, TunnelScene::LeftWingTemplateTag);
    VekMesh* rightWing = retainMeshOf(scene, TunnelScene::RightWingTemplateTag);
    // Each template tag is removed from the scene even if its mesh lookup failed.
    for (uint32_t tag : {TunnelScene::TorsoTemplateTag, TunnelScene::LeftWingTemplateTag,
                         TunnelScene::RightWingTemplateTag})
        scene->removeObjectsByTag(tag);
    // The wings share the torso's material, made opaque black; without a torso the wings keep
    // their own material.
    if (torso) {
        torso->setMaterialRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        for (VekMesh* wing : {leftWing, rightWing})
            if (wing)
                wing->setMaterial(torso->material());
    }
    for (VekObject3D* object : scene->objects()) {
        // Only tagged objects that are also ButterflyObject3D are set up; any other object with
        // the tag is skipped.
        auto* butterfly = object && object->tag() == TunnelScene::ButterflyTag
                              ? dynamic_cast<ButterflyObject3D*>(object)
                              : nullptr;
        if (!butterfly)
            continue;
        // A template mesh that was not found is passed on as null.
        butterfly->setMeshes(torso, leftWing, rightWing);
        for (uint32_t wingTag : {ButterflyObject3D::LeftWingTag, ButterflyObject3D::RightWingTag})
            if (VekObject3D* wing = butterfly->childWithTag(wingTag))
                wing->setFaceVisibilityTree(true, true, false);
        butterfly->setWanderRadius(WanderRadius);
        butterfly->setFlapping(FlapAxis, FlapSweep, FlapEnd, FlapStart);
    }
    // These balance the three retains made in retainMeshOf.
    vekRelease(torso);
    vekRelease(leftWing);
    vekRelease(rightWing);
    return 1;
}

int32_t Tunnel::activate(bool firstTime) {
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    // A reactivation only re-registers the sparks pool that deactivate unregistered.
    if (!firstTime) {
        if (pool_)
            VekParticlesPool::registerPool(pool_);
        return 0;
    }
    setUp();
    resumeSceneClock(scene_);
    return 0;
}

void Tunnel::setUp() {
    PartDataCheck check(ActivityId);
    VekResourceManager* manager = VekResourceManager::shared();
    scene_ = manager ? static_cast<VekScene3D*>(manager->preparedResource(SceneId)) : nullptr;
    // Without the scene the report is written at once and nothing else is set up.
    if (!check.require(scene_, "scene 19")) {
        check.report();
        return;
    }
    camera_ = dynamic_cast<VekCamera3D*>(scene_->findCameraByName("camera_1"));
    if (check.require(camera_, "camera \"camera_1\"")) {
        camera_->retain();
        camera_->setFixedAspect(Application::DisplayAspect);
        camera_->removeFeatures(3);
        camera_->setAutoFit(true);
        camera_->makeCurrent();
    }

    tunnel_ = check.require(scene_->findObjectByTag(TunnelScene::TubeTag), "object tag 150");
    if (tunnel_) {
        tunnel_->retain();
        // The tube is kept even without a first texture layer; the gap is reported, and frame then
        // skips the scrolling.
        if (!tunnel_->mesh() || !tunnel_->mesh()->textureLayerAt(0))
            check.missing("the texture layer of object tag 150");
    }
    // The placeholder is only borrowed: it places the emitter and leads to the hide action, and is
    // then removed from the scene further down.
    VekObject3D* placeholder =
        check.require(scene_->findObjectByTag(TunnelScene::SparksPlaceholderTag), "object tag 151");

    // manager cannot be null here, because without it scene_ would be null and setUp would have
    // returned.
    pool_ = static_cast<VekParticlesPool*>(manager->preparedResource(SparksId));
    // A file that did not read leaves a pool without particles: as good as none.
    if (pool_ && pool_->maxParticles() <= 0)
        vekReleaseAndClear(pool_);
    // The emitter needs both the pool and the placeholder's position.
    if (check.require(pool_, "particles 26") && placeholder) {
        emitter_ = new (std::nothrow) VekParticlesEmiterPoint;
        if (emitter_) {
            emitter_->setVelocity(VekPoint3F(0.0f, SparksRise, 0.0f));
            emitter_->setPool(pool_);
            // A placeholder without a position stands at the origin.
            emitter_->setPosition(placeholder->position() ? *placeholder->position()
                                                          : VekPoint3F(0.0f, 0.0f, 0.0f));
            // The emitter starts disabled, until the redirected hide track switches it.
            emitter_->disable();
        }
        // The pool is started and registered even when the emitter could not be allocated.
        pool_->startEmitting();
        VekParticlesPool::registerPool(pool_);
    }

    // The placeholder's hide track now switches the sparks.
    VekScene3DAction* switcher =
        placeholder ? scene_->actionForTarget(placeholder, uint32_t(VekAnimatedPropertyId::Hide))
                    : nullptr;
    // The action is retargeted before the placeholder is removed below.
    if (placeholder && check.require(switcher, "the hide action of object tag 151") &&
        switcher->updater() && emitter_) {
        switcher->updater()->addTarget(emitter_);
        switcher->updater()->removeTarget(placeholder, false);
    }
    // The placeholder is removed whether or not the switch was made.
    scene_->removeObjectsByTag(TunnelScene::SparksPlaceholderTag);

    // StartSpeed holds until the speed action first delivers a value; without that action it holds
    // for the whole part.
    speed_ = StartSpeed;
    VekScene3DAction* speedAction =
        check.require(scene_->findAction(TunnelScene::SpeedActionName,
                                         uint32_t(VekAnimatedPropertyId::PropertyFloat)),
                      "action \"tunnel_speed\"");
    // The float track now targets this part instead of the scene, and SpeedIndex marks its values
    // for setAnimatedProperty.
    if (speedAction && speedAction->updater()) {
        VekUpdater* updater = speedAction->updater();
        updater->addTarget(this);
        updater->removeTarget(scene_, false);
        updater->setIndex(SpeedIndex);
    }
    check.report();
}

int32_t Tunnel::deactivate() {
    if (VekActivity::deactivate() > 0)
        return 1;
    VekParticlesPool::unregisterPool(pool_);
    return 0;
}

void Tunnel::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    // The base class still receives every property; only a float with a value at SpeedIndex
    // changes speed_.
    BaseActivity::setAnimatedProperty(source, propertyId, index, value);
    if (propertyId == uint32_t(VekAnimatedPropertyId::PropertyFloat) && index == SpeedIndex &&
        value)
        speed_ = *static_cast<const float*>(value);
}

int8_t Tunnel::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    if (isFirstFrame()) {
        Application* application = Application::shared();
        DemoTimeLine* timeLine = application ? application->timeLine() : nullptr;
        setSceneClockTime(scene_, timeLine ? timeLine->timeSinceLastPoint() : 0.0);
        clearFirstFrame();
    }
    if (!scene_ || !camera_)
        return status;
    glShadeModel(GL_SMOOTH);
    VekMesh* mesh = tunnel_ ? tunnel_->mesh() : nullptr;
    // The offset is scaled by dt, so the scroll per second is speed_ whatever the frame rate:
    // speed_ 2 and dt 0.016 shift V by -0.032.
    if (VekMeshTextureLayer* layer = mesh ? mesh->textureLayerAt(0) : nullptr)
        layer->offsetV(-float(dt) * speed_);
    scene_->update(this, dt);
    camera_->applyProjection();
    scene_->updateObjects(this, nullptr, nullptr, dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    camera_->applyViewMatrix();
    scene_->drawObjects();
    VekParticlesSystem::renderAll();
    return status;
}
