/*
 * Runs the face part. setUpScene takes the turning, counter-turning and overlay objects out of the
 * loaded scene by tag, checks that the particle pool has a file, and makes one emitter per
 * placeholder. frame then draws a flat grey sprite, the scene, the sparks and finally the overlay,
 * in that order. Every object the part keeps is retained and released in the destructor.
 * reactivate and deactivate add and remove the pool in the particle registry, so sparks run only
 * while the part is active.
 */
#include "demo/parts/face/Face.h"

#include "anim/VekUpdater.h"
#include "core/io/VekFileSystem.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/face/FaceSceneDelegate.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekSprite2D.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cstdio>
#include <new>

namespace {

// Scene actions are looked up by their property id as a plain number.
uint32_t idOf(VekAnimatedPropertyId id) {
    return uint32_t(id);
}

} // namespace

Face::Face() : ScenePart(ReportName, SceneId) {}

Face::~Face() {
    for (VekParticlesEmiterPoint*& emitter : emitters_)
        vekReleaseAndClear(emitter);
    vekReleaseAndClear(pool_);
    vekReleaseAndClear(overlay_);
    vekReleaseAndClear(counterTurning_);
    vekReleaseAndClear(turning_);
    vekReleaseAndClear(background_);
}

std::unique_ptr<VekScene3DDelegate> Face::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) FaceSceneDelegate);
}

int32_t Face::prepareScene(VekScene3D*) {
    return 1;
}

// n is 1-based: emitter(1) reads emitters_[0], and 0 or 7 gives null.
VekParticlesEmiterPoint* Face::emitter(int n) const {
    return n >= 1 && n <= EmitterCount ? emitters_[size_t(n - 1)] : nullptr;
}

void Face::setUpScene() {
    VekScene3D* scene = this->scene();
    background_ = new (std::nothrow) VekSprite2D;
    if (background_) {
        background_->setPosition(0.0f, 0.0f);
        background_->setSize(1.0f, 1.0f);
        background_->setColor(BackgroundGrey, BackgroundGrey, BackgroundGrey, 1.0f);
    }

    turning_ = scene->findObjectByTag(TurningTag);
    // Retained because frame keeps reading its angle after set-up.
    if (turning_)
        turning_->retain();
    else
        noteMissing("tag " + std::to_string(TurningTag));
    counterTurning_ = scene->findObjectByTag(CounterTurningTag);
    if (counterTurning_) {
        counterTurning_->retain();
        // A child of the turning object (its file position now relative to it); without one it
        // stays where it is and turns by itself.
        if (turning_) {
            // The object is moved under its parent and out of the scene's list, so it is reached
            // only through the turning object; the retain above keeps it alive.
            turning_->addChild(counterTurning_);
            scene->removeObjectsByTag(CounterTurningTag);
        }
    } else {
        noteMissing("tag " + std::to_string(CounterTurningTag));
    }
    overlay_ = scene->findObjectByTag(OverlayTag);
    if (overlay_) {
        overlay_->retain();
        // Taken out so drawScene skips it; frame updates it and draws it itself, after everything
        // else.
        scene->removeObjectsByTag(OverlayTag);
    } else {
        noteMissing("tag " + std::to_string(OverlayTag));
    }

    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* resource = manager ? manager->preparedResource(PoolId) : nullptr;
    pool_ = dynamic_cast<VekParticlesPool*>(resource);
    // The manager keeps a pool of default settings for a file that is not there.
    const VekResourceEntry* entry = manager ? manager->entryAt(PoolId) : nullptr;
    // A pool of default settings also fails here when its entry's file is absent, so no emitter
    // ever sprays it.
    if (!pool_ || !entry ||
        VekFileSystem::fileExists(VekResourceManager::pathOf(entry).c_str()) <= 0) {
        // Cleared before the release so reactivate and deactivate skip the pool; the reference is
        // dropped whatever its class.
        pool_ = nullptr;
        vekRelease(resource);
        noteMissing("particle system " + std::to_string(PoolId));
        return;
    }
    pool_->addFlags(VekParticlesPoolFlags::AutoStart);
    VekParticlesPool::registerPool(pool_);
    for (int n = 1; n <= EmitterCount; ++n)
        createEmitter(n);
}

void Face::createEmitter(int n) {
    VekScene3D* scene = this->scene();
    char name[16];
    char actionName[32];
    std::snprintf(name, sizeof name, "emiter_%d", n);
    std::snprintf(actionName, sizeof actionName, "emiter_%d_action", n);
    VekObject3D* placeholder = scene->findObjectByName(name);
    VekScene3DAction* position =
        scene->findAction(actionName, idOf(VekAnimatedPropertyId::PositionY));
    if (!position)
        position = scene->findAction(actionName, idOf(VekAnimatedPropertyId::PositionXYZ));
    if (!placeholder || !position || !position->updater())
        return;
    VekScene3DAction* hide = scene->findAction(actionName, idOf(VekAnimatedPropertyId::Hide));
    auto* emitter = new (std::nothrow) VekParticlesEmiterPoint;
    if (!emitter)
        return;
    // The action's updater now drives the emitter as well, so it moves and hides as the action
    // says.
    position->updater()->addTarget(emitter);
    if (hide && hide->updater())
        hide->updater()->addTarget(emitter);
    if (const VekPoint3F* place = placeholder->position())
        emitter->setPosition(*place);
    emitter->setPool(pool_);
    // The array keeps the new emitter's reference until the destructor.
    emitters_[size_t(n - 1)] = emitter;
}

void Face::reactivate() {
    if (pool_)
        VekParticlesPool::registerPool(pool_);
}

int32_t Face::deactivate() {
    // When the base refuses, the pool stays registered and 1 is reported.
    if (VekActivity::deactivate() > 0)
        return 1;
    if (pool_)
        VekParticlesPool::unregisterPool(pool_);
    return 0;
}

int8_t Face::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    VekCamera3D* camera = this->camera();
    if (turning_ && counterTurning_)
        counterTurning_->setRotationY(turning_->rotationY() * CounterTurn);

    // The grey background first, flat and without depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (background_) {
        camera->applyOrthoNormalized();
        VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
        background_->update(this, dt);
        background_->draw();
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    updateScene(dt);
    if (overlay_)
        overlay_->update(this, dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    drawScene();
    VekParticlesSystem::renderAll();

    if (overlay_) {
        // The overlay is drawn in normalised 2D over the finished frame.
        camera->applyOrthoNormalized();
        overlay_->renderTree();
    }
    return status;
}
