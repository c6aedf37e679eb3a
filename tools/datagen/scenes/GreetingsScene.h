#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;

// Scene 16 and particles 17: light planes towing greeting banners across a summer sky over pale
// fields, their shadows flat on the ground below. The banner planes are drawn once (order -1),
// each with a grey silhouette of plane, rope and banner that only the shadow pass draws (order
// 10); the silver skywriter (tag 500, order 0) casts its own shadow and writes a dashed trail of
// smoke: the particles of "emiter_1", which follows its tail, with dark shadows of their own; the
// dashes are the scene's "pause_particles". A warm haze (tag 400) breathes over the frame.
namespace GreetingsScene {

// At the data set's root: "scenes/...", "particles/...", "meshes/greetings/..." and textures.
constexpr const char* Folder = "";
constexpr const char* BannersTexture = "greetings_banners";
constexpr const char* HazeTexture = "greetings_haze";
constexpr const char* PuffTexture = "greetings_puff";
constexpr int BannersWidth = 1024;
constexpr int BannersHeight = 512;
constexpr int HazeWidth = 512;
constexpr int HazeHeight = 256;
constexpr int PuffSide = 64;
constexpr int GroundOrder = -1;
constexpr int ShadowOnlyOrder = 10;

// The greetings, one banner each: the project's own neutral words.
constexpr const char* Greetings[] = {"GREETINGS TO ALL WHO WATCH", "TO THE FRIENDS OF THE DEMO",
                                     "TO ALL WHO MAKE THINGS",     "TO THE LATE NIGHT CODERS",
                                     "TO PIXEL AND SOUND ARTISTS", "SEE YOU IN THE NEXT ONE"};
constexpr int GreetingCount = int(sizeof(Greetings) / sizeof(Greetings[0]));

bool write(DataGenOutput& out);
// The banners' cloth, one greeting per row, hems at top and bottom.
bool paintBanners(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Warm sunlight from the upper right, darker edges: mostly clear.
bool paintHaze(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// A soft, lumpy white puff on clear.
bool paintPuff(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace GreetingsScene
