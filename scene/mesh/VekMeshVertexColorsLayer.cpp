/*
 * Holds per-vertex colours as count × components floats, with 1 to 4 components each. It edits
 * them in bulk: fills, alpha changes, blending with one colour, and shading from a direction or a
 * light against a mesh's vertex or face normals. The fills and setters return -1 when nothing is
 * allocated, and the shading methods return -2. For drawing, drawComponents and expandForDrawing
 * widen one- and two-component data to rgb or rgba.
 */
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekLight.h"

#include <algorithm>
#include <new>

namespace {

// The shading factor of a normal against the direction the light travels: 1 facing it, the
// minimum facing away.
float shadeFactor(const VekPoint3F& direction, const VekPoint3F& normal, float minimum) {
    // Worked: a minimum of 0.2 and a dot of 0 give 0.2 + 0.8 × 1 × 0.5 = 0.6; a dot of -1 gives 1,
    // and a dot of 1 gives 0.2.
    return minimum + (1.0f - minimum) * (1.0f - direction.dot(normal)) * 0.5f;
}

} // namespace

VekMeshVertexColorsLayer::VekMeshVertexColorsLayer() = default;

VekMeshVertexColorsLayer::~VekMeshVertexColorsLayer() = default;

void VekMeshVertexColorsLayer::setName(const char* name) {
    if (name && *name)
        name_ = name;
    else
        name_.reset();
}

void VekMeshVertexColorsLayer::setEnabled(bool on) {
    if (on)
        flags_ &= uint8_t(~VekMeshVertexColorsLayerFlags::Disabled);
    else
        flags_ |= VekMeshVertexColorsLayerFlags::Disabled;
}

int32_t VekMeshVertexColorsLayer::allocateValues(uint32_t count, uint8_t components) {
    // Too many components is refused before anything is freed, so -4 leaves the current values in
    // place.
    if (components > 4)
        return -4;
    if (count == 0 || components == 0) {
        freeValues();
        return -1;
    }
    if (values_ && count_ == count && components_ == components)
        return 2;
    // The size is multiplied in size_t rather than 32 bits, and the trailing () zeroes every
    // float.
    values_.reset(new (std::nothrow) float[size_t(count) * components]());
    if (!values_) {
        // Without storage the counts also go to 0, so the loops bounded by count_ do nothing.
        count_ = 0;
        components_ = 0;
        return -3;
    }
    count_ = count;
    components_ = components;
    return 0;
}

int32_t VekMeshVertexColorsLayer::freeValues() {
    values_.reset();
    count_ = 0;
    components_ = 0;
    return 0;
}

int32_t VekMeshVertexColorsLayer::isCompatible(const VekMeshVertexColorsLayer* other) const {
    return other && other->count_ == count_ && other->components_ == components_ ? 1 : 0;
}

int32_t VekMeshVertexColorsLayer::fillOnes() {
    if (!values_)
        return -1;
    std::fill_n(values_.get(), size_t(count_) * components_, 1.0f);
    return 0;
}

int32_t VekMeshVertexColorsLayer::clearColors() {
    if (!values_)
        return -1;
    std::fill_n(values_.get(), size_t(count_) * components_, 0.0f);
    // With four components each vertex ends as 0, 0, 0, 1 (opaque black); other layouts stay all
    // zero, including the alpha of a grey-alpha pair.
    if (components_ == 4)
        for (uint32_t i = 0; i < count_; ++i)
            values_[size_t(i) * 4 + 3] = 1.0f;
    return 0;
}

int32_t VekMeshVertexColorsLayer::fill(const VekColor4F* color) {
    if (!values_ || !color)
        return -1;
    const float rgba[4] = {color->red(), color->green(), color->blue(), color->alpha()};
    float* v = values_.get();
    for (uint32_t i = 0; i < count_; ++i)
        for (uint8_t k = 0; k < components_; ++k)
            *v++ = rgba[k];
    return 0;
}

int32_t VekMeshVertexColorsLayer::setRGB(const VekColor3F* color) {
    if (!values_ || !color)
        return -1;
    // Needs rgb slots; the alpha of an rgba layer is left as it was.
    if (components_ < 3)
        return -2;
    for (uint32_t i = 0; i < count_; ++i) {
        float* v = &values_[size_t(i) * components_];
        v[0] = color->red();
        v[1] = color->green();
        v[2] = color->blue();
    }
    return 0;
}

int32_t VekMeshVertexColorsLayer::setGray(float value) {
    const VekColor3F grey(value, value, value);
    return setRGB(&grey);
}

int32_t VekMeshVertexColorsLayer::setAlpha(float value) {
    if (!values_)
        return -1;
    // Only rgba layers have an alpha slot here, so a grey-alpha pair gives -2.
    if (components_ != 4)
        return -2;
    for (uint32_t i = 0; i < count_; ++i)
        values_[size_t(i) * 4 + 3] = value;
    return 0;
}

void VekMeshVertexColorsLayer::multiplyAlpha(float factor) {
    // Factors of 1 or more are skipped, and so is NaN, because the test reads as not-below-1.
    if (!values_ || components_ != 4 || !(factor < 1.0f))
        return;
    for (uint32_t i = 0; i < count_; ++i)
        values_[size_t(i) * 4 + 3] *= factor;
}

void VekMeshVertexColorsLayer::blendColor(const VekColor4F* color, uint8_t mode) {
    // Only rgb and rgba layers are blended. Mode 0 replaces, 2 lays the colour over the value with
    // premultiplied alpha, 3 adds and 4 multiplies; any other mode changes nothing.
    if (!color || !values_ || (components_ != 3 && components_ != 4))
        return;
    VekColor4F c(color);
    float keep = 1.0f;
    // For example, red 1 with alpha 0.5 in mode 2 over a red value of 0.2 gives 0.2 × 0.5 + 0.5 =
    // 0.6.
    if (mode == 2) {
        c.premultiplyAlpha();
        keep = 1.0f - c.alpha();
    } else if (mode != 0 && mode != 3 && mode != 4) {
        return;
    }
    const float rgba[4] = {c.red(), c.green(), c.blue(), c.alpha()};
    float* v = values_.get();
    for (uint32_t i = 0; i < count_; ++i) {
        for (uint8_t k = 0; k < components_; ++k, ++v) {
            switch (mode) {
            case 0:
                *v = rgba[k];
                break;
            case 2:
                *v = *v * keep + rgba[k];
                break;
            case 3:
                *v += rgba[k];
                break;
            default:
                *v *= rgba[k];
                break;
            }
        }
    }
}

void VekMeshVertexColorsLayer::shadeColor(uint32_t i, float factor) {
    // The alpha of an rgba colour is left alone; every other component is shaded, the alpha of
    // a grey-alpha colour included.
    const uint8_t shaded = components_ == 4 ? 3 : components_;
    // There is no bounds check here: every caller keeps i below count_.
    float* v = &values_[size_t(i) * components_];
    for (uint8_t k = 0; k < shaded; ++k)
        v[k] *= factor;
}

int32_t VekMeshVertexColorsLayer::applyDirectionalShade(const VekPoint3F* direction,
                                                        const VekMesh* mesh, uint32_t flags,
                                                        float minimum) {
    if (!direction || direction->isZero() || !mesh)
        return -1;
    if (!values_ || count_ == 0 || components_ == 0)
        return -2;
    // A minimum of 1 or more would shade nothing, so the loop is skipped and 1 reports that.
    if (minimum >= 1.0f)
        return 1;
    // Vertex normals win when both flag bits are set, and only normals that have a colour are
    // used.
    if (flags & VekMeshShadeFlags::VertexNormals) {
        const VekPoint3F* normals = mesh->vertexNormals();
        if (!normals)
            return -3;
        const uint32_t n = std::min(mesh->vertexNormalCount(), count_);
        for (uint32_t i = 0; i < n; ++i)
            shadeColor(i, shadeFactor(*direction, normals[i], minimum));
        return 0;
    }
    if (!(flags & VekMeshShadeFlags::FaceNormals))
        return -3;
    const VekPoint3F* normals = mesh->faceNormals();
    const VekPoint3I* triangles = mesh->triangles();
    if (!normals)
        return -3;
    // Face normals without triangles cannot reach any vertex, so 0 is returned with nothing
    // changed.
    if (!triangles)
        return 0;
    const uint32_t n = std::min(mesh->faceNormalCount(), mesh->triangleCount());
    // A vertex shared by several triangles is shaded once, by the first listed triangle that uses
    // it; for example, vertex 4 in triangles 0 and 2 gets triangle 0's factor.
    std::vector<uint8_t> shaded(count_, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const float factor = shadeFactor(*direction, normals[i], minimum);
        for (int32_t corner = 0; corner < 3; ++corner) {
            // Indices come from files; a negative one wraps high and is skipped too.
            const uint32_t v = uint32_t(triangles[i].component(corner));
            if (v >= count_ || shaded[v])
                continue;
            shadeColor(v, factor);
            shaded[v] = 1;
        }
    }
    return 0;
}

int32_t VekMeshVertexColorsLayer::applyLight(const VekLight* light, const VekMesh* mesh,
                                             const VekGLMatrix4x4* matrix) {
    if (!light || !mesh)
        return -1;
    const VekPoint3F* lightDirection = light->direction();
    if (!lightDirection || !values_ || count_ == 0 || components_ == 0)
        return -2;
    VekPoint3F d = *lightDirection;
    if (matrix) {
        // With a matrix, the direction is transformed by the inverse built from it and then
        // normalised again.
        VekGLMatrix4x4 inverse(*matrix);
        // A matrix without an inverse (an object not updated yet) leaves the world direction.
        if (inverse.invertRotation(true)) {
            d = inverse.transformPoint(&d);
            d.normalize();
        }
    }
    const float minimum = light->ambient();
    if (const VekPoint3F* normals = mesh->vertexNormals()) {
        const uint32_t n = std::min(mesh->vertexNormalCount(), count_);
        for (uint32_t i = 0; i < n; ++i)
            shadeColor(i, shadeFactor(d, normals[i], minimum));
        return 0;
    }
    const VekPoint3F* normals = mesh->faceNormals();
    if (!normals)
        return -3;
    const VekPoint3I* triangles = mesh->triangles();
    const uint32_t n = triangles ? std::min(mesh->faceNormalCount(), mesh->triangleCount()) : 0;
    for (uint32_t i = 0; i < n; ++i) {
        const float p = d.dot(normals[i]);
        // Unlike shadeFactor, this path scales by how far the face turns towards the light and
        // gives 0 to faces turned away. With a minimum of 0.2, p = -0.5 gives 0.6 and p = 0.3
        // gives 0. A shared vertex is multiplied once for each triangle that uses it.
        const float factor = p < 0.0f ? minimum + (1.0f - minimum) * -p : 0.0f;
        for (int32_t corner = 0; corner < 3; ++corner) {
            const uint32_t v = uint32_t(triangles[i].component(corner));
            if (v < count_)
                shadeColor(v, factor);
        }
    }
    return 0;
}

VekMeshVertexColorsLayer* VekMeshVertexColorsLayer::clone() const {
    auto* layer = new (std::nothrow) VekMeshVertexColorsLayer;
    if (!layer)
        return nullptr;
    // Values and alphaOnly_ are copied only when the new storage was made; otherwise an empty
    // layer comes back, not null. Name and flags are left to cloneNamed.
    if (values_ && layer->allocateValues(count_, components_) == 0) {
        std::copy_n(values_.get(), size_t(count_) * components_, layer->values_.get());
        layer->alphaOnly_ = alphaOnly_;
    }
    return layer;
}

VekMeshVertexColorsLayer* VekMeshVertexColorsLayer::cloneNamed() const {
    VekMeshVertexColorsLayer* layer = clone();
    if (layer) {
        layer->name_ = name_;
        layer->flags_ = flags_;
    }
    return layer;
}

int32_t VekMeshVertexColorsLayer::copyTo(VekMeshVertexColorsLayer* target) const {
    if (!target)
        return -1;
    if (target == this)
        return 0;
    if (name_)
        target->name_ = name_;
    // Both 0 (new storage) and 2 (same shape kept) mean the target has room. If that allocation
    // fails, the target is left empty and 0 is still returned.
    if (values_ && target->allocateValues(count_, components_) >= 0)
        std::copy_n(values_.get(), size_t(count_) * components_, target->values_.get());
    else if (!values_)
        target->freeValues();
    target->alphaOnly_ = alphaOnly_;
    target->flags_ = flags_;
    return 0;
}

uint8_t VekMeshVertexColorsLayer::drawComponents() const {
    // Layouts for drawing: 1 component gives 3 (grey), or 4 when it holds only alpha; 2 (grey and
    // alpha) gives 4; 3 and 4 stay as they are; no values give 0.
    if (!values_)
        return 0;
    if (components_ == 1)
        return alphaOnly_ ? 4 : 3;
    return components_ == 2 ? 4 : components_;
}

uint8_t VekMeshVertexColorsLayer::expandForDrawing(std::vector<float>* out) const {
    const uint8_t target = drawComponents();
    if (!out || target == 0)
        return 0;
    out->resize(size_t(count_) * target);
    float* o = out->data();
    const float* v = values_.get();
    for (uint32_t i = 0; i < count_; ++i, o += target, v += components_) {
        switch (components_) {
        case 1:
            // An alpha-only value becomes white with that alpha; otherwise it becomes grey, with r
            // = g = b.
            if (alphaOnly_)
                VekColor4F::storeRGBA(o, 1.0f, 1.0f, 1.0f, v[0]);
            else
                o[0] = o[1] = o[2] = v[0];
            break;
        case 2:
            VekColor4F::storeRGBA(o, v[0], v[0], v[0], v[1]);
            break;
        default:
            std::copy_n(v, components_, o);
            break;
        }
    }
    return target;
}
