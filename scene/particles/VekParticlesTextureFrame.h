#pragma once

#include "core/math/VekPoint2F.h"

// One cell of a pool's texture grid: the texture coordinates of a particle quad's corners in the
// order bottom-left, bottom-right, top-right, top-left.
struct VekParticlesTextureFrame {
    VekPoint2F corners[4];
};
