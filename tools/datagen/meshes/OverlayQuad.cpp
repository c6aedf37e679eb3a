/*
 * Builds the overlay's one textured quad and makes the overlay object neither test nor write
 * depth.
 */
#include "meshes/OverlayQuad.h"

#include "meshes/MeshBuilder.h"

#include "scenes/SceneBuilder.h"

namespace OverlayQuad {

VekMesh* build(const std::string& name, const std::string& textureName) {
    MeshBuilder mesh;
    const float w = Width * 0.5f, h = Height * 0.5f;
    // Corners go lower left, lower right, upper right, upper left, with texture 0 to 1, so the
    // quad is counter-clockwise seen from +z.
    const uint32_t a = mesh.vertexUV({-w, -h, 0.0f}, 0.0f, 0.0f);
    const uint32_t b = mesh.vertexUV({w, -h, 0.0f}, 1.0f, 0.0f);
    const uint32_t c = mesh.vertexUV({w, h, 0.0f}, 1.0f, 1.0f);
    const uint32_t d = mesh.vertexUV({-w, h, 0.0f}, 0.0f, 1.0f);
    mesh.quad(a, b, c, d);
    return mesh.build(name, textureName);
}

void configure(VekObject3D* overlay) {
    SceneBuilder::setBoolProperty(overlay, "depth_test", false);
    SceneBuilder::setBoolProperty(overlay, "depth_mask", false);
}

} // namespace OverlayQuad
