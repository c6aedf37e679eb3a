#pragma once

#include "core/math/VekPoint3F.h"
#include "core/object/VekAnimatedPropertyId.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class DataGenOutput;
class VekCamera3D;
class VekMesh;
class VekObject;
class VekObject3D;
class VekScene3D;
class VekTexture;

// One key of a scene action: when it starts (scene seconds from the action's start), its values
// and whether the value glides linearly to the next key (else it holds until then).
struct SketchKey {
    float time = 0.0f;
    std::vector<float> values;
    bool linear = true;
};

// Builds a scene for the engine's writer: named cameras, objects with their meshes and
// properties, key-frame actions and the scene clock. Meshes are written under "meshes/" by their
// file names as objects get them, so the scene names them as the reader expects; textures are
// empty named stand-ins for files written under "textures/". Owns the scene; every engine object
// lives on the calling thread.
class SceneSketch {
public:
    // The scene's name (actions aimed at the scene itself name it) and its clock: one pass of
    // clockSeconds.
    SceneSketch(const char* name, float clockSeconds);
    ~SceneSketch();
    SceneSketch(const SceneSketch&) = delete;
    SceneSketch& operator=(const SceneSketch&) = delete;

    // Borrowed (the sketch holds them).
    VekScene3D* scene() const { return scene_; }
    VekCamera3D* addCamera(const char* name, VekPoint3F position, VekPoint3F rotation, float fovY,
                           float nearPlane, float farPlane);
    // A new top-level object named so, with the mesh (borrowed; null for none) written now as
    // meshes/<meshFile>.vms unless another object already wrote that file. Null (and the
    // failure recorded in out) when the mesh could not be written.
    VekObject3D* addObject(DataGenOutput& out, const char* name, VekMesh* mesh,
                           const std::string& meshFile);

    // A key-frame action of the property (one of the scene file's action types) driving the
    // target (an object of the scene or the scene itself), starting at startTime scene seconds;
    // loops 0 plays it without end.
    void addAction(const char* name, VekAnimatedPropertyId property, VekObject* target,
                   const std::vector<SketchKey>& keys, float startTime = 0.0f, uint32_t loops = 1);

    // Writes the scene compactly at path (under the data folder).
    bool write(DataGenOutput& out, const std::string& path) const;

    // A texture stand-in named after the file (caller owns one reference): meshes write its
    // name, the reader loads the file of that name. Null when it cannot be made.
    static VekTexture* textureNamed(const std::string& fileName);
    // The seconds a part shows, from its switch event to the next part's in the show's
    // schedule; 0 for a tag the schedule has not got or the last part.
    static float partSeconds(uint32_t partEvent);

private:
    VekScene3D* scene_ = nullptr;
    std::vector<std::string> writtenMeshes_;
};
