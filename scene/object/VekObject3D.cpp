// VekObject3D: the node's state.
// Sections: construction and copies; identity; flags; transform; mesh; colour; collider;
// properties; children; order.
#include "scene/object/VekObject3D.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekRotation3F.h"
#include "core/object/VekPropertySet.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekCollider.h"

#include <algorithm>
#include <new>
#include <string>

// ---- Construction and copies ----

VekObject3D::VekObject3D() = default;

// Releases the mesh and the colour layer before the children, and clears the delegate first.
VekObject3D::~VekObject3D() {
    delegate_ = nullptr;
    vekReleaseAndClear(mesh_);
    vekReleaseAndClear(colorLayer_);
    removeAllChildren();
}

VekObjectKind VekObject3D::kind() const {
    return VekObjectKind::Object3D;
}

// Null when allocation fails; keepName is 0, so a named copy gets the " copy" suffix.
VekObject3D* VekObject3D::cloneNew(uint32_t meshCopyMode, uint8_t deepChildren) const {
    auto* copy = new (std::nothrow) VekObject3D;
    if (copy)
        clone(meshCopyMode, 0, deepChildren, copy);
    return copy;
}

void VekObject3D::clone(uint32_t meshCopyMode, uint8_t keepName, uint8_t deepChildren,
                        VekObject3D* target) const {
    // A null target or a self-clone does nothing; cloning onto itself would release the children
    // it is reading.
    if (!target || target == this)
        return;
    target->flags_ = flags_;
    target->state_ = state_;
    // A nameless source leaves the target's name as it was. Example: "door" with keepName 0 gives
    // "door copy".
    if (name_)
        target->setName(keepName ? name() : (name_->str() + " copy").c_str());
    target->tag_ = tag_;
    target->order_ = order_;
    target->layer_ = layer_;
    target->setSortDepth(sortDepth_);

    target->setPosition(position());
    // Rotation and scale are copied only when present, so the target keeps its own otherwise.
    if (rotation_)
        target->setRotation(rotation());
    if (scale_)
        target->setScale(scale());
    if (orientation_) {
        // Creates the target's orientation when it is missing; an allocation failure leaves it
        // without one.
        if (!target->orientation_)
            target->orientation_.reset(new (std::nothrow) VekRotation3F);
        if (target->orientation_)
            target->orientation_->setFromRotation3F(orientation_.get());
    }

    // Mode 0 shares this mesh; any other mode passes it to copy, and a failed copy leaves the
    // target's mesh unchanged.
    if (meshCopyMode != 0) {
        if (mesh_) {
            VekMesh* copied = mesh_->copy(meshCopyMode);
            if (copied) {
                target->setMesh(copied);
                target->markColorsDirty();
                // setMesh has retained the copy, so the reference from copy is dropped here.
                vekRelease(copied);
            }
        }
    } else {
        target->setMesh(mesh_);
    }

    target->blendMode_ = blendMode_;
    target->setOpacity(opacity_);
    target->setColor(color());
    target->setColorCombineMode(colorCombineMode_);

    // The layer is cloned before the target's own is released; a source without a layer leaves the
    // target with none.
    VekMeshVertexColorsLayer* layer = colorLayer_ ? colorLayer_->clone() : nullptr;
    vekReleaseAndClear(target->colorLayer_);
    target->colorLayer_ = layer;
    target->setMeshColorLayerIndex(meshColorLayerIndex_);
    if (properties_) {
        // copyTo receives the target's existing set, possibly null, through its address, and the
        // unique_ptr owns the result again afterwards.
        VekPropertySet* copied = target->properties_.release();
        properties_->copyTo(&copied);
        target->properties_.reset(copied);
    } else {
        target->properties_.reset();
    }
    // A deep copy through the collider's copy constructor; an allocation failure leaves the target
    // without a collider.
    target->collider_.reset(collider_ ? new (std::nothrow) VekCollider(*collider_) : nullptr);
    target->savedTransform_.reset(
        savedTransform_ ? new (std::nothrow) SavedTransform(*savedTransform_) : nullptr);
    target->worldMatrix_ = worldMatrix_;
    target->delegate_ = delegate_;

    // Deep mode appends a clone of each child without removing the target's existing children;
    // each clone's own reference is dropped once the target holds it.
    if (deepChildren) {
        for (const VekObject3D* child : children_) {
            VekObject3D* copied = child->cloneNew(meshCopyMode, deepChildren);
            target->addChild(copied);
            vekRelease(copied);
        }
    } else {
        // Shallow mode shares the children: all are retained first, swapped in, and the target's
        // previous children released last, so a child in both lists never loses its last
        // reference.
        std::vector<VekObject3D*> shared;
        shared.reserve(children_.size());
        for (VekObject3D* child : children_)
            shared.push_back(child->retain());
        shared.swap(target->children_);
        for (VekObject3D* old : shared)
            vekRelease(old);
    }
}

// ---- Identity ----

void VekObject3D::setName(const char* name) {
    // Null or empty clears the name; an existing name is overwritten in place.
    if (!name || !*name)
        name_.reset();
    else if (name_)
        name_->set(name);
    else
        name_.emplace(name);
}

// Every descendant gets the same layer.
void VekObject3D::setLayerTree(uint8_t layer) {
    layer_ = layer;
    for (VekObject3D* child : children_)
        child->setLayerTree(layer);
}

// ---- Flags ----

void VekObject3D::setVisible(int32_t visible) {
    // Negative values leave visibility as it is.
    if (visible == 0)
        hide();
    else if (visible > 0)
        show();
}

void VekObject3D::setTransformDirty(bool dirty) {
    if (dirty)
        state_ |= VekObject3DState::TransformDirty;
    else
        state_ &= uint8_t(~VekObject3DState::TransformDirty);
}

void VekObject3D::setLookAt(bool enable, bool atCamera) {
    // Both flags are written on every call, so enable false with atCamera true still sets
    // LookAtCamera.
    setFlag(VekObject3DFlags::LookAt, enable);
    setFlag(VekObject3DFlags::LookAtCamera, atCamera);
}

bool VekObject3D::isLookAt(bool atCamera) const {
    // With atCamera both flags must be set; without it LookAt alone decides.
    return atCamera ? hasFlags(VekObject3DFlags::LookAt | VekObject3DFlags::LookAtCamera)
                    : hasFlags(VekObject3DFlags::LookAt);
}

void VekObject3D::setFaceVisibility(bool front, bool back) {
    // Stored inverted: each hidden bit is set when its argument is false.
    setFlag(VekObject3DFlags::FrontHidden, !front);
    setFlag(VekObject3DFlags::BackHidden, !back);
}

void VekObject3D::setFaceVisibilityTree(bool front, bool back, bool recursive) {
    setFaceVisibility(front, back);
    if (recursive)
        for (VekObject3D* child : children_)
            child->setFaceVisibilityTree(front, back, true);
}

void VekObject3D::enableLightingTree() {
    // Sets Lit on this node and every descendant, whatever their meshes.
    setFlag(VekObject3DFlags::Lit, true);
    for (VekObject3D* child : children_)
        child->enableLightingTree();
}

void VekObject3D::disableLightingTree() {
    setFlag(VekObject3DFlags::Lit, false);
    for (VekObject3D* child : children_)
        child->disableLightingTree();
}

void VekObject3D::enableLightingByNormals(bool byVertexNormals, bool byFaceNormals) {
    // Lit is only set here, never cleared: a node without a mesh or matching normals keeps its
    // flag, and its children are still visited.
    if (mesh_ && ((byVertexNormals && mesh_->vertexNormalCount() > 0) ||
                  (byFaceNormals && mesh_->faceNormalCount() > 0)))
        setFlag(VekObject3DFlags::Lit, true);
    for (VekObject3D* child : children_)
        child->enableLightingByNormals(byVertexNormals, byFaceNormals);
}

void VekObject3D::setShareMeshColorLayer(bool share) {
    // An unchanged value returns early; otherwise the object's own colour layer is released and
    // colours are marked dirty.
    if (share == hasFlags(VekObject3DFlags::ShareMeshColors))
        return;
    setFlag(VekObject3DFlags::ShareMeshColors, share);
    vekReleaseAndClear(colorLayer_);
    markColorsDirty();
}

// ---- Transform ----

VekPoint3F& VekObject3D::positionForEdit() {
    // Created at the origin on first edit. Example: setPositionX(3) on an object without a
    // position gives (3, 0, 0).
    if (!position_)
        position_.emplace(0.0f, 0.0f, 0.0f);
    return *position_;
}

VekPoint3F& VekObject3D::rotationForEdit() {
    if (!rotation_)
        rotation_.emplace(0.0f, 0.0f, 0.0f);
    return *rotation_;
}

VekPoint3F& VekObject3D::scaleForEdit() {
    // Scale defaults to 1 on each axis. Example: setScaleX(2) on an unscaled object gives (2, 1,
    // 1).
    if (!scale_)
        scale_.emplace(1.0f, 1.0f, 1.0f);
    return *scale_;
}

void VekObject3D::setPosition(const VekPoint3F* position) {
    if (position)
        position_ = *position;
    else
        position_.reset();
}

void VekObject3D::setPositionValue(VekPoint3F position) {
    position_ = position;
}

void VekObject3D::setPositionXYZ(float x, float y, float z) {
    position_.emplace(x, y, z);
}

void VekObject3D::setPositionFromArray(const float* xyz) {
    if (xyz)
        position_.emplace(xyz[0], xyz[1], xyz[2]);
}

void VekObject3D::setPositionX(float x) {
    positionForEdit().setX(x);
}

void VekObject3D::setPositionY(float y) {
    positionForEdit().setY(y);
}

void VekObject3D::setPositionZ(float z) {
    positionForEdit().setZ(z);
}

void VekObject3D::setPositionXY(float x, float y) {
    // Only x and y change; z keeps its current value.
    positionForEdit().set(x, y, positionZ());
}

void VekObject3D::addToPosition(const VekPoint3F* v) {
    if (v)
        positionForEdit().add(v);
}

void VekObject3D::subtractFromPosition(const VekPoint3F* v) {
    if (v)
        positionForEdit().sub(v);
}

VekPoint2F VekObject3D::positionXY() const {
    return VekPoint2F(positionX(), positionY());
}

VekPoint2F VekObject3D::positionXZ() const {
    return VekPoint2F(positionX(), positionZ());
}

void VekObject3D::setRotation(const VekPoint3F* rotation) {
    // Unlike setPosition and setScale, null is ignored and the rotation kept.
    if (rotation)
        rotation_ = *rotation;
}

void VekObject3D::setRotation(float x, float y, float z) {
    rotation_.emplace(x, y, z);
}

void VekObject3D::setRotationFromArray(const float* xyz) {
    if (xyz)
        rotation_.emplace(xyz[0], xyz[1], xyz[2]);
}

void VekObject3D::setRotationX(float x) {
    rotationForEdit().setX(x);
}

void VekObject3D::setRotationY(float y) {
    rotationForEdit().setY(y);
}

void VekObject3D::setRotationZ(float z) {
    rotationForEdit().setZ(z);
}

void VekObject3D::addToRotation(const VekPoint3F* v) {
    if (v)
        rotationForEdit().add(v);
}

void VekObject3D::addToRotation(uint32_t axis, float degrees) {
    // Axes 0, 1 and 2 are x, y and z; any other axis changes nothing and creates no rotation.
    if (axis == 0)
        rotationForEdit().addX(degrees);
    else if (axis == 1)
        rotationForEdit().addY(degrees);
    else if (axis == 2)
        rotationForEdit().addZ(degrees);
}

void VekObject3D::subtractFromRotation(const VekPoint3F* v) {
    if (v)
        rotationForEdit().sub(v);
}

void VekObject3D::setScale(const VekPoint3F* scale) {
    if (scale)
        scale_ = *scale;
    else
        scale_.reset();
}

void VekObject3D::setScale(float x, float y, float z) {
    scale_.emplace(x, y, z);
}

void VekObject3D::setScaleFromArray(const float* xyz) {
    if (xyz)
        scale_.emplace(xyz[0], xyz[1], xyz[2]);
}

void VekObject3D::setScaleX(float x) {
    scaleForEdit().setX(x);
}

void VekObject3D::setScaleY(float y) {
    scaleForEdit().setY(y);
}

void VekObject3D::setScaleZ(float z) {
    scaleForEdit().setZ(z);
}

void VekObject3D::setScaleUniform(float factor) {
    scale_.emplace(factor, factor, factor);
}

void VekObject3D::setOrientationEnabled(bool on) {
    // An allocation failure when enabling leaves the object without an orientation.
    if (!on)
        orientation_.reset();
    else if (!orientation_)
        orientation_.reset(new (std::nothrow) VekRotation3F);
}

void VekObject3D::resetTransform() {
    // Through the virtual setter, so a subclass that tracks its position sees the change.
    if (position_)
        setPosition(nullptr);
    // Rotation is kept; only position, scale and orientation are cleared.
    scale_.reset();
    orientation_.reset();
}

int32_t VekObject3D::createSavedTransform() {
    // 1 when one exists, 0 when created, -1 when allocation fails.
    if (savedTransform_)
        return 1;
    savedTransform_.reset(new (std::nothrow) SavedTransform);
    return savedTransform_ ? 0 : -1;
}

void VekObject3D::saveTransform(uint8_t mask) {
    if (createSavedTransform() < 0)
        return;
    // Only parts the object has are saved; a missing part keeps its earlier saved value.
    if ((mask & VekTransformPart::Position) && position_)
        savedTransform_->position = position_;
    if ((mask & VekTransformPart::Rotation) && rotation_)
        savedTransform_->rotation = rotation_;
    if ((mask & VekTransformPart::Scale) && scale_)
        savedTransform_->scale = scale_;
}

void VekObject3D::restoreTransform(uint8_t mask) {
    if (!savedTransform_)
        return;
    const SavedTransform& saved = *savedTransform_;
    // A part is restored only when both the object and the save have it, so restoring never
    // creates a missing part; position goes through the virtual setter.
    if ((mask & VekTransformPart::Position) && position_ && saved.position)
        setPosition(&*saved.position);
    if ((mask & VekTransformPart::Rotation) && rotation_ && saved.rotation)
        rotation_ = saved.rotation;
    if ((mask & VekTransformPart::Scale) && scale_ && saved.scale)
        scale_ = saved.scale;
}

void VekObject3D::clearSavedTransform(uint8_t mask) {
    if (!savedTransform_)
        return;
    // Clears the chosen parts but keeps the saved block itself.
    if (mask & VekTransformPart::Position)
        savedTransform_->position.reset();
    if (mask & VekTransformPart::Rotation)
        savedTransform_->rotation.reset();
    if (mask & VekTransformPart::Scale)
        savedTransform_->scale.reset();
}

// ---- Mesh ----

int32_t VekObject3D::setMesh(VekMesh* mesh) {
    // 1 for the same mesh, with nothing marked; 0 after retaining the new mesh and marking colours
    // dirty.
    if (mesh == mesh_)
        return 1;
    vekAssignRetained(mesh_, mesh);
    markColorsDirty();
    return 0;
}

void VekObject3D::releaseMesh() {
    vekReleaseAndClear(mesh_);
    markColorsDirty();
}

int32_t VekObject3D::loadMesh(const char* path) {
    // The old mesh is released even when loading fails, which returns -2.
    releaseMesh();
    if (VekMesh::load(path, &mesh_, VekMeshShareFilter::Shareable, VekMeshFlags::Shareable) < 0)
        return -2;
    return 0;
}

// ---- Colour ----

VekColor4F* VekObject3D::colorForEdit() {
    // A missing colour starts as opaque white; null when allocation fails, which callers check.
    if (!color_)
        color_.reset(new (std::nothrow) VekColor4F(1.0f, 1.0f, 1.0f, 1.0f));
    return color_.get();
}

int32_t VekObject3D::setColorRGBA(float red, float green, float blue, float alpha) {
    // 1 and no dirty mark when the colour already has these values.
    if (color_ && color_->isEqualRGBA(red, green, blue, alpha))
        return 1;
    if (VekColor4F* color = colorForEdit())
        color->set(red, green, blue, alpha);
    markColorsDirty();
    return 0;
}

int32_t VekObject3D::setColorRGB(float red, float green, float blue) {
    return setColorRGBA(red, green, blue, 1.0f);
}

void VekObject3D::setGrey(float grey) {
    // Compares red, green and blue only, so an equal grey keeps an alpha below 1.
    if (color_ && color_->red() == grey && color_->green() == grey && color_->blue() == grey)
        return;
    setColorRGBA(grey, grey, grey, 1.0f);
}

void VekObject3D::setGreyTree(uint32_t depth, float grey) {
    setGrey(grey);
    // Depth counts levels below this node: 0 greys this node only, 1 its children too.
    if (depth > 0)
        for (VekObject3D* child : children_)
            child->setGreyTree(depth - 1, grey);
}

void VekObject3D::setColor(const VekColor4F* color) {
    if (!color) {
        // Null deletes the colour, marking dirty only when one existed.
        if (color_) {
            color_.reset();
            markColorsDirty();
        }
        return;
    }
    setColorRGBA(color->red(), color->green(), color->blue(), color->alpha());
}

void VekObject3D::setColor3F(const VekColor3F* color) {
    if (!color) {
        setColor(nullptr);
        return;
    }
    setColorRGBA(color->red(), color->green(), color->blue(), 1.0f);
}

void VekObject3D::setColor3FTree(const VekColor3F* color, uint32_t depth) {
    setColor3F(color);
    if (depth > 0)
        for (VekObject3D* child : children_)
            child->setColor3FTree(color, depth - 1);
}

void VekObject3D::setColorFromArray(const float* rgba) {
    if (rgba)
        setColorRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void VekObject3D::setAlpha(float alpha) {
    // Marks dirty without comparing, unlike setColorRGBA; a missing colour becomes white with this
    // alpha.
    if (VekColor4F* color = colorForEdit())
        color->setAlpha(alpha);
    markColorsDirty();
}

float VekObject3D::alpha() const {
    // An object without a colour reads as fully opaque.
    return color_ ? color_->alpha() : 1.0f;
}

VekColor4F* VekObject3D::effectiveColor() const {
    // IgnoreColor hides the colour from readers without deleting it.
    return (flags_ & VekObject3DFlags::IgnoreColor) ? nullptr : color();
}

void VekObject3D::setOpacity(float opacity) {
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    markColorsDirty();
}

void VekObject3D::setColorCombineMode(uint8_t mode) {
    if (mode == colorCombineMode_)
        return;
    colorCombineMode_ = mode;
    // The mode is applied to the stored colour, so colours are marked dirty only when there is
    // one.
    if (color_)
        markColorsDirty();
}

void VekObject3D::setMeshColorLayerIndex(uint16_t index) {
    if (index == meshColorLayerIndex_)
        return;
    meshColorLayerIndex_ = index;
    markColorsDirty();
}

void VekObject3D::setColorsDirty(bool dirty) {
    if (dirty)
        markColorsDirty();
    else
        state_ &= uint8_t(~VekObject3DState::ColorsDirty);
}

// ---- Collider ----

void VekObject3D::setCollider(uint8_t flags) {
    // 0 deletes the collider; different flags replace it with a new one without spheres; the same
    // flags keep it.
    if (flags == 0)
        collider_.reset();
    else if (!collider_ || collider_->flags() != flags)
        collider_.reset(new (std::nothrow) VekCollider(flags));
}

void VekObject3D::deleteCollider() {
    collider_.reset();
}

bool VekObject3D::intersects(const VekObject3D* other) const {
    // False without an own collider; another object without one passes null, which also gives
    // false.
    return collider_ && collider_->intersects(other ? other->collider() : nullptr);
}

bool VekObject3D::intersectsSphere(const VekSphereF* sphere) const {
    return collider_ && collider_->intersectsSphere(sphere);
}

bool VekObject3D::intersectsBox(const VekBox3F* box) const {
    return collider_ && collider_->intersectsBox(box);
}

bool VekObject3D::containsPoint(const VekPoint3F* point) const {
    return collider_ && collider_->containsPoint(point);
}

// ---- Properties ----

int32_t VekObject3D::createProperties() {
    if (properties_)
        return 1;
    // 1 when present, 0 when created, -1 on allocation failure.
    properties_.reset(new (std::nothrow) VekPropertySet);
    return properties_ ? 0 : -1;
}

void VekObject3D::deleteProperties() {
    properties_.reset();
}

// ---- Children ----

void VekObject3D::addChild(VekObject3D* child) {
    // Duplicates are not checked: a child added twice is retained twice and listed twice.
    if (child)
        children_.push_back(child->retain());
}

void VekObject3D::insertChildAt(VekObject3D* child, uint32_t index) {
    if (!child)
        return;
    // An index past the end appends. Example: 3 children and index 9 insert at 3.
    const size_t at = std::min<size_t>(index, children_.size());
    children_.insert(children_.begin() + ptrdiff_t(at), child->retain());
}

void VekObject3D::addChildRelative(VekObject3D* child, bool subtractPosition,
                                   bool subtractRotation) {
    if (!child)
        return;
    addChild(child);
    // Subtracts this node's position and rotation only when it has them, after the child is added.
    if (subtractPosition && position_)
        child->subtractFromPosition(position());
    if (subtractRotation && rotation_)
        child->subtractFromRotation(rotation());
}

VekObject3D* VekObject3D::childAt(uint32_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int32_t VekObject3D::childIndex(const VekObject3D* child) const {
    if (!child)
        return -1;
    auto found = std::find(children_.begin(), children_.end(), child);
    // -1 for null, -2 when absent, otherwise the first index holding the child.
    return found == children_.end() ? -2 : int32_t(found - children_.begin());
}

VekObject3D* VekObject3D::childWithTag(uint32_t tag) const {
    // Only direct children are searched; the first match wins.
    for (VekObject3D* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void VekObject3D::removeChild(VekObject3D* child) {
    const int32_t index = childIndex(child);
    if (index >= 0)
        removeChildAt(uint32_t(index));
}

void VekObject3D::removeChildAt(uint32_t index) {
    if (index >= children_.size())
        return;
    VekObject3D* child = children_[index];
    children_.erase(children_.begin() + ptrdiff_t(index));
    // The storage is freed when the last child goes; the child is erased before its release runs.
    if (children_.empty())
        std::vector<VekObject3D*>().swap(children_);
    vekRelease(child);
}

void VekObject3D::removeChildrenWithTag(uint32_t tag) {
    // Walks from the end so removals never shift the indices still to visit.
    for (size_t i = children_.size(); i-- > 0;)
        if (children_[i]->tag_ == tag)
            removeChildAt(uint32_t(i));
}

void VekObject3D::removeAllChildren() {
    // Swapped out first, so children_ is already empty while each release runs.
    std::vector<VekObject3D*> old;
    old.swap(children_);
    for (VekObject3D* child : old)
        vekRelease(child);
}

// ---- Order ----

int32_t VekObject3D::compareOrderRange(int32_t lo, int32_t hi) const {
    // -1 below lo, 1 above hi, 0 within the inclusive range. Example: order 5 with 0 and 5 gives
    // 0.
    if (order_ < lo)
        return -1;
    return order_ > hi ? 1 : 0;
}

// Sort comparators on order_ and sortDepth_; none of them checks for null.
bool VekObject3D::orderLess(const VekObject3D* a, const VekObject3D* b) {
    return a->order_ < b->order_;
}

bool VekObject3D::orderGreater(const VekObject3D* a, const VekObject3D* b) {
    return a->order_ > b->order_;
}

bool VekObject3D::depthLess(const VekObject3D* a, const VekObject3D* b) {
    return a->sortDepth_ < b->sortDepth_;
}

bool VekObject3D::depthGreater(const VekObject3D* a, const VekObject3D* b) {
    return a->sortDepth_ > b->sortDepth_;
}
