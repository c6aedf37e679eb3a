#pragma once

#include "scene/world/VekScene3DDelegate.h"

#include <cstdint>

class VekMesh;

// Tags and names that link the tunnel part to its scene file.
namespace TunnelScene {
// The tunnel: a mesh of its own with texture coordinates, streamed along v.
constexpr uint32_t TubeTag = 150;
// Where the sparks rise; its hide action switches them.
constexpr uint32_t SparksPlaceholderTag = 151;
// Each becomes a butterfly.
constexpr uint32_t ButterflyTag = 152;
// The scene action whose float sets the streaming speed.
constexpr const char* SpeedActionName = "tunnel_speed";
} // namespace TunnelScene

// The scene delegate of the tunnel part. The tunnel's own mesh is changed in place: its texture
// repeats RepeatV times as often along v, and a grey colour layer makes its lower half full
// bright and fades the upper half to black at the top. Objects tagged as butterflies are put
// into butterflies. No fields.
class TunnelSceneDelegate : public VekScene3DDelegate {
public:
    static constexpr float RepeatV = 20.0f;

    VekCamera* cameraToAdd(VekCamera*) override { return nullptr; }
    // A new butterfly (its reference handed to the scene) for a butterfly tag, else null.
    VekObject3D* objectToAdd(VekObject3D* object) override;

    // The tunnel's changes: v scaled on texture layer 0 (when there is one) and the gradient in
    // colour layer 0, (y - bottom) x -2 / height + 2 held to 0..1; a mesh of no height is full
    // bright. False when the colour layer could not be made.
    static bool prepareTube(VekMesh* mesh);
};
