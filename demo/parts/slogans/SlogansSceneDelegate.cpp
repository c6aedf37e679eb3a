/*
 * Turns off depth testing and depth writes on each loaded object, then returns null to keep it.
 */
#include "demo/parts/slogans/SlogansSceneDelegate.h"

#include "scene/object/VekObject3D.h"

VekObject3D* SlogansSceneDelegate::objectToAdd(VekObject3D* object) {
    if (object) {
        object->disableDepthWrite();
        object->disableDepthTest();
    }
    return nullptr;
}
