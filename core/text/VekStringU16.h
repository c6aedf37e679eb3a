#pragma once

#include "core/text/VekString.h"

#include <cstdint>
#include <string>

class VekCharFilter;

// Text for the screen: a length-counted run of 16-bit characters without terminator. Every change
// builds a buffer of the exact new length; an empty string holds no buffer. A plain string has one
// part, part 0, which is the whole text; split strings override the part operations.
class VekStringU16 : public VekString {
public:
    VekStringU16() = default;
    // A copy of other; empty for null.
    explicit VekStringU16(const VekStringU16* other);
    VekStringU16(const uint16_t* units, uint32_t count);
    // 8-bit text up to its terminator, decoded with the given escapes (VekTextEscapes).
    VekStringU16(const char* text, uint32_t escapes);
    ~VekStringU16() override;

    uint8_t stringType() const override;
    uint8_t isSplit() const override;

    virtual void clearParts();
    virtual uint8_t hasNoParts() const;
    // Null or empty sources leave the string empty.
    virtual void setString(const VekStringU16* other);
    virtual void setText(const char* text, uint32_t escapes);
    virtual void setChars(const uint16_t* units, uint32_t count);
    // Null or empty sources change nothing.
    virtual void appendString(const VekStringU16* other);
    virtual void appendText(const char* text, uint32_t escapes);
    virtual void appendChars(const uint16_t* units, uint32_t count);
    // Before the unit at position; at or past the end appends.
    virtual void insertString(uint32_t position, const VekStringU16* other);
    virtual void insertText(uint32_t position, const char* text, uint32_t escapes);
    virtual void insertChars(uint32_t position, const uint16_t* units, uint32_t count);
    // count units from position, clamped to the end.
    virtual void remove(uint32_t position, uint32_t count);
    // Part 0 is the whole text; other parts are null (length untouched).
    virtual const uint16_t* part(uint32_t index, uint32_t* length) const;
    // 0 after copying part 0 into target; -1 for another index or a null target.
    virtual int32_t copyPart(uint32_t index, VekStringU16* target) const;
    virtual uint32_t partLength(uint32_t index) const;
    virtual uint32_t partCount() const;
    virtual uint32_t length() const;
    // The character index of an offset in a part, clamped to the last index.
    virtual uint32_t indexOfPartOffset(uint32_t offset, uint32_t partIndex) const;
    // The part holding an index and the offset in it; returns the index clamped to the length.
    virtual uint32_t locateOffset(uint32_t offset, uint32_t* offsetInPart,
                                  uint32_t* partIndex) const;
    // 1 nothing to do (escapes 0 or empty), 0 done, -2 failure with the text unchanged.
    virtual int32_t encodeEntities(uint32_t escapes);
    virtual int32_t decodeEntities(uint32_t escapes);
    virtual void clear();

    // Null when empty.
    const uint16_t* chars() const { return characters_; }
    std::string toString(uint32_t escapes) const;
    // -1 when this string is empty or target is null; else target gets count units from start
    // (cleared when start is past the end) and 0 is returned.
    int32_t substring(uint32_t start, uint32_t count, VekStringU16* target) const;
    // Keeps the units the filter accepts; 1 when the length changed.
    int32_t filter(const VekCharFilter* filter);
    VekStringU16* retain() {
        VekObject::retain();
        return this;
    }

protected:
    // Takes the buffer (new[], exactly length units, or null for empty) in place of the text.
    void adopt(uint16_t* buffer, uint32_t length);

private:
    using EntityConversion = int32_t (*)(const uint16_t*, uint32_t, uint16_t**, uint32_t*,
                                         uint32_t);

    // A new buffer with count units inserted at position; false when memory ran out.
    bool splice(uint32_t position, const uint16_t* units, uint32_t count);
    // The text through one of VekCharCodec's entity conversions; codes as encodeEntities.
    int32_t convertEntities(uint32_t escapes, EntityConversion convert);

    uint16_t* characters_ = nullptr;
    uint32_t length_ = 0;
};
