// Garden: the preparation step, the part's set-up, values, frame and bursts.
#include "demo/parts/garden/Garden.h"

#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekTimeUpdater.h"
#include "app/VekObjectUpdateManager.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekMath.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekEvent.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/garden/BillboardMesh.h"
#include "demo/parts/garden/GardenSceneDelegate.h"
#include "demo/parts/garden/PlantsMesh.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekFrustum.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesAffectorDirectional.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

namespace {

using Id = VekAnimatedPropertyId;

// Added to every burst particle's velocity: the sparks rise.
constexpr float BurstRise = 0.02f;
// A breeze the bursts could be blown by; it stays off.
constexpr float BreezeX = -0.4f;

// The prepared resource of an id when it is of the class asked for; caller owns one reference.
template <class T> T* preparedAs(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(id) : nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        vekRelease(object);
    return typed;
}

// The scene's action of that name and property drives the part with index from now on, instead
// of the scene; false when the scene has no such action.
bool redirect(VekScene3D* scene, const char* name, Id propertyId, VekObject* part, uint32_t index) {
    VekScene3DAction* action = scene->findAction(name, uint32_t(propertyId));
    VekUpdater* updater = action ? action->updater() : nullptr;
    if (!updater)
        return false;
    updater->addTarget(part);
    updater->removeTarget(scene, false);
    updater->setIndex(index);
    return true;
}

void addMissing(std::string& missing, const std::string& what) {
    missing += (missing.empty() ? "" : ", ") + what;
}

// The flower heads' and blossoms' textures; the squares are seen from both sides.
void textureSquares(VekScene3D* scene, std::string& missing) {
    // The heads' picture is about the size of the nearest heads: sampled without mipmaps the
    // rasteriser picks no level per block of pixels. The blossoms stay far smaller than theirs.
    const struct {
        uint32_t tag;
        uint32_t textureId;
        bool fullSizeOnly;
    } Squares[] = {{Garden::HeadsTag, Garden::FlowerTextureId, true},
                   {Garden::BlossomsTag, Garden::BlossomTextureId, false}};
    for (const auto& squares : Squares) {
        VekObject3D* object = scene->findObjectByTag(squares.tag);
        VekMesh* mesh = object ? object->mesh() : nullptr;
        // The part names squares that are not there itself.
        if (!dynamic_cast<BillboardMesh*>(mesh))
            continue;
        auto* texture = preparedAs<VekTexture>(squares.textureId);
        // A texture whose file did not load is kept without pixels.
        if (texture && (texture->getWidth() == 0 || texture->getHeight() == 0))
            vekReleaseAndClear(texture);
        if (!texture)
            addMissing(missing, "texture " + std::to_string(squares.textureId));
        if (texture && squares.fullSizeOnly)
            texture->dropMipmaps();
        // Trimmed to the paint, the squares blend fewer pixels for the same picture.
        static_cast<BillboardMesh*>(mesh)->setPictureArea(BillboardMesh::paintedAreaOf(texture));
        mesh->allocateTextures(1);
        mesh->setTextureAt(0, texture);
        object->setFaceVisibility(true, true);
        vekRelease(texture);
    }
}

// The butterflies take the template meshes as they are and glow: drawn additively.
void setUpButterflies(VekScene3D* scene, std::string& missing) {
    const uint32_t tags[3] = {ButterflyObject3D::TorsoTemplateTag,
                              ButterflyObject3D::LeftWingTemplateTag,
                              ButterflyObject3D::RightWingTemplateTag};
    VekMesh* meshes[3] = {};
    for (int i = 0; i < 3; ++i) {
        VekObject3D* holder = scene->findObjectByTag(tags[i]);
        meshes[i] = holder ? holder->mesh() : nullptr;
        if (meshes[i])
            meshes[i]->retain();
        else
            addMissing(missing, std::string(holder ? "the mesh of " : "") + "tag " +
                                    std::to_string(tags[i]));
    }
    for (uint32_t tag : tags)
        scene->removeObjectsByTag(tag);
    if (meshes[0] && meshes[1] && meshes[2]) {
        for (VekObject3D* object : scene->objects()) {
            auto* butterfly = object->tag() == Garden::ButterflyTag
                                  ? dynamic_cast<ButterflyObject3D*>(object)
                                  : nullptr;
            if (!butterfly)
                continue;
            butterfly->setMeshes(meshes[0], meshes[1], meshes[2]);
            butterfly->setBlendMode(VekBlendMode::Additive);
            for (VekObject3D* wing : {butterfly->leftWing(), butterfly->rightWing()}) {
                if (!wing)
                    continue;
                wing->setFaceVisibilityTree(true, true, false);
                wing->setBlendMode(VekBlendMode::Additive);
            }
            butterfly->setWanderRadius(Garden::WanderRadius);
            butterfly->setFlapping(uint16_t(Id::RotationY), Garden::FlapSeconds,
                                   Garden::FlapEndAngle, Garden::FlapStartAngle);
        }
    }
    for (VekMesh* mesh : meshes)
        vekRelease(mesh);
}

} // namespace

// ---- Preparation ----

std::unique_ptr<VekScene3DDelegate> Garden::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) GardenSceneDelegate);
}

std::string& Garden::preparationMissing() {
    static std::string missing;
    return missing;
}

int32_t Garden::prepareScene(VekScene3D* scene) {
    if (!scene)
        return 1;
    textureSquares(scene, preparationMissing());
    setUpButterflies(scene, preparationMissing());
    return 1;
}

// ---- The part ----

Garden::Garden() : ScenePart(ReportName, SceneId) {}

Garden::~Garden() {
    // Timers still running end on their own: their emitter and listener are held weakly.
    for (VekTimeUpdater*& timer : burstTimers_)
        vekReleaseAndClear(timer);
    if (flowerEmitter_)
        flowerEmitter_->setPool(nullptr);
    vekReleaseAndClear(flowerEmitter_);
    vekReleaseAndClear(flowerPool_);
    vekReleaseAndClear(fixedBillboards_);
    vekReleaseAndClear(flowerHeads_);
    vekReleaseAndClear(plants_);
    vekReleaseAndClear(plantsObject_);
    vekReleaseAndClear(headsObject_);
    vekReleaseAndClear(plantsVolume_);
    vekReleaseAndClear(headsVolume_);
}

void Garden::setUpScene() {
    std::string& prepared = preparationMissing();
    if (!prepared.empty())
        noteMissing(prepared);
    prepared.clear();

    viewMatrix_ = VekGLMatrix4x4();
    // The meshes the delegate made; a tag without one is missing to the part.
    auto take = [&](auto*& field, uint32_t tag) -> VekObject3D* {
        using Mesh = std::remove_reference_t<decltype(*field)>;
        VekObject3D* object = scene()->findObjectByTag(tag);
        if (auto* mesh = dynamic_cast<Mesh*>(object ? object->mesh() : nullptr)) {
            field = static_cast<Mesh*>(mesh->retain());
            object->retain();
            return object;
        }
        noteMissing((object ? "the mesh of tag " : "tag ") + std::to_string(tag));
        return nullptr;
    };
    headsObject_ = take(flowerHeads_, HeadsTag);
    plantsObject_ = take(plants_, RootsTag);
    vekRelease(take(fixedBillboards_, BlossomsTag));
    // What lies outside the view is neither rebuilt nor drawn.
    if (plantsObject_)
        plantsVolume_ = new (std::nothrow) VekFrustum;
    if (headsObject_)
        headsVolume_ = new (std::nothrow) VekFrustum;

    if (!redirect(scene(), "plant_height", Id::PropertyFloat, this, PlantHeightIndex))
        noteMissing("action \"plant_height\"");
    if (!redirect(scene(), "flower_size", Id::PropertyFloat, this, FlowerSizeIndex))
        noteMissing("action \"flower_size\"");
    if (VekPoint1FUpdater* phase = VekPoint1FUpdater::createRepeat(
            uint16_t(Id::Point1F), this, 0, VekProgressFlag::Endless, WindPeriod, 0.0f,
            VekMath::TwoPi))
        phase->setIndex(WindPhaseIndex);
    wind_ = 0.0f;
    if (!redirect(scene(), "wind", Id::PropertyFloat, this, WindIndex))
        noteMissing("action \"wind\"");
    if (!redirect(scene(), "flower_particles", Id::PropertyInt32, this, FlowerParticlesIndex))
        noteMissing("action \"flower_particles\"");

    // The manager makes a particle system with default settings even when there is no file for
    // it: one of those would spray white squares.
    VekResourceManager* manager = VekResourceManager::shared();
    const std::string poolFile =
        VekResourceManager::pathOf(manager ? manager->entryAt(BurstParticlesId) : nullptr);
    if (VekFileSystem::fileExists(poolFile.c_str()) == 1)
        flowerPool_ = preparedAs<VekParticlesPool>(BurstParticlesId);
    if (flowerPool_)
        setUpParticles();
    else
        noteMissing("particle system " + std::to_string(BurstParticlesId));
}

void Garden::setUpParticles() {
    flowerEmitter_ = new (std::nothrow) VekParticlesEmiterPoint;
    if (flowerEmitter_) {
        flowerEmitter_->setVelocity(VekPoint3F(0.0f, BurstRise, 0.0f));
        flowerEmitter_->setPool(flowerPool_);
        flowerEmitter_->disable();
        for (VekTimeUpdater*& timer : burstTimers_)
            timer = makeBurstTimer();
    }
    if (auto* breeze = new (std::nothrow) VekParticlesAffectorDirectional(VekPoint3F(BreezeX))) {
        breeze->disable();
        flowerPool_->addAffector(breeze);
        vekRelease(breeze);
    }
    flowerPool_->startEmitting();
}

void Garden::reactivate() {
    if (flowerPool_)
        VekParticlesPool::registerPool(flowerPool_);
}

int32_t Garden::deactivate() {
    if (ScenePart::deactivate() > 0)
        return 1;
    if (flowerPool_)
        VekParticlesPool::unregisterPool(flowerPool_);
    return 0;
}

void Garden::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    VekObject::setAnimatedProperty(source, propertyId, index, value);
    if (!value)
        return;
    if (propertyId == uint32_t(Id::PropertyFloat)) {
        const float number = *static_cast<const float*>(value);
        switch (index) {
        case PlantHeightIndex:
            if (plants_)
                plants_->setHeight(number);
            break;
        case FlowerSizeIndex:
            if (flowerHeads_)
                flowerHeads_->setSize(number);
            break;
        case WindIndex:
            wind_ = number;
            break;
        default:
            break;
        }
    } else if (propertyId == uint32_t(Id::Point1F) && index == WindPhaseIndex) {
        const float phase = *static_cast<const float*>(value);
        if (plants_)
            plants_->setWind(float(double(wind_) + double(WindSwing) * double(std::sin(phase))));
    } else if (propertyId == uint32_t(Id::PropertyInt32) && index == FlowerParticlesIndex) {
        setFlowerParticles(*static_cast<const int32_t*>(value));
    }
}

void Garden::setFlowerParticles(int32_t count) {
    emissionsLeft_ = count;
    if (count > 0)
        emitFlowerParticles();
}

// ---- Frame ----

int8_t Garden::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    updateScene(dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    camera()->applyViewMatrix();
    viewMatrix_.readModelView();
    updatePlants(float(dt), &viewMatrix_, viewVolumeOf(plantsObject_, plantsVolume_),
                 viewVolumeOf(headsObject_, headsVolume_));
    scene()->drawObjects();
    VekParticlesSystem::renderAll();
    return status;
}

const VekFrustum* Garden::viewVolumeOf(const VekObject3D* object, VekFrustum* volume) {
    if (!object || !volume)
        return nullptr;
    // The object's matrix as its drawing will apply it, onto the camera's view.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    object->worldMatrix()->multModelView();
    volume->extractFromGL();
    glPopMatrix();
    return volume;
}

void Garden::updatePlants(float dt, const VekGLMatrix4x4* view, const VekFrustum* plantsVolume,
                          const VekFrustum* headsVolume) {
    if (plants_) {
        plants_->update(view, dt, plantsVolume);
        if (flowerHeads_)
            placeFlowerHeads(plants_, flowerHeads_);
    }
    if (flowerHeads_)
        flowerHeads_->update(view, dt, headsVolume);
    if (fixedBillboards_) {
        fixedBillboards_->update(view, dt);
        vekReleaseAndClear(fixedBillboards_);
    }
}

uint32_t Garden::placeFlowerHeads(const PlantsMesh* plants, BillboardMesh* heads) {
    const VekMesh* roots = plants ? plants->rootsMesh() : nullptr;
    VekMesh* centres = heads ? heads->sourceMesh() : nullptr;
    const VekPoint3F* offsets = plants ? plants->offsets() : nullptr;
    if (!roots || !centres || !offsets)
        return 0;
    // Heads past the roots stay where the file put them; roots past the heads carry none.
    const uint32_t n =
        std::min({plants->rootCount(), roots->vertexCount(), centres->vertexCount()});
    const uint32_t levels = uint32_t(plants->segments()) + 1;
    const float sway = plants->topSway();
    const VekPoint3F* rootPoints = roots->vertices();
    VekPoint3F* out = centres->vertices();
    for (uint32_t r = 0; r < n; ++r) {
        const VekPoint3F& tip = offsets[size_t(r) * levels + levels - 1];
        out[r].set(rootPoints[r].x() + tip.x() + sway, tip.y(), rootPoints[r].z() + tip.z());
    }
    return n;
}

// ---- Bursts ----

void Garden::emitFlowerParticles() {
    VekMesh* centres = flowerHeads_ ? flowerHeads_->sourceMesh() : nullptr;
    const uint32_t n = centres ? centres->vertexCount() : 0;
    if (!flowerEmitter_ || n == 0)
        return;
    // The last head is never chosen; with one head it is the first.
    VekRandomizer* random = VekRandomizer::shared();
    const int32_t i = random ? random->randomInt(int32_t(n) - 1) : 0;
    flowerEmitter_->setPosition(centres->vertices()[i]);
    flowerEmitter_->enable();
    // Nothing would end the burst without a timer.
    if (!startBurstTimer())
        flowerEmitter_->disable();
}

VekTimeUpdater* Garden::makeBurstTimer() {
    auto* timer = new (std::nothrow) VekTimeUpdater(1, 0, BurstSeconds);
    if (!timer)
        return nullptr;
    // At its end the emitter is told "hide": it switches itself off.
    VekEvent* end = timer->progress() ? timer->setEndEvent(uint16_t(Id::Hide), 0) : nullptr;
    if (!end) {
        vekRelease(timer);
        return nullptr;
    }
    end->setPayloadByte(1);
    timer->addTarget(flowerEmitter_);
    timer->setListener(this, static_cast<VekUpdaterCallback>(&Garden::flowerEmissionFinished));
    return timer;
}

bool Garden::startBurstTimer() {
    VekObjectUpdateManager* manager = updateManager(true);
    if (!manager)
        return false;
    // A kept timer held by nobody else has ended and left the manager. The one calling back
    // the end of its burst is still held there.
    for (VekTimeUpdater* timer : burstTimers_) {
        if (timer && timer->retainCount() == 1) {
            timer->restart();
            manager->addObject(timer, false);
            return true;
        }
    }
    VekTimeUpdater* timer = makeBurstTimer();
    if (!timer)
        return false;
    manager->addObject(timer, false);
    vekRelease(timer);
    return true;
}

void Garden::flowerEmissionFinished(uint32_t, VekUpdater*) {
    --emissionsLeft_;
    if (emissionsLeft_ > 0)
        emitFlowerParticles();
}
