#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>
#include <string>

// The header of one VEKFNT file read without its glyphs or atlas: what a font set offers to
// choose from (height and baseline in pixels, attributes, names) and the path to load the font
// from. Owns its texts.
class VekFontInfo : public VekObject {
public:
    VekFontInfo() = default;
    ~VekFontInfo() override = default;
    VekFontInfo* retain() {
        VekObject::retain();
        return this;
    }

    // A new info read from path, in out (caller owns one reference): load's result. -1 null path,
    // null out or out already holding an info; -2 no memory; a failed load leaves out null.
    static int32_t create(const char* path, VekFontInfo** out);

    // Replaces everything by the file's header: 0; -1 null path; -2 the file cannot be read; -3
    // it is empty or not JSON (both leave the info as it was).
    int32_t load(const char* path);
    // Every text removed, the numbers 0.
    void clear();

    // Borrowed (owned by the info); null when not read.
    const char* getPath() const { return text(path_); }
    // The name part of the path, extension included.
    const char* getFileName() const { return text(fileName_); }
    const char* getName() const { return text(name_); }
    const char* getFamilyName() const { return text(familyName_); }
    const char* getTextureFileName() const { return text(textureFileName_); }
    uint16_t getHeight() const { return height_; }
    uint16_t getBaseline() const { return baseline_; }
    // VekFontAttributes; 0 when the file names none.
    uint8_t getAttributes() const { return attributes_; }
    // Elements of "characters", at most 65535.
    uint16_t getCharacterCount() const { return characterCount_; }

private:
    static const char* text(const std::optional<std::string>& s) {
        return s ? s->c_str() : nullptr;
    }

    std::optional<std::string> path_;
    std::optional<std::string> fileName_;
    std::optional<std::string> name_;
    std::optional<std::string> familyName_;
    uint16_t height_ = 0;
    uint16_t baseline_ = 0;
    uint8_t attributes_ = 0;
    std::optional<std::string> textureFileName_;
    uint16_t characterCount_ = 0;
};
