#pragma once

#include "scene/world/VekScene3DDelegate.h"

#include <cstdint>

// Tags and names that link the train part to its scene file.
namespace TrainScene {
// The train: moved by the scene's position actions; the emitters follow it.
constexpr uint32_t TrainTag = 551;
// Rides on the train at a fixed offset.
constexpr uint32_t RiderTag = 550;
// An object property: 1 asks for vertex colours shaded at load time from its face normals.
constexpr const char* GenerateColorsKey = "gen_vcolors";
} // namespace TrainScene

// The scene delegate of the train part. Objects that ask for generated colours get, when their
// mesh has no colour layer yet, a grey layer shaded from a fixed light by the mesh's face
// normals, which are freed afterwards (the mesh is changed in place, so each such object should
// have a mesh of its own). Keeps every loaded object; no fields.
class TrainSceneDelegate : public VekScene3DDelegate {
public:
    VekCamera* cameraToAdd(VekCamera*) override { return nullptr; }
    // Always null: objects are changed in place.
    VekObject3D* objectToAdd(VekObject3D* object) override;

    // The grey and the light of the generated colours.
    static constexpr float Grey = 0.38f;
    static constexpr float ShadeMinimum = 0.3f;
    static constexpr float LightX = 0.2f;
    static constexpr float LightY = -1.0f;
    static constexpr float LightZ = -0.45f;
};
