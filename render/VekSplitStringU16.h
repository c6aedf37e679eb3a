#pragma once

#include "core/text/VekStringU16.h"

#include <cstdint>
#include <memory>

class VekDrawTextStyle;
class VekFont;

// One part of a split string: the index of its first unit in the text and its unit count. Parts
// never hold the line break or separator that ended them.
struct VekStringPart {
    uint32_t start = 0;
    uint32_t length = 0;
};

// A VekStringU16 divided into parts, normally lines: at line breaks (LF, CR) and an optional
// separator, or by word wrapping to a width measured with a bitmap font. Fonts measure and draw
// it part by part. Owns its parts. Any change of the text drops them, and an operation that needs
// parts and finds none splits at line breaks first (keeping empty lines); length() is the sum of
// the parts' lengths. An empty text has the one part {0, 0}.
class VekSplitStringU16 : public VekStringU16 {
public:
    // Bits of split's and wrap's options.
    static constexpr uint32_t SkipEmpty = 1;

    // Status of split and wrap.
    static constexpr int32_t Split = 0;
    static constexpr int32_t EmptyText = 1;
    // No memory for the single part of an empty text, or (wrap) a null font.
    static constexpr int32_t NoPart = -1;
    static constexpr int32_t NoWorkMemory = -2;
    static constexpr int32_t NoPartsMemory = -3;
    static constexpr int32_t NoFallbackMemory = -4;

    VekSplitStringU16() = default;
    explicit VekSplitStringU16(const VekStringU16* other);
    VekSplitStringU16(const uint16_t* units, uint32_t count);
    VekSplitStringU16(const char* text, uint32_t escapes);
    ~VekSplitStringU16() override = default;

    uint8_t stringType() const override;
    uint8_t isSplit() const override;
    void clearParts() override;
    uint8_t hasNoParts() const override;

    void setString(const VekStringU16* other) override;
    void setText(const char* text, uint32_t escapes) override;
    void setChars(const uint16_t* units, uint32_t count) override;
    void appendString(const VekStringU16* other) override;
    void appendText(const char* text, uint32_t escapes) override;
    void appendChars(const uint16_t* units, uint32_t count) override;
    void insertString(uint32_t position, const VekStringU16* other) override;
    void insertText(uint32_t position, const char* text, uint32_t escapes) override;
    void insertChars(uint32_t position, const uint16_t* units, uint32_t count) override;
    void remove(uint32_t position, uint32_t count) override;
    int32_t encodeEntities(uint32_t escapes) override;
    int32_t decodeEntities(uint32_t escapes) override;
    void clear() override;

    // Borrowed (inside the text); null for an index at or past the count (length untouched), or
    // for the empty part of an empty text (length set to 0).
    const uint16_t* part(uint32_t index, uint32_t* length) const override;
    // -1 for a bad index or a null target.
    int32_t copyPart(uint32_t index, VekStringU16* target) const override;
    uint32_t partLength(uint32_t index) const override;
    uint32_t partCount() const override;
    uint32_t length() const override;
    // The text index of offset within the part: its last unit when the offset is past the part
    // (its start when empty); for a part past the count the last index of the text.
    uint32_t indexOfPartOffset(uint32_t offset, uint32_t partIndex) const override;
    // The part that holds a text offset and the offset within it: an offset on a break belongs
    // to the start of the next part, one past every part to the end of the last. Returns the
    // text index the result stands for.
    uint32_t locateOffset(uint32_t offset, uint32_t* offsetInPart,
                          uint32_t* partIndex) const override;

    // Splits at LF, CR and the separator (0 for none); SkipEmpty leaves empty parts out.
    int32_t split(uint16_t separator, uint32_t options);
    int32_t splitLines() { return split(0, 0); }
    // Word wrap: lines break after the last space that fits maxWidth (pixels of the font with
    // the style), a word wider than the line between units, and at line breaks. Spaces that no
    // longer fit are left out of their line's part. SkipEmpty leaves empty lines out.
    int32_t wrap(const VekFont* font, const VekDrawTextStyle* style, uint32_t options,
                 float maxWidth);
    int32_t wrapLines(const VekFont* font, const VekDrawTextStyle* style, float maxWidth) {
        return wrap(font, style, 0, maxWidth);
    }

private:
    // The raw text, breaks included.
    uint32_t textLength() const { return VekStringU16::length(); }
    // Splits at line breaks unless parts of the current text exist. filter() changes the text
    // without a virtual call, so a change of the text's length also counts as new text.
    void ensureParts() const;
    int32_t splitInto(uint16_t separator, uint32_t options) const;
    // The single part {0, 0} of an empty text.
    int32_t emptyPart() const;
    void clearPartsStorage() const {
        parts_.reset();
        partCount_ = 0;
    }
    // Keeps exactly count parts of work: status.
    int32_t store(const VekStringPart* work, uint32_t count, bool skipEmpty) const;

    mutable std::unique_ptr<VekStringPart[]> parts_;
    mutable uint32_t partCount_ = 0;
    mutable uint32_t splitLength_ = 0;
};
