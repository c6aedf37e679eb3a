#include "scene/VekObject3D.h"

#include "core/math/VekGLMatrix4x4.h"
#include "scene/VekMesh.h"

#include <new>

namespace {

// Copies value into the owned part, creating it on first use; null deletes the part. An
// allocation failure leaves the part missing.
void storePart(VekPoint3F*& part, const VekPoint3F* value) {
    if (!value) {
        delete part;
        part = nullptr;
    } else if (part) {
        *part = *value;
    } else {
        part = new (std::nothrow) VekPoint3F(*value);
    }
}

} // namespace

VekObject3D::VekObject3D() : worldMatrix_(new (std::nothrow) VekGLMatrix4x4) {}

VekObject3D::~VekObject3D() {
    delete position_;
    delete rotation_;
    delete scale_;
    vekReleaseAndClear(mesh_);
    delete worldMatrix_;
}

VekObjectKind VekObject3D::kind() const {
    return VekObjectKind::Object3D;
}

void VekObject3D::setPosition(const VekPoint3F* position) {
    storePart(position_, position);
}

void VekObject3D::setRotation(const VekPoint3F* rotation) {
    if (rotation)
        storePart(rotation_, rotation);
}

void VekObject3D::setScale(const VekPoint3F* scale) {
    storePart(scale_, scale);
}

int32_t VekObject3D::setMesh(VekMesh* mesh) {
    if (mesh == mesh_)
        return 1;
    vekAssignRetained(mesh_, mesh);
    return 0;
}
