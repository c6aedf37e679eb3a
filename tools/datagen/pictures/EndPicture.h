#pragma once

#include <string>

class DataGenRandom;
class PixelCanvas;

// The picture in the end scroller's text, under the line that says where the show was first
// seen: a darkened hall before a big screen that shows a butterfly over a sunny meadow, the
// projector's beam above the heads of the audience, and the words "THE BIG SCREEN". Painted on a
// 2:1 canvas of any size, as a card with rounded, transparent corners. False with *error when
// the fonts cannot be opened.
namespace EndPicture {

bool paint(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace EndPicture
