#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;

// Scene 28: slogans painted one after another on an old plaster wall. Each lands as a brush
// stroke of colour dragged across the wall, a drip or two running from it, then its words
// stamped on top; the last one, drawn last and alpha-blended, covers them all. The part paints
// every object in the file's order without depth, so the list order is the painting order. The
// camera drifts in slowly. The words, the strokes and the wall are textures of the scene's own.
namespace SlogansScene {

// At the data set's root: "scenes/...", "meshes/slogans/..." and the scene's textures.
constexpr const char* Folder = "";
constexpr const char* WallTexture = "slogans_wall";
// 8-bit, drawn as alpha and tinted by the meshes' colours.
constexpr const char* WordsTexture = "slogans_words_alpha";
constexpr const char* StrokesTexture = "slogans_strokes_alpha";
constexpr int WordsSide = 1024;
constexpr int WordRowHeight = 128;
constexpr int StrokesSide = 512;
constexpr int StrokeRowHeight = 128;

// The slogans in painting order: the project's own words.
constexpr const char* Slogans[] = {"MAKE IT MOVE",  "EVERY FRAME COUNTS", "PIXELS ARE PAINT",
                                   "CODE IS CRAFT", "SHARE THE JOY",      "KEEP IT REAL TIME",
                                   "FLY ON"};
constexpr int SloganCount = int(sizeof(Slogans) / sizeof(Slogans[0]));

bool write(DataGenOutput& out);
// The wall: worn plaster with stains, cracks, bare brick and traces of old posters. Opaque.
bool paintWall(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Rows of brush strokes, white where there is paint: ragged ends, bristle streaks.
bool paintStrokes(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace SlogansScene
