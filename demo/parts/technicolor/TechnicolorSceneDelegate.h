#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The technicolor scene's delegate: fits the overlay (tag 55) to the normalised 2D frame as the
// scene reads it. The object loses its position; its mesh, centred on the origin, is moved to
// start at (0, 0), made 0.2 % larger and flat (every z 0). The mesh is changed in place, so
// every object sharing it changes too. An object without a mesh is left alone.
class TechnicolorSceneDelegate : public VekScene3DDelegate {
public:
    // Always null: the object stays, changed in place.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
