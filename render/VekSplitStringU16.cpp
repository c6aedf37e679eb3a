/*
 * Keeps UTF-16 text together with a cached list of parts, each a start and length in the text,
 * made by splitting at a separator and line breaks or by wrapping to a width with a font. Every
 * override that changes the text runs the base operation and then clearParts, so stale parts are
 * never read. The part accessors call ensureParts first, which splits again when nothing is
 * cached. splitInto and wrap collect ranges in a PartList sized from the text, and store copies
 * them into parts_ and records the length they were made for.
 */
#include "render/VekSplitStringU16.h"

#include "render/VekFont.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint16_t LineFeed = 10;
constexpr uint16_t CarriageReturn = 13;
constexpr uint16_t Space = 32;

// A CR LF pair counts as two breaks, so splitting leaves an empty part between them unless
// SkipEmpty drops it.
bool isBreak(uint16_t unit) {
    return unit == LineFeed || unit == CarriageReturn;
}

// Collects parts into a work array with room for every part a text can make: one more than it
// has units.
class PartList {
public:
    // A text of n units with a break after every unit makes n + 1 parts, the capacity here; the
    // nothrow allocation leaves parts_ null on failure, so callers test valid() first.
    explicit PartList(uint32_t textLength)
        : capacity_(textLength + 1), parts_(new (std::nothrow) VekStringPart[capacity_]) {}
    bool valid() const { return parts_ != nullptr; }
    void add(uint32_t start, uint32_t length) {
        // Parts past the capacity are not kept.
        if (count_ < capacity_)
            parts_[count_++] = VekStringPart{start, length};
    }
    const VekStringPart* parts() const { return parts_.get(); }
    uint32_t count() const { return count_; }

private:
    uint32_t capacity_;
    std::unique_ptr<VekStringPart[]> parts_;
    uint32_t count_ = 0;
};

} // namespace

VekSplitStringU16::VekSplitStringU16(const VekStringU16* other) : VekStringU16(other) {}

VekSplitStringU16::VekSplitStringU16(const uint16_t* units, uint32_t count)
    : VekStringU16(units, count) {}

VekSplitStringU16::VekSplitStringU16(const char* text, uint32_t escapes)
    : VekStringU16(text, escapes) {}

uint8_t VekSplitStringU16::stringType() const {
    return 1;
}

uint8_t VekSplitStringU16::isSplit() const {
    return 1;
}

void VekSplitStringU16::clearParts() {
    // A zero count makes the next part accessor split the text again.
    parts_.reset();
    partCount_ = 0;
}

uint8_t VekSplitStringU16::hasNoParts() const {
    return partCount_ == 0 ? 1 : 0;
}

// Text changes: the base operation, then the parts go.

void VekSplitStringU16::setString(const VekStringU16* other) {
    VekStringU16::setString(other);
    clearParts();
}

void VekSplitStringU16::setText(const char* text, uint32_t escapes) {
    VekStringU16::setText(text, escapes);
    clearParts();
}

void VekSplitStringU16::setChars(const uint16_t* units, uint32_t count) {
    VekStringU16::setChars(units, count);
    clearParts();
}

void VekSplitStringU16::appendString(const VekStringU16* other) {
    VekStringU16::appendString(other);
    clearParts();
}

void VekSplitStringU16::appendText(const char* text, uint32_t escapes) {
    VekStringU16::appendText(text, escapes);
    clearParts();
}

void VekSplitStringU16::appendChars(const uint16_t* units, uint32_t count) {
    VekStringU16::appendChars(units, count);
    clearParts();
}

void VekSplitStringU16::insertString(uint32_t position, const VekStringU16* other) {
    VekStringU16::insertString(position, other);
    clearParts();
}

void VekSplitStringU16::insertText(uint32_t position, const char* text, uint32_t escapes) {
    VekStringU16::insertText(position, text, escapes);
    clearParts();
}

void VekSplitStringU16::insertChars(uint32_t position, const uint16_t* units, uint32_t count) {
    VekStringU16::insertChars(position, units, count);
    clearParts();
}

void VekSplitStringU16::remove(uint32_t position, uint32_t count) {
    VekStringU16::remove(position, count);
    clearParts();
}

int32_t VekSplitStringU16::encodeEntities(uint32_t escapes) {
    const int32_t result = VekStringU16::encodeEntities(escapes);
    clearParts();
    return result;
}

int32_t VekSplitStringU16::decodeEntities(uint32_t escapes) {
    const int32_t result = VekStringU16::decodeEntities(escapes);
    clearParts();
    return result;
}

void VekSplitStringU16::clear() {
    VekStringU16::clear();
    clearParts();
}

// Parts

void VekSplitStringU16::ensureParts() const {
    // Splits on line breaks only when nothing is cached or the text length differs from the length
    // at the split. Separator 0 matches no unit, because splitInto skips zero units. Parts made by
    // split or wrap stay while the length matches.
    if (partCount_ == 0 || splitLength_ != textLength())
        splitInto(0, 0);
}

const uint16_t* VekSplitStringU16::part(uint32_t index, uint32_t* length) const {
    ensureParts();
    if (index >= partCount_)
        return nullptr;
    // An empty text still has its one empty part: the length is written before the null.
    if (length)
        *length = parts_[index].length;
    if (!chars())
        return nullptr;
    return chars() + parts_[index].start;
}

int32_t VekSplitStringU16::copyPart(uint32_t index, VekStringU16* target) const {
    ensureParts();
    if (index >= partCount_ || !target)
        return -1;
    return substring(parts_[index].start, parts_[index].length, target);
}

uint32_t VekSplitStringU16::partLength(uint32_t index) const {
    ensureParts();
    return index < partCount_ ? parts_[index].length : 0;
}

uint32_t VekSplitStringU16::partCount() const {
    ensureParts();
    return partCount_;
}

uint32_t VekSplitStringU16::length() const {
    ensureParts();
    // Separators and breaks fall between parts, so for "ab\ncd" the total is 4, not 5.
    uint32_t total = 0;
    for (uint32_t i = 0; i < partCount_; ++i)
        total += parts_[i].length;
    return total;
}

uint32_t VekSplitStringU16::indexOfPartOffset(uint32_t offset, uint32_t partIndex) const {
    ensureParts();
    // An unknown part maps to the text's last unit, or to 0 for an empty text.
    if (partIndex >= partCount_)
        return textLength() > 0 ? textLength() - 1 : 0;
    const VekStringPart& p = parts_[partIndex];
    // Offsets past the part clamp to its last unit: for part {4, 3}, offset 1 gives 5 and offset 9
    // gives 6.
    if (offset < p.length)
        return p.start + offset;
    return p.length > 0 ? p.start + p.length - 1 : p.start;
}

uint32_t VekSplitStringU16::locateOffset(uint32_t offset, uint32_t* offsetInPart,
                                         uint32_t* partIndex) const {
    ensureParts();
    // With at most one part, offsets map as in the base string.
    if (partCount_ <= 1)
        return VekStringU16::locateOffset(offset, offsetInPart, partIndex);
    const auto answer = [&](uint32_t index, uint32_t within, uint32_t result) {
        if (offsetInPart)
            *offsetInPart = within;
        if (partIndex)
            *partIndex = index;
        return result;
    };
    const uint32_t last = partCount_ - 1;
    if (offset >= textLength())
        return answer(last, parts_[last].length, textLength());
    for (uint32_t i = 0; i < partCount_; ++i) {
        const VekStringPart& p = parts_[i];
        if (offset < p.start)
            continue;
        // An offset at a part's end belongs to that part. For "ab\ncd" (parts {0, 2} and {3, 2}),
        // offset 2 gives part 0 at 2, and offset 3 gives part 1 at 0.
        if (offset <= p.start + p.length)
            return answer(i, offset - p.start, offset);
        // An offset that falls in a gap after a part's end, such as trailing spaces dropped by
        // wrap, moves to the start of the next part.
        if (i < last && offset < parts_[i + 1].start)
            return answer(i + 1, 0, parts_[i + 1].start);
    }
    return answer(last, parts_[last].length, parts_[last].start + parts_[last].length);
}

// Splitting

int32_t VekSplitStringU16::emptyPart() const {
    parts_.reset(new (std::nothrow) VekStringPart[1]);
    // splitLength_ 0 matches an empty text, so ensureParts keeps this one part until the text
    // grows.
    partCount_ = parts_ ? 1 : 0;
    splitLength_ = 0;
    return parts_ ? EmptyText : NoPart;
}

int32_t VekSplitStringU16::store(const VekStringPart* work, uint32_t count, bool skipEmpty) const {
    // Only skipping can leave nothing: the whole text is then the one part.
    const VekStringPart whole{0, textLength()};
    // When SkipEmpty drops every part, as for "\n\n", the whole text becomes one part {0, n},
    // breaks included.
    if (count == 0 && skipEmpty) {
        work = &whole;
        count = 1;
    }
    parts_.reset(new (std::nothrow) VekStringPart[count]);
    if (!parts_) {
        partCount_ = 0;
        // The two codes tell whether allocating the fallback part or the collected parts failed.
        return work == &whole ? NoFallbackMemory : NoPartsMemory;
    }
    std::copy_n(work, count, parts_.get());
    partCount_ = count;
    // ensureParts compares against this length to decide whether these parts still fit the text.
    splitLength_ = textLength();
    return Split;
}

int32_t VekSplitStringU16::splitInto(uint16_t separator, uint32_t options) const {
    clearPartsStorage();
    const uint32_t n = textLength();
    if (n == 0)
        return emptyPart();
    PartList list(n);
    if (!list.valid())
        return NoWorkMemory;
    const bool skipEmpty = options & SkipEmpty;
    const uint16_t* text = chars();
    uint32_t start = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t unit = text[i];
        // A zero unit never splits, even when the separator is 0.
        if (unit == 0 || (unit != separator && !isBreak(unit)))
            continue;
        // With separator ',', "a,,b" gives {0, 1}, {2, 0}, {3, 1}; with SkipEmpty it gives {0, 1},
        // {3, 1}.
        if (i > start || !skipEmpty)
            list.add(start, i - start);
        start = i + 1;
    }
    // A text ending in a separator gets an empty last part unless SkipEmpty is set.
    if (n > start || !skipEmpty)
        list.add(start, n - start);
    return store(list.parts(), list.count(), skipEmpty);
}

int32_t VekSplitStringU16::split(uint16_t separator, uint32_t options) {
    return splitInto(separator, options);
}

int32_t VekSplitStringU16::wrap(const VekFont* font, const VekDrawTextStyle* style,
                                uint32_t options, float maxWidth) {
    if (!font)
        return NoPart;
    clearPartsStorage();
    const uint32_t n = textLength();
    if (n == 0)
        return emptyPart();
    PartList list(n);
    if (!list.valid())
        return NoWorkMemory;
    const bool skipEmpty = options & SkipEmpty;
    const uint16_t* text = chars();
    const float spaceWidth = font->getCharWidth(Space, style, false);
    // lineUnits counts all units on the line, spaces included. wordUnits counts the units of the
    // word after the last space. trailing counts spaces added once the line was already too wide;
    // these are cut from the line's length when it is emitted.
    uint32_t lineStart = 0, lineUnits = 0, wordStart = 0, wordUnits = 0, trailing = 0;
    float lineWidth = 0.0f, wordWidth = 0.0f;
    // With maxWidth 10 and every unit 3 wide, "ab cd" reaches 12 at 'c'. The line before the word
    // is emitted as {0, 3}, keeping its fitting space, and "cd" becomes {3, 2}.
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t unit = text[i];
        if (isBreak(unit)) {
            if (!(skipEmpty && lineUnits == 0))
                list.add(lineStart, lineUnits - trailing);
            lineStart = wordStart = i + 1;
            lineUnits = wordUnits = trailing = 0;
            lineWidth = wordWidth = 0.0f;
        } else if (unit == Space) {
            lineWidth += spaceWidth;
            ++lineUnits;
            wordWidth = 0.0f;
            wordStart = i + 1;
            wordUnits = 0;
            // A space past the width stays in lineUnits, but trailing keeps it out of the line
            // emitted at the next break.
            if (lineWidth > maxWidth)
                ++trailing;
        } else {
            // Widths come from the font for each unit in the given style.
            const float w = font->getCharWidth(unit, style, false);
            lineWidth += w;
            // A unit that starts its line stays on it however wide: breaking before it would
            // only add an empty line.
            if (lineWidth > maxWidth && lineUnits > wordUnits) {
                // The word moves to a new line; the spaces that fitted stay on the old one.
                list.add(lineStart, lineUnits - wordUnits - trailing);
                // The new line holds the moved word plus this unit, and starts where the word
                // began.
                ++wordUnits;
                wordWidth += w;
                lineStart = wordStart;
                lineUnits = wordUnits;
                lineWidth = wordWidth;
                trailing = 0;
            } else if (lineWidth > maxWidth && lineUnits > 0) {
                // A word wider than the line breaks between units.
                list.add(lineStart, lineUnits - trailing);
                // The unit that overflowed starts the next line alone.
                lineStart = wordStart = i;
                lineUnits = wordUnits = 1;
                lineWidth = wordWidth = w;
                trailing = 0;
            } else {
                ++wordUnits;
                ++lineUnits;
                wordWidth += w;
                trailing = 0;
            }
        }
    }
    // The last line is emitted at the end of the text, even when it is empty, unless SkipEmpty is
    // set.
    if (!(skipEmpty && lineUnits == 0))
        list.add(lineStart, lineUnits);
    return store(list.parts(), list.count(), skipEmpty);
}
