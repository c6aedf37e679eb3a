#pragma once

#include <string>

class DataGenOutput;
class PixelCanvas;

// Scene 27, the title: the letters of "F L U T T E R I N E" flutter down one by one, turning
// like wings as they settle into a line over a dusk sky, golden butterflies rise past them and
// a quiet subtitle fades in below. Everything moves by the scene's own actions. The letters
// are quads cut from one texture of the scene's own, set with the DejaVu faces.
namespace TitleScene {

// At the data set's root: "scenes/...", "meshes/title/..." and "textures/title_letters.tga".
constexpr const char* Folder = "";
constexpr const char* TextureName = "title_letters";
constexpr int TextureWidth = 1024;
constexpr int TextureHeight = 256;

bool write(DataGenOutput& out);
// The letters' texture: the distinct letters of the title in cells along the top half, the
// subtitle across the bottom half, white with a warm glow on transparent black. False with
// *error when the faces cannot be opened.
bool paintLetters(PixelCanvas& canvas, std::string* error);

} // namespace TitleScene
