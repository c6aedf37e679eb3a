#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The title's scene delegate: the title shows its scene as it is, so both hooks keep what the
// file gives.
class TitleSceneDelegate : public VekScene3DDelegate {};
