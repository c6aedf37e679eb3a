#pragma once

#include "meshes/MeshBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

class VekMesh;

// How a butterfly looks: the colours of its body and of its wings from the hinge out to the
// margin. Without vertex colours the meshes carry only materials (body colour on torso and
// legs, the main wing colour on the wings), for parts that paint or tint the meshes in code.
struct ButterflyLook {
    MeshColour body{0.16f, 0.12f, 0.1f, 1.0f};
    MeshColour wingBase{0.55f, 0.22f, 0.05f, 1.0f};
    MeshColour wingMain{0.98f, 0.55f, 0.08f, 1.0f};
    MeshColour wingEdge{0.08f, 0.05f, 0.04f, 1.0f};
    bool vertexColours = true;
};

// The four meshes of one butterfly in the object model's frame: the torso along y (tail at
// y = -0.5, head at 0.5, antennae beyond), its back towards +z; each wing flat in the x-y plane,
// hinged on the body's axis at x = 0 (the left wing on -x, the right on +x, each reaching about
// 1.1 out), front faces towards +z, so a turn about y of +a on the left and -a on the right lifts
// both towards +z; six legs under the thorax, towards -z. Low-poly and faceted. Holds one
// reference to each mesh; a mesh that could not be made is null.
class ButterflyMeshes {
public:
    // Mesh names are namePrefix + "torso", "left_wing", "right_wing", "legs": with a folder in
    // the prefix ("hoods/butterfly_") they become that folder's files under "data/meshes/".
    ButterflyMeshes(const ButterflyLook& look, const std::string& namePrefix);
    ~ButterflyMeshes();
    ButterflyMeshes(const ButterflyMeshes&) = delete;
    ButterflyMeshes& operator=(const ButterflyMeshes&) = delete;

    // Borrowed (this set holds them).
    VekMesh* torso() const { return torso_; }
    VekMesh* leftWing() const { return leftWing_; }
    VekMesh* rightWing() const { return rightWing_; }
    VekMesh* legs() const { return legs_; }
    bool isComplete() const { return torso_ && leftWing_ && rightWing_ && legs_; }

    // The geometry alone, for callers that combine it with their own.
    static MeshBuilder torsoGeometry(const ButterflyLook& look);
    // left: the wing on -x.
    static MeshBuilder wingGeometry(const ButterflyLook& look, bool left);
    static MeshBuilder legsGeometry(const ButterflyLook& look);

private:
    VekMesh* torso_ = nullptr;
    VekMesh* leftWing_ = nullptr;
    VekMesh* rightWing_ = nullptr;
    VekMesh* legs_ = nullptr;
};

class SceneBuilder;

// A butterfly placeholder of a scene whose part turns it into a flying butterfly: a top-level
// object with a unique name and the part's tag, hidden ("hide": true) until its hide action
// shows it at showAt and hides it again at hideAt, and moved along path (points spaced evenly in
// time, linearly between them) by a position action while shown, which keeps the part's wander
// offset from adding up. No mesh: the part gives it the template meshes. False with the
// builder's reason when an action cannot be made.
struct ButterflyFlight {
    const char* name = nullptr;
    uint32_t tag = 0;
    // Degrees, as the object applies them, and a uniform scale.
    Vec3 rotation;
    float scale = 1.0f;
    float showAt = 0.0f;
    float hideAt = 0.0f;
    std::vector<Vec3> path;
};
bool addButterflyFlight(SceneBuilder& scene, const ButterflyFlight& flight);
