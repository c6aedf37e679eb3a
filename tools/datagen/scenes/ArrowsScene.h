#pragma once

#include <cstdint>

class DataGenOutput;

// The arrows part's data: scene 22 seen from straight above (-z up on the screen): a sheet of
// paper, the picture area (tag 10, 100 x 56 units at y = 0), the arrow template (tag 11, mesh
// 24), a spare object (tag 12), a sepia overlay (tag 20) and the "num_released_arrows" action
// that takes the released fraction from 0 to 1 by 17 s; also the pattern shape (mesh 25) and the
// overlay's texture. The shape and the arrow are one dart silhouette standing in the y-z plane,
// its tip along -y: turned about z by a pixel's angle it leans over to the right, so its length
// seen from above grows with the pixel's darkness.
namespace ArrowsScene {

// At the data set's root: "scenes/...", "meshes/..." and "textures/...".
constexpr const char* Folder = "";
// The picture area's half sides.
constexpr float HalfWidth = 50.0f;
constexpr float HalfDepth = 28.0f;

bool write(DataGenOutput& out);

} // namespace ArrowsScene
