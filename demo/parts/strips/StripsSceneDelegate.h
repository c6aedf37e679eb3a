#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The men in hoods' scene delegate: each butterfly placeholder (tag 152) is replaced, as the
// scene reads it, by a ButterflyObject3D that starts and stops with the hide actions, copied from
// the placeholder with its mesh and children shared and its name kept.
class StripsSceneDelegate : public VekScene3DDelegate {
public:
    // A new butterfly (its reference handed to the scene) for a placeholder; null otherwise.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
