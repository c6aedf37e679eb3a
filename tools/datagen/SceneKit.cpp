/*
 * Turns plain data into engine scene pieces: MeshBuilder gathers vertices, optional per-vertex
 * colours and index triangles and copies them into a new VekMesh, and the add functions create
 * objects, cameras and key-frame actions and hand them to a VekScene3D. Objects and cameras are
 * released right after the scene takes them, so the pointers returned are borrowed from the scene.
 * Action keys are given as times from the action's start and turned into per-key lengths before an
 * updater chosen by the property id drives the target. writeMesh and writeScene save through
 * DataGenOutput, which records any failure.
 */
#include "SceneKit.h"

#include "DataGenOutput.h"
#include "ShowResources.h"

#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekPoint1IFrameAnimUpdater.h"
#include "anim/VekPoint1UBFrameAnimUpdater.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "core/object/VekPropertySet.h"
#include "demo/DemoTimeLine.h"
#include "render/VekCamera3D.h"
#include "scene/VekMesh.h"
#include "scene/VekMeshVertexColorsLayer.h"
#include "scene/VekObject3D.h"
#include "scene/VekScene3D.h"
#include "scene/VekScene3DAction.h"

#include <algorithm>
#include <new>

namespace SceneKit {

namespace {

// The length of key i: up to the next key; the last one lasts nothing, so the action ends on it.
template <class K> float keyLength(const std::vector<K>& keys, size_t i) {
    // Example: key times 0, 1.5 and 4 give lengths 1.5, 2.5 and 0; a single key gets length 0.
    return i + 1 < keys.size() ? keys[i + 1].time - keys[i].time : 0.0f;
}

// Picks the three-channel layout; every other property id is treated as one channel by
// addFloatAction.
bool isTriple(VekAnimatedPropertyId id) {
    return id == VekAnimatedPropertyId::PositionXYZ || id == VekAnimatedPropertyId::RotationXYZ ||
           id == VekAnimatedPropertyId::ScaleXYZ;
}

// Hands the animation to a new action of the scene; takes over the updater's reference.
bool addAction(VekScene3D& scene, VekFrameAnimUpdater* updater, VekFrameAnim* anim,
               const char* name, VekObject* target, float start) {
    // The action is made only when the updater exists; this function then releases its own
    // references to action, updater and animation whether or not the action was made, so callers
    // never release them.
    auto* action = updater ? new (std::nothrow) VekScene3DAction(name, 0, updater) : nullptr;
    if (action) {
        updater->setFrameAnim(anim);
        updater->addTarget(target);
        action->setStartTime(start);
        scene.addAction(action);
    }
    vekRelease(action);
    vekRelease(updater);
    vekRelease(anim);
    // True only when the action reached the scene; a null updater or a failed action allocation
    // both give false.
    return action != nullptr;
}

} // namespace

// Pushes no colour, so adding a plain vertex after coloured ones leaves colors short and toMesh
// then returns null.
uint32_t MeshBuilder::vertex(const VekPoint3F& p) {
    vertices.push_back(p);
    return uint32_t(vertices.size() - 1);
}

// The first coloured vertex fixes colorComponents from its list length; later lists are cut to
// that many or padded with 1.0, e.g. after {1,0,0} a vertex given {0,1} stores 0, 1, 1. An empty
// first list leaves the count at 0 and stores nothing.
uint32_t MeshBuilder::vertex(const VekPoint3F& p, std::initializer_list<float> color) {
    if (colorComponents == 0)
        colorComponents = uint8_t(color.size());
    for (uint8_t c = 0; c < colorComponents; ++c)
        colors.push_back(c < color.size() ? color.begin()[c] : 1.0f);
    return vertex(p);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    triangles.emplace_back(int32_t(a), int32_t(b), int32_t(c));
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Both halves share the diagonal a–c and keep the winding of a b c d, e.g. square corners
    // 0,1,2,3 give triangles 0 1 2 and 0 2 3.
    triangle(a, b, c);
    triangle(a, c, d);
}

VekMesh* MeshBuilder::toMesh() const {
    auto* mesh = new (std::nothrow) VekMesh;
    if (!mesh)
        return nullptr;
    const uint32_t n = uint32_t(vertices.size());
    // Both allocations must return 0; the copies run only then.
    bool made =
        mesh->allocateVertices(n) == 0 && mesh->allocateTriangles(uint32_t(triangles.size())) == 0;
    if (made) {
        std::copy(vertices.begin(), vertices.end(), mesh->vertices());
        std::copy(triangles.begin(), triangles.end(), mesh->triangles());
    }
    if (made && colorComponents > 0) {
        VekMeshVertexColorsLayer* layer = nullptr;
        // The chain stops at the first failing step and also demands exactly one colour per
        // vertex, e.g. 8 vertices with 4 components need 32 floats.
        made = mesh->createVertexColorsLayers(1) == 0 &&
               (layer = mesh->vertexColorsLayerAt(0)) != nullptr &&
               layer->allocateValues(n, colorComponents) == 0 &&
               colors.size() == n * colorComponents;
        if (made)
            std::copy(colors.begin(), colors.end(), layer->values());
    }
    // Any failed step releases the half-built mesh and nulls it, so the caller gets either a
    // complete mesh or null.
    if (!made)
        vekReleaseAndClear(mesh);
    return mesh;
}

bool writeMesh(DataGenOutput& out, const char* name, VekMesh* mesh) {
    // For name "cube" the file is meshes/cube.vms relative to the output.
    const std::string file = std::string("meshes/") + name + ".vms";
    if (!mesh)
        return out.fail(file, "the mesh could not be made");
    return out.saveWith(file, [mesh](const char* path) { return mesh->saveFile(path, false); });
}

VekObject3D* addObject(VekScene3D& scene, const char* name, uint32_t tag, VekMesh* mesh,
                       const VekPoint3F& position, bool hidden) {
    auto* object = new (std::nothrow) VekObject3D;
    if (!object)
        return nullptr;
    object->setName(name);
    object->setTag(tag);
    object->setMesh(mesh);
    // An all-zero position is left unset rather than written.
    if (!position.isZero())
        object->setPositionValue(position);
    if (hidden)
        object->disable();
    scene.addObject(object);
    // The returned pointer stays usable only while the scene keeps its reference.
    vekRelease(object);
    return object;
}

void setProperty(VekObject3D* object, const char* name, const char* value) {
    // A negative result from createProperties leaves the property unset, as does a null object;
    // the caller is not told.
    if (object && object->createProperties() >= 0)
        object->properties()->setString(name, value);
}

VekCamera3D* addCamera(VekScene3D& scene, const char* name, const VekPoint3F& position,
                       const VekPoint3F& rotation, float fovY, float nearPlane, float farPlane) {
    auto* camera = new (std::nothrow) VekCamera3D;
    if (!camera)
        return nullptr;
    camera->setName(name);
    camera->setPosition(&position);
    camera->setRotation(&rotation);
    camera->setFieldOfView(fovY);
    camera->setNearAndFarPlanes(nearPlane, farPlane);
    scene.addCamera(camera);
    // Borrowed like addObject's result: valid while the scene holds the camera.
    vekRelease(camera);
    return camera;
}

bool addFloatAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name,
                    VekObject* target, float start, std::initializer_list<Key> keys) {
    // Copies the list into a vector and defers to the vector overload.
    return addFloatAction(scene, id, name, target, start, std::vector<Key>(keys));
}

bool addFloatAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name,
                    VekObject* target, float start, const std::vector<Key>& keys) {
    const uint32_t channels = isTriple(id) ? 3 : 1;
    auto* anim = new (std::nothrow) VekFrameAnim;
    // Nothing else exists yet, so only the animation needs releasing on this failure.
    if (!anim || anim->allocateKeys(uint32_t(keys.size())) != 0) {
        vekRelease(anim);
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* key =
            new (std::nothrow) VekFrameAnimKeyFloat(keys[i].values, channels, keyLength(keys, i));
        // The last key is never set linear even when marked so, since it has no next value to
        // glide to.
        if (key && keys[i].linear && i + 1 < keys.size())
            key->setInterpolation(VekKeyInterpolation::Linear);
        anim->setKeyAt(uint32_t(i), key);
    }
    // The updater class must match the key layout: Point3F for three channels, Point1F for one.
    VekFrameAnimUpdater* updater =
        channels == 3 ? static_cast<VekFrameAnimUpdater*>(
                            new (std::nothrow) VekPoint3FFrameAnimUpdater(uint16_t(id)))
                      : new (std::nothrow) VekPoint1FFrameAnimUpdater(uint16_t(id));
    return addAction(scene, updater, anim, name, target, start);
}

bool addStepAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name, VekObject* target,
                   float start, const std::vector<Step>& steps) {
    // Hide gets byte keys with a byte updater; every other id gets 32-bit integer keys. The byte
    // cast wraps values outside 0..255, e.g. 256 becomes 0.
    const bool bytes = id == VekAnimatedPropertyId::Hide;
    auto* anim = new (std::nothrow) VekFrameAnim;
    if (!anim || anim->allocateKeys(uint32_t(steps.size())) != 0) {
        vekRelease(anim);
        return false;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        VekFrameAnimKey* key = nullptr;
        if (bytes) {
            const uint8_t value = uint8_t(steps[i].value);
            key = new (std::nothrow) VekFrameAnimKeyUint8(&value, 1, keyLength(steps, i));
        } else {
            key = new (std::nothrow) VekFrameAnimKeyInt32(&steps[i].value, 1, keyLength(steps, i));
        }
        anim->setKeyAt(uint32_t(i), key);
    }
    VekFrameAnimUpdater* updater =
        bytes ? static_cast<VekFrameAnimUpdater*>(new (std::nothrow)
                                                      VekPoint1UBFrameAnimUpdater(uint16_t(id)))
              : new (std::nothrow) VekPoint1IFrameAnimUpdater(uint16_t(id));
    return addAction(scene, updater, anim, name, target, start);
}

// A part's window runs from its event to the next one, so the table's last event gives false, as
// does an unknown tag; start and length are then left untouched.
bool partWindow(uint32_t event, double* start, double* length) {
    const std::span<const DemoTimeLineEvent> events = DemoTimeLine::events();
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].event == event) {
            *start = events[i].time;
            *length = events[i + 1].time - events[i].time;
            return true;
        }
    }
    return false;
}

bool writeScene(DataGenOutput& out, uint32_t resourceId, const VekScene3D& scene) {
    // The path comes from the resource id, not from the scene's name.
    return out.saveWith(ShowResources::pathOf(resourceId),
                        [&scene](const char* path) { return scene.save(path, false); });
}

} // namespace SceneKit
