#pragma once

#include <cstdint>
#include <string>

// Which escapes a conversion between 8-bit text and 16-bit characters applies; 0 means none.
enum VekTextEscapes : uint32_t {
    EscapeLtGt = 1,     // "&lt;" and "&gt;"
    EscapeAmp = 2,      // "&amp;"
    EscapeQuot = 4,     // "&quot;"
    EscapeNumeric = 8,  // "&#65;", and "&#x41;" when reading
    EscapeUnicode = 16, // "\u00e9"
    EscapeEntities = EscapeLtGt | EscapeAmp | EscapeQuot | EscapeNumeric,
};

// Conversions between 8-bit text (bytes taken as ISO 8859-1) and 16-bit characters, turning
// entities and backslash-u escapes into characters and back. Result buffers are allocated with
// new[] and belong to the caller.
class VekCharCodec {
public:
    // Decodes count bytes of text. 0 on success (an empty result leaves *result null and *count
    // as it was); -1 for a null text, a zero count, null result pointers or a *result that already
    // holds a buffer; -2 no memory for the work buffer; -3 no memory for the result.
    static int32_t decode(const char* text, uint32_t byteCount, uint16_t** result,
                          uint32_t* resultCount, uint32_t escapes);
    // The units as 8-bit text; empty for null units or a zero count.
    static std::string encode(const uint16_t* units, uint32_t count, uint32_t escapes);
    static void appendEncoded(const uint16_t* units, uint32_t count, std::string& target,
                              uint32_t escapes);
    // 16-bit to 16-bit with entities written out. 0 success; 1 the result is empty (no buffer
    // stored); -1 bad arguments or escapes 0; -2 no memory.
    static int32_t encodeEntities(const uint16_t* units, uint32_t count, uint16_t** result,
                                  uint32_t* resultCount, uint32_t escapes);
    // 16-bit to 16-bit with entities turned into characters; codes as decode, and -1 for
    // escapes 0.
    static int32_t decodeEntities(const uint16_t* units, uint32_t count, uint16_t** result,
                                  uint32_t* resultCount, uint32_t escapes);

    // A process-wide encoding choice that nothing reads yet. setDefaultEncoding returns 1 when the
    // value changed.
    static int8_t setDefaultEncoding(int8_t encoding);
    static int8_t defaultEncoding() { return defaultEncoding_; }

private:
    static inline int8_t defaultEncoding_ = 0;
};
