#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The face scene's delegate: fits the overlay (tag 154) to the normalised 2D frame as the scene
// reads it (see SceneOverlay::prepare); every other object and every camera stays as loaded.
class FaceSceneDelegate : public VekScene3DDelegate {
public:
    // Always null: the object stays, changed in place.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
