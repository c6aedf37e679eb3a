#pragma once

// Sections: flag and state bits; VekObject3DDelegate; VekObject3D: construction and copies,
// identity, flags, transform, mesh, colour, collider, properties, children, order, the update
// pass, the draw pass.

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/object/VekObject.h"
#include "core/text/VekHashString.h"
#include "render/VekDrawStyle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VekBox3F;
class VekCollider;
class VekColor3F;
class VekColor4F;
class VekLightingManager;
class VekMesh;
class VekMeshTextureLayer;
class VekMeshVertexColorsLayer;
class VekObjectRenderingManager;
class VekPropertySet;
class VekRotation3F;
class VekSphereF;

// Bits of VekObject3D::flags.
namespace VekObject3DFlags {
// Neither updated nor drawn, children included.
constexpr uint16_t Disabled = 0x0001;
constexpr uint16_t NoDepthWrite = 0x0002;
constexpr uint16_t NoDepthTest = 0x0004;
// Outside the frustum yet kept in view.
constexpr uint16_t DrawWhenCulled = 0x0008;
// Outside the frustum yet counted by the update pass; with DrawWhenCulled the test is skipped.
constexpr uint16_t ReportWhenCulled = 0x0010;
constexpr uint16_t IgnoreColor = 0x0020;
constexpr uint16_t FrontHidden = 0x0040;
constexpr uint16_t BackHidden = 0x0080;
// Updated but not drawn.
constexpr uint16_t Hidden = 0x0100;
constexpr uint16_t TexturesOff = 0x0200;
// The world matrix is captured once and reused.
constexpr uint16_t StaticTransform = 0x0400;
constexpr uint16_t LookAt = 0x0800;
// The look-at target is the current camera, else the point kept in the rotation.
constexpr uint16_t LookAtCamera = 0x1000;
constexpr uint16_t Lit = 0x2000;
constexpr uint16_t NormalsOff = 0x4000;
// The drawn colours are the mesh's own layer rather than a private copy.
constexpr uint16_t ShareMeshColors = 0x8000;
} // namespace VekObject3DFlags

// Bits of VekObject3D::state.
namespace VekObject3DState {
// Written by the update pass, read by the draw pass.
constexpr uint8_t InView = 0x01;
constexpr uint8_t ColorsDirty = 0x02;
constexpr uint8_t TransformDirty = 0x04;
} // namespace VekObject3DState

// Parts of the transform that saveTransform and its companions act on.
namespace VekTransformPart {
constexpr uint8_t Position = 1;
constexpr uint8_t Rotation = 2;
constexpr uint8_t Scale = 4;
} // namespace VekTransformPart

class VekObject3D;

// Told before each update and each draw of the object it is attached to. Not owned by the
// object, so it must outlive it or be detached first.
class VekObject3DDelegate {
public:
    virtual void objectWillRender(VekObject3D*) {}
    virtual void objectWillUpdate(VekObject3D*) {}

protected:
    ~VekObject3DDelegate() = default;
};

// A node of the scene graph: a named, tagged object with an optional mesh (retained), a local
// transform of optional parts (position, Euler rotation in degrees applied about y, then z, then
// x, an axis-angle orientation, a scale, or a look-at rule), a colour and opacity baked into a
// per-object colour layer (retained), draw switches (blending, face culling, depth test and
// writes, depth function), an optional collider for culling and hit tests, a property set read
// from scene files and an ordered list of retained children. A missing part means the origin, no
// turn, a scale of 1, no colour. The world matrix is built by the update pass on GL's model-view
// (all zeros before the first) and multiplied onto the view by the draw pass, so children carry
// their whole transform and are not nested in the GL stack at draw time. Owns every part but the
// mesh, the colour layer and the children.
class VekObject3D : public VekObject {
public:
    // Saved copies of the transform parts (saveTransform); a missing part was not saved.
    struct SavedTransform {
        std::optional<VekPoint3F> position;
        std::optional<VekPoint3F> rotation;
        std::optional<VekPoint3F> scale;
    };

    // ---- Construction and copies ----
    // Back faces culled, alpha blending, depth function less, opacity 1, every part missing.
    VekObject3D();
    ~VekObject3D() override;

    // A new object (caller owns one reference) filled by clone without keeping the name; null
    // when memory ran out.
    VekObject3D* cloneNew(uint32_t meshCopyMode, uint8_t deepChildren) const;
    // Copies this object's state into target (nothing for null): flags, state, the name (with
    // " copy" appended unless keepName), tag, order, layer, sort depth, transform, the mesh (a
    // VekMesh::copy with meshCopyMode as its mask, or shared for 0), blend mode, opacity, colour,
    // combine mode, a clone of the colour layer, properties, collider, saved transform, world
    // matrix and delegate; the children cloned (deepChildren) or shared. The target keeps its
    // depth function.
    void clone(uint32_t meshCopyMode, uint8_t keepName, uint8_t deepChildren,
               VekObject3D* target) const;

    VekObjectKind kind() const override;
    VekObject3D* retain() {
        VekObject::retain();
        return this;
    }

    // ---- Identity ----
    // Null or empty deletes the name.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->str().c_str() : nullptr; }
    void setTag(uint32_t tag) { tag_ = tag; }
    uint32_t tag() const { return tag_; }
    void setOrder(int16_t order) { order_ = order; }
    int16_t order() const { return order_; }
    // The rendering manager's bucket.
    void setLayer(uint8_t layer) { layer_ = layer; }
    uint8_t layer() const { return layer_; }
    // On this object and every descendant.
    void setLayerTree(uint8_t layer);
    virtual void setSortDepth(float depth) { sortDepth_ = depth; }
    float sortDepth() const { return sortDepth_; }

    // ---- Flags (VekObject3DFlags) and state (VekObject3DState) ----
    uint16_t flags() const { return flags_; }
    uint8_t state() const { return state_; }
    bool hasFlags(uint16_t bits) const { return (flags_ & bits) == bits; }
    virtual void disable() { setFlag(VekObject3DFlags::Disabled, true); }
    virtual void enable() { setFlag(VekObject3DFlags::Disabled, false); }
    virtual void setDisabled(bool disabled) { setFlag(VekObject3DFlags::Disabled, disabled); }
    virtual void hide() { setFlag(VekObject3DFlags::Hidden, true); }
    virtual void show() { setFlag(VekObject3DFlags::Hidden, false); }
    // 0 hides, a positive value shows, a negative one leaves the flag.
    virtual void setVisible(int32_t visible);
    bool isDisabled() const { return flags_ & VekObject3DFlags::Disabled; }
    bool isHidden() const { return flags_ & VekObject3DFlags::Hidden; }
    bool isDisabledOrHidden() const {
        return flags_ & (VekObject3DFlags::Disabled | VekObject3DFlags::Hidden);
    }
    void disableDepthTest() { setFlag(VekObject3DFlags::NoDepthTest, true); }
    void enableDepthTest() { setFlag(VekObject3DFlags::NoDepthTest, false); }
    void disableDepthWrite() { setFlag(VekObject3DFlags::NoDepthWrite, true); }
    void enableDepthWrite() { setFlag(VekObject3DFlags::NoDepthWrite, false); }
    void ignoreObjectColor() { setFlag(VekObject3DFlags::IgnoreColor, true); }
    void useObjectColor() { setFlag(VekObject3DFlags::IgnoreColor, false); }
    void setTexturesDisabled(bool off) { setFlag(VekObject3DFlags::TexturesOff, off); }
    void setNormalsIgnored(bool off) { setFlag(VekObject3DFlags::NormalsOff, off); }
    void setStaticTransform(bool on) { setFlag(VekObject3DFlags::StaticTransform, on); }
    // The next update captures the transform again, static or not.
    void setTransformDirty(bool dirty);
    // enable sets or clears LookAt, atCamera LookAtCamera.
    void setLookAt(bool enable, bool atCamera);
    // atCamera false: the LookAt bit; else both bits.
    bool isLookAt(bool atCamera) const;
    // A visible side clears its bit, a hidden one sets it.
    void setFaceVisibility(bool front, bool back);
    // The same, on every descendant too when recursive.
    void setFaceVisibilityTree(bool front, bool back, bool recursive);
    bool isFrontVisible() const { return !(flags_ & VekObject3DFlags::FrontHidden); }
    bool isBackVisible() const { return !(flags_ & VekObject3DFlags::BackHidden); }
    // VekBlendMode.
    void setBlendMode(uint8_t mode) { blendMode_ = mode; }
    uint8_t blendMode() const { return blendMode_; }
    // Index into the depth functions never, less, equal, lequal, greater, notequal, gequal,
    // always; an index past them draws with less.
    static constexpr uint8_t DepthFuncLess = 1;
    void setDepthFuncIndex(uint8_t index) { depthFuncIndex_ = index; }
    uint8_t depthFuncIndex() const { return depthFuncIndex_; }
    // Lit on this object and every descendant.
    void enableLightingTree();
    void disableLightingTree();
    // Lit where the mesh has the chosen normals, on this object and every descendant.
    void enableLightingByNormals(bool byVertexNormals, bool byFaceNormals);
    // On a change the computed colour layer is dropped and rebuilt on the next update.
    void setShareMeshColorLayer(bool share);

    // ---- Transform ----
    // Copied in; null deletes the position. The other setters create a missing position from
    // the origin; addToPosition stores v and subtractFromPosition -v. Null points are ignored.
    virtual void setPosition(const VekPoint3F* position);
    virtual void setPositionValue(VekPoint3F position);
    virtual void setPositionXYZ(float x, float y, float z);
    // Three floats; null is ignored.
    virtual void setPositionFromArray(const float* xyz);
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    virtual void setPositionZ(float z);
    // z is kept (0 for a new position).
    virtual void setPositionXY(float x, float y);
    virtual void addToPosition(const VekPoint3F* v);
    virtual void subtractFromPosition(const VekPoint3F* v);
    // Owned by the object; null until set.
    VekPoint3F* position() { return position_ ? &*position_ : nullptr; }
    const VekPoint3F* position() const { return position_ ? &*position_ : nullptr; }
    float positionX() const { return position_ ? position_->x() : 0.0f; }
    float positionY() const { return position_ ? position_->y() : 0.0f; }
    float positionZ() const { return position_ ? position_->z() : 0.0f; }
    VekPoint2F positionXY() const;
    VekPoint2F positionXZ() const;
    // The translation of the captured world matrix.
    VekPoint3F worldPosition() const { return worldMatrix_.getTranslation(); }
    // The world matrix captured by the update pass; all zeros before the first. Owned; never
    // null.
    VekGLMatrix4x4* worldMatrix() { return &worldMatrix_; }
    const VekGLMatrix4x4* worldMatrix() const { return &worldMatrix_; }

    // Degrees. Copied in; null is ignored. A missing rotation starts from (0, 0, 0);
    // subtractFromRotation stores -v.
    void setRotation(const VekPoint3F* rotation);
    void setRotation(float x, float y, float z);
    // Three floats; null is ignored.
    void setRotationFromArray(const float* xyz);
    void setRotationX(float x);
    void setRotationY(float y);
    void setRotationZ(float z);
    void addToRotation(const VekPoint3F* v);
    // Axis 0 x, 1 y, 2 z; others are ignored.
    void addToRotation(uint32_t axis, float degrees);
    void subtractFromRotation(const VekPoint3F* v);
    // Owned; null until set. With a look-at point it holds the target.
    VekPoint3F* rotation() { return rotation_ ? &*rotation_ : nullptr; }
    const VekPoint3F* rotation() const { return rotation_ ? &*rotation_ : nullptr; }
    float rotationX() const { return rotation_ ? rotation_->x() : 0.0f; }
    float rotationY() const { return rotation_ ? rotation_->y() : 0.0f; }
    float rotationZ() const { return rotation_ ? rotation_->z() : 0.0f; }

    // Copied in; null deletes the scale. A missing scale starts from (1, 1, 1).
    void setScale(const VekPoint3F* scale);
    void setScale(float x, float y, float z);
    // Three floats; null is ignored.
    void setScaleFromArray(const float* xyz);
    void setScaleX(float x);
    void setScaleY(float y);
    void setScaleZ(float z);
    void setScaleUniform(float factor);
    // Owned; null until set.
    VekPoint3F* scale() { return scale_ ? &*scale_ : nullptr; }
    const VekPoint3F* scale() const { return scale_ ? &*scale_ : nullptr; }
    float scaleX() const { return scale_ ? scale_->x() : 1.0f; }
    float scaleY() const { return scale_ ? scale_->y() : 1.0f; }
    float scaleZ() const { return scale_ ? scale_->z() : 1.0f; }
    // The largest component; 1 without scale.
    float maxScale() const { return scale_ ? scale_->maxComponent() : 1.0f; }

    // An empty orientation is created when missing (on), or deleted (off).
    void setOrientationEnabled(bool on);
    // Owned; null until enabled.
    VekRotation3F* orientation() const { return orientation_.get(); }
    // Deletes position, scale and orientation; the rotation stays.
    void resetTransform();

    // 1 when the record exists, 0 created, -1 out of memory.
    int32_t createSavedTransform();
    // Copies the present parts named by mask (VekTransformPart), creating the record.
    void saveTransform(uint8_t mask);
    // Copies saved parts named by mask back into parts the object has.
    void restoreTransform(uint8_t mask);
    void clearSavedTransform(uint8_t mask);
    void deleteSavedTransform() { savedTransform_.reset(); }
    // Owned; null until created.
    const SavedTransform* savedTransform() const { return savedTransform_.get(); }

    // ---- Mesh ----
    // Borrowed (the object holds it).
    VekMesh* mesh() const { return mesh_; }
    // Retains the new mesh and releases the old: 1 when it is the mesh already, else 0.
    int32_t setMesh(VekMesh* mesh);
    void releaseMesh();
    // The mesh of that file, shared with other shared loads: 0; -2 when it does not load (the
    // object then has none).
    int32_t loadMesh(const char* path);

    // ---- Colour: every change marks the colours dirty ----
    // Creates the colour; 1 (and nothing changes) when it is that colour already, else 0.
    int32_t setColorRGBA(float red, float green, float blue, float alpha);
    int32_t setColorRGB(float red, float green, float blue);
    // Grey with alpha 1; nothing when red, green and blue are that grey already.
    void setGrey(float grey);
    // This object and its children down to depth levels.
    void setGreyTree(uint32_t depth, float grey);
    // Copied in; null deletes the colour; an equal colour changes nothing.
    void setColor(const VekColor4F* color);
    // Red, green and blue with alpha 1; null deletes the colour.
    void setColor3F(const VekColor3F* color);
    void setColor3FTree(const VekColor3F* color, uint32_t depth);
    // Four floats; null is ignored.
    void setColorFromArray(const float* rgba);
    void removeColor() { setColor(nullptr); }
    // A white colour is created first when there is none.
    void setAlpha(float alpha);
    // 1 without colour.
    float alpha() const;
    // Owned; null without colour.
    virtual VekColor4F* color() const { return color_.get(); }
    // Null while the object colour is ignored, else color().
    VekColor4F* effectiveColor() const;
    void setOpacity(float opacity);
    float opacity() const { return opacity_; }
    // VekBlendMode of the colour into the colour layer; dirty only when a colour exists.
    void setColorCombineMode(uint8_t mode);
    uint8_t colorCombineMode() const { return colorCombineMode_; }
    // The mesh colour layer the drawn colours start from.
    void setMeshColorLayerIndex(uint16_t index);
    uint16_t meshColorLayerIndex() const { return meshColorLayerIndex_; }
    // Borrowed (the object holds it); null until computed.
    VekMeshVertexColorsLayer* colorLayer() const { return colorLayer_; }
    void setColorsDirty(bool dirty);

    // ---- Collider ----
    // 0 deletes it; the flags of the existing collider keep it; else a new one with the flags.
    void setCollider(uint8_t flags);
    void deleteCollider();
    // Owned; null without one.
    VekCollider* collider() const { return collider_.get(); }
    // On the collider's sphere; false without a collider (or another object without one).
    virtual bool intersects(const VekObject3D* other) const;
    virtual bool intersectsSphere(const VekSphereF* sphere) const;
    virtual bool intersectsBox(const VekBox3F* box) const;
    virtual bool containsPoint(const VekPoint3F* point) const;

    // ---- Properties ----
    // 1 when the set exists, 0 created, -1 out of memory.
    int32_t createProperties();
    // Owned; null without a set.
    VekPropertySet* properties() const { return properties_.get(); }
    void deleteProperties();
    // Applies "blending", "face_visibility", "look_at", "depth_mask" and "depth_test" from the
    // property set; other keys and values change nothing.
    void readProperties();

    // ---- Children: each retained; null is ignored ----
    void addChild(VekObject3D* child);
    // Before position index; appended when index is past the end.
    void insertChildAt(VekObject3D* child, uint32_t index);
    // Adds the child, then subtracts this object's position and rotation (when present and
    // asked) from the child's.
    void addChildRelative(VekObject3D* child, bool subtractPosition, bool subtractRotation);
    // Borrowed; null out of range.
    VekObject3D* childAt(uint32_t index) const;
    uint32_t childCount() const { return uint32_t(children_.size()); }
    VekObject3D* lastChild() const { return children_.empty() ? nullptr : children_.back(); }
    // -1 for null, -2 when it is not a child.
    int32_t childIndex(const VekObject3D* child) const;
    // Borrowed: the first direct child with the tag; null when none.
    VekObject3D* childWithTag(uint32_t tag) const;
    const std::vector<VekObject3D*>& children() const { return children_; }
    // Each removed child is released.
    void removeChild(VekObject3D* child);
    void removeChildAt(uint32_t index);
    void removeChildrenWithTag(uint32_t tag);
    void removeAllChildren();

    // ---- Order ----
    // -1 below lo, 1 above hi, else 0.
    int32_t compareOrderRange(int32_t lo, int32_t hi) const;
    static bool orderLess(const VekObject3D* a, const VekObject3D* b);
    static bool orderGreater(const VekObject3D* a, const VekObject3D* b);
    static bool depthLess(const VekObject3D* a, const VekObject3D* b);
    static bool depthGreater(const VekObject3D* a, const VekObject3D* b);

    // Not owned; null detaches it.
    void setDelegate(VekObject3DDelegate* delegate) { delegate_ = delegate; }
    VekObject3DDelegate* delegate() const { return delegate_; }

    // Property ids (VekAnimatedPropertyId) mapped onto the setters: positions, grey and colours
    // (index 0 or 1 only), opacity, mesh frames, rotations and orientation, scales, shape
    // weights (the index is the shape name's hash; a plain mesh is first wrapped in a shaped
    // mesh), Hide (sets or clears Disabled) and texture-coordinate offsets (to the mesh). Null
    // values and other ids are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // ---- The update pass (GL model-view at the world origin, projection applied) ----
    // updateAndCull without managers.
    int32_t update(VekObject* context, double dt) override;
    virtual int32_t updateWithRenderingManager(VekObject* context,
                                               VekObjectRenderingManager* renderingManager,
                                               double dt);
    // Builds the world matrix (the local transform on the update base: the parent's world
    // matrix, else GL's model-view, or setUpdateBase's matrix for top-level objects), updates
    // the children on it, recomputes the colours when dirty (every frame when lit with a lighting
    // manager), refreshes the collider and tests it against the current camera's world frustum.
    // 1 when the object counts as in view, 0 when disabled or culled; an object in view goes to
    // the rendering manager when one is given. GL's matrices are left alone.
    virtual int32_t updateAndCull(VekObject* context, VekLightingManager* lightingManager,
                                  VekObjectRenderingManager* renderingManager, double dt);
    // The matrix a top-level object's update builds on in place of GL's model-view: borrowed (the
    // caller keeps it alive while it is set, then sets null again). Saves reading GL once per
    // object when many are updated on one model-view.
    static void setUpdateBase(const VekGLMatrix4x4* base);
    // Null unless set, or while a parent updates its children (then the parent's world matrix).
    static const VekGLMatrix4x4* updateBase() { return updateBase_; }
    // composeLocalTransform on GL's model-view.
    void applyLocalTransform();
    // Multiplies the local transform onto matrix: translate, rotate about y, z, x (not with
    // look-at), orientation, scale, then the look-at turn, which discards every rotation and
    // scale before it, the parents' included. In single precision as GL's own matrix calls, so
    // the result is the matrix those calls would leave on GL's model-view.
    void composeLocalTransform(VekGLMatrix4x4* matrix) const;
    // Multiplies the basis whose -z runs along direction onto the model-view; without up, one is
    // derived from the world's y (x when direction is along y).
    void applyLookAt(const VekPoint3F& direction, const VekPoint3F* up);
    // Rebuilds the colour layer from the mesh's, the colour, the opacity and the first light.
    void updateColors(VekLightingManager* lightingManager);
    // Clears InView here, and on every descendant when recursive.
    void clearInViewTree(bool recursive);

    // ---- The draw pass (the camera's view on the model-view) ----
    // This object alone, with its captured matrix: 1 when drawn, 0 when not in view or hidden.
    virtual int32_t renderSelf();
    // renderSelf, then the children when it drew; its verdict.
    virtual int32_t renderTree();
    // Sets blending, face culling, depth writes, test and function, draws the mesh, then leaves
    // the depth test on, depth writes on, GL_LESS and sphere-map generation off. Blending and
    // face culling stay as set.
    virtual void drawBody();
    // Draws one mesh and its sub-meshes from client arrays with this object's colours and
    // switches. An array is used only when it covers every vertex; without vertices or
    // triangles nothing is drawn. Leaves the vertex array enabled and the others disabled.
    void drawMesh(VekMesh* mesh);
    // Asks the processor to fetch what both passes read of this object (its leading fields and
    // world matrix) before a loop over many objects reaches it; changes nothing else.
    void prefetch() const;
    // How many objects ahead a loop over a list prefetches: about as far as a memory read takes
    // to arrive while the objects between are handled.
    static constexpr size_t PrefetchDistance = 4;
    // renderTree on each object in order, nulls skipped. Consecutive objects of this class itself
    // that share a mesh and its drawing switches and draw it plainly (no delegate, children,
    // sub-meshes or second texture layer) are drawn as one run: blending, depth and face state,
    // the mesh's arrays and texture are set once, then each object's matrix, colour and draw
    // call. Consecutive objects of a small mesh (128 vertices at most, not sphere mapped) with
    // the same single colour share one draw call of their vertices moved into place on the CPU.
    // The pixels and the GL state left are those of renderTree on each (up to the rounding of a
    // vertex's last bit). Objects out of view inside a run are skipped as renderTree skips them.
    // Without a current matrix stack keeping the model-view, every object is drawn alone.
    static void renderList(VekObject3D* const* objects, size_t count);

protected:
    // For derived objects: the flags without setters of their own (the cull flags).
    void setFlag(uint16_t bit, bool on) {
        flags_ = on ? uint16_t(flags_ | bit) : uint16_t(flags_ & ~bit);
    }

private:
    // The look-at turn of composeLocalTransform.
    void composeLookAt(VekGLMatrix4x4* matrix) const;
    // The basis applyLookAt multiplies, sixteen values in GL order into m.
    static void lookAtBasis(const VekPoint3F& direction, const VekPoint3F* up, double* m);
    void markColorsDirty() { state_ |= VekObject3DState::ColorsDirty; }
    // The position, rotation or scale, created from its default when missing.
    VekPoint3F& positionForEdit();
    VekPoint3F& rotationForEdit();
    VekPoint3F& scaleForEdit();
    // The colour, created white when missing.
    VekColor4F* colorForEdit();
    // The collider's test of the frustum; the InView bit and the update's result.
    int32_t cull();
    // The shaped mesh the weight of shape hash goes to, made from the plain mesh when needed.
    void setShapeWeight(uint32_t hash, float weight);
    // The colour layer as glColorPointer takes it: its own values, or its 1- and 2-component
    // colours widened into drawColors_; components receives 3 or 4. Null when it is empty.
    const float* drawableColors(uint8_t* components);
    // One indexed draw per enabled texture layer of mesh.
    void drawTextureLayers(VekMesh* mesh, uint32_t vertexCount, int32_t indexCount);
    // drawBody's state before the mesh: blending, face culling, depth writes, test and function.
    void applyBodyState() const;
    // drawBody's state after the mesh.
    static void restoreBodyState();
    // The colour array, or the one colour, of this object's mesh of vertexCount vertices.
    void applyMeshColors(VekMesh* mesh, uint32_t vertexCount);
    // Texture, coordinates or sphere map and wrap modes of one enabled layer, before its draw.
    static void applyTextureLayer(VekMesh* mesh, const VekMeshTextureLayer* layer,
                                  uint32_t vertexCount);
    // renderTree would draw this object alone through the plain path, with at most one texture
    // layer drawn, and its colours (if any) straight from its colour layer.
    bool isRunnable() const;
    // renderTree would make no GL call for it.
    bool drawsNothing() const;
    // The same mesh and the same drawing switches.
    bool sharesRunWith(const VekObject3D& other) const;
    // Draws the runnable objects of the list as one run; the others draw nothing.
    static void renderRun(VekObject3D* const* objects, size_t count);
    // The one colour applyMeshColors gives this object's draw of mesh into rgba (zeros when it
    // leaves GL's colour alone); false when it draws a colour array instead.
    bool plainDrawColor(const VekMesh* mesh, uint32_t vertexCount, float* rgba) const;
    // One draw call for the objects of a run that share one plain colour (nulls and objects
    // that draw nothing skipped): their vertices moved into place by their matrices, drawn under
    // the saved view, without normals. The batch buffers hold room for them.
    static void drawBatch(VekObject3D* const* objects, size_t count, const VekPoint2F* texCoords,
                          const VekColor4F* layerColor);

    // What the update and draw passes read of every object comes first, so that it spans few
    // cache lines; the rest follows.
    uint16_t flags_ = VekObject3DFlags::BackHidden;
    uint8_t state_ =
        VekObject3DState::InView | VekObject3DState::ColorsDirty | VekObject3DState::TransformDirty;
    uint8_t blendMode_ = VekBlendMode::Alpha;
    uint8_t depthFuncIndex_ = DepthFuncLess;
    uint8_t colorCombineMode_ = VekBlendMode::Alpha;
    uint16_t meshColorLayerIndex_ = 0;
    float opacity_ = 1.0f;
    VekMesh* mesh_ = nullptr;
    VekObject3DDelegate* delegate_ = nullptr;
    std::vector<VekObject3D*> children_;
    std::optional<VekPoint3F> position_;
    std::optional<VekPoint3F> rotation_;
    std::optional<VekPoint3F> scale_;
    std::unique_ptr<VekRotation3F> orientation_;
    std::unique_ptr<VekCollider> collider_;
    std::unique_ptr<VekColor4F> color_;
    VekMeshVertexColorsLayer* colorLayer_ = nullptr;
    VekGLMatrix4x4 worldMatrix_;
    std::optional<VekHashString> name_;
    uint32_t tag_ = 0;
    int16_t order_ = 0;
    uint8_t layer_ = 0;
    float sortDepth_ = 0.0f;
    std::unique_ptr<VekPropertySet> properties_;
    std::unique_ptr<SavedTransform> savedTransform_;
    // Grey and grey-alpha colours widened for glColorPointer; kept so that drawing reuses it.
    std::vector<float> drawColors_;

    // See updateBase.
    static const VekGLMatrix4x4* updateBase_;
};
