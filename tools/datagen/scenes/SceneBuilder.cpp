/*
 * Builds a VekScene3D in memory and saves it with its meshes. The constructor makes the scene;
 * addCamera, addObject and addChild place things in it, and the property setters write into each
 * object's property set, made on first use. addAction turns a list of SceneKey values into a frame
 * animation with an updater of the property's type and binds it to objects or cameras found by
 * name, so the objects an action names must be added before it. Failures are kept in error_ and
 * reported by write, which saves each distinct mesh under meshes/ and then the scene file.
 */
#include "scenes/SceneBuilder.h"

#include "output/DataGenOutput.h"

#include "demo/show/DemoTimeLine.h"

#include "anim/VekColor1FFrameAnimUpdater.h"
#include "anim/VekColor3FFrameAnimUpdater.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekPoint1IFrameAnimUpdater.h"
#include "anim/VekPoint1UBFrameAnimUpdater.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "core/object/VekPropertySet.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using Id = VekAnimatedPropertyId;

// The updater a scene file makes for the type (caller owns one reference); null for types
// without a file form here. channels receives the values a key carries.
VekFrameAnimUpdater* newUpdater(Id id, uint32_t* channels) {
    // Each updater is given the type as a 16-bit property code. channels starts at one, and only
    // the three-value types raise it.
    const uint16_t property = uint16_t(id);
    *channels = 1;
    switch (id) {
    // These three types carry a whole vector in each key, such as {c.x, c.y, c.z}, so each key
    // needs three values.
    case Id::PositionXYZ:
    case Id::RotationXYZ:
    case Id::ScaleXYZ:
        *channels = 3;
        return new (std::nothrow) VekPoint3FFrameAnimUpdater(property);
    case Id::PositionX:
    case Id::PositionY:
    case Id::PositionZ:
    case Id::RotationX:
    case Id::RotationY:
    case Id::RotationZ:
    case Id::ScaleX:
    case Id::ScaleY:
    case Id::ScaleZ:
    case Id::FovY:
    case Id::PropertyFloat:
        return new (std::nothrow) VekPoint1FFrameAnimUpdater(property);
    case Id::Color3F:
        *channels = 3;
        return new (std::nothrow) VekColor3FFrameAnimUpdater(property, 1);
    case Id::Alpha:
        return new (std::nothrow) VekColor1FFrameAnimUpdater(property, 1);
    case Id::Hide:
        return new (std::nothrow) VekPoint1UBFrameAnimUpdater(property);
    case Id::PropertyInt32:
        return new (std::nothrow) VekPoint1IFrameAnimUpdater(property);
    // Any other type has no updater; addAction then records an error that names the action.
    default:
        return nullptr;
    }
}

// A key of the kind the type's updater reads, lasting seconds (owned by the caller until
// handed to the animation).
VekFrameAnimKey* newKey(Id id, const std::vector<float>& values, float seconds) {
    // Hide keys become bytes, each value rounded and clamped, so 0.6 gives 1, -3 gives 0 and 300
    // gives 255. Int32 keys are rounded but not clamped, and lround takes 2.5 to 3.
    const uint32_t n = uint32_t(values.size());
    if (id == Id::Hide) {
        std::vector<uint8_t> bytes;
        for (float v : values)
            bytes.push_back(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
        return new (std::nothrow) VekFrameAnimKeyUint8(bytes.data(), n, seconds);
    }
    if (id == Id::PropertyInt32) {
        std::vector<int32_t> ints;
        for (float v : values)
            ints.push_back(int32_t(std::lround(v)));
        return new (std::nothrow) VekFrameAnimKeyInt32(ints.data(), n, seconds);
    }
    // Every other type keeps its floats exactly as given.
    return new (std::nothrow) VekFrameAnimKeyFloat(values.data(), n, seconds);
}

// Walks the tree depth first and compares meshes by pointer, so a mesh that several objects share
// is listed, and saved, only once.
void collectMeshes(const VekObject3D* object, std::vector<VekMesh*>* meshes) {
    if (!object)
        return;
    VekMesh* mesh = object->mesh();
    if (mesh && std::find(meshes->begin(), meshes->end(), mesh) == meshes->end())
        meshes->push_back(mesh);
    for (const VekObject3D* child : object->children())
        collectMeshes(child, meshes);
}

void placeObject(VekObject3D* object, const char* name, VekMesh* mesh, const Vec3& position) {
    object->setName(name);
    if (mesh)
        object->setMesh(mesh);
    // An all-zero position skips the call and leaves the object at the position it starts with.
    if (position.x != 0.0f || position.y != 0.0f || position.z != 0.0f)
        object->setPositionXYZ(position.x, position.y, position.z);
}

// A negative result from createProperties yields null, and each setter below then does nothing,
// without reporting it.
VekPropertySet* propertiesOf(VekObject3D* object) {
    return object && object->createProperties() >= 0 ? object->properties() : nullptr;
}

} // namespace

// The builder owns scene_ and releases it in the destructor.
SceneBuilder::SceneBuilder() : scene_(new VekScene3D) {}

SceneBuilder::~SceneBuilder() {
    vekReleaseAndClear(scene_);
}

VekCamera3D* SceneBuilder::addCamera(const char* name, const Vec3& position, const Vec3& rotation,
                                     float fovY, float nearPlane, float farPlane) {
    auto* camera = new VekCamera3D;
    camera->setName(name);
    camera->setPosition(position.x, position.y, position.z);
    camera->setRotation(rotation.x, rotation.y, rotation.z);
    camera->setFieldOfView(fovY);
    camera->setNearAndFarPlanes(nearPlane, farPlane);
    scene_->addCamera(camera);
    // The returned pointer relies on the scene still holding the camera after the builder drops
    // its own reference.
    vekRelease(camera);
    return camera;
}

VekObject3D* SceneBuilder::addObject(const char* name, VekMesh* mesh, const Vec3& position) {
    auto* object = new VekObject3D;
    placeObject(object, name, mesh, position);
    scene_->addObject(object);
    vekRelease(object);
    return object;
}

VekObject3D* SceneBuilder::addChild(VekObject3D* parent, const char* name, VekMesh* mesh,
                                    const Vec3& position) {
    // A null parent gives null, and no object is made.
    if (!parent)
        return nullptr;
    auto* object = new VekObject3D;
    placeObject(object, name, mesh, position);
    parent->addChild(object);
    vekRelease(object);
    return object;
}

void SceneBuilder::setProperty(VekObject3D* object, const char* key, const char* value) {
    if (VekPropertySet* set = propertiesOf(object))
        set->setString(key, value);
}

void SceneBuilder::setProperty(VekObject3D* object, const char* key, int32_t value) {
    if (VekPropertySet* set = propertiesOf(object))
        set->setInt(key, value);
}

void SceneBuilder::setFloatProperty(VekObject3D* object, const char* key, float value) {
    if (VekPropertySet* set = propertiesOf(object))
        set->setFloat(key, value);
}

void SceneBuilder::setBoolProperty(VekObject3D* object, const char* key, bool value) {
    if (VekPropertySet* set = propertiesOf(object))
        set->setBool(key, value ? 1 : 0);
}

void SceneBuilder::setClock(float seconds, uint16_t loops) {
    // Zero loops means endless: for example, setClock(11, 0) calls createClock(1, Endless, 11).
    // Any other count plays that many times.
    scene_->createClock(loops == 0 ? 1 : loops, loops == 0 ? VekProgressFlag::Endless : 0, seconds);
}

bool SceneBuilder::addAction(const char* name, VekAnimatedPropertyId type,
                             std::initializer_list<const char*> targets, float start,
                             const std::vector<SceneKey>& keys, bool loop) {
    uint32_t channels = 0;
    VekFrameAnimUpdater* updater = newUpdater(type, &channels);
    if (!updater) {
        error_ = std::string("action \"") + (name ? name : "") + "\": no file form for its type";
        return false;
    }
    // The animation has one slot for each key, filled by index below.
    auto* anim = new VekFrameAnim(uint32_t(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].values.size() != channels) {
            error_ = std::string("action \"") + (name ? name : "") + "\": a key has " +
                     std::to_string(keys[i].values.size()) + " values, not " +
                     std::to_string(channels);
            vekRelease(anim);
            vekRelease(updater);
            return false;
        }
        // Each key lasts until the next one; the last holds.
        const float seconds = i + 1 < keys.size() ? keys[i + 1].time - keys[i].time : 0.0f;
        VekFrameAnimKey* key = newKey(type, keys[i].values, seconds);
        // The last key always holds, even when it is marked linear, since there is nothing after
        // it to blend towards.
        if (key)
            key->setInterpolation(keys[i].linear && i + 1 < keys.size()
                                      ? VekKeyInterpolation::Linear
                                      : VekKeyInterpolation::Hold);
        anim->setKeyAt(uint32_t(i), key);
    }
    updater->setFrameAnim(anim);
    // A looped action repeats endlessly and any other plays once; an updater without a controller
    // is left as it is.
    if (loop && updater->controller())
        updater->controller()->setEndless();
    else if (updater->controller())
        updater->controller()->setLoopCount(1);
    for (const char* target : targets) {
        // A name is looked up among the objects first and then among the cameras. An empty target
        // list leaves the updater with no target, so the caller must add one itself, as a scene
        // value does.
        VekObject* object = scene_->findObjectByName(target);
        if (!object)
            object = scene_->findCameraByName(target);
        if (!object) {
            error_ =
                std::string("action \"") + (name ? name : "") + "\": no object \"" + target + "\"";
            vekRelease(anim);
            vekRelease(updater);
            return false;
        }
        updater->addTarget(object);
    }
    auto* action = new VekScene3DAction(name, 0, updater);
    action->setStartTime(start);
    scene_->addAction(action);
    // Once the scene holds the action, the builder drops its references to the action, the
    // animation and the updater.
    vekRelease(action);
    vekRelease(anim);
    vekRelease(updater);
    return true;
}

bool SceneBuilder::partWindow(uint32_t eventTag, float* start, float* seconds) {
    const auto events = DemoTimeLine::events();
    // A part lasts until the next event, so the last event in the schedule can never be matched.
    // Events at 40 and 52 give a start of 40 and 12 seconds.
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].event != eventTag)
            continue;
        *start = float(events[i].time);
        *seconds = float(events[i + 1].time - events[i].time);
        return true;
    }
    return false;
}

bool SceneBuilder::setPartClock(uint32_t eventTag) {
    float start = 0.0f;
    float seconds = 0.0f;
    if (!partWindow(eventTag, &start, &seconds)) {
        error_ = "no part starts at event " + std::to_string(eventTag);
        return false;
    }
    // The clock runs one second past the part and plays once.
    setClock(seconds + 1.0f, 1);
    return true;
}

std::vector<VekMesh*> SceneBuilder::meshes() const {
    std::vector<VekMesh*> found;
    for (const VekObject3D* object : scene_->objects())
        collectMeshes(object, &found);
    return found;
}

bool SceneBuilder::write(DataGenOutput& out, const std::string& scenePath) const {
    // Any recorded error stops the write before a file is saved; a later error replaces an earlier
    // one.
    if (!error_.empty())
        return out.fail(scenePath, error_);
    for (VekMesh* mesh : meshes()) {
        // A mesh's name becomes its file name, meshes/<name>.vms, so an empty or missing name
        // fails the write.
        if (!mesh->name() || !*mesh->name())
            return out.fail(scenePath, "a mesh has no name to be saved under");
        const std::string file = std::string("meshes/") + mesh->name() + ".vms";
        if (!out.saveWith(file, [mesh](const char* path) { return mesh->saveFile(path, false); }))
            return false;
    }
    // The scene file is saved last, after every mesh it uses.
    return out.saveWith(scenePath, [this](const char* path) { return scene_->save(path, false); });
}
