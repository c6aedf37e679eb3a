#pragma once

#include "scene/world/VekScene3DDelegate.h"

// The credits' scene delegate: the credits show their scene as it is, so both hooks keep what
// the file gives.
class CreditsSceneDelegate : public VekScene3DDelegate {};
