#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The garden's scene delegate, building the meadow as the scene reads it: the roots object (tag
// 450) gets generated stems and a grey colour, the flower heads (451) and the small blossoms
// (452) camera-facing squares on copies of their point meshes, and every butterfly placeholder
// (453) becomes a ButterflyObject3D that starts and stops with the hide actions. An object
// without a mesh is left as it is.
class GardenSceneDelegate : public VekScene3DDelegate {
public:
    // Null (the object adjusted in place) or, for a placeholder, a new butterfly whose reference
    // is handed to the scene.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
