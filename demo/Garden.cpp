// Garden: the delegate, the preparation step, the part's set-up, values, frame and bursts.
#include "demo/Garden.h"

#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekTimeUpdater.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekEvent.h"
#include "demo/Application.h"
#include "demo/BillboardMesh.h"
#include "demo/DemoTimeLine.h"
#include "demo/PartMissingData.h"
#include "demo/PlantsMesh.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekTexture.h"
#include "scene/VekMesh.h"
#include "scene/VekObject3D.h"
#include "scene/VekParticlesAffectorDirectional.h"
#include "scene/VekParticlesEmiterPoint.h"
#include "scene/VekParticlesPool.h"
#include "scene/VekParticlesSystem.h"
#include "scene/VekResourceManager.h"
#include "scene/VekScene3D.h"
#include "scene/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <type_traits>

namespace {

// The id that PartMissingData names this part by in its stderr line.
constexpr int32_t ActivityId = 11;
// The camera's fixed width-to-height ratio, 16 to 9.
constexpr float Aspect = 1.7777778f;
// One full turn: the wind phase sweeps from 0 up to it.
constexpr float TwoPi = 6.2831855f;
// Added to every burst particle's velocity: the sparks rise.
constexpr float BurstRise = 0.02f;
// A breeze the bursts could be blown by; it stays off.
constexpr float BreezeX = -0.4f;

using Id = VekAnimatedPropertyId;

// A square mesh on a copy of the object's points; the object keeps its mesh when it has none.
void makeBillboards(VekObject3D* object, float size, float kMin) {
    VekMesh* points = object->mesh();
    // The squares are built on a copy, so the points mesh the object had is not changed by them.
    VekMesh* copy = points ? points->copy(VekMeshCopyMask::All) : nullptr;
    if (!copy)
        return;
    auto* squares = new (std::nothrow) BillboardMesh(copy, 0, size);
    if (squares) {
        squares->build(kMin, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        object->setMesh(squares);
    }
    vekRelease(squares);
    vekRelease(copy);
}

void makePlants(VekObject3D* object) {
    VekMesh* roots = object->mesh();
    if (!roots)
        return;
    auto* plants = new (std::nothrow) PlantsMesh;
    if (!plants)
        return;
    plants->generate(roots, Garden::StemSegments, Garden::StemWidth, Garden::StemHeight);
    // PlantsMesh::update ignores both of its arguments, so this call writes the stem vertices
    // once, before any frame.
    plants->update(nullptr, 0.0f);
    object->setColorRGBA(Garden::StemGrey, Garden::StemGrey, Garden::StemGrey, 1.0f);
    object->setMesh(plants);
    vekRelease(plants);
}

// The prepared resource of an id when it is of the class asked for; caller owns one reference.
template <class T> T* preparedAs(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(id) : nullptr;
    T* typed = dynamic_cast<T*>(object);
    // A resource of another class is released here, so the caller gets null and owns nothing.
    if (!typed)
        vekRelease(object);
    return typed;
}

// The scene's action of that name and property drives the part with index from now on, instead
// of the scene; false when the scene has no such action.
bool redirect(VekScene3D* scene, const char* name, Id propertyId, VekObject* part, uint32_t index) {
    // From now on the updater calls the part's setAnimatedProperty with index, and that is how
    // setAnimatedProperty tells the redirected values apart.
    VekScene3DAction* action = scene->findAction(name, uint32_t(propertyId));
    VekUpdater* updater = action ? action->updater() : nullptr;
    if (!updater)
        return false;
    updater->addTarget(part);
    updater->removeTarget(scene, false);
    updater->setIndex(index);
    return true;
}

std::string tagText(uint32_t tag) {
    // For example, 451 gives "tag 451".
    return "tag " + std::to_string(tag);
}

} // namespace

// ---- Delegate and preparation ----

VekObject3D* GardenSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object)
        return nullptr;
    // Example: the object tagged 451 gets squares 0.04 wide built with 0.8 as kMin; 452 gets 0.02
    // and 0.5. Any other tag is left as loaded.
    switch (object->tag()) {
    case Garden::RootsTag:
        makePlants(object);
        break;
    case Garden::HeadsTag:
        makeBillboards(object, Garden::HeadSize, 0.8f);
        break;
    case Garden::BlossomsTag:
        makeBillboards(object, Garden::BlossomSize, 0.5f);
        break;
    default:
        break;
    }
    return nullptr;
}

int32_t Garden::prepareScene(VekScene3D* scene) {
    // The result is 1 whether or not there is a scene.
    if (!scene)
        return 1;
    PartMissingData missing(ActivityId);
    const struct {
        uint32_t tag;
        uint32_t textureId;
    } Squares[] = {{HeadsTag, FlowerTextureId}, {BlossomsTag, BlossomTextureId}};
    for (const auto& squares : Squares) {
        VekObject3D* object = scene->findObjectByTag(squares.tag);
        VekMesh* mesh = object ? object->mesh() : nullptr;
        // Only objects the delegate turned into squares get a texture; a tag without squares is
        // skipped and not reported.
        if (!dynamic_cast<BillboardMesh*>(mesh))
            continue;
        auto* texture = preparedAs<VekTexture>(squares.textureId);
        if (!texture)
            missing.add("texture " + std::to_string(squares.textureId));
        // When the texture is missing, slot 0 is given null.
        mesh->allocateTextures(1);
        mesh->setTextureAt(0, texture);
        object->setFaceVisibility(true, true);
        vekRelease(texture);
    }
    missing.report();
    return 1;
}

// ---- The part ----

Garden::Garden() {
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

Garden::~Garden() {
    // The emitter lets go of the pool first, so it is released while the pool is still held.
    if (flowerEmitter_)
        flowerEmitter_->setPool(nullptr);
    vekReleaseAndClear(flowerEmitter_);
    vekReleaseAndClear(flowerPool_);
    vekReleaseAndClear(fixedBillboards_);
    vekReleaseAndClear(flowerHeads_);
    vekReleaseAndClear(plants_);
    vekReleaseAndClear(scene_);
    vekReleaseAndClear(camera_);
}

int32_t Garden::activate(bool firstTime) {
    // A positive result from the base means the call is handled there, and the part does nothing
    // more.
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    // Set-up runs only on the first activation. Later ones just put the pool back into the
    // particles' list that deactivate took it out of.
    if (!firstTime) {
        if (flowerPool_)
            VekParticlesPool::registerPool(flowerPool_);
        return 0;
    }
    setUp();
    // The scene clock is resumed only after set-up.
    resumeSceneClock(scene_);
    return 0;
}

int32_t Garden::deactivate() {
    if (VekActivity::deactivate() > 0)
        return 1;
    if (flowerPool_)
        VekParticlesPool::unregisterPool(flowerPool_);
    return 0;
}

void Garden::setUp() {
    PartMissingData missing(ActivityId);
    scene_ = preparedAs<VekScene3D>(SceneId);
    // Without a scene, and below without a camera, nothing else is looked up, so the report names
    // only that one item.
    if (!scene_) {
        missing.add("scene " + std::to_string(SceneId));
        missing.report();
        return;
    }
    camera_ = dynamic_cast<VekCamera3D*>(scene_->findCameraByName("camera_1"));
    if (!camera_) {
        missing.add("camera \"camera_1\"");
        missing.report();
        return;
    }
    // Retained because the destructor releases camera_.
    camera_->retain();
    camera_->setFixedAspect(Aspect);
    camera_->removeFeatures(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
    camera_->setAutoFit(true);
    camera_->makeCurrent();
    // Reset here; from then on it is read back from GL on every frame.
    viewMatrix_ = VekGLMatrix4x4();

    // The meshes the delegate made; a tag without one is missing to the part.
    auto meshOf = [&](uint32_t tag) {
        VekObject3D* object = scene_->findObjectByTag(tag);
        return object ? object->mesh() : nullptr;
    };
    // A field takes its own reference only when the tag's mesh has the field's class. A tag the
    // delegate did not convert therefore counts as missing.
    auto take = [&](auto*& field, uint32_t tag) {
        using Mesh = std::remove_reference_t<decltype(*field)>;
        if (auto* mesh = dynamic_cast<Mesh*>(meshOf(tag))) {
            mesh->retain();
            field = mesh;
        } else {
            missing.add(tagText(tag));
        }
    };
    take(flowerHeads_, HeadsTag);
    take(plants_, RootsTag);
    take(fixedBillboards_, BlossomsTag);

    if (!redirect(scene_, "plant_height", Id::PropertyFloat, this, PlantHeightIndex))
        missing.add("action \"plant_height\"");
    if (!redirect(scene_, "flower_size", Id::PropertyFloat, this, FlowerSizeIndex))
        missing.add("action \"flower_size\"");
    // An endless repeat sweeps a Point1F from 0 to TwoPi every WindPeriod (3 s) and sends it to
    // the part with WindPhaseIndex, where it becomes the swing. A failure to create it is not
    // reported.
    VekPoint1FUpdater* phase = VekPoint1FUpdater::createRepeat(
        uint16_t(Id::Point1F), this, 0, VekProgressFlag::Endless, WindPeriod, 0.0f, TwoPi);
    if (phase)
        phase->setIndex(WindPhaseIndex);
    // Without a "wind" action the stems swing only by WindSwing either side of upright.
    wind_ = 0.0f;
    if (!redirect(scene_, "wind", Id::PropertyFloat, this, WindIndex))
        missing.add("action \"wind\"");
    if (!redirect(scene_, "flower_particles", Id::PropertyInt32, this, FlowerParticlesIndex))
        missing.add("action \"flower_particles\"");

    flowerPool_ = preparedAs<VekParticlesPool>(BurstParticlesId);
    if (flowerPool_)
        setUpParticles();
    else
        missing.add("particle system " + std::to_string(BurstParticlesId));
    missing.report();
}

void Garden::setUpParticles() {
    flowerEmitter_ = new (std::nothrow) VekParticlesEmiterPoint;
    if (flowerEmitter_) {
        // The emitter stays off until a burst enables it. Every particle gets BurstRise upward.
        flowerEmitter_->setVelocity(VekPoint3F(0.0f, BurstRise, 0.0f));
        flowerEmitter_->setPool(flowerPool_);
        flowerEmitter_->disable();
    }
    // The breeze is added to the pool switched off.
    if (auto* breeze = new (std::nothrow) VekParticlesAffectorDirectional(VekPoint3F(BreezeX))) {
        breeze->disable();
        flowerPool_->addAffector(breeze);
        vekRelease(breeze);
    }
    flowerPool_->startEmitting();
}

void Garden::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    // The base runs first. A null value is then ignored.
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
    // Example: 3 fires one burst now and two more, each as the one before ends. 0 or less lets the
    // current chain stop when its burst ends, since the count then goes below 1.
    emissionsLeft_ = count;
    if (count > 0)
        emitFlowerParticles();
}

// ---- Frame ----

int8_t Garden::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    // On the first frame the scene clock jumps to the time since the show's last time-line point,
    // so the scene's actions start where the show already is.
    if (isFirstFrame()) {
        const Application* application = Application::shared();
        const DemoTimeLine* timeLine = application ? application->timeLine() : nullptr;
        if (timeLine)
            setSceneClockTime(scene_, timeLine->timeSinceLastPoint());
        clearFirstFrame();
    }
    // After a set-up that found no scene or camera, the part draws nothing but still returns the
    // base status.
    if (!scene_ || !camera_)
        return status;
    // The order is fixed: the projection goes before the objects update, and the view matrix is
    // applied and read back from GL before updatePlants. updatePlants uses that matrix to turn the
    // squares towards the camera, and all of this happens before anything is drawn.
    glShadeModel(GL_FLAT);
    scene_->update(this, dt);
    camera_->applyProjection();
    scene_->updateObjects(this, nullptr, nullptr, dt);
    if (VekParticlesSystem* particles = VekParticlesSystem::shared())
        particles->update(this, dt);
    camera_->applyViewMatrix();
    viewMatrix_.readModelView();
    updatePlants(float(dt), &viewMatrix_);
    scene_->drawObjects();
    VekParticlesSystem::renderAll();
    return status;
}

void Garden::updatePlants(float dt, const VekGLMatrix4x4* view) {
    if (plants_) {
        // The heads are placed after the stems are rebuilt, so they follow this frame's tips, and
        // only then turned to the view.
        plants_->update(view, dt);
        if (flowerHeads_)
            placeFlowerHeads(plants_, flowerHeads_);
    }
    if (flowerHeads_)
        flowerHeads_->update(view, dt);
    if (fixedBillboards_) {
        // The blossoms are turned once, to the first frame's view, and then dropped. After that
        // fixedBillboards() is null.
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
    // Example: with 8 segments there are 9 levels, and stem 2's tip is offsets[2 * 9 + 8], which
    // is offsets[26].
    const uint32_t levels = uint32_t(plants->segments()) + 1;
    const float sway = plants->topSway();
    const VekPoint3F* rootPoints = roots->vertices();
    VekPoint3F* out = centres->vertices();
    for (uint32_t r = 0; r < n; ++r) {
        const VekPoint3F& tip = offsets[size_t(r) * levels + levels - 1];
        // The top sway is added just as PlantsMesh::update adds it to the top vertices. The root's
        // y is not added: PlantsMesh uses it as the stem's size, so the tip's offset y is already
        // the height.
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
    VekTimeUpdater* timer = VekTimeUpdater::createOnce(flowerEmitter_, BurstSeconds);
    if (!timer) {
        // Nothing would end the burst.
        flowerEmitter_->disable();
        return;
    }
    // At its end the emitter is told "hide": it switches itself off.
    if (VekEvent* end = timer->setEndEvent(uint16_t(Id::Hide), 0))
        end->setPayloadByte(1);
    // flowerEmissionFinished runs when this timer ends and chains the next burst.
    timer->setListener(this, static_cast<VekUpdaterCallback>(&Garden::flowerEmissionFinished));
}

void Garden::flowerEmissionFinished(uint32_t, VekUpdater*) {
    // One burst is done. Another follows while the count stays above zero.
    --emissionsLeft_;
    if (emissionsLeft_ > 0)
        emitFlowerParticles();
}
