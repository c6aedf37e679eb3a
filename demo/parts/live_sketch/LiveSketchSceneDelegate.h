#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The live sketch's scene delegate: the part works on the drawing layers once the scene shows,
// so both hooks keep what the file gives.
class LiveSketchSceneDelegate : public VekScene3DDelegate {};
