#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VekColor3F;
class VekColor4F;
class VekGLMatrix4x4;
class VekLight;
class VekMesh;
class VekPoint3F;

// Bits of a colour layer's flags.
namespace VekMeshVertexColorsLayerFlags {
constexpr uint8_t Disabled = 1;
} // namespace VekMeshVertexColorsLayerFlags

// Which normals VekMeshVertexColorsLayer::applyDirectionalShade shades by.
namespace VekMeshShadeFlags {
constexpr uint32_t VertexNormals = 4;
constexpr uint32_t FaceNormals = 8;
} // namespace VekMeshShadeFlags

// One colour per vertex of a mesh, of 1 (grey or alpha), 2 (grey and alpha), 3 (rgb) or 4 (rgba)
// float components stored colour after colour, with the operations that tint, fade and shade
// them on the CPU (objects compute their drawn colours with these). Owns its values. Operations
// on an empty layer change nothing; colours are indexed by the mesh's vertex indices, and an
// index the layer has no colour for is skipped.
class VekMeshVertexColorsLayer : public VekObject {
public:
    VekMeshVertexColorsLayer();
    ~VekMeshVertexColorsLayer() override;

    // Null or empty deletes the name.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }
    uint8_t flags() const { return flags_; }
    void setFlags(uint8_t flags) { flags_ = flags; }
    void setEnabled(bool on);
    bool isEnabled() const { return !(flags_ & VekMeshVertexColorsLayerFlags::Disabled); }

    // count colours of components floats (zeros until written): 0; 2 when exactly these exist
    // already (kept); -4 for more than 4 components (nothing changes); a count or components of 0
    // frees the values and gives -1; -3 (empty) when memory runs out.
    int32_t allocateValues(uint32_t count, uint8_t components);
    int32_t freeValues();
    // Owned by the layer; null when empty.
    float* values() const { return values_.get(); }
    uint32_t count() const { return count_; }
    uint8_t components() const { return components_; }
    // A one-component layer holds alpha rather than grey (files say "alpha"); it travels with
    // the values, so clones and copies keep it. Meaningless for other layers.
    void setAlphaOnly(bool on) { alphaOnly_ = on; }
    bool isAlphaOnly() const { return alphaOnly_ && components_ == 1; }
    // 1 when the other has the same count and components; 0 otherwise or for null.
    int32_t isCompatible(const VekMeshVertexColorsLayer* other) const;

    // Whole-layer setters: 0, or -1 on an empty layer (or for a null colour).
    int32_t fillOnes();
    // Opaque black on rgba layers, zeros on the others.
    int32_t clearColors();
    // Each colour takes the first `components` of r, g, b, a.
    int32_t fill(const VekColor4F* color);
    // Red, green and blue of every colour; -2 on a layer of fewer than 3 components, which has
    // no such channels.
    int32_t setRGB(const VekColor3F* color);
    int32_t setGray(float value);
    // The alpha of every colour; -2 unless the layer is rgba.
    int32_t setAlpha(float value);
    // Every alpha times factor, when factor < 1 and the layer is rgba; else nothing.
    void multiplyAlpha(float factor);

    // Combines a colour into every colour of an rgb or rgba layer by a VekBlendMode: 0 replace,
    // 2 alpha over (the colour premultiplied), 3 add, 4 multiply; other modes, other layers and
    // a null colour change nothing.
    void blendColor(const VekColor4F* color, uint8_t mode);
    // Darkens the colours by how far their normal turns from the direction the light travels:
    // factor = minimum + (1 - minimum) * (1 - dot(direction, normal)) / 2 on every component but
    // the alpha of rgba layers. Flags (VekMeshShadeFlags) choose vertex normals, else face
    // normals, where each vertex is shaded once, by the first triangle that names it. 0; 1 when
    // minimum >= 1 (nothing to do); -1 null or zero direction or null mesh; -2 empty layer; -3
    // the mesh lacks the chosen normals or no kind is chosen.
    int32_t applyDirectionalShade(const VekPoint3F* direction, const VekMesh* mesh, uint32_t flags,
                                  float minimum);
    // Shades by the light's direction and ambient, brought into the object's space through the
    // inverse rotation of matrix when given. Vertex normals as above; else face normals, where
    // faces turned away get 0 and a vertex is shaded once per triangle that names it. 0; -1 null
    // light or mesh; -2 no direction or empty layer; -3 the mesh has no normals.
    int32_t applyLight(const VekLight* light, const VekMesh* mesh, const VekGLMatrix4x4* matrix);

    // Caller owns one reference; null when memory ran out. clone: values only (no name, flags
    // 0); cloneNamed: the name and flags too.
    VekMeshVertexColorsLayer* clone() const;
    VekMeshVertexColorsLayer* cloneNamed() const;
    // The target gets the name (when this layer has one), the values and the flags: 0; -1 for a
    // null target.
    int32_t copyTo(VekMeshVertexColorsLayer* target) const;

    // GL draws colour arrays of 3 or 4 components only: 3 for grey and rgb layers, 4 for alpha,
    // grey-alpha and rgba layers, 0 when empty.
    uint8_t drawComponents() const;
    // The colours as drawComponents() floats each, in out (resized; its storage is reused, so a
    // kept vector costs no allocation once grown). A grey v becomes (v, v, v), an alpha v
    // (1, 1, 1, v), grey-alpha (v, a) becomes (v, v, v, a). Returns the components written, 0
    // for an empty layer or a null out.
    uint8_t expandForDrawing(std::vector<float>* out) const;

    VekMeshVertexColorsLayer* retain() {
        VekObject::retain();
        return this;
    }

private:
    // Multiplies the shaded components of colour i (all but an rgba alpha) by factor.
    void shadeColor(uint32_t i, float factor);

    std::optional<std::string> name_;
    uint8_t flags_ = 0;
    std::unique_ptr<float[]> values_;
    uint32_t count_ = 0;
    uint8_t components_ = 0;
    bool alphaOnly_ = false;
};
