// VekScene3D: reading and writing VEKSCN documents.
// Sections: action types and JSON helpers; reading (load, fromJSON, cameras, objects, clock,
// actions, parseAction); writing (toJSON, actions, save).
#include "scene/world/VekScene3D.h"

#include "anim/VekColor1FFrameAnimUpdater.h"
#include "anim/VekColor3FFrameAnimUpdater.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekPoint1FFrameAnimUpdater.h"
#include "anim/VekPoint1IFrameAnimUpdater.h"
#include "anim/VekPoint1UBFrameAnimUpdater.h"
#include "anim/VekPoint3FFrameAnimUpdater.h"
#include "anim/VekProgress.h"
#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekPropertySet.h"
#include "core/text/VekUtils.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFramer.h"
#include "scene/mesh/VekMeshFrameAnimUpdater.h"
#include "scene/mesh/VekMeshShape.h"
#include "scene/mesh/VekMeshShapeWeightFrameAnimUpdater.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>

namespace {

using Id = VekAnimatedPropertyId;

// The action types of the file and the property ids their updaters drive. Ids 9 and 13 are
// written as "diffuse_color_rgb" too, and read back as 10.
struct ActionType {
    // The string matched against, and written as, the action's "type" key.
    const char* name;
    Id id;
};
// Both lookups scan this table in order; each of the 20 names and each id appears in it once.
constexpr ActionType ActionTypes[] = {
    {"position_xyz", Id::PositionXYZ},
    {"position_x", Id::PositionX},
    {"position_y", Id::PositionY},
    {"position_z", Id::PositionZ},
    {"rotation_xyz", Id::RotationXYZ},
    {"rotation_x", Id::RotationX},
    {"rotation_y", Id::RotationY},
    {"rotation_z", Id::RotationZ},
    {"scale_xyz", Id::ScaleXYZ},
    {"scale_x", Id::ScaleX},
    {"scale_y", Id::ScaleY},
    {"scale_z", Id::ScaleZ},
    {"diffuse_color_rgb", Id::Color3F},
    {"alpha", Id::Alpha},
    {"mesh", Id::MeshFrame},
    {"fov_y", Id::FovY},
    {"mesh_shape", Id::MeshShapeWeight},
    {"hide", Id::Hide},
    {"property_float", Id::PropertyFloat},
    {"property_int32", Id::PropertyInt32},
};

// The id a type names; None for an unknown type.
Id actionIdOf(const char* type) {
    // The match is exact and case-sensitive; an unknown type makes readAction skip the whole
    // action.
    for (const ActionType& entry : ActionTypes)
        if (std::strcmp(entry.name, type) == 0)
            return entry.id;
    return Id::None;
}

// The type written for an id; null for ids no type stands for.
const char* actionTypeOf(uint32_t id) {
    // These ids are folded before the search because the table has no entry of their own for them.
    if (id == uint32_t(Id::Color1F) || id == uint32_t(Id::ColorGrey))
        id = uint32_t(Id::Color3F);
    for (const ActionType& entry : ActionTypes)
        if (uint32_t(entry.id) == id)
            return entry.name;
    return nullptr;
}

// A new updater of the type's class (caller owns one reference); null for an unknown id.
VekFrameAnimUpdater* newUpdater(Id id) {
    // The enum value is passed to each updater as the property it drives, narrowed to 16 bits.
    const uint16_t property = uint16_t(id);
    switch (id) {
    case Id::PositionXYZ:
    case Id::RotationXYZ:
    case Id::ScaleXYZ:
        // One three-float updater class serves all three xyz ids; only the property passed to it
        // tells them apart.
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
        return new (std::nothrow) VekColor3FFrameAnimUpdater(property, 1);
    case Id::Alpha:
        return new (std::nothrow) VekColor1FFrameAnimUpdater(property, 1);
    case Id::MeshFrame:
        return new (std::nothrow) VekMeshFrameAnimUpdater(property);
    case Id::MeshShapeWeight:
        return new (std::nothrow) VekMeshShapeWeightFrameAnimUpdater(property, 0);
    case Id::Hide:
        return new (std::nothrow) VekPoint1UBFrameAnimUpdater(property);
    case Id::PropertyInt32:
        return new (std::nothrow) VekPoint1IFrameAnimUpdater(property);
    // readAction returns before calling this for Id::None, so only ids from the table reach the
    // switch.
    default:
        return nullptr;
    }
}

// "data/anims/NAME.vms" under the data directory: animations and mesh frame lists named by a
// scene carry the mesh extension.
std::string animationPath(const char* name) {
    // Used for string frame_anim values in parseAction and for string mesh_anim_frames values in
    // readAction.
    return VekFileSystem::joinPath(
        "vms", {VekFileSystem::resourcesDirectory().c_str(), "data/anims/", name});
}

// Three numbers from an array of at least three; false for anything else.
bool readTriple(const cJSON* item, float* out) {
    // Only the first three elements are read and any extra ones are ignored; out may be partly
    // written when a later element fails, so callers use it only after a true result.
    if (!cJSON_IsArray(item))
        return false;
    const cJSON* element = item->child;
    // A short array leaves element null, and cJSON_IsNumber returns false for null, so the loop
    // ends before it dereferences it.
    for (int i = 0; i < 3; ++i, element = element->next) {
        if (!cJSON_IsNumber(element))
            return false;
        out[i] = float(element->valuedouble);
    }
    return true;
}

// Returns the item only when it is a number, so a missing key and a wrong type are skipped alike.
const cJSON* numberItem(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsNumber(item) ? item : nullptr;
}

// The setter with the key's number, when the key holds one.
template <class Target, class Setter>
void applyNumber(const cJSON* object, const char* key, Target* target, Setter setter) {
    // setter is a member-function pointer, so this one helper serves both camera and object
    // setters; the double is narrowed to float.
    if (const cJSON* item = numberItem(object, key))
        (target->*setter)(float(item->valuedouble));
}

// Takes cJSON's int copy of the number and clamps it into T's range: for uint16_t, -5 becomes 0
// and 70000 becomes 65535.
template <class T> T clampedInt(const cJSON* item) {
    const int value = item->valueint;
    return T(
        std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The members of an object into the set.
void readProperties(const cJSON* item, VekPropertySet* set) {
    // Nothing is read when the set is missing or the item is not an object.
    if (set && cJSON_IsObject(item))
        set->readJSON(item);
}

// cJSON keeps numbers as doubles, so the float coordinates are widened before the array is built.
cJSON* tripleToJSON(const VekPoint3F& p) {
    const double values[3] = {p.x(), p.y(), p.z()};
    return cJSON_CreateDoubleArray(values, 3);
}

// "key": [x, y, z] unless p is missing or all zero.
void addTriple(cJSON* object, const char* key, const VekPoint3F* p) {
    // On reading, a missing key leaves the freshly created camera's or object's value as it was.
    if (p && !p->isZero())
        cJSON_AddItemToObject(object, key, tripleToJSON(*p));
}

void addProperties(cJSON* object, const VekPropertySet* set) {
    // An empty set writes no key; fromJSON likewise reads scene properties only from a non-empty
    // object.
    if (set && set->count() > 0)
        cJSON_AddItemToObject(object, "properties", set->toJSON());
}

cJSON* cameraToJSON(const VekCamera* camera) {
    // A failed allocation gives null, which cJSON_AddItemToArray in toJSON rejects, so that camera
    // is simply left out.
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    if (camera->getName())
        cJSON_AddStringToObject(object, "name", camera->getName());
    addTriple(object, "position", camera->getPosition());
    addTriple(object, "rotation", camera->getRotation());
    // The field of view and both clip planes are always written; the vectors are written only when
    // they are not zero.
    cJSON_AddNumberToObject(object, "fov_y", camera->getFieldOfView());
    cJSON_AddNumberToObject(object, "near_clip_plane", camera->getNearPlane());
    cJSON_AddNumberToObject(object, "far_clip_plane", camera->getFarPlane());
    addProperties(object, camera->getProperties());
    return object;
}

cJSON* objectToJSON(const VekObject3D* object3D) {
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    // Tag, order and layer are written only when they are not zero, and hide only when the object
    // is disabled.
    if (object3D->name())
        cJSON_AddStringToObject(object, "name", object3D->name());
    if (object3D->tag() != 0)
        cJSON_AddNumberToObject(object, "tag", object3D->tag());
    if (object3D->order() != 0)
        cJSON_AddNumberToObject(object, "order", object3D->order());
    if (object3D->layer() != 0)
        cJSON_AddNumberToObject(object, "layer", object3D->layer());
    if (object3D->isDisabled())
        cJSON_AddTrueToObject(object, "hide");
    addTriple(object, "position", object3D->position());
    addTriple(object, "rotation", object3D->rotation());
    addTriple(object, "scale", object3D->scale());
    // The colour always goes under the rgba key, which readObject tries first.
    if (const VekColor4F* color = object3D->color()) {
        cJSON* material = cJSON_AddObjectToObject(object, "material");
        cJSON* rgba = cJSON_AddArrayToObject(material, "diffuse_color_rgba");
        VekFileHelpers::writeColor4F(rgba, color);
    }
    addProperties(object, object3D->properties());
    const VekMesh* mesh = object3D->mesh();
    // A missing or empty mesh name writes no mesh_name key.
    if (mesh && mesh->name() && *mesh->name()) {
        // The reader adds the extension to the name; a loaded mesh is named after its file.
        const std::string name = VekFileSystem::removeExtension(mesh->name(), "vms");
        cJSON_AddStringToObject(object, "mesh_name", name.c_str());
    }
    return object;
}

// The name a listener element gives for a target: its own name by its kind, "" without one.
const char* targetName(const VekObject* target) {
    // The kind chooses the static cast, so each case has to match the class that kind stands for;
    // other kinds give null, and the listener entry is then written without a name.
    switch (target->kind()) {
    case VekObjectKind::Object3D:
        return static_cast<const VekObject3D*>(target)->name();
    case VekObjectKind::Camera:
        return static_cast<const VekCamera*>(target)->getName();
    case VekObjectKind::Scene:
        return static_cast<const VekScene3D*>(target)->name();
    default:
        return nullptr;
    }
}

} // namespace

// ---- Reading ----

int32_t VekScene3D::load(const char* path, VekScene3D** out, VekScene3DDelegate* delegate) {
    // *out must be null on entry, so an existing scene is never overwritten; -1 means bad
    // arguments, -2 a failed allocation and -3 a file that could not be read or parsed.
    if (!path || !out || *out)
        return -1;
    auto* scene = new (std::nothrow) VekScene3D;
    if (!scene)
        return -2;
    // The delegate is set before loading so that it is asked about each camera and object the file
    // adds.
    scene->setDelegate(delegate);
    if (scene->loadFile(path) < 0) {
        // Releasing the allocation's reference here discards the partly loaded scene.
        vekRelease(scene);
        return -3;
    }
    *out = scene;
    return 0;
}

int32_t VekScene3D::loadFile(const char* path) {
    if (!path)
        return -1;
    cJSON* root = nullptr;
    // Reader results -2 and -3 are passed on; other results fall through to fromJSON, which
    // returns -1 when root is null.
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read == -2 || read == -3)
        return read;
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    // Set after fromJSON because fromJSON clears fileName_; it is set even when fromJSON reported
    // failure.
    setFileName(VekFileSystem::fileName(path).c_str());
    return result;
}

int32_t VekScene3D::fromJSON(const cJSON* root) {
    if (!root)
        return -1;
    // Everything the scene held is dropped first, so reading into an existing scene replaces its
    // content instead of merging with it.
    properties_.reset();
    removeAllObjects();
    removeAllCameras();
    removeAllActions();
    fileName_.reset();

    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(root, "name")))
        setName(name);
    // The scene's name, cameras and objects all exist before actions are read, because findTarget
    // resolves listener names against them.
    const cJSON* cameras = cJSON_GetObjectItem(root, "cameras");
    if (cJSON_IsArray(cameras))
        for (const cJSON* item = cameras->child; item; item = item->next)
            readCamera(item);
    bool hasOrder = false;
    const cJSON* objects = cJSON_GetObjectItem(root, "objects");
    if (cJSON_IsArray(objects))
        for (const cJSON* item = objects->child; item; item = item->next)
            readObject(item, &hasOrder);
    readClock(root);
    const cJSON* actions = cJSON_GetObjectItem(root, "actions");
    if (cJSON_IsArray(actions))
        for (const cJSON* item = actions->child; item; item = item->next)
            readAction(item);
    const cJSON* properties = cJSON_GetObjectItem(root, "properties");
    // Scene properties are created only for a non-empty object and are reset again if reading them
    // fails, so a half-read set is not kept.
    if (cJSON_IsObject(properties) && properties->child && createProperties() >= 0 &&
        properties_->readJSON(properties) < 0)
        properties_.reset();

    // Sorting happens only when some object had a non-zero order; otherwise file order is kept.
    if (hasOrder)
        sortObjectsByOrder();
    readObjectsProperties();
    resetActions(1);
    // Returns 0 even when individual cameras, objects or actions were skipped because they were
    // malformed or their allocation failed.
    return 0;
}

void VekScene3D::readCamera(const cJSON* item) {
    auto* camera = new (std::nothrow)
        VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum |
                    VekCameraFlags::RotationTween | VekCameraFlags::PositionTween);
    if (!camera)
        return;
    // Fitting runs before the file's keys are applied, so any value the file gives wins over one
    // set by fitting.
    camera->fitToDisplay();
    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(item, "name")))
        camera->setName(name);
    float triple[3];
    // Whole-vector keys come before per-axis keys, so the axes override them:
    // {"position":[1,2,3],"position_x":5} gives (5,2,3).
    if (readTriple(cJSON_GetObjectItem(item, "position"), triple))
        camera->setPosition(triple);
    applyNumber(item, "position_x", camera, &VekCamera::setPositionX);
    applyNumber(item, "position_y", camera, &VekCamera::setPositionY);
    applyNumber(item, "position_z", camera, &VekCamera::setPositionZ);
    if (readTriple(cJSON_GetObjectItem(item, "rotation"), triple))
        camera->setRotation(triple);
    applyNumber(item, "rotation_x", camera, &VekCamera::setRotationX);
    applyNumber(item, "rotation_y", camera, &VekCamera::setRotationY);
    applyNumber(item, "rotation_z", camera, &VekCamera::setRotationZ);
    applyNumber(item, "fov_y", camera, &VekCamera::setFieldOfView);
    applyNumber(item, "near_clip_plane", camera, &VekCamera::setNearPlane);
    applyNumber(item, "far_clip_plane", camera, &VekCamera::setFarPlane);
    const cJSON* properties = cJSON_GetObjectItem(item, "properties");
    if (cJSON_IsObject(properties) && camera->createProperties() >= 0)
        readProperties(properties, camera->getProperties());
    // The scene keeps its own reference, or the delegate's replacement, so the creation reference
    // is released right after adding.
    addCamera(camera);
    vekRelease(camera);
}

void VekScene3D::readObject(const cJSON* item, bool* hasOrder) {
    auto* object = new (std::nothrow) VekObject3D;
    if (!object)
        return;
    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(item, "name")))
        object->setName(name);
    if (cJSON_IsTrue(cJSON_GetObjectItem(item, "hide")))
        object->disable();
    // Numbers are cast, not clamped: a tag of -1 becomes 4294967295.
    if (const cJSON* tag = numberItem(item, "tag"))
        object->setTag(uint32_t(tag->valueint));
    if (const cJSON* order = numberItem(item, "order")) {
        // The cast through uint16_t wraps: an order of 40000 becomes -25536 and 65535 becomes -1.
        object->setOrder(int16_t(uint16_t(order->valueint)));
        // Only a non-zero order after wrapping counts, so an order of 65536, which becomes 0, does
        // not cause sorting.
        if (object->order() != 0)
            *hasOrder = true;
    }
    if (const cJSON* layer = numberItem(item, "layer"))
        object->setLayer(uint8_t(layer->valueint));
    float triple[3];
    if (readTriple(cJSON_GetObjectItem(item, "position"), triple))
        object->setPositionFromArray(triple);
    applyNumber(item, "position_x", object, &VekObject3D::setPositionX);
    applyNumber(item, "position_y", object, &VekObject3D::setPositionY);
    applyNumber(item, "position_z", object, &VekObject3D::setPositionZ);
    if (readTriple(cJSON_GetObjectItem(item, "rotation"), triple))
        object->setRotationFromArray(triple);
    applyNumber(item, "rotation_x", object, &VekObject3D::setRotationX);
    applyNumber(item, "rotation_y", object, &VekObject3D::setRotationY);
    applyNumber(item, "rotation_z", object, &VekObject3D::setRotationZ);
    if (readTriple(cJSON_GetObjectItem(item, "scale"), triple))
        object->setScaleFromArray(triple);
    applyNumber(item, "scale_x", object, &VekObject3D::setScaleX);
    applyNumber(item, "scale_y", object, &VekObject3D::setScaleY);
    applyNumber(item, "scale_z", object, &VekObject3D::setScaleZ);
    const cJSON* material = cJSON_GetObjectItem(item, "material");
    if (cJSON_IsObject(material)) {
        // An rgb key is used only when there is no rgba key; setColor is called only when
        // readColor4F returns 0, otherwise the white default is discarded.
        const cJSON* diffuse = cJSON_GetObjectItem(material, "diffuse_color_rgba");
        if (!diffuse)
            diffuse = cJSON_GetObjectItem(material, "diffuse_color_rgb");
        VekColor4F color(1.0f, 1.0f, 1.0f, 1.0f);
        if (diffuse && VekFileHelpers::readColor4F(diffuse, &color) == 0)
            object->setColor(&color);
    }
    const cJSON* properties = cJSON_GetObjectItem(item, "properties");
    if (cJSON_IsObject(properties) && object->createProperties() >= 0)
        readProperties(properties, object->properties());
    if (const char* mesh = cJSON_GetStringValue(cJSON_GetObjectItem(item, "mesh_name"))) {
        // Mesh names resolve under data/meshes with the vms extension; the result of loadMesh is
        // not checked, so the object is added either way.
        const std::string path = VekFileSystem::joinPath(
            "vms", {VekFileSystem::resourcesDirectory().c_str(), "data/meshes/", mesh});
        object->loadMesh(path.c_str());
    }
    addObject(object);
    vekRelease(object);
}

void VekScene3D::readClock(const cJSON* root) {
    const cJSON* time = cJSON_GetObjectItem(root, "time");
    const cJSON* loops = cJSON_GetObjectItem(root, "loops");
    // No clock is made when both keys are missing; a loops key alone, or a time that is not a
    // number, gives a clock of one loop with zero duration.
    if (!time && !loops)
        return;
    if (!cJSON_IsNumber(time)) {
        createClock(1, 0, 0.0f);
        return;
    }
    // Negative times clamp to 0 before the conversion to seconds.
    const uint32_t milliseconds = uint32_t(std::max(time->valueint, 0));
    const float duration = float(VekUtils::millisecondsToSeconds(milliseconds));
    uint16_t count = loops ? clampedInt<uint16_t>(loops) : 1;
    uint8_t flags = 0;
    // Loops 0 means endless: the count becomes 1 and the Endless flag is set; loops -3 clamps to 0
    // and so is endless too, and 70000 clamps to 65535.
    if (count == 0) {
        count = 1;
        flags = VekProgressFlag::Endless;
    }
    createClock(count, flags, duration);
}

VekObject* VekScene3D::findTarget(const char* name) {
    // Objects are searched first, then cameras, then the scene itself, so an object with the same
    // name as a camera shadows it; the result is null when nothing matches.
    if (VekObject3D* object = findObjectByName(name))
        return object;
    if (VekCamera* camera = findCameraByName(name))
        return camera;
    return name_ && *name_ == name ? this : nullptr;
}

void VekScene3D::readAction(const cJSON* item) {
    const char* type = cJSON_GetStringValue(cJSON_GetObjectItem(item, "type"));
    if (!type)
        return;
    const Id id = actionIdOf(type);
    VekFrameAnim* anim = nullptr;
    // An unknown type or a malformed frame_anim drops the whole action, and so does an object with
    // no frame_anim key, which parses successfully but yields no anim.
    if (id == Id::None || parseAction(item, 0, nullptr, &anim) < 0 || !anim) {
        vekRelease(anim);
        return;
    }
    VekFrameAnimUpdater* updater = newUpdater(id);
    // No action is allocated when the updater failed; either failure releases what was made and
    // drops the entry.
    auto* action = updater ? new (std::nothrow) VekScene3DAction : nullptr;
    if (!action) {
        vekRelease(updater);
        vekRelease(anim);
        return;
    }
    updater->setFrameAnim(anim);
    const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(item, "name"));
    // A shape-weight action stores the hash of its name as the updater index, or 0 when it has no
    // name; actionToJSON maps that hash back to a shape name.
    if (id == Id::MeshShapeWeight)
        updater->setIndex(name ? VekUtils::hashString(name) : 0);
    if (id == Id::MeshFrame) {
        const cJSON* frames = cJSON_GetObjectItem(item, "mesh_anim_frames");
        VekMeshAnimFramer* framer = nullptr;
        // An inline array builds the framer from the action's JSON, and a string loads a framer
        // file from data/anims; any other value hands setFramer a null framer.
        if (cJSON_IsArray(frames)) {
            framer = new (std::nothrow) VekMeshAnimFramer;
            if (framer)
                framer->fromJSON(item);
        } else if (cJSON_IsString(frames)) {
            VekMeshAnimFramer::load(animationPath(frames->valuestring).c_str(), &framer);
        }
        // The cast holds because newUpdater builds a VekMeshFrameAnimUpdater for MeshFrame.
        static_cast<VekMeshFrameAnimUpdater*>(updater)->setFramer(framer);
        vekRelease(framer);
    }
    const cJSON* loops = cJSON_GetObjectItem(item, "loops");
    // Loops true makes the controller endless, and a number sets the count with negatives clamped
    // to 0; any other value keeps the controller's default, and nothing happens when there is no
    // controller.
    if (VekFrameAnimController* controller = updater->controller()) {
        if (cJSON_IsTrue(loops))
            controller->setEndless();
        else if (cJSON_IsNumber(loops))
            controller->setLoopCount(uint32_t(std::max(loops->valueint, 0)));
    }
    const cJSON* listeners = cJSON_GetObjectItem(item, "listeners");
    // Each listener name is resolved through findTarget, and a name that matches nothing passes
    // null to addTarget.
    if (cJSON_IsArray(listeners))
        for (const cJSON* entry = listeners->child; entry; entry = entry->next)
            if (const char* target = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "name")))
                updater->addTarget(findTarget(target));
    // The file gives start times in milliseconds; negative values clamp to 0, and without the key
    // the start stays at 0.
    if (const cJSON* start = numberItem(item, "start_time"))
        action->setStartTime(
            float(VekUtils::millisecondsToSeconds(uint32_t(std::max(start->valueint, 0)))));
    action->setName(name);
    // setUpdater retains the updater, so the creation references below can be dropped.
    action->setUpdater(updater);
    addAction(action);
    vekRelease(action);
    vekRelease(updater);
    vekRelease(anim);
}

// An array yields its first count numbers into an empty outFloats, with non-numbers read as 0; a
// bare number yields one value only when count is 1; an object yields a frame animation from an
// inline frame_anim object or a file named by a string. Errors: -2 misused outputs, -5 a short
// array, -7 a count mismatch, -6 a frame_anim of the wrong kind, -3 or -4 an inline or file source
// failing.
int32_t VekScene3D::parseAction(const cJSON* item, uint32_t count, std::vector<float>* outFloats,
                                VekFrameAnim** outFrameAnim) {
    if (cJSON_IsArray(item)) {
        if (!outFloats || !outFloats->empty())
            return -2;
        // The size is clamped at 0 before the unsigned comparison; with count 3, an array of 2
        // gives -5 and an array of 5 is read only up to its third element.
        if (uint32_t(std::max(cJSON_GetArraySize(item), 0)) < count)
            return -5;
        const cJSON* element = item->child;
        for (uint32_t i = 0; i < count; ++i, element = element->next)
            outFloats->push_back(cJSON_IsNumber(element) ? float(element->valuedouble) : 0.0f);
        return 0;
    }
    if (cJSON_IsNumber(item)) {
        if (count != 1)
            return -7;
        if (!outFloats || !outFloats->empty())
            return -2;
        outFloats->push_back(float(item->valuedouble));
        return 0;
    }
    if (!cJSON_IsObject(item) || !outFrameAnim || *outFrameAnim)
        return -2;
    const cJSON* source = cJSON_GetObjectItem(item, "frame_anim");
    // A missing frame_anim is not an error: the result is 0 and *outFrameAnim stays null.
    if (!source)
        return 0;
    if (!cJSON_IsObject(source) && !cJSON_IsString(source))
        return -6;
    auto* anim = new (std::nothrow) VekFrameAnim;
    // A failed allocation reports the same code as a failed read of that kind of source.
    if (!anim)
        return cJSON_IsObject(source) ? -3 : -4;
    const int32_t read =
        cJSON_IsObject(source)
            ? (anim->fromJSON(source) < 0 ? -3 : 0)
            : (anim->loadFile(animationPath(source->valuestring).c_str()) < 0 ? -4 : 0);
    if (read < 0) {
        vekRelease(anim);
        return read;
    }
    *outFrameAnim = anim;
    return 0;
}

// ---- Writing ----

cJSON* VekScene3D::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    // The data type and version keys are added before any content.
    VekFileHelpers::writeDataType(root, "VEKSCN");
    VekFileHelpers::writeVersion(root, "2.0");
    if (name_ && !name_->empty())
        cJSON_AddStringToObject(root, "name", name_->c_str());
    if (!cameras_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "cameras");
        // A camera whose conversion failed to allocate adds nothing, because cJSON_AddItemToArray
        // rejects null.
        for (const VekCamera* camera : cameras_)
            cJSON_AddItemToArray(array, cameraToJSON(camera));
    }
    if (!objects_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "objects");
        for (const VekObject3D* object : objects_)
            if (object)
                cJSON_AddItemToArray(array, objectToJSON(object));
    }
    if (clock_) {
        cJSON_AddNumberToObject(root, "time", VekUtils::secondsToMilliseconds(clock_->duration()));
        // This mirrors readClock: an endless clock is written as loops 0.
        cJSON_AddNumberToObject(root, "loops", clock_->isEndless() ? 0 : clock_->loopCount());
    }
    if (!actions_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "actions");
        for (const VekScene3DAction* action : actions_)
            cJSON_AddItemToArray(array, actionToJSON(action));
    }
    addProperties(root, properties_.get());
    return root;
}

cJSON* VekScene3D::actionToJSON(const VekScene3DAction* action) const {
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    const VekUpdater* updater = action->updater();
    // An updater whose property id has no type writes no type, frame_anim or loops, and readAction
    // drops such an entry when reading it back.
    const char* type = updater ? actionTypeOf(updater->propertyId()) : nullptr;
    const char* name = action->name();
    if (type) {
        cJSON_AddStringToObject(object, "type", type);
        // Only frame-animation updaters carry an anim and a controller; for other updaters just
        // the type is written.
        const auto* keyed = dynamic_cast<const VekFrameAnimUpdater*>(updater);
        if (const VekFrameAnim* anim = keyed ? keyed->frameAnim() : nullptr)
            cJSON_AddItemToObject(object, "frame_anim", anim->toJSON(false));
        if (const VekFrameAnimController* controller = keyed ? keyed->controller() : nullptr) {
            // Endless is written as true and anything else as a count, the two forms readAction
            // accepts.
            if (controller->isEndless())
                cJSON_AddTrueToObject(object, "loops");
            else
                cJSON_AddNumberToObject(object, "loops", controller->loopCount());
        }
        // The reader takes the shape from the action's name: one "name", the shape's when known.
        if (updater->propertyId() == uint16_t(Id::MeshShapeWeight))
            if (const VekMeshShape* shape =
                    VekMesh::findShapeByHash(updater->index(), VekMeshShareFilter::Any))
                if (shape->name())
                    name = shape->name();
    }
    // Each target becomes one entry; a null target, or one whose kind has no name, is written as
    // an empty object.
    if (updater && updater->targetCount() > 0) {
        cJSON* listeners = cJSON_AddArrayToObject(object, "listeners");
        for (uint32_t i = 0; i < updater->targetCount(); ++i) {
            const VekObject* target = updater->targetAt(i);
            cJSON* entry = cJSON_CreateObject();
            const char* targetText = target ? targetName(target) : nullptr;
            // If the entry's allocation fails, cJSON_AddItemToArray gets null and ignores it.
            if (entry && targetText)
                cJSON_AddStringToObject(entry, "name", targetText);
            cJSON_AddItemToArray(listeners, entry);
        }
    }
    if (name)
        cJSON_AddStringToObject(object, "name", name);
    // The start time is always written, converted back to milliseconds.
    cJSON_AddNumberToObject(object, "start_time",
                            VekUtils::secondsToMilliseconds(action->startTime()));
    return object;
}

int32_t VekScene3D::save(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    // root may be null after a failed allocation; a writer result of 1 means success, -3 is passed
    // on, and every other result becomes -2.
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    if (written == 1)
        return 0;
    return written == -3 ? -3 : -2;
}
