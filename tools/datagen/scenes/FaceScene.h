#pragma once

class DataGenOutput;

// The face part's data: scene 20 (a faceted porcelain head of floating shards turning about y,
// tag 150, a smaller red head inside it, tag 151, that the part turns back; a vignette overlay,
// tag 154; six spark emitters "emiter_1" to "emiter_6" circling and rising round the head with
// their "emiter_N_action" position and hide actions), its meshes, the particle system 21 and
// the two textures only this part uses. Written at the data set's root.
namespace FaceScene {

// At the data set's root: "scenes/...", "meshes/face/...", "particles/..." and "textures/...".
constexpr const char* Folder = "";
// The turning head and the one inside it.
constexpr const char* ShellName = "face_shell";
constexpr const char* CoreName = "face_core";
constexpr const char* TurnAction = "face_turn";

bool write(DataGenOutput& out);

} // namespace FaceScene
