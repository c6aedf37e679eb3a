#pragma once

class DataGenOutput;

// The two scenes that show one large butterfly moved entirely by code (their clocks never
// run): the launcher's, behind its controls, and the end scroller's bright one behind the end
// text. Each holds the butterfly's four pieces as separate top-level objects, which the code
// puts together under a "processor" pivot that it spins.
namespace ButterflyScenes {

// At the data set's root: "scenes/..." and "meshes/...".
constexpr const char* Folder = "";

// Scene 4: "camera_1" and the objects "butterfly_3_left_wing", "butterfly_3_right_wing",
// "butterfly_3_torso", "butterfly_3_legs" and "processor".
bool writeLauncher(DataGenOutput& out);
// Scene 7: "camera_2" (and a "camera_1" that the part removes) and the objects
// "butterfly_left_wing", "butterfly_right_wing", "butterfly_torso", "butterfly_legs" and
// "processor".
bool writeEnd(DataGenOutput& out);

} // namespace ButterflyScenes
