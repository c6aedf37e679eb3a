#pragma once

#include "core/math/VekPoint3F.h"
#include "core/object/VekObject.h"

class VekGLMatrix4x4;
class VekMesh;

// A node of the scene graph: an optional mesh placed by an optional position, Euler rotation
// (degrees) and scale, and the world matrix its update pass captures from GL. A missing part
// means the origin, no turn and a scale of 1.
class VekObject3D : public VekObject {
public:
    VekObject3D();
    ~VekObject3D() override;

    VekObjectKind kind() const override;

    // Copied in; null deletes the position.
    virtual void setPosition(const VekPoint3F* position);
    VekPoint3F* position() const { return position_; }
    float positionX() const { return position_ ? position_->x() : 0.0f; }
    float positionY() const { return position_ ? position_->y() : 0.0f; }
    float positionZ() const { return position_ ? position_->z() : 0.0f; }

    // Copied in; null is ignored.
    void setRotation(const VekPoint3F* rotation);
    VekPoint3F* rotation() const { return rotation_; }
    float rotationX() const { return rotation_ ? rotation_->x() : 0.0f; }
    float rotationY() const { return rotation_ ? rotation_->y() : 0.0f; }
    float rotationZ() const { return rotation_ ? rotation_->z() : 0.0f; }

    // Copied in; null deletes the scale.
    void setScale(const VekPoint3F* scale);
    VekPoint3F* scale() const { return scale_; }
    float scaleX() const { return scale_ ? scale_->x() : 1.0f; }
    float scaleY() const { return scale_ ? scale_->y() : 1.0f; }
    float scaleZ() const { return scale_ ? scale_->z() : 1.0f; }

    // Not retained for the caller.
    VekMesh* mesh() const { return mesh_; }
    // Retains the new mesh and releases the old: 1 when it is the mesh already, else 0.
    int32_t setMesh(VekMesh* mesh);

    // The world matrix captured by the update pass; all zeros before the first. Null only when
    // memory ran out at construction.
    VekGLMatrix4x4* worldMatrix() const { return worldMatrix_; }

private:
    VekPoint3F* position_ = nullptr;
    VekPoint3F* rotation_ = nullptr;
    VekPoint3F* scale_ = nullptr;
    VekMesh* mesh_ = nullptr;
    VekGLMatrix4x4* worldMatrix_ = nullptr;
};
