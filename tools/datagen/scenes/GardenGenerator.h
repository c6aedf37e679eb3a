#pragma once

class DataGenOutput;

// The garden at dusk: a faceted sky with a low sun, hills and ground; the roots of the meadow's
// stems (their points give the flower heads too), small blossoms among them, six glowing
// butterflies crossing it on their own templates, and the actions that grow the stems, open the
// flowers, blow the wind and fire the bursts on the bells of the music; also the bursts'
// particle system and its pollen texture. Files go to their own folders under the data set's
// root, every name starting with "garden_".
namespace GardenGenerator {

// Written at the data set's root: scenes/, meshes/, particles/ and textures/.
constexpr const char* Folder = "";

bool write(DataGenOutput& out);

} // namespace GardenGenerator
