#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>
#include <string>

// What a font set is asked for: a font file by name (extension included), or a height
// expression (an optional operator "~", ">=", ">", "<=" or "<", a number and an optional unit
// "pt") with an optional family name and the attribute bits that must be set. Owns its texts;
// everything starts unset.
class VekFontRequirements : public VekObject {
public:
    VekFontRequirements() = default;
    ~VekFontRequirements() override = default;

    // Null removes the text.
    void setHeight(const char* expression) { assign(height_, expression); }
    void setFileName(const char* name) { assign(fileName_, name); }
    void setFamilyName(const char* name) { assign(familyName_, name); }
    // Borrowed (owned by the requirements); null when unset.
    const char* getHeight() const { return text(height_); }
    const char* getFileName() const { return text(fileName_); }
    const char* getFamilyName() const { return text(familyName_); }
    // VekFontAttributes bits.
    void setAttributes(uint8_t mask) { attributes_ = mask; }
    uint8_t getAttributes() const { return attributes_; }

private:
    static void assign(std::optional<std::string>& field, const char* value) {
        if (value)
            field = value;
        else
            field.reset();
    }
    static const char* text(const std::optional<std::string>& s) {
        return s ? s->c_str() : nullptr;
    }

    std::optional<std::string> height_;
    std::optional<std::string> fileName_;
    std::optional<std::string> familyName_;
    uint8_t attributes_ = 0;
};
