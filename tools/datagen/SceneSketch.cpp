/*
 * SceneSketch owns one VekScene3D, adds cameras, objects and key-frame actions to it, then saves
 * it through DataGenOutput. Every member checks the scene pointer first, so a failed allocation in
 * the constructor turns later calls into no-ops and makes write record a failure. Meshes are saved
 * the first time an object asks for their file name, with writtenMeshes_ remembering which files
 * were written. Actions pair a VekFrameAnim of keys with an updater, and newUpdater and newKey
 * must agree on the key type for each property id.
 */
#include "SceneSketch.h"

#include "DataGenOutput.h"

#include "anim/VekColor1FFrameAnimUpdater.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekPoint1IFrameAnimUpdater.h"
#include "anim/VekPoint1UBFrameAnimUpdater.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "demo/DemoTimeLine.h"
#include "render/VekCamera3D.h"
#include "render/VekTexture.h"
#include "scene/VekMesh.h"
#include "scene/VekObject3D.h"
#include "scene/VekScene3D.h"
#include "scene/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using Id = VekAnimatedPropertyId;

// The updater class the scene reader makes for the property (caller owns one reference).
VekFrameAnimUpdater* newUpdater(Id id) {
    // XYZ ids get three floats, Alpha a one-channel colour updater, Hide bytes, PropertyInt32
    // 32-bit integers and every other id one float.
    const uint16_t property = uint16_t(id);
    switch (id) {
    case Id::PositionXYZ:
    case Id::RotationXYZ:
    case Id::ScaleXYZ:
        return new (std::nothrow) VekPoint3FFrameAnimUpdater(property);
    case Id::Alpha:
        return new (std::nothrow) VekColor1FFrameAnimUpdater(property, 1);
    case Id::Hide:
        return new (std::nothrow) VekPoint1UBFrameAnimUpdater(property);
    case Id::PropertyInt32:
        return new (std::nothrow) VekPoint1IFrameAnimUpdater(property);
    default:
        return new (std::nothrow) VekPoint1FFrameAnimUpdater(property);
    }
}

// A key of the kind the property's updater reads, lasting until the next key.
VekFrameAnimKey* newKey(Id id, const SketchKey& key, float duration) {
    // The key's width follows how many values the SketchKey carries, not the property.
    const uint32_t count = uint32_t(key.values.size());
    VekFrameAnimKey* made = nullptr;
    // Hide values are truncated to a byte, not rounded, e.g. 0.9 becomes 0.
    if (id == Id::Hide) {
        made = new (std::nothrow) VekFrameAnimKeyUint8(count);
        for (uint32_t i = 0; made && i < count; ++i)
            made->setUint8ValueAt(i, uint8_t(key.values[i]));
    } else if (id == Id::PropertyInt32) {
        // Values are rounded to nearest, halves away from zero, e.g. 2.6 becomes 3 and -1.5
        // becomes -2.
        made = new (std::nothrow) VekFrameAnimKeyInt32(count);
        for (uint32_t i = 0; made && i < count; ++i)
            made->setInt32ValueAt(i, int32_t(std::lround(key.values[i])));
    } else {
        // The float key starts with length 0; setTime below gives every kind its real length.
        made = new (std::nothrow) VekFrameAnimKeyFloat(key.values.data(), count, 0.0f);
    }
    if (made) {
        made->setTime(duration);
        // Each key gets Linear or Hold from its own flag, the last key included.
        made->setInterpolation(key.linear ? VekKeyInterpolation::Linear
                                          : VekKeyInterpolation::Hold);
    }
    return made;
}

} // namespace

SceneSketch::SceneSketch(const char* name, float clockSeconds)
    : scene_(new (std::nothrow) VekScene3D) {
    // On allocation failure scene_ stays null and every member then returns early.
    if (!scene_)
        return;
    scene_->setName(name);
    scene_->createClock(1, 0, clockSeconds);
}

SceneSketch::~SceneSketch() {
    // Objects and cameras handed out earlier are borrowed and valid only while the scene keeps
    // them.
    vekRelease(scene_);
}

VekCamera3D* SceneSketch::addCamera(const char* name, VekPoint3F position, VekPoint3F rotation,
                                    float fovY, float nearPlane, float farPlane) {
    auto* camera = new (std::nothrow) VekCamera3D;
    // A camera made without a scene is released at once, so null means either failure.
    if (!camera || !scene_) {
        vekRelease(camera);
        return nullptr;
    }
    camera->setName(name);
    // These setters take three-float arrays, so the points are copied out component by component.
    const float p[3] = {position.x(), position.y(), position.z()};
    const float r[3] = {rotation.x(), rotation.y(), rotation.z()};
    camera->setPosition(p);
    camera->setRotation(r);
    camera->setFieldOfView(fovY);
    camera->setNearPlane(nearPlane);
    camera->setFarPlane(farPlane);
    scene_->addCamera(camera);
    vekRelease(camera);
    return camera;
}

VekObject3D* SceneSketch::addObject(DataGenOutput& out, const char* name, VekMesh* mesh,
                                    const std::string& meshFile) {
    if (!scene_)
        return nullptr;
    // Only the first object naming meshFile writes it; later objects with that file write nothing,
    // even if they pass a different mesh.
    if (mesh &&
        std::find(writtenMeshes_.begin(), writtenMeshes_.end(), meshFile) == writtenMeshes_.end()) {
        // The writer names an unnamed mesh after its file: that is the name the scene writes.
        mesh->setName(nullptr);
        // A failed save returns before the file is recorded, so a later call tries again; no
        // object is added then.
        if (!out.saveWith("meshes/" + meshFile + ".vms",
                          [mesh](const char* path) { return mesh->saveFile(path, false); }))
            return nullptr;
        writtenMeshes_.push_back(meshFile);
    }
    auto* object = new (std::nothrow) VekObject3D;
    if (!object)
        return nullptr;
    object->setName(name);
    object->setMesh(mesh);
    scene_->addObject(object);
    vekRelease(object);
    return object;
}

void SceneSketch::addAction(const char* name, VekAnimatedPropertyId property, VekObject* target,
                            const std::vector<SketchKey>& keys, float startTime, uint32_t loops) {
    // An empty key list or a missing scene adds nothing and reports nothing.
    if (!scene_ || keys.empty())
        return;
    auto* anim = new (std::nothrow) VekFrameAnim(uint32_t(keys.size()));
    VekFrameAnimUpdater* updater = anim ? newUpdater(property) : nullptr;
    auto* action = updater ? new (std::nothrow) VekScene3DAction : nullptr;
    if (action) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each key lasts until the next key's time; the last compares with itself and lasts 0,
            // e.g. times 0, 2, 5 give 2, 3, 0.
            const float next = i + 1 < keys.size() ? keys[i + 1].time : keys[i].time;
            anim->setKeyAt(uint32_t(i), newKey(property, keys[i], next - keys[i].time));
        }
        updater->setFrameAnim(anim);
        // Without a controller the loop settings are skipped and the updater keeps its defaults.
        if (VekFrameAnimController* controller = updater->controller()) {
            // loops 0 means endless; any other count plays that many passes.
            if (loops == 0)
                controller->setEndless();
            else
                controller->setLoopCount(loops);
        }
        updater->addTarget(target);
        action->setName(name);
        action->setStartTime(startTime);
        action->setUpdater(updater);
        scene_->addAction(action);
    }
    vekRelease(action);
    vekRelease(updater);
    vekRelease(anim);
}

bool SceneSketch::write(DataGenOutput& out, const std::string& path) const {
    // A scene that could not be made is recorded as a failure of this path.
    if (!scene_)
        return out.fail(path, "the scene could not be made");
    return out.saveWith(path, [this](const char* file) { return scene_->save(file, false); });
}

VekTexture* SceneSketch::textureNamed(const std::string& fileName) {
    VekTexture* texture = nullptr;
    // Never uploaded: the generator has no GL context.
    if (VekTexture::createEmpty(fileName.c_str(), &texture, 0, VekTextureFlags::Mipmaps, 1, 1, 0) <
        0)
        vekReleaseAndClear(texture);
    return texture;
}

float SceneSketch::partSeconds(uint32_t partEvent) {
    const std::span<const DemoTimeLineEvent> events = DemoTimeLine::events();
    // The last event and unknown tags give 0, since a length needs a following event.
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i].event == partEvent)
            return float(events[i + 1].time - events[i].time);
    return 0.0f;
}
