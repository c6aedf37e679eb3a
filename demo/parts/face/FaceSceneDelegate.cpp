/*
 * Fits the face overlay to the normalised frame as objects load; null keeps each one.
 */
#include "demo/parts/face/FaceSceneDelegate.h"

#include "demo/parts/face/Face.h"
#include "demo/show/SceneOverlay.h"
#include "scene/object/VekObject3D.h"

VekObject3D* FaceSceneDelegate::objectToAdd(VekObject3D* object) {
    if (object && object->tag() == Face::OverlayTag)
        SceneOverlay::prepare(object);
    return nullptr;
}
