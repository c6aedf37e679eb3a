#pragma once

#include "meshes/MeshBuilder.h"

#include "core/object/VekAnimatedPropertyId.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class DataGenOutput;
class VekCamera3D;
class VekMesh;
class VekObject3D;
class VekScene3D;

// One key of a scene action: its time in seconds from the action's start, its values (one per
// channel: three for the xyz types, one otherwise; bytes for "hide", integers for
// "property_int32") and whether the value moves linearly to the next key or holds until it.
struct SceneKey {
    float time = 0.0f;
    std::vector<float> values;
    bool linear = true;
};

inline SceneKey sceneKey(float time, std::vector<float> values, bool linear = true) {
    return SceneKey{time, std::move(values), linear};
}

// Builds one scene of the show with the engine's own objects and writes it through the
// engine's writers: the scene with VekScene3D::save, every mesh its objects and their children
// carry with VekMesh::saveFile under "meshes/<mesh name>.vms" (each file once). Meshes are named
// by their builders; a folder in the name ("hoods/figure") keeps a scene's meshes together.
// Objects and cameras returned are borrowed (the scene holds them). Main thread only: the
// engine's containers are not shared across threads.
class SceneBuilder {
public:
    SceneBuilder();
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Borrowed (the builder holds it).
    VekScene3D* scene() const { return scene_; }

    // A camera looking along its -z, turned by rotation (degrees about y, then z, then x as
    // the camera applies them), with the vertical field of view in degrees.
    VekCamera3D* addCamera(const char* name, const Vec3& position, const Vec3& rotation, float fovY,
                           float nearPlane, float farPlane);
    // A top-level object with the mesh (borrowed; the object retains it; null for none). The
    // position is left out when it is the origin, as the writer would drop it anyway.
    VekObject3D* addObject(const char* name, VekMesh* mesh, const Vec3& position = Vec3());
    // A child of parent, set up the same way.
    VekObject3D* addChild(VekObject3D* parent, const char* name, VekMesh* mesh,
                          const Vec3& position = Vec3());
    // Sets a string, integer, float or boolean property of the object ("face_visibility", "dark").
    static void setProperty(VekObject3D* object, const char* key, const char* value);
    static void setProperty(VekObject3D* object, const char* key, int32_t value);
    static void setFloatProperty(VekObject3D* object, const char* key, float value);
    static void setBoolProperty(VekObject3D* object, const char* key, bool value);

    // The scene clock: seconds long, loops times (0 endless).
    void setClock(float seconds, uint16_t loops);

    // An action of one of the file's types driving the named objects (or cameras): keys from
    // its start on (the first at time 0), starting at start seconds of scene time; loop plays
    // it endlessly. False, with the reason kept, when the type has no file form or a key has
    // the wrong number of values.
    bool addAction(const char* name, VekAnimatedPropertyId type,
                   std::initializer_list<const char*> targets, float start,
                   const std::vector<SceneKey>& keys, bool loop = false);

    // The scene at scenePath (under the output's folder) and its meshes beside it under
    // "meshes/"; the output must be the data set's root. False with the failure recorded.
    bool write(DataGenOutput& out, const std::string& scenePath) const;
    // Why building failed; empty while everything worked.
    const std::string& error() const { return error_; }

    // The time-line window of the part that event tag switches to: its start and the seconds
    // until the next part starts. False for a tag without a part (or the last part, which runs
    // until the show ends).
    static bool partWindow(uint32_t eventTag, float* start, float* seconds);
    // A scene part's clock: the part's seconds plus one, played once, so the scene never
    // loops while the part shows. False for a tag partWindow does not know.
    bool setPartClock(uint32_t eventTag);

    // Every distinct mesh of the scene's objects and their descendants, in scene order.
    std::vector<VekMesh*> meshes() const;

private:
    VekScene3D* scene_ = nullptr;
    std::string error_;
};
