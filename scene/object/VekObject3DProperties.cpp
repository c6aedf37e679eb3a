// VekObject3D: the numbered property handler and the scene file's object properties.
#include "scene/object/VekObject3D.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekRotation3F.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "render/VekDrawStyle.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekShapedMesh.h"

#include <cstring>
#include <new>

namespace {

// Colour and opacity ids act on index 0 and 1 only (the low byte), so an updater routed to
// another index of a custom object leaves the base object alone.
bool isBaseIndex(uint32_t index) {
    // Only the low byte counts. Index 0x0201 has low byte 0x01 and passes, while index 2 or 0x0102
    // has low byte 0x02 and fails.
    return (index & 0xFF) <= 1;
}

// The value is not checked: the property id picked by the caller decides that the pointer holds a
// float.
float floatOf(const void* value) {
    return *static_cast<const float*>(value);
}

const VekPoint3F* pointOf(const void* value) {
    return static_cast<const VekPoint3F*>(value);
}

// A bool false, an int 0 or the text "false": how files switch a depth setting off.
bool isFalse(const VekPropertyValue* value) {
    // A missing entry does not count as false, so a scene file without the key leaves the depth
    // setting as it was. Float and other types fall to the default case and also leave it on.
    if (!value)
        return false;
    switch (value->type()) {
    case VekPropertyBool:
        return value->getBool() == 0;
    case VekPropertyInt:
        return value->getInt() == 0;
    case VekPropertyString:
        return value->getString() == "false";
    default:
        return false;
    }
}

// The text of a string value; null for any other value.
const VekPropertyValue* stringValue(const VekPropertySet* set, const char* name) {
    // The value comes back only when the named entry has string type. Callers test it for null
    // before reading its text.
    return set->hasType(name, VekPropertyString);
}

} // namespace

void VekObject3D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                      const void* value) {
    // A null value, or an id above VekAnimatedPropertyIdMax, is dropped here, so the switch only
    // sees ids within the enum. The value is untyped: each case reads it as the type its id
    // implies, such as a float, a two- or three-float point, a colour, a mesh, or a single byte
    // for Hide.
    if (!value || propertyId > VekAnimatedPropertyIdMax)
        return;
    using Id = VekAnimatedPropertyId;
    switch (Id(propertyId)) {
    case Id::Point2F:
    case Id::PositionXY: {
        const auto* xy = static_cast<const VekPoint2F*>(value);
        setPositionXY(xy->x(), xy->y());
        break;
    }
    case Id::Point3F:
    case Id::PositionXYZ:
        setPosition(pointOf(value));
        break;
    case Id::Color1F:
    case Id::ColorGrey:
        if (isBaseIndex(index))
            setGrey(floatOf(value));
        break;
    case Id::Color3F:
        if (isBaseIndex(index))
            setColor3F(static_cast<const VekColor3F*>(value));
        break;
    case Id::Color4F:
        if (isBaseIndex(index))
            setColor(static_cast<const VekColor4F*>(value));
        break;
    case Id::Alpha:
        if (isBaseIndex(index))
            setOpacity(floatOf(value));
        break;
    case Id::MeshFrame:
        // The updater hands the mesh itself over as the value.
        setMesh(static_cast<VekMesh*>(const_cast<void*>(value)));
        break;
    case Id::PositionX:
        setPositionX(floatOf(value));
        break;
    case Id::PositionY:
        setPositionY(floatOf(value));
        break;
    case Id::PositionZ:
        setPositionZ(floatOf(value));
        break;
    case Id::RotationX:
        setRotationX(floatOf(value));
        break;
    case Id::RotationY:
        setRotationY(floatOf(value));
        break;
    case Id::RotationZ:
        setRotationZ(floatOf(value));
        break;
    case Id::RotationXYZ:
        setRotation(pointOf(value));
        break;
    case Id::RotationAxis:
        // Axis, angle and quaternion all switch the orientation on first. orientation_ is still
        // tested, so the value is dropped if it is unset afterwards.
        setOrientationEnabled(true);
        if (orientation_)
            orientation_->setAxis(pointOf(value));
        break;
    case Id::RotationAngle:
        setOrientationEnabled(true);
        if (orientation_)
            orientation_->setAngle(floatOf(value));
        break;
    case Id::RotationQuaternion:
        setOrientationEnabled(true);
        if (orientation_)
            orientation_->setQuaternion(static_cast<const VekQuaternion4F*>(value));
        break;
    case Id::ScaleX:
        setScaleX(floatOf(value));
        break;
    case Id::ScaleY:
        setScaleY(floatOf(value));
        break;
    case Id::ScaleZ:
        setScaleZ(floatOf(value));
        break;
    case Id::ScaleXY: {
        const auto* xy = static_cast<const VekPoint2F*>(value);
        setScaleX(xy->x());
        setScaleY(xy->y());
        break;
    }
    case Id::ScaleXYZ:
        setScale(pointOf(value));
        break;
    case Id::ScaleUniformXY:
        // One float goes to both X and Y, and Z keeps its scale. ScaleUniform below takes the same
        // float through setScaleUniform instead.
        setScaleX(floatOf(value));
        setScaleY(floatOf(value));
        break;
    case Id::ScaleUniform:
        setScaleUniform(floatOf(value));
        break;
    case Id::MeshShapeWeight:
        // For shape weights, the index carries the shape's hash rather than a colour index.
        setShapeWeight(index, floatOf(value));
        break;
    case Id::Hide:
        // Hide reads one signed byte, and any non-zero byte disables the object.
        setDisabled(*static_cast<const int8_t*>(value) != 0);
        break;
    case Id::TexCoordOffset:
    case Id::TexCoordOffsetU:
    case Id::TexCoordOffsetV:
        // Texture offsets belong to the mesh, so they pass through with the same source, id and
        // index. Without a mesh they are dropped.
        if (mesh_)
            mesh_->setAnimatedProperty(source, propertyId, index, value);
        break;
    default:
        break;
    }
}

// A mesh already flagged Shaped takes the weight directly. Any other mesh is wrapped in a new
// VekShapedMesh that copies all its parts, and the wrapper replaces it as the object's mesh. If
// allocation fails, the plain mesh stays and the weight is lost.
void VekObject3D::setShapeWeight(uint32_t hash, float weight) {
    if (!mesh_)
        return;
    if (mesh_->typeFlags() & VekMeshTypeFlags::Shaped) {
        static_cast<VekShapedMesh*>(mesh_)->setShapeWeightByHash(hash, weight);
        return;
    }
    auto* shaped = new (std::nothrow) VekShapedMesh(uint16_t(VekMeshCopyMask::All));
    if (!shaped)
        return;
    shaped->setSourceMesh(mesh_);
    setMesh(shaped);
    shaped->setShapeWeightByHash(hash, weight);
    // This drops the reference taken at creation, once setMesh has installed the wrapper.
    vekRelease(shaped);
}

// Each key that is absent, or is not a string, leaves its setting as it was. Unknown words for
// face_visibility and look_at are ignored the same way.
void VekObject3D::readProperties() {
    const VekPropertySet* set = properties_.get();
    if (!set)
        return;
    if (const VekPropertyValue* blending = stringValue(set, "blending"))
        blendMode_ = VekDrawStyle::blendModeFromString(blending->getString().c_str());
    if (const VekPropertyValue* faces = stringValue(set, "face_visibility")) {
        const std::string text = faces->getString();
        if (text == "front")
            setFaceVisibility(true, false);
        else if (text == "back")
            setFaceVisibility(false, true);
        else if (text == "front_back")
            setFaceVisibility(true, true);
        else if (text == "none")
            setFaceVisibility(false, false);
    }
    if (const VekPropertyValue* lookAt = stringValue(set, "look_at")) {
        const std::string text = lookAt->getString();
        // The second argument picks the camera over a fixed point. In point mode, composeLookAt
        // uses rotation_ as the point to face.
        if (text == "camera")
            setLookAt(true, true);
        else if (text == "point")
            setLookAt(true, false);
    }
    // Depth settings are only ever switched off here. "true", a non-zero int or a missing key
    // leaves them as before.
    if (isFalse(set->find("depth_mask")))
        disableDepthWrite();
    if (isFalse(set->find("depth_test")))
        disableDepthTest();
}
