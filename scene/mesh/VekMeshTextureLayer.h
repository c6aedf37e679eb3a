#pragma once

#include "core/math/VekPoint2F.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VekColor4F;

// Bits of a texture layer's flags.
namespace VekMeshTextureLayerFlags {
constexpr uint8_t Disabled = 1;
// The draw generates s and t (sphere mapping) instead of using the coordinates.
constexpr uint8_t SphereMap = 2;
} // namespace VekMeshTextureLayerFlags

// One set of texture coordinates of a mesh (u, v per vertex) with the choice of texture: a slot
// of the mesh's texture table, or an array of slot numbers whose first entry counts, wrap modes
// (VekWrapMode codes) and an optional colour made current before the layer is drawn. A new layer
// has no name, no arrays, no colour, repeat on both axes and texture index -1 (none). Owns its
// arrays and colour.
class VekMeshTextureLayer : public VekObject {
public:
    VekMeshTextureLayer();
    ~VekMeshTextureLayer() override;

    // Null or empty deletes the name.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }

    uint8_t flags() const { return flags_; }
    void setFlags(uint8_t flags) { flags_ = flags; }
    void setEnabled(bool on);
    bool isEnabled() const { return !(flags_ & VekMeshTextureLayerFlags::Disabled); }
    void setSphereMap(bool on);
    bool usesSphereMap() const { return flags_ & VekMeshTextureLayerFlags::SphereMap; }
    void setWrapModes(uint8_t s, uint8_t t);
    // Axis 0 is s, any other t.
    uint8_t wrapMode(uint32_t axis) const { return axis == 0 ? wrapS_ : wrapT_; }

    // n zeroed coordinates: 0; 2 when n coordinates exist already (kept); n = 0 frees them and
    // gives -1; -3 (none) when memory runs out.
    int32_t allocateTexCoords(uint32_t n);
    int32_t freeTexCoords();
    uint32_t texCoordCount() const { return texCoordCount_; }
    // Owned by the layer; null when there are none.
    VekPoint2F* texCoords() const { return texCoords_.get(); }
    // -1 when i is not below the count, else 0.
    int32_t setTexCoord(uint32_t i, float u, float v);

    // Over every coordinate.
    void offsetUV(float du, float dv);
    void offsetU(float d);
    void offsetV(float d);
    // Coordinate i = source coordinate i plus the offset, for i below this layer's count; the
    // source must have as many. Null sources are ignored.
    void setTexCoordsOffsetFrom(const VekPoint2F* source, float du, float dv);
    void setTexCoordsOffsetUFrom(const VekPoint2F* source, float du);
    void setTexCoordsOffsetVFrom(const VekPoint2F* source, float dv);
    void scaleUV(float su, float sv);
    void scaleU(float s);
    void scaleV(float s);

    // The texture slot; -1 none.
    void setTexIndex(int16_t index) { texIndex_ = index; }
    int16_t texIndex() const { return texIndex_; }
    // n entries (zeroed): 0; 2 when n exist already (kept); n = 0 frees them and gives -1; -3
    // (none) when memory runs out.
    int32_t allocateTexIndices(uint32_t n);
    int32_t freeTexIndices();
    uint32_t texIndexCount() const { return texIndexCount_; }
    // Owned by the layer; null when there are none.
    uint16_t* texIndices() const { return texIndices_.get(); }
    // -1 out of range, else 0.
    int32_t setTexIndexAt(uint32_t i, uint16_t value);
    // The entry read as signed 16 bits (65535 reads -1); -1 out of range.
    int32_t texIndexAt(uint32_t i) const;
    // The slot the draw uses: the texture index when set, else the first entry of the index
    // array, else 0.
    int32_t effectiveTexIndex() const;

    // Copied into the existing colour, else a copy becomes the colour; null is ignored.
    void setColor(const VekColor4F* color);
    // As setColor, but null deletes the colour.
    void setColorFrom(const VekColor4F* color);
    // Owned by the layer; null when there is none.
    VekColor4F* color() const { return color_.get(); }

    // The target gets the name (when this layer has one), copies of both arrays, the colour,
    // texture index, wrap modes and flags: 0; -1 for a null target.
    int32_t copyTo(VekMeshTextureLayer* target) const;

    VekMeshTextureLayer* retain() {
        VekObject::retain();
        return this;
    }

private:
    std::optional<std::string> name_;
    uint8_t flags_ = 0;
    uint8_t wrapS_ = 0;
    uint8_t wrapT_ = 0;
    std::unique_ptr<VekPoint2F[]> texCoords_;
    uint32_t texCoordCount_ = 0;
    std::unique_ptr<uint16_t[]> texIndices_;
    uint32_t texIndexCount_ = 0;
    std::unique_ptr<VekColor4F> color_;
    int16_t texIndex_ = -1;
};
