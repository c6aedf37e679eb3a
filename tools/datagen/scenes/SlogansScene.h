#pragma once

#include <cstdint>
#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;
class VekMesh;
struct MeshColour;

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

// An 8-bit picture, top row first, repeating beyond its edges as the texture does. Borrowed.
struct Picture {
    const uint8_t* pixels;
    int width, height;

    bool clearAt(int x, int y) const;
};

// Texels a column of a fitted quad spans.
constexpr int FittedColumnTexels = 32;

// A quad of w x h in the x-y plane facing +z (its left edge on x = 0 when left, else centred on
// the origin) showing the picture's texels from (x0, y0) at its top left to (x1, y1) at its
// bottom right (y counted down from the top row, v up from the bottom), cut to what it shows: a
// strip of trapezoids over columns of FittedColumnTexels, each side spanning the rows the paint
// reaches in the columns on both sides. Filtering blends a texel into points up to one texel
// away, so a texel that is not clear reaches one texel around it. Columns that reach no paint
// are left out. Every point of the whole quad whose filtered texel is not clear lies inside, at
// the same texture coordinates, and neighbouring trapezoids share their sides' corners, so no
// point is drawn twice: the same picture, while the clear parts (which the software rasteriser
// shades and blends like any other) are mostly left out. Caller owns one reference; null when
// the rectangle shows no paint.
VekMesh* fittedQuad(const std::string& name, const std::string& texture, const Picture& picture,
                    float x0, float y0, float x1, float y1, float w, float h, bool left,
                    const MeshColour& colour);

bool write(DataGenOutput& out);
// The wall: worn plaster with stains, cracks, bare brick and traces of old posters. Opaque.
bool paintWall(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Rows of brush strokes, white where there is paint: ragged ends, bristle streaks.
bool paintStrokes(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace SlogansScene
