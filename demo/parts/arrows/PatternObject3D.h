#pragma once

#include "scene/object/VekObject3D.h"

#include <cstdint>

class PatternedMesh;
class VekMesh;
class VekShapedMesh;

// The scene object that draws a PatternedMesh: it builds the mesh from a position mesh and a
// pattern mesh, commits the mesh's pending changes on every update and routes the scene's shape
// weights to the position mesh, so an animated position mesh moves every copy. A position mesh
// with blend shapes is wrapped in a shaped mesh for that; one without keeps no weights. Its mesh
// is the patterned mesh (held by the object like any mesh); before setMeshes it has the mesh it
// was given, and the copy operations answer 0 and do nothing.
class PatternObject3D : public VekObject3D {
public:
    PatternObject3D();
    ~PatternObject3D() override;

    // Shape weights (id 37, the index being the shape name's hash) go to the wrapped position
    // mesh once the meshes are set, and mark the patterned mesh changed when the blend changed;
    // without shapes they change nothing. Every other id goes to the base.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // The base pass, then the patterned mesh's pending changes: the base's result.
    int32_t updateAndCull(VekObject* context, VekLightingManager* lightingManager,
                          VekObjectRenderingManager* renderingManager, double dt) override;

    // Builds a new patterned mesh of the two (either may be null) and makes it the object's mesh.
    void setMeshes(VekMesh* positions, VekMesh* pattern);
    bool meshesSet() const { return meshesSet_; }
    // Borrowed (the object holds it): the patterned mesh while it is the object's mesh, else
    // null.
    PatternedMesh* patternedMesh() const;
    // Forwarded to the patterned mesh; 0 and nothing without one.
    void setCopyCount(uint32_t n);
    uint32_t copyCount() const;

    PatternObject3D* retain() {
        VekObject::retain();
        return this;
    }

private:
    bool meshesSet_ = false;
    // Borrowed (the patterned mesh holds it): the position mesh when it was wrapped.
    VekShapedMesh* shapedPositions_ = nullptr;
    // Borrowed (held as the object's mesh).
    PatternedMesh* patterned_ = nullptr;
};
