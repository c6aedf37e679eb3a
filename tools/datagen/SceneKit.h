#pragma once

#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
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

// What the scene modules build scenes from: meshes gathered as plain arrays, scene objects and
// cameras, and timed actions, all engine objects written through the engine's own writers. Key
// times are given from the action's start and turned into the keys' lengths; every module keeps
// its engine objects on the main thread.
namespace SceneKit {

// A triangle mesh being gathered: vertices with an optional colour each (all or none, 3 or 4
// components), index triangles, counter-clockwise from the side that shows.
struct MeshBuilder {
    std::vector<VekPoint3F> vertices;
    std::vector<VekPoint3I> triangles;
    std::vector<float> colors;
    // 0 while no colour was given.
    uint8_t colorComponents = 0;

    uint32_t vertex(const VekPoint3F& p);
    // A vertex with its colour; components are fixed by the first coloured vertex.
    uint32_t vertex(const VekPoint3F& p, std::initializer_list<float> color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a b c, a c d.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // The arrays as a new mesh (caller owns one reference); null when memory ran out.
    VekMesh* toMesh() const;
};

// Saves the mesh under "meshes/<name>.vms" of the output, which names it after its file as the
// scene writer expects; false with the failure recorded.
bool writeMesh(DataGenOutput& out, const char* name, VekMesh* mesh);

// One key: its time from the action's start in seconds, up to three values, and whether the
// value glides to the next key's (the last key always holds).
struct Key {
    float time;
    float values[3];
    bool linear = true;
};

// A new object of the scene (the scene holds it; borrowed), named and tagged, disabled when
// hidden, at position (left out when all zero).
VekObject3D* addObject(VekScene3D& scene, const char* name, uint32_t tag, VekMesh* mesh,
                       const VekPoint3F& position, bool hidden = false);
// A string property of the object ("face_visibility", "depth_test" ...).
void setProperty(VekObject3D* object, const char* name, const char* value);
// A new camera of the scene (borrowed) looking down -z turned by rotation (degrees).
VekCamera3D* addCamera(VekScene3D& scene, const char* name, const VekPoint3F& position,
                       const VekPoint3F& rotation, float fovY, float nearPlane, float farPlane);

// Actions. Each drives target (borrowed; the scene, one of its objects or cameras) from start
// seconds of scene time; false when memory ran out.
// Floats of one (property_float, rotations, alpha ...) or three (position_xyz ...) channels.
bool addFloatAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name,
                    VekObject* target, float start, std::initializer_list<Key> keys);
bool addFloatAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name,
                    VekObject* target, float start, const std::vector<Key>& keys);
// Hold keys of whole numbers: "hide" (0 or 1) and property_int32.
struct Step {
    float time;
    int32_t value;
};
bool addStepAction(VekScene3D& scene, VekAnimatedPropertyId id, const char* name, VekObject* target,
                   float start, const std::vector<Step>& steps);

// The start and length in seconds of the part that the show's time line switches to with event
// (read from the demo's own table); false for a tag it has not got.
bool partWindow(uint32_t event, double* start, double* length);

// Writes the scene under its resource's path; false with the failure recorded.
bool writeScene(DataGenOutput& out, uint32_t resourceId, const VekScene3D& scene);

} // namespace SceneKit
