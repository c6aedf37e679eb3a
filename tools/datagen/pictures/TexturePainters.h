#pragma once

#include <string>

class DataGenRandom;
class PixelCanvas;

// The pictures of the show's textures, each painted onto a canvas of its texture's size (any
// size: the painters scale with it). Each draws only from the generator it is given, so a
// picture is the same whichever thread paints it. False with *error when a picture cannot be
// made.
namespace TexturePainters {

// The launcher's drifting squares, added to the picture: a soft-edged square, brightest in
// the middle.
bool launcherSquare(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// The garden's flower heads and small blossoms. Billboards show these upside down, so both are
// the same top to bottom.
bool flowerHead(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
bool blossom(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// The arrows part's picture, read as grey: a butterfly, dark wings with lighter inner fields
// and white eye spots, on white (which yields no shapes).
bool arrowsPicture(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Old film: specks of dust, hairs and broken vertical scratches on a transparent ground.
bool dustAndScratches(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Multiplied over the slogans: black whose alpha darkens a band towards the edges and fades out
// again at the border, so the layer shows no edge of its own.
bool vignette(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
// Multiplied over the credits: warm paper with mottling, fibres and grain, a little darker at
// the edges.
bool paperGrain(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace TexturePainters
