#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The greetings' scene delegate. Every object draws its mesh's own colour layer (so the part can
// switch that layer off for the shadows). The shaded object (tag 500) gets a flat light grey
// colour layer shaded by its face normals towards a light from above, then loses the face
// normals, and a mid-grey material that its shadow shows once the layer is off. The overlay (tag
// 400) loses its position and gets a light translucent colour; its mesh, centred on the origin,
// is moved to start at (0, 0), made 0.2 % larger and flat, to fill the normalised 2D frame.
// Meshes are changed in place (every user of their files changes too); an object without a mesh
// is left alone.
class AirplanesSceneDelegate : public VekScene3DDelegate {
public:
    // Always null: the object stays, changed in place.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
