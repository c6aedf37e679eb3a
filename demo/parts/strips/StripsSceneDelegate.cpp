/*
 * Replaces each tag-152 placeholder with a new butterfly cloned from it; other objects, or a
 * failed allocation, get null and stay as loaded.
 */
#include "demo/parts/strips/StripsSceneDelegate.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/strips/Strips.h"

#include <new>

VekObject3D* StripsSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object || object->tag() != Strips::PlaceholderTag)
        return nullptr;
    auto* butterfly = new (std::nothrow) ButterflyObject3D(ButterflyAuto::Both);
    if (butterfly)
        object->clone(0, 1, 0, butterfly);
    return butterfly;
}
