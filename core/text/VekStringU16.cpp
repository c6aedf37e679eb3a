/*
 * Keeps a 16-bit text as an owned new[] buffer of exactly length_ units, null when empty. Every
 * edit builds a complete new buffer and hands it to adopt, which frees the old one last; splice
 * serves all insertions, text input goes through VekCharCodec's decode, and entity conversions
 * through its entity functions. The part operations treat the text as a single part 0.
 */
#include "core/text/VekStringU16.h"

#include "core/text/VekCharCodec.h"
#include "core/text/VekCharFilter.h"

#include <cstring>
#include <new>

VekStringU16::VekStringU16(const VekStringU16* other) {
    setString(other);
}

VekStringU16::VekStringU16(const uint16_t* units, uint32_t count) {
    setChars(units, count);
}

VekStringU16::VekStringU16(const char* text, uint32_t escapes) {
    setText(text, escapes);
}

// The buffer is owned here; delete[] of null for an empty string does nothing.
VekStringU16::~VekStringU16() {
    delete[] characters_;
}

uint8_t VekStringU16::stringType() const {
    return 1;
}

uint8_t VekStringU16::isSplit() const {
    return 0;
}

void VekStringU16::clearParts() {}

uint8_t VekStringU16::hasNoParts() const {
    return 0;
}

void VekStringU16::adopt(uint16_t* buffer, uint32_t length) {
    // The old buffer goes last: the new text may have been built from it.
    uint16_t* old = characters_;
    // A zero length stores no buffer and frees whatever was passed, so empty strings never hold
    // memory.
    characters_ = length > 0 ? buffer : nullptr;
    length_ = length;
    if (length == 0)
        delete[] buffer;
    delete[] old;
}

bool VekStringU16::splice(uint32_t position, const uint16_t* units, uint32_t count) {
    // Example: length 5, position 2, count 3 gives an 8-unit buffer: 2 old units, the 3 new, then
    // the old 3 after them; a position past the end appends.
    if (position > length_)
        position = length_;
    uint64_t total = uint64_t(length_) + count;
    // The new length must fit length_'s 32 bits.
    if (total > UINT32_MAX)
        return false;
    uint16_t* buffer = new (std::nothrow) uint16_t[total];
    if (!buffer)
        return false;
    if (position > 0)
        std::memcpy(buffer, characters_, position * sizeof(uint16_t));
    std::memcpy(buffer + position, units, count * sizeof(uint16_t));
    if (length_ > position)
        std::memcpy(buffer + position + count, characters_ + position,
                    (length_ - position) * sizeof(uint16_t));
    adopt(buffer, uint32_t(total));
    return true;
}

void VekStringU16::setString(const VekStringU16* other) {
    // Copying itself would change nothing, so it is skipped.
    if (other == this)
        return;
    if (!other) {
        clear();
        return;
    }
    setChars(other->characters_, other->length_);
}

void VekStringU16::setText(const char* text, uint32_t escapes) {
    uint16_t* decoded = nullptr;
    uint32_t count = 0;
    if (text && *text)
        VekCharCodec::decode(text, uint32_t(std::strlen(text)), &decoded, &count, escapes);
    // A failed or empty decode leaves decoded null, so the string ends empty.
    adopt(decoded, decoded ? count : 0);
}

void VekStringU16::setChars(const uint16_t* units, uint32_t count) {
    if (!units || count == 0) {
        clear();
        return;
    }
    uint16_t* buffer = new (std::nothrow) uint16_t[count];
    if (!buffer) {
        clear();
        return;
    }
    std::memcpy(buffer, units, count * sizeof(uint16_t));
    adopt(buffer, count);
}

void VekStringU16::appendString(const VekStringU16* other) {
    if (other)
        appendChars(other->characters_, other->length_);
}

void VekStringU16::appendText(const char* text, uint32_t escapes) {
    insertText(length_, text, escapes);
}

void VekStringU16::appendChars(const uint16_t* units, uint32_t count) {
    insertChars(length_, units, count);
}

void VekStringU16::insertString(uint32_t position, const VekStringU16* other) {
    if (other)
        insertChars(position, other->characters_, other->length_);
}

void VekStringU16::insertText(uint32_t position, const char* text, uint32_t escapes) {
    if (!text || !*text)
        return;
    uint16_t* decoded = nullptr;
    uint32_t count = 0;
    if (VekCharCodec::decode(text, uint32_t(std::strlen(text)), &decoded, &count, escapes) != 0 ||
        !decoded)
        return;
    // splice copies the decoded units into its own buffer, so the decoded one is freed here.
    insertChars(position, decoded, count);
    delete[] decoded;
}

void VekStringU16::insertChars(uint32_t position, const uint16_t* units, uint32_t count) {
    if (!units || count == 0)
        return;
    splice(position, units, count);
}

void VekStringU16::remove(uint32_t position, uint32_t count) {
    if (position >= length_ || count == 0)
        return;
    // Example: length 10, position 7, count 5 clamps count to 3 and leaves 7 units.
    if (count > length_ - position)
        count = length_ - position;
    uint32_t remaining = length_ - count;
    if (remaining == 0) {
        clear();
        return;
    }
    uint16_t* buffer = new (std::nothrow) uint16_t[remaining];
    // Out of memory leaves the text as it was.
    if (!buffer)
        return;
    if (position > 0)
        std::memcpy(buffer, characters_, position * sizeof(uint16_t));
    std::memcpy(buffer + position, characters_ + position + count,
                (length_ - position - count) * sizeof(uint16_t));
    adopt(buffer, remaining);
}

const uint16_t* VekStringU16::part(uint32_t index, uint32_t* length) const {
    if (index != 0)
        return nullptr;
    if (length)
        *length = length_;
    return characters_;
}

int32_t VekStringU16::copyPart(uint32_t index, VekStringU16* target) const {
    if (index != 0 || !target)
        return -1;
    target->setString(this);
    return 0;
}

uint32_t VekStringU16::partLength(uint32_t index) const {
    return index == 0 ? length_ : 0;
}

uint32_t VekStringU16::partCount() const {
    return 1;
}

uint32_t VekStringU16::length() const {
    return length_;
}

uint32_t VekStringU16::indexOfPartOffset(uint32_t offset, uint32_t partIndex) const {
    // Any other part or an offset at or past the end gives the last index, which is 0 for an empty
    // string; length 4, offset 9 gives 3.
    uint32_t last = length_ > 0 ? length_ - 1 : 0;
    if (partIndex == 0 && offset < length_)
        return offset;
    return last;
}

uint32_t VekStringU16::locateOffset(uint32_t offset, uint32_t* offsetInPart,
                                    uint32_t* partIndex) const {
    // Unlike indexOfPartOffset this clamps to the length itself: length 4, offset 9 gives 4.
    uint32_t clamped = offset < length_ ? offset : length_;
    if (offsetInPart)
        *offsetInPart = clamped;
    if (partIndex)
        *partIndex = 0;
    return clamped;
}

int32_t VekStringU16::convertEntities(uint32_t escapes, EntityConversion convert) {
    if (escapes == 0 || length_ == 0)
        return 1;
    uint16_t* converted = nullptr;
    uint32_t count = 0;
    // Only a negative code counts as failure; encodeEntities' 1 for an empty result passes through
    // with no buffer.
    if (convert(characters_, length_, &converted, &count, escapes) < 0)
        return -2;
    // No buffer: nothing of the text is left.
    adopt(converted, converted ? count : 0);
    return 0;
}

int32_t VekStringU16::encodeEntities(uint32_t escapes) {
    return convertEntities(escapes, VekCharCodec::encodeEntities);
}

int32_t VekStringU16::decodeEntities(uint32_t escapes) {
    return convertEntities(escapes, VekCharCodec::decodeEntities);
}

void VekStringU16::clear() {
    delete[] characters_;
    characters_ = nullptr;
    length_ = 0;
}

std::string VekStringU16::toString(uint32_t escapes) const {
    return VekCharCodec::encode(characters_, length_, escapes);
}

int32_t VekStringU16::substring(uint32_t start, uint32_t count, VekStringU16* target) const {
    if (length_ == 0 || !target)
        return -1;
    if (start >= length_) {
        target->clear();
        return 0;
    }
    // Example: length 6, start 4, count 10 copies the 2 units left.
    uint32_t available = length_ - start;
    target->setChars(characters_ + start, count < available ? count : available);
    return 0;
}

int32_t VekStringU16::filter(const VekCharFilter* filter) {
    if (!filter || length_ == 0)
        return 0;
    // The filter is asked once per unit, in order.
    uint16_t* work = new (std::nothrow) uint16_t[length_];
    if (!work)
        return 0;
    // Accepted units go into a work buffer as long as the text, then into one of the exact kept
    // size.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length_; ++i)
        if (filter->accepts(characters_[i]))
            work[kept++] = characters_[i];
    // Everything kept: no change, the work buffer goes and 0 is returned.
    if (kept == length_) {
        delete[] work;
        return 0;
    }
    uint16_t* exact = nullptr;
    if (kept > 0) {
        exact = new (std::nothrow) uint16_t[kept];
        // Out of memory leaves the text unchanged and reports 0 as though nothing was removed.
        if (!exact) {
            delete[] work;
            return 0;
        }
        std::memcpy(exact, work, kept * sizeof(uint16_t));
    }
    delete[] work;
    // kept 0 passes a null buffer, which empties the string.
    adopt(exact, kept);
    return 1;
}
