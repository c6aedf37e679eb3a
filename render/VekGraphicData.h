#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>
#include <string>

// Kinds of graphic data, as VekGraphicData::graphicType returns them.
namespace VekGraphicType {
constexpr uint8_t Data = 0;
constexpr uint8_t Texture = 1;
constexpr uint8_t VertexArray = 2;
} // namespace VekGraphicType

// Base of drawable data that is looked up by name (textures, vertex arrays): a name and the hash
// its container finds it by. The hash is stored by whoever registers the object and is never
// derived from the name, so both may differ (a texture's name is its file name, its hash that of
// the whole path).
class VekGraphicData : public VekObject {
public:
    VekGraphicData() = default;
    ~VekGraphicData() override = default;

    // Borrowed (the object holds it); null when unnamed.
    const std::string* getName() const { return name_ ? &*name_ : nullptr; }
    // Copies the text; null removes the name.
    void setName(const char* text);
    void setNameHash(uint32_t hash) { nameHash_ = hash; }
    uint32_t nameHash() const { return nameHash_; }
    // A VekGraphicType value.
    virtual uint8_t graphicType() const { return VekGraphicType::Data; }

private:
    std::optional<std::string> name_;
    uint32_t nameHash_ = 0;
};
