#pragma once

#include "scene/world/VekScene3DDelegate.h"

#include <cstdint>

// The tag bits the scary-house delegate gives each object of its scene, in place of the file's
// tag: which version shows it and what the part does with it.
namespace ScaryHouseTag {
// Shown in the dark pass ("dark": 1) and in the light pass ("light": 1).
constexpr uint32_t Dark = 1;
constexpr uint32_t Light = 2;
constexpr uint32_t Human = 4;
constexpr uint32_t Swing = 8;
constexpr uint32_t DarkHumanGlow = 16;
// Switches between its mesh's colour layers "dark" (0) and "light" (1).
constexpr uint32_t LayerColors = 32;
// Its object colour counts in the light pass only.
constexpr uint32_t LightObjectColor = 64;
constexpr uint32_t DarkCover = 128;
constexpr uint32_t LightCover = 256;

constexpr uint32_t LightHuman = Light | Human;
constexpr uint32_t DarkHuman = Dark | Human;
constexpr uint32_t LightSwing = Light | Swing;
constexpr uint32_t DarkSwing = Dark | Swing;
constexpr uint32_t DarkHumanGlowObject = Dark | DarkHumanGlow;
} // namespace ScaryHouseTag

// Prepares every object of the scary-house scene as it loads, in place: its tag from its name
// and its "dark" and "light" properties, the light human's shaped mesh, the covers centred in
// the normalised 16:9 frame (1 x 0.5625), and for objects of both versions the colour set-up
// their "color_mode" asks for. Substitutes nothing. Objects without a mesh keep their tag bits
// but have no mesh work done; a dark cover of no width is centred without being scaled.
class ScaryHouseSceneDelegate : public VekScene3DDelegate {
public:
    // Always null: the object is changed in place and kept.
    VekObject3D* objectToAdd(VekObject3D* object) override;
};
