/*
 * Fits a scene's overlay object to the frame by editing its mesh in place.
 */
#include "demo/show/SceneOverlay.h"

#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

namespace SceneOverlay {

void prepare(VekObject3D* overlay) {
    VekMesh* mesh = overlay ? overlay->mesh() : nullptr;
    if (!mesh)
        return;
    overlay->setPosition(nullptr);
    VekPoint3F low(0.0f, 0.0f, 0.0f);
    VekPoint3F high(0.0f, 0.0f, 0.0f);
    mesh->vertexBounds(&low, &high);
    // Half of each extent moves a centred mesh to start at zero: x from -0.5 to 0.5 shifts by 0.5,
    // to 0 to 1.
    mesh->translateVertices((high.x() - low.x()) * 0.5f, (high.y() - low.y()) * 0.5f, 0.0f);
    mesh->scaleVertices(Growth, Growth, 0.0f);
}

} // namespace SceneOverlay
