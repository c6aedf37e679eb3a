#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;

// Scene 33: a butterfly carousel at a fair in saturated colour, turning under a striped canopy
// with balloons rising and pennants over a checkered floor, seen by a camera that sweeps round
// it, all under one full-frame overlay (tag 55) of warm tint, vignette and a little dirt that the
// part flickers like old colour film.
namespace TechnicolorScene {

// At the data set's root: "scenes/...", "meshes/technicolor/..." and the overlay's texture.
constexpr const char* Folder = "";
constexpr const char* OverlayTextureName = "technicolor_film";
constexpr int OverlayWidth = 1024;
constexpr int OverlayHeight = 512;

bool write(DataGenOutput& out);
// The overlay's picture: mostly clear, warm in the middle, darker towards the edges.
bool paintOverlay(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace TechnicolorScene
