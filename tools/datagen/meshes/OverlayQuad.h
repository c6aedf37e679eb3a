#pragma once

#include <string>

class VekMesh;
class VekObject3D;

// The show's 2D overlays: a textured quad of 1 x 0.5625 (16:9) centred on the origin in the x-y
// plane, counter-clockwise seen from +z, texture (0, 0) at its lower left. The parts move it into
// their normalised orthographic view and draw it last, over everything.
namespace OverlayQuad {

constexpr float Width = 1.0f;
constexpr float Height = 0.5625f;

// A new mesh of that name whose one texture is textureName (under "data/textures/", without
// the extension); caller owns one reference, null when memory ran out.
VekMesh* build(const std::string& name, const std::string& textureName);
// Drawn at depth 0.5 after the scene: neither tested against the scene's depth nor written.
void configure(VekObject3D* overlay);

} // namespace OverlayQuad
