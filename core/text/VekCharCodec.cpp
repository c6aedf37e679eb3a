#include "core/text/VekCharCodec.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool isDecimalDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}

int32_t hexValue(uint32_t c) {
    if (c >= '0' && c <= '9')
        return int32_t(c - '0');
    if (c >= 'a' && c <= 'f')
        return int32_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int32_t(c - 'A' + 10);
    return -1;
}

// The leading digits of count units, as a number kept to 16 bits. Stops at the first unit that
// is not a digit of the base.
template <class T> uint16_t parseCode(const T* digits, uint32_t count, bool hex) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t c = digits[i];
        if (hex) {
            int32_t digit = hexValue(c);
            if (digit < 0)
                break;
            value = value * 16 + uint32_t(digit);
        } else {
            if (!isDecimalDigit(c))
                break;
            value = value * 10 + (c - '0');
        }
    }
    return uint16_t(value);
}

// Reads the entity that starts with the ampersand at `at`, writes its character (if any) and
// returns where reading continues. The 8-bit reader takes whatever stands before the semicolon
// of a numeric entity; the 16-bit one stops at the first non-digit.
template <class T>
uint32_t decodeEntity(const T* in, uint32_t n, uint32_t at, uint16_t* out, uint32_t& written,
                      uint32_t escapes, bool eightBit) {
    auto follows = [&](const char* word) {
        uint32_t length = uint32_t(std::strlen(word));
        if (n - at - 1 < length)
            return false;
        for (uint32_t k = 0; k < length; ++k)
            if (uint32_t(in[at + 1 + k]) != uint32_t(uint8_t(word[k])))
                return false;
        return true;
    };
    if ((escapes & EscapeLtGt) && follows("lt;")) {
        out[written++] = '<';
        return at + 4;
    }
    if ((escapes & EscapeLtGt) && follows("gt;")) {
        out[written++] = '>';
        return at + 4;
    }
    if ((escapes & EscapeAmp) && follows("amp;")) {
        out[written++] = '&';
        return at + 5;
    }
    if ((escapes & EscapeQuot) && follows("quot;")) {
        out[written++] = '"';
        return at + 6;
    }
    if ((escapes & EscapeNumeric) && at + 1 < n && in[at + 1] == '#') {
        uint32_t start = at + 2;
        bool hex = false;
        uint32_t maxDigits = 0;
        if (start < n && (in[start] == 'x' || in[start] == 'X')) {
            hex = true;
            ++start;
            maxDigits = 4;
        } else if (start < n && isDecimalDigit(in[start])) {
            maxDigits = 5;
        }
        if (maxDigits > 0) {
            uint32_t end = start;
            while (end < n && end - start < maxDigits && in[end] != ';') {
                if (!eightBit && (hex ? hexValue(in[end]) < 0 : !isDecimalDigit(in[end])))
                    break;
                ++end;
            }
            if (end < n && in[end] == ';' && end > start) {
                out[written++] = parseCode(in + start, end - start, hex);
                return end + 1;
            }
        }
        out[written++] = '#';
        return at + 2;
    }
    // Not an entity we decode: the ampersand goes, the unit after it stays.
    if (at + 1 < n) {
        if (in[at + 1] != 0)
            out[written++] = uint16_t(in[at + 1]);
        return at + 2;
    }
    return at + 1;
}

// Decodes n units into out, which has room for n; returns the number written.
template <class T>
uint32_t decodeUnits(const T* in, uint32_t n, uint16_t* out, uint32_t escapes, bool eightBit) {
    uint32_t written = 0;
    uint32_t i = 0;
    while (i < n) {
        uint32_t c = in[i];
        if (c == 0) {
            ++i;
        } else if (c == '&' && (escapes & EscapeEntities)) {
            i = decodeEntity(in, n, i, out, written, escapes, eightBit);
        } else if (c == '\\' && eightBit && (escapes & EscapeUnicode) && i + 1 < n &&
                   (in[i + 1] == 'u' || in[i + 1] == 'U')) {
            if (n - i >= 6) {
                out[written++] = parseCode(in + i + 2, 4, true);
                i += 6;
            } else {
                ++i; // too short to be an escape: the backslash goes
            }
        } else {
            out[written++] = uint16_t(c);
            ++i;
        }
    }
    return written;
}

// The shared tail of the decoders: work buffer, decoding, exact-size result.
template <class T>
int32_t decodeToResult(const T* in, uint32_t n, uint16_t** result, uint32_t* resultCount,
                       uint32_t escapes, bool eightBit) {
    uint16_t* work = new (std::nothrow) uint16_t[n];
    if (!work)
        return -2;
    uint32_t written = decodeUnits(in, n, work, escapes, eightBit);
    if (written == 0) {
        delete[] work;
        return 0;
    }
    uint16_t* exact = new (std::nothrow) uint16_t[written];
    if (!exact) {
        delete[] work;
        return -3;
    }
    std::memcpy(exact, work, written * sizeof(uint16_t));
    delete[] work;
    *result = exact;
    *resultCount = written;
    return 0;
}

// The entity form of one unit, or null when the unit stays as it is (or is dropped: see drop).
const char* entityOf(uint16_t unit, uint32_t escapes) {
    if ((escapes & EscapeLtGt) && unit == '<')
        return "&lt;";
    if ((escapes & EscapeLtGt) && unit == '>')
        return "&gt;";
    if ((escapes & EscapeAmp) && unit == '&')
        return "&amp;";
    if ((escapes & EscapeQuot) && unit == '"')
        return "&quot;";
    return nullptr;
}

// Calls emit with each piece of 8-bit text that the unit becomes under the entity rules.
template <class Emit> void encodeWithEntities(uint16_t unit, uint32_t escapes, Emit&& emit) {
    if (const char* entity = entityOf(unit, escapes)) {
        emit(entity);
    } else if (unit >= 128) {
        if (escapes & EscapeNumeric) {
            char buffer[16];
            std::snprintf(buffer, sizeof(buffer), "&#%d;", int(unit));
            emit(buffer);
        }
    } else if (unit != 0) {
        char single[2] = {char(unit), 0};
        emit(single);
    }
}

} // namespace

int32_t VekCharCodec::decode(const char* text, uint32_t byteCount, uint16_t** result,
                             uint32_t* resultCount, uint32_t escapes) {
    if (!text || byteCount == 0 || !result || !resultCount || *result)
        return -1;
    return decodeToResult(reinterpret_cast<const unsigned char*>(text), byteCount, result,
                          resultCount, escapes, true);
}

int32_t VekCharCodec::decodeEntities(const uint16_t* units, uint32_t count, uint16_t** result,
                                     uint32_t* resultCount, uint32_t escapes) {
    if (!units || count == 0 || !result || !resultCount || *result || escapes == 0)
        return -1;
    return decodeToResult(units, count, result, resultCount, escapes, false);
}

std::string VekCharCodec::encode(const uint16_t* units, uint32_t count, uint32_t escapes) {
    std::string text;
    appendEncoded(units, count, text, escapes);
    return text;
}

void VekCharCodec::appendEncoded(const uint16_t* units, uint32_t count, std::string& target,
                                 uint32_t escapes) {
    if (!units)
        return;
    bool entities = (escapes & EscapeEntities) != 0;
    char buffer[16];
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t unit = units[i];
        if (entities) {
            encodeWithEntities(unit, escapes, [&](const char* piece) { target += piece; });
        } else if (unit >= 128) {
            if (escapes & EscapeUnicode) {
                std::snprintf(buffer, sizeof(buffer), "\\u%04x", unsigned(unit));
                target += buffer;
            }
        } else if (unit != 0) {
            target += char(unit);
        }
    }
}

int32_t VekCharCodec::encodeEntities(const uint16_t* units, uint32_t count, uint16_t** result,
                                     uint32_t* resultCount, uint32_t escapes) {
    if (!units || count == 0 || !result || !resultCount || *result || escapes == 0)
        return -1;
    // First the size, then the units: the buffer is never larger than needed.
    uint64_t size = 0;
    for (uint32_t i = 0; i < count; ++i)
        encodeWithEntities(units[i], escapes,
                           [&](const char* piece) { size += std::strlen(piece); });
    if (size == 0)
        return 1;
    if (size > UINT32_MAX)
        return -2;
    uint16_t* out = new (std::nothrow) uint16_t[size];
    if (!out)
        return -2;
    uint32_t written = 0;
    for (uint32_t i = 0; i < count; ++i)
        encodeWithEntities(units[i], escapes, [&](const char* piece) {
            for (const char* p = piece; *p; ++p)
                out[written++] = uint8_t(*p);
        });
    *result = out;
    *resultCount = written;
    return 0;
}

int8_t VekCharCodec::setDefaultEncoding(int8_t encoding) {
    if (defaultEncoding_ == encoding)
        return 0;
    defaultEncoding_ = encoding;
    return 1;
}
