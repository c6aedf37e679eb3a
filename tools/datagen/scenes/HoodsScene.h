#pragma once

class DataGenOutput;

// Scene 34, the show's opening: hooded figures in a light studio, swaying a little while the
// camera glides past them, and black butterflies that rise from among them and fly off. The
// butterflies are placeholders (tag 152) with a hide action and a flight path each; the three
// template objects (tags 153 torso, 154 left wing, 155 right wing) carry the meshes the part
// paints black and gives them.
namespace HoodsScene {

// At the data set's root: "scenes/..." and "meshes/hoods/...".
constexpr const char* Folder = "";

bool write(DataGenOutput& out);

} // namespace HoodsScene
