#pragma once

class VekObject3D;

// The 2D overlays of the scene parts: a flat object of the scene, drawn last under the camera's
// normalised orthographic view (x 0 to 1, y 0 to height over width) over everything.
namespace SceneOverlay {

// The overlay mesh is made this much larger than the frame, so that no edge shows.
constexpr float Growth = 1.002f;

// Fits an overlay as its scene reads it: the object loses its position and its mesh, centred on
// the origin, moves to start at (0, 0), grows by Growth and is flattened (every z 0). The mesh is
// changed in place (every object sharing it changes too). Nothing for null or an object without
// a mesh.
void prepare(VekObject3D* overlay);

} // namespace SceneOverlay
