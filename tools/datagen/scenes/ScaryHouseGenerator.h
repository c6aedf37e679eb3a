#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;

// The scary-house part's data: one place in two versions (a house, a tree, a swing set, hills
// and sky seen by day and by night; a sun, clouds, flowers and a child on the swing by day; a
// moon, bats, graves, a dead tree, an empty swing and a hooded figure with its glow by night),
// the two covers the part draws over each version, the band's movement for the part, and the
// textures only this scene uses. Objects say their version by their names and their "dark" and
// "light" properties, and how their colours change by "color_mode".
class ScaryHouseGenerator {
public:
    // Writes under the data folder's own sub-folders.
    static constexpr const char* Folder = "";

    static bool write(DataGenOutput& out);

    // The textures, at any size: rain blown sideways on a dark tint, tiling both ways; warm
    // sunlight from the upper left with darker corners; a pale radial glow on black.
    static bool paintRain(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
    static bool paintSunlight(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
    static bool paintGlow(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
};
