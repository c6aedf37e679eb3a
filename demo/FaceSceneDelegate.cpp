/*
 * Adjusts objects tagged Face::OverlayTag in place while the scene loads and returns null, so no
 * object replaces them.
 */
#include "demo/FaceSceneDelegate.h"

#include "demo/Face.h"
#include "demo/SceneOverlay.h"
#include "scene/VekObject3D.h"

VekObject3D* FaceSceneDelegate::objectToAdd(VekObject3D* object) {
    if (object && object->tag() == Face::OverlayTag)
        SceneOverlay::prepare(object);
    return nullptr;
}
