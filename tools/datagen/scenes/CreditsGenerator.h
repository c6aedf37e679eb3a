#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;
class TextRenderer;

// The credits part's data: its scene (lines of ink set in DejaVu, printed on cards that fade in
// page by page and drift, an ink rule under the heading, ink butterflies flapping across), the
// cards' meshes and the one texture holding every line of text. The words are the project's
// own: stand-in roles credited to its stand-in maker. The page itself (grey, paper grain) is
// drawn by the part.
class CreditsGenerator {
public:
    // Writes under the data folder's own sub-folders.
    static constexpr const char* Folder = "";
    static constexpr int TextureSide = 1024;

    static bool write(DataGenOutput& out);
    // Paints every line of text onto the square texture canvas, dark ink on transparent.
    static bool paintTexts(PixelCanvas& canvas, const TextRenderer& text, std::string* error);
};
