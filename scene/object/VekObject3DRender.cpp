// VekObject3D: the update pass (transform capture, colours, culling) and the draw pass.
#include "scene/object/VekObject3D.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekRotation3F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekFrustum.h"
#include "render/VekMatrixStack.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekCollider.h"
#include "scene/object/VekLightingManager.h"
#include "scene/object/VekObjectRenderingManager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <typeinfo>

// The mesh arrays go to GL as they are.
static_assert(sizeof(VekPoint3F) == 3 * sizeof(GLfloat));
// The texture coordinate and triangle arrays are likewise handed to glTexCoordPointer and to
// glDrawElements with GL_UNSIGNED_INT, without copying.
static_assert(sizeof(VekPoint2F) == 2 * sizeof(GLfloat));
static_assert(sizeof(VekPoint3I) == 3 * sizeof(GLuint));

namespace {

// depthFuncIndex_ picks from this table in applyBodyState. For example, 3 gives GL_LEQUAL, and any
// index of 8 or more gives GL_LESS.
constexpr GLenum DepthFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// A mesh of this many triangles keeps a software driver's setup busy for about a millisecond, far
// longer than a flush costs.
constexpr uint32_t LargeMeshTriangles = 4096;

// Any mode other than 1 and 3, unknown values included, maps to GL_REPEAT.
GLint glWrapMode(uint8_t mode) {
    // Mirrored repeat draws as repeat and clip as extend.
    return (mode == 1 || mode == 3) ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

// Both the server unit and the client-array unit are set to zero, so the enables and coordinate
// pointers that follow act on the same unit.
void selectTextureUnitZero() {
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

} // namespace

// ---- The update pass ----

int32_t VekObject3D::update(VekObject* context, double dt) {
    // No lighting manager is passed, so objects flagged Lit are not relit in this pass.
    return updateAndCull(context, nullptr, nullptr, dt);
}

int32_t VekObject3D::updateWithRenderingManager(VekObject* context,
                                                VekObjectRenderingManager* renderingManager,
                                                double dt) {
    return updateAndCull(context, nullptr, renderingManager, dt);
}

int32_t VekObject3D::updateAndCull(VekObject*, VekLightingManager* lightingManager,
                                   VekObjectRenderingManager* renderingManager, double dt) {
    // A disabled object leaves the view and skips its whole subtree. The children's InView bits
    // keep whatever an earlier update left.
    if (flags_ & VekObject3DFlags::Disabled) {
        state_ &= uint8_t(~VekObject3DState::InView);
        return 0;
    }
    if (delegate_)
        delegate_->objectWillUpdate(this);

    // Without StaticTransform the dirty bit is never cleared here, so the matrix is rebuilt on
    // every update. With it, the matrix is built once and then reused even if the parent moves.
    if (state_ & VekObject3DState::TransformDirty) {
        // During a child's update, updateBase_ is the parent's world matrix. At the root it is
        // what setUpdateBase set, and when that is null the current GL model-view is read instead.
        if (updateBase_)
            worldMatrix_ = *updateBase_;
        else
            worldMatrix_.readModelView();
        composeLocalTransform(&worldMatrix_);
        if (flags_ & VekObject3DFlags::StaticTransform)
            state_ &= uint8_t(~VekObject3DState::TransformDirty);
    }
    // The stored matrix already holds the parents' transform and is the children's base.
    const VekGLMatrix4x4* outerBase = updateBase_;
    updateBase_ = &worldMatrix_;
    // By index: a subclass's or delegate's update may change the list.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateAndCull(this, lightingManager, renderingManager, dt);
    // The static base is restored so that siblings and the caller see their own base again.
    updateBase_ = outerBase;

    int32_t result = 1;
    // A meshless node stays in view only when it has children, so renderTree still reaches them.
    if (!mesh_) {
        if (children_.empty())
            state_ &= uint8_t(~VekObject3DState::InView);
        else
            state_ |= VekObject3DState::InView;
    } else {
        const bool lit = lightingManager && (flags_ & VekObject3DFlags::Lit);
        // A lit object's colours are rebuilt on every update, because the light and the world
        // matrix can change between frames.
        if (lit)
            markColorsDirty();
        if (state_ & VekObject3DState::ColorsDirty) {
            updateColors(lightingManager);
            state_ &= uint8_t(~VekObject3DState::ColorsDirty);
        }
        // The collider is updated after the world matrix, so cull tests this frame's bounding
        // sphere.
        if (collider_)
            collider_->update(mesh_, &worldMatrix_, maxScale());
        result = cull();
    }
    // Hidden drops the object from view after culling, but its children were still updated above.
    if (flags_ & VekObject3DFlags::Hidden)
        state_ &= uint8_t(~VekObject3DState::InView);
    // Children were handed to the manager first, because the loop above ran before this line.
    if (renderingManager && (state_ & VekObject3DState::InView))
        renderingManager->addObject(this);
    return result;
}

int32_t VekObject3D::cull() {
    VekCamera* camera = VekCamera::current();
    const VekFrustum* frustum = camera ? camera->getWorldFrustum() : nullptr;
    const uint16_t both = VekObject3DFlags::DrawWhenCulled | VekObject3DFlags::ReportWhenCulled;
    // With no collider or no current camera, the object is always treated as visible.
    if (!collider_ || !frustum || hasFlags(both) || frustum->isSphereVisible(collider_->sphere())) {
        state_ |= VekObject3DState::InView;
        return 1;
    }
    // Outside the frustum, DrawWhenCulled decides whether the object is still drawn, and
    // ReportWhenCulled decides whether 1 is returned. With neither set, the object leaves the view
    // and 0 is returned.
    if (flags_ & VekObject3DFlags::DrawWhenCulled)
        state_ |= VekObject3DState::InView;
    else
        state_ &= uint8_t(~VekObject3DState::InView);
    return (flags_ & VekObject3DFlags::ReportWhenCulled) ? 1 : 0;
}

// This is shared by every object. Null makes the GL model-view the base for root objects.
const VekGLMatrix4x4* VekObject3D::updateBase_ = nullptr;

void VekObject3D::setUpdateBase(const VekGLMatrix4x4* base) {
    updateBase_ = base;
}

// Unlike updateAndCull, this writes straight into GL's model-view and leaves worldMatrix_
// untouched.
void VekObject3D::applyLocalTransform() {
    VekGLMatrix4x4 matrix;
    matrix.readModelView();
    composeLocalTransform(&matrix);
    matrix.loadModelView();
}

// Steps are composed in this order: translation, rotation about Y, then Z, then X, then
// orientation, then scale, each in the manner of the matching GL call.
void VekObject3D::composeLocalTransform(VekGLMatrix4x4* matrix) const {
    if (position_)
        matrix->translateAsGL(position_->x(), position_->y(), position_->z());
    if (flags_ & VekObject3DFlags::LookAt) {
        // Rotations, orientation and scale would leave the translation as it is and then be
        // discarded with the parents' turns.
        composeLookAt(matrix);
        return;
    }
    if (rotation_) {
        matrix->rotateAsGL(rotation_->y(), 1);
        matrix->rotateAsGL(rotation_->z(), 2);
        matrix->rotateAsGL(rotation_->x(), 0);
    }
    if (orientation_)
        matrix->multiplyAsGL(orientation_->matrix());
    if (scale_)
        matrix->scaleAsGL(scale_->x(), scale_->y(), scale_->z());
}

void VekObject3D::composeLookAt(VekGLMatrix4x4* matrix) const {
    VekCamera* camera = VekCamera::current();
    VekPoint3F target(0.0f, 0.0f, 0.0f);
    // In point mode, rotation_ is read as a position, not as angles. With neither a camera
    // position nor a rotation, the target is the origin.
    if (flags_ & VekObject3DFlags::LookAtCamera) {
        if (const VekPoint3F* eye = camera ? camera->getPosition() : nullptr)
            target = *eye;
    } else if (rotation_) {
        target = *rotation_;
    }
    // Only the place survives: the turn towards the target replaces every rotation and scale so
    // far, the parents' included.
    matrix->clearRotation(true);
    // The direction runs from the object's place, taken after its translation, to the target.
    VekPoint3F direction = target - matrix->getTranslation();
    direction.normalize();
    double basis[16];
    lookAtBasis(direction, camera ? camera->getUpVector() : nullptr, basis);
    matrix->multiplyAsGL(basis);
}

void VekObject3D::applyLookAt(const VekPoint3F& direction, const VekPoint3F* up) {
    double basis[16];
    lookAtBasis(direction, up, basis);
    glMultMatrixd(basis);
}

// The basis is column-major, with columns -right, up and -direction, so the local -Z axis ends up
// facing along direction.
void VekObject3D::lookAtBasis(const VekPoint3F& direction, const VekPoint3F* up, double* m) {
    VekPoint3F right;
    VekPoint3F upColumn;
    if (up) {
        right = up->cross(direction);
        right.normalize();
        // A given up vector is used as it is, without normalising it or making it perpendicular to
        // direction.
        upColumn = *up;
    } else {
        VekPoint3F reference(0.0f, 1.0f, 0.0f);
        // A reference parallel to direction would give a zero cross product. For direction
        // (0,-1,0), the reference becomes (1,0,0), and right becomes (0,0,-1).
        if (direction.isEqualOrOpposite(reference))
            reference.set(1.0f, 0.0f, 0.0f);
        right = reference.cross(direction);
        right.normalize();
        upColumn = direction.cross(right);
        upColumn.normalize();
    }
    const double basis[16] = {-right.x(),
                              -right.y(),
                              -right.z(),
                              0.0,
                              upColumn.x(),
                              upColumn.y(),
                              upColumn.z(),
                              0.0,
                              -direction.x(),
                              -direction.y(),
                              -direction.z(),
                              0.0,
                              0.0,
                              0.0,
                              0.0,
                              1.0};
    std::copy_n(basis, 16, m);
}

void VekObject3D::updateColors(VekLightingManager* lightingManager) {
    if (!mesh_) {
        vekReleaseAndClear(colorLayer_);
        return;
    }
    const bool lit = lightingManager && (flags_ & VekObject3DFlags::Lit);
    VekMeshVertexColorsLayer* source = mesh_->vertexColorsLayerAt(meshColorLayerIndex_);
    if (source) {
        // With ShareMeshColors the layer is the mesh's own, so the blend, opacity and light steps
        // below write into the mesh's colours.
        if (flags_ & VekObject3DFlags::ShareMeshColors)
            vekAssignRetained(colorLayer_, source);
        else if (!colorLayer_)
            colorLayer_ = source->clone();
        else if (colorLayer_ != source)
            source->copyTo(colorLayer_);
    } else if (lit && !colorLayer_) {
        colorLayer_ = new (std::nothrow) VekMeshVertexColorsLayer;
        // The layer gets four components when the object is translucent, otherwise three. If
        // allocation fails, the layer is released and the object draws without vertex colours.
        if (colorLayer_ &&
            colorLayer_->allocateValues(mesh_->vertexCount(), opacity_ < 1.0f ? 4 : 3) < 0)
            vekReleaseAndClear(colorLayer_);
    }
    if (!colorLayer_)
        return;
    if (color_ && !(flags_ & VekObject3DFlags::IgnoreColor))
        colorLayer_->blendColor(color_.get(), colorCombineMode_);
    else if (!source)
        colorLayer_->fillOnes();
    if (opacity_ < 1.0f)
        colorLayer_->multiplyAlpha(opacity_);
    if (lit)
        colorLayer_->applyLight(lightingManager->lightAt(0), mesh_, &worldMatrix_);
}

void VekObject3D::clearInViewTree(bool recursive) {
    state_ &= uint8_t(~VekObject3DState::InView);
    if (recursive)
        for (VekObject3D* child : children_)
            child->clearInViewTree(true);
}

void VekObject3D::prefetch() const {
    // The fields up to the world matrix's end, line by line.
    const char* first = reinterpret_cast<const char*>(this);
    const char* last = reinterpret_cast<const char*>(&worldMatrix_ + 1);
    // This is only a cache hint and does not change results. If worldMatrix_ ends at byte 300,
    // lines at offsets 0, 64, 128, 192 and 256 are fetched.
    for (const char* line = first; line < last; line += 64)
        __builtin_prefetch(line);
}

// ---- The draw pass ----

int32_t VekObject3D::renderSelf() {
    // Returning 0 here makes renderTree skip the children, so a hidden parent hides its subtree.
    if (!(state_ & VekObject3DState::InView) || (flags_ & VekObject3DFlags::Hidden))
        return 0;
    VekMatrixStack::pushCurrent();
    // worldMatrix_ already holds the parents' transforms. After the pop, each child starts again
    // from the same outer model-view, not from this object's.
    worldMatrix_.multModelView();
    if (delegate_)
        delegate_->objectWillRender(this);
    drawBody();
    VekMatrixStack::popCurrent();
    return 1;
}

int32_t VekObject3D::renderTree() {
    const int32_t drawn = renderSelf();
    if (drawn == 1)
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->renderTree();
    return drawn;
}

void VekObject3D::drawBody() {
    if (!mesh_)
        return;
    // Body state is set only for a visible mesh but is always restored. drawMesh still draws the
    // sub-meshes of an invisible mesh.
    if (mesh_->isVisible())
        applyBodyState();
    drawMesh(mesh_);
    restoreBodyState();
}

void VekObject3D::applyBodyState() const {
    VekDrawStyle::applyBlendMode(blendMode_);
    // With only BackHidden set, culling uses GL_BACK. With both flags set, GL_FRONT_AND_BACK
    // removes every filled triangle.
    const uint16_t faces = flags_ & (VekObject3DFlags::FrontHidden | VekObject3DFlags::BackHidden);
    if (faces == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        if (faces == VekObject3DFlags::BackHidden)
            glCullFace(GL_BACK);
        else if (faces == VekObject3DFlags::FrontHidden)
            glCullFace(GL_FRONT);
        else
            glCullFace(GL_FRONT_AND_BACK);
    }
    // Additive objects never write depth: what they add must not hide what lies behind.
    const bool noDepthWrite =
        (flags_ & VekObject3DFlags::NoDepthWrite) || blendMode_ == VekBlendMode::Additive;
    glDepthMask(noDepthWrite ? GL_FALSE : GL_TRUE);
    if (flags_ & VekObject3DFlags::NoDepthTest)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFuncIndex_ < std::size(DepthFunctions) ? DepthFunctions[depthFuncIndex_]
                                                            : GL_LESS);
}

// This returns to the defaults the next draw expects: depth test and write on, GL_LESS, and
// sphere-map generation off. Blend mode and face culling stay as they were set.
void VekObject3D::restoreBodyState() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

// A three- or four-component layer goes to GL directly. Any other layer is expanded into this
// object's drawColors_ buffer. If the expansion reports 0 components, null is returned.
const float* VekObject3D::drawableColors(uint8_t* components) {
    const uint8_t own = colorLayer_->components();
    if (own == 3 || own == 4) {
        *components = own;
        return colorLayer_->values();
    }
    *components = colorLayer_->expandForDrawing(&drawColors_);
    return *components ? drawColors_.data() : nullptr;
}

// Vertex colours are used only when the layer is enabled and covers every vertex. Otherwise GL's
// single colour comes from the object's colour, else the mesh's active material, else white, each
// with the object's opacity.
void VekObject3D::applyMeshColors(VekMesh* mesh, uint32_t vertexCount) {
    uint8_t components = 0;
    const float* colors =
        colorLayer_ && colorLayer_->isEnabled() && colorLayer_->count() >= vertexCount
            ? drawableColors(&components)
            : nullptr;
    if (colors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(components, GL_FLOAT, 0, colors);
        return;
    }
    glDisableClientState(GL_COLOR_ARRAY);
    // IgnoreColor leaves GL's current colour untouched.
    if (flags_ & VekObject3DFlags::IgnoreColor)
        return;
    const VekColor4F* color = color_ ? color_.get() : mesh->activeMaterial();
    if (color)
        color->applyGLWithOpacity(opacity_);
    else
        glColor4f(1.0f, 1.0f, 1.0f, opacity_);
}

void VekObject3D::drawMesh(VekMesh* mesh) {
    // An invisible mesh gives no vertices and a count of 0, so it is not drawn, but its sub-meshes
    // still are.
    const VekPoint3F* vertices = mesh->isVisible() ? mesh->vertices() : nullptr;
    const uint32_t vertexCount = vertices ? mesh->vertexCount() : 0;
    const VekPoint3I* triangles = mesh->triangles();
    const uint32_t triangleCount = triangles ? mesh->triangleCount() : 0;
    if (vertexCount > 0 && triangleCount > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices);

        const VekPoint3F* normals = mesh->vertexNormals();
        if (normals && mesh->vertexNormalCount() >= vertexCount &&
            !(flags_ & VekObject3DFlags::NormalsOff)) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, normals);
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
        }

        applyMeshColors(mesh, vertexCount);

        // A software driver's rasteriser threads work on what came before a large mesh while
        // this thread sets the mesh up, instead of waiting for the frame's end. A second flush
        // after the mesh gained no more and made the frame's end less regular.
        if (triangleCount >= LargeMeshTriangles)
            glFlush();
        // The count is three indices per triangle. For example, 4096 triangles give 12288 indices,
        // and that many triangles also trigger the flush above.
        const GLsizei indexCount = GLsizei(triangleCount * 3);
        if (mesh->textureLayerCount() > 0 && !(flags_ & VekObject3DFlags::TexturesOff)) {
            drawTextureLayers(mesh, vertexCount, indexCount);
        } else {
            selectTextureUnitZero();
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, triangles);
        }
        // The arrays are switched off after each mesh, so the next mesh or object never reads
        // stale pointers.
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    for (VekMesh* subMesh : mesh->subMeshes())
        drawMesh(subMesh);
}

void VekObject3D::applyTextureLayer(VekMesh* mesh, const VekMeshTextureLayer* layer,
                                    uint32_t vertexCount) {
    VekTexture* texture = mesh->textureAt(layer->effectiveTexIndex());
    glEnable(GL_TEXTURE_2D);
    // Texturing is switched on and then off again when the layer names no texture, so the draw
    // goes untextured.
    if (!texture) {
        selectTextureUnitZero();
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return;
    }
    texture->bind();
    selectTextureUnitZero();
    // Sphere mapping returns before the coordinate array and wrap modes are touched. renderRun
    // relies on this when it handles the coordinate array itself.
    if (layer->usesSphereMap()) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        return;
    }
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    if (layer->texCoords() && layer->texCoordCount() >= vertexCount) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, layer->texCoords());
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Wrap index 0 is the S axis and index 1 is the T axis.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrapMode(layer->wrapMode(0)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrapMode(layer->wrapMode(1)));
}

// Each enabled layer redraws every triangle. restoreBodyState later resets the depth mask and
// function that these passes change.
void VekObject3D::drawTextureLayers(VekMesh* mesh, uint32_t vertexCount, int32_t indexCount) {
    const VekPoint3I* triangles = mesh->triangles();
    bool drewOne = false;
    const uint16_t count = mesh->textureLayerCount();
    for (uint16_t i = 0; i < count; ++i) {
        const VekMeshTextureLayer* layer = mesh->textureLayerAt(i);
        if (!layer || !layer->isEnabled())
            continue;
        if (drewOne) {
            // Later layers lie over the first without moving the depth it wrote.
            glDepthMask(GL_FALSE);
            glDepthFunc(GL_LEQUAL);
        }
        drewOne = true;
        if (const VekColor4F* color = layer->color())
            color->applyGL();
        applyTextureLayer(mesh, layer, vertexCount);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, triangles);
    }
}

// ---- Runs of objects drawn alike ----

namespace {

// The switches that decide drawBody's GL state for a mesh.
constexpr uint16_t DrawSwitches = VekObject3DFlags::NoDepthWrite | VekObject3DFlags::NoDepthTest |
                                  VekObject3DFlags::IgnoreColor | VekObject3DFlags::FrontHidden |
                                  VekObject3DFlags::BackHidden | VekObject3DFlags::TexturesOff |
                                  VekObject3DFlags::NormalsOff;

// The one enabled texture layer drawn: null when the mesh is drawn untextured or when there is
// not exactly one; textured tells which.
const VekMeshTextureLayer* onlyEnabledLayer(const VekMesh* mesh, uint16_t flags, bool* textured,
                                            int* enabled) {
    *enabled = 0;
    *textured = mesh->textureLayerCount() > 0 && !(flags & VekObject3DFlags::TexturesOff);
    // For example, with three layers of which two are enabled, textured is true, enabled is 2 and
    // the result is null.
    if (!*textured)
        return nullptr;
    const VekMeshTextureLayer* found = nullptr;
    for (uint16_t i = 0; i < mesh->textureLayerCount(); ++i) {
        const VekMeshTextureLayer* layer = mesh->textureLayerAt(i);
        if (layer && layer->isEnabled()) {
            found = layer;
            ++*enabled;
        }
    }
    return *enabled == 1 ? found : nullptr;
}

} // namespace

// An object of a derived type never counts as drawing nothing, so renderList breaks a run there
// instead of absorbing it.
bool VekObject3D::drawsNothing() const {
    return typeid(*this) == typeid(VekObject3D) &&
           (!(state_ & VekObject3DState::InView) || (flags_ & VekObject3DFlags::Hidden));
}

bool VekObject3D::isRunnable() const {
    // A run may only hold plain, childless objects whose single-level mesh has geometry. Their
    // colours must be three or four components when used, and they must be untextured or have
    // exactly one enabled layer.
    if (!(state_ & VekObject3DState::InView) || (flags_ & VekObject3DFlags::Hidden) || delegate_ ||
        !children_.empty() || !mesh_)
        return false;
    // A derived class may draw otherwise.
    if (typeid(*this) != typeid(VekObject3D))
        return false;
    if (!mesh_->isVisible() || !mesh_->subMeshes().empty() || !mesh_->vertices() ||
        mesh_->vertexCount() == 0 || !mesh_->triangles() || mesh_->triangleCount() == 0)
        return false;
    // Grey colours are widened per object first; drawn alone they stay simple.
    if (colorLayer_ && colorLayer_->isEnabled() && colorLayer_->count() >= mesh_->vertexCount() &&
        colorLayer_->components() != 3 && colorLayer_->components() != 4)
        return false;
    bool textured = false;
    int enabled = 0;
    onlyEnabledLayer(mesh_, flags_, &textured, &enabled);
    return !textured || enabled == 1;
}

bool VekObject3D::sharesRunWith(const VekObject3D& other) const {
    // The mesh must be the same instance, not just an equal mesh. Colour, opacity and world matrix
    // may still differ between the objects.
    return mesh_ == other.mesh_ && blendMode_ == other.blendMode_ &&
           depthFuncIndex_ == other.depthFuncIndex_ &&
           (flags_ & DrawSwitches) == (other.flags_ & DrawSwitches);
}

void VekObject3D::renderList(VekObject3D* const* objects, size_t count) {
    const VekMatrixStack* stack = VekMatrixStack::current();
    // Unless the current stack keeps the model-view, every object is drawn alone through
    // renderTree.
    const bool runs = stack && stack->keepsModelView();
    for (size_t i = 0; i < count;) {
        VekObject3D* first = objects[i];
        size_t end = i + 1;
        size_t drawn = 1;
        // Example: for runnable A, hidden B, runnable C with A's settings, then D with another
        // mesh, the run spans A to C with drawn 2 and goes to renderRun, and D starts the next
        // step. If only one object of a span draws, each object is drawn alone.
        if (runs && first && first->isRunnable()) {
            for (; end < count; ++end) {
                // Objects a fixed distance ahead are fetched into cache while the current ones are
                // compared.
                if (end + PrefetchDistance < count && objects[end + PrefetchDistance])
                    objects[end + PrefetchDistance]->prefetch();
                VekObject3D* next = objects[end];
                if (!next || next->drawsNothing())
                    continue;
                if (!next->isRunnable() || !next->sharesRunWith(*first))
                    break;
                ++drawn;
            }
        }
        if (drawn > 1) {
            renderRun(objects + i, end - i);
        } else {
            for (size_t k = i; k < end; ++k)
                if (objects[k])
                    objects[k]->renderTree();
        }
        i = end;
    }
}

bool VekObject3D::plainDrawColor(const VekMesh* mesh, uint32_t vertexCount, float* rgba) const {
    // False means vertex colours will be used, so the object cannot join a plain-colour batch.
    if (colorLayer_ && colorLayer_->isEnabled() && colorLayer_->count() >= vertexCount)
        return false;
    const VekColor4F* color = color_ ? color_.get() : mesh->activeMaterial();
    if (flags_ & VekObject3DFlags::IgnoreColor) {
        // GL's colour is left alone: the same for every object of the run.
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0.0f;
    } else if (color) {
        rgba[0] = color->red();
        rgba[1] = color->green();
        rgba[2] = color->blue();
        // For example, colour (1, 0.5, 0, 1) with opacity 0.5 gives alpha 0.5.
        rgba[3] = opacity_ < 1.0f ? color->alpha() * opacity_ : color->alpha();
    } else {
        rgba[0] = rgba[1] = rgba[2] = 1.0f;
        rgba[3] = opacity_;
    }
    return true;
}

namespace {

// Meshes of at most this many vertices are worth moving into place here: below it GL's cost per
// draw call outweighs transforming the vertices on the CPU.
constexpr uint32_t BatchVertexLimit = 128;
// Vertices and indices per batched draw; each batch is flushed to the rasteriser as it goes.
constexpr size_t BatchVertexRoom = 8192;
// This is 98304 indices, or 32768 triangles.
constexpr size_t BatchIndexRoom = 3 * 32768;

// A grow-only array for the batched draws, so that steady drawing allocates nothing.
template <class T> class BatchBuffer {
public:
    // Room for n elements; null when memory ran out. Growing drops the contents.
    T* reserve(size_t n) {
        // Smaller requests reuse the buffer. After a failure the size is 0, so the next request
        // tries again.
        if (n > size_) {
            data_.reset(new (std::nothrow) T[n]);
            size_ = data_ ? n : 0;
        }
        return data_.get();
    }
    T* data() { return data_.get(); }

private:
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
};

// These buffers live at file scope and are shared by every renderRun call.
BatchBuffer<float> batchVertices;
BatchBuffer<float> batchTexCoords;
BatchBuffer<GLuint> batchIndices;

bool sameColor(const float* a, const float* b) {
    // Components must be exactly equal, with no tolerance.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

} // namespace

void VekObject3D::renderRun(VekObject3D* const* objects, size_t count) {
    VekMatrixStack* stack = VekMatrixStack::current();
    // If the push fails, each object is drawn alone through its own tree.
    if (stack->push() != 0) {
        for (size_t i = 0; i < count; ++i)
            if (objects[i])
                objects[i]->renderTree();
        return;
    }
    // renderList starts a run with a runnable object; the others of the run are runnable or
    // draw nothing.
    const VekObject3D* first = objects[0];
    VekMesh* mesh = first->mesh_;
    const uint32_t vertexCount = mesh->vertexCount();
    const GLsizei indexCount = GLsizei(mesh->triangleCount() * 3);

    // What drawBody and drawMesh set for each object, set once: the objects share it.
    first->applyBodyState();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh->vertices());
    const VekPoint3F* normals = mesh->vertexNormals();
    const bool withNormals = normals && mesh->vertexNormalCount() >= vertexCount &&
                             !(first->flags_ & VekObject3DFlags::NormalsOff);
    if (withNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    bool textured = false;
    int enabled = 0;
    const VekMeshTextureLayer* layer = onlyEnabledLayer(mesh, first->flags_, &textured, &enabled);
    if (layer) {
        applyTextureLayer(mesh, layer, vertexCount);
    } else {
        selectTextureUnitZero();
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
    const VekColor4F* layerColor = layer ? layer->color() : nullptr;
    const bool sphereMap =
        layer && layer->usesSphereMap() && mesh->textureAt(layer->effectiveTexIndex());
    const VekPoint2F* texCoords =
        layer && !sphereMap && layer->texCoords() && layer->texCoordCount() >= vertexCount
            ? layer->texCoords()
            : nullptr;
    // Sphere mapping reads the normals in eye space: those objects keep their own matrices.
    const size_t batchRoom =
        sphereMap || vertexCount > BatchVertexLimit || size_t(indexCount) > BatchIndexRoom
            ? 0
            : std::min({count, BatchVertexRoom / vertexCount, BatchIndexRoom / size_t(indexCount)});
    const bool batches = batchRoom > 1 && batchVertices.reserve(batchRoom * vertexCount * 3) &&
                         batchIndices.reserve(batchRoom * size_t(indexCount)) &&
                         (!texCoords || batchTexCoords.reserve(batchRoom * vertexCount * 2));

    // Whether the model-view holds an object's matrix rather than the saved view.
    bool moved = false;
    bool firstDraw = true;
    for (size_t i = 0; i < count;) {
        VekObject3D* object = objects[i];
        if (!object || object->drawsNothing()) {
            ++i;
            continue;
        }
        // The objects that follow with the same plain colour join this one's batch.
        float color[4];
        size_t end = i + 1;
        size_t copies = 1;
        // If the first object of a group needs vertex colours, it is drawn alone in the branch
        // below.
        if (batches && object->plainDrawColor(mesh, vertexCount, color)) {
            float next[4];
            for (; end < count && copies < batchRoom; ++end) {
                const VekObject3D* other = objects[end];
                if (!other || other->drawsNothing())
                    continue;
                if (!other->plainDrawColor(mesh, vertexCount, next) || !sameColor(color, next))
                    break;
                ++copies;
            }
        }
        if (copies > 1) {
            // Batched vertices already carry each object's matrix, so the model-view must be the
            // saved view alone.
            if (moved)
                stack->reload();
            moved = false;
            drawBatch(objects + i, end - i, texCoords, layerColor);
            // A software driver's rasteriser threads start on the batch while this thread
            // prepares the next one, instead of waiting for the frame's end.
            glFlush();
            // The mesh's own arrays again for objects drawn alone after the batch.
            glVertexPointer(3, GL_FLOAT, 0, mesh->vertices());
            if (withNormals)
                glEnableClientState(GL_NORMAL_ARRAY);
            if (texCoords)
                glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        } else {
            if (moved)
                // The saved view again, in place of the pop and push between two objects drawn
                // alone.
                stack->reload();
            // Sphere mapping leaves the coordinate array as it was: disabled by the object
            // drawn before.
            if (!firstDraw && sphereMap)
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            // After the reload above, each object's matrix is applied exactly once, onto the saved
            // view.
            object->worldMatrix_.multModelView();
            moved = true;
            object->applyMeshColors(mesh, vertexCount);
            if (layerColor)
                layerColor->applyGL();
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, mesh->triangles());
        }
        firstDraw = false;
        i = end;
    }

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    restoreBodyState();
    // The pop returns the model-view that was pushed at the start of the run.
    stack->pop();
}

void VekObject3D::drawBatch(VekObject3D* const* objects, size_t count, const VekPoint2F* texCoords,
                            const VekColor4F* layerColor) {
    const VekObject3D* first = nullptr;
    VekMesh* mesh = objects[0]->mesh_;
    const uint32_t vertexCount = mesh->vertexCount();
    const uint32_t indexCount = mesh->triangleCount() * 3;
    const VekPoint3F* source = mesh->vertices();
    const GLuint* triangles = reinterpret_cast<const GLuint*>(mesh->triangles());
    float* vertices = batchVertices.data();
    float* coords = texCoords ? batchTexCoords.data() : nullptr;
    GLuint* indices = batchIndices.data();
    size_t done = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + PrefetchDistance < count && objects[i + PrefetchDistance])
            objects[i + PrefetchDistance]->prefetch();
        const VekObject3D* object = objects[i];
        if (!object || object->drawsNothing())
            continue;
        if (!first)
            first = object;
        // In single precision, as GL applies the matrix.
        const double* m = object->worldMatrix_.getData();
        float f[16];
        for (int k = 0; k < 16; ++k)
            f[k] = float(m[k]);
        // For example, with 24 vertices the third drawn object (done 2) writes from float 144, and
        // its index 5 becomes 53.
        float* out = vertices + done * vertexCount * 3;
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const float x = source[v].x();
            const float y = source[v].y();
            const float z = source[v].z();
            // The matrix is column-major: elements 12 to 14 hold the translation.
            out[0] = f[0] * x + f[4] * y + f[8] * z + f[12];
            out[1] = f[1] * x + f[5] * y + f[9] * z + f[13];
            out[2] = f[2] * x + f[6] * y + f[10] * z + f[14];
            out += 3;
        }
        if (coords)
            std::copy_n(reinterpret_cast<const float*>(texCoords), size_t(vertexCount) * 2,
                        coords + done * vertexCount * 2);
        const GLuint base = GLuint(done * vertexCount);
        GLuint* index = indices + done * indexCount;
        for (uint32_t k = 0; k < indexCount; ++k)
            index[k] = triangles[k] + base;
        ++done;
    }
    // Unlit and without sphere mapping nothing reads the normals.
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    if (coords)
        glTexCoordPointer(2, GL_FLOAT, 0, coords);
    // Every object of the batch has this colour.
    const_cast<VekObject3D*>(first)->applyMeshColors(mesh, vertexCount);
    if (layerColor)
        layerColor->applyGL();
    // done can be smaller than count when some objects of the span draw nothing.
    glDrawElements(GL_TRIANGLES, GLsizei(done * indexCount), GL_UNSIGNED_INT, indices);
}
