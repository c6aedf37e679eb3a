#pragma once

#include <string>

class DataGenRandom;
class PixelCanvas;

// The picture in the end scroller's text, under the build's date: a darkened hall before a big
// screen that shows a butterfly over a sunny meadow, the projector's beam above the heads of the
// audience, and the words "MADE FOR THE BIG SCREEN" (the show opens full screen). It names no
// place: the show was never shown anywhere in particular. Painted on a 2:1 canvas of any size, as
// a card with rounded, transparent corners. False with *error when the fonts cannot be opened.
namespace EndPicture {

bool paint(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

} // namespace EndPicture
