#pragma once

#include <cstdint>

class DataGenRandom;
class VekMesh;

// The low-poly meshes of the scary-house scene, each a new mesh (caller owns one reference; null
// when memory ran out). Meshes seen in both versions carry two colour layers, "dark" (layer 0,
// moonlit) and "light" (layer 1, in the sun); meshes of one version carry that version's layer
// alone; meshes coloured by their object carry none. Lengths are metres, y up, the camera
// looking down -z. Each mesh is modelled about its object's position.
namespace ScaryHouseMeshes {

// The swings hang from a pivot at the mesh origin, the seat's top this far below it; they swing
// about their x axis, so their objects are turned 90 degrees about y to swing across the view.
constexpr float SeatDrop = 2.25f;

// The textures the meshes name (files under "textures/" with the extension "tga").
constexpr const char* RainTexture = "scary_house_rain";
constexpr const char* SunlightTexture = "scary_house_sunlight";
constexpr const char* GlowTexture = "scary_house_glow";

// Both versions.
VekMesh* sky();
VekMesh* hills();
VekMesh* house();
VekMesh* tree();
VekMesh* path();
VekMesh* swingFrame();
// Coloured by the object and its mesh material.
VekMesh* ground();
// Plain grey stones for shading by the scene: face normals, no colours.
VekMesh* stoneWall(DataGenRandom& random);

// The light version alone.
VekMesh* sun();
VekMesh* cloud();
VekMesh* flowers(DataGenRandom& random);
VekMesh* lightSwing();
// A child seated with its hips at the origin, facing +z, hands on the ropes, with the blend
// shapes "front" (legs out, leaning back) and "back" (legs tucked, leaning forward).
VekMesh* lightHuman();

// The dark version alone.
VekMesh* moon();
VekMesh* bat();
VekMesh* gravestone();
VekMesh* deadTree();
VekMesh* darkSwing();
// A hooded figure, coloured by its object.
VekMesh* darkHuman();
// A soft additive glow behind the figure.
VekMesh* glow();

// Drawn over each version by the part in the normalised frame: a 1 x 1 quad, and a wider one
// whose texture tiles in u.
VekMesh* lightCover();
VekMesh* darkCover();

} // namespace ScaryHouseMeshes
