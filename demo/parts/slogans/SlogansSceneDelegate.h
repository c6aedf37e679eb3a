#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The slogans' scene delegate: every object is painted in the file's order, so none tests or
// writes depth, whatever its file says. Objects are kept as loaded.
class SlogansSceneDelegate : public VekScene3DDelegate {
public:
    // Always null: the object stays, changed in place.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
