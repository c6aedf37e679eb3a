/*
 * Reads and writes the JSON pieces that data files share: whole documents, an info object with
 * data type and version, points, colours, pixel formats, font styles and lengths. Every file write
 * goes through replaceFile, which fills a uniquely named sibling and renames it over the target,
 * so a failed write leaves the old file. Lengths given as text are split into prefix, number and
 * unit. "pt" lengths are converted with the pixel aspect that setPixelAspect stores in a
 * file-level variable.
 */
#include "core/io/VekFileHelpers.h"

#include "core/io/VekFileSystem.h"

#include "core/io/VekFontAttributes.h"
#include "core/io/VekPixelFormat.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// The root member under which the data type and version are stored.
constexpr const char* InfoKey = "vek_info";

// A name beside the target that no other file has: the new contents go there first, so a
// failed write never touches the old file. Null when none could be created.
FILE* createSibling(const std::string& target, std::string& name) {
    static uint32_t counter = 0;
    // The clock seeds the suffix and the counter changes it on every attempt and every call, so
    // each retry tries a different name.
    uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[32];
        // Example: target "a.json" is tried as "a.json.tmp-" followed by eight hex digits.
        std::snprintf(suffix, sizeof(suffix), ".tmp-%08x",
                      uint32_t(seed ^ (seed >> 32)) + ++counter * 2654435761u);
        name = target + suffix;
        // "x": fail rather than reuse a file that is already there.
        if (FILE* file = std::fopen(name.c_str(), "wx"))
            return file;
    }
    return nullptr;
}

// 1 written; -2 the temporary file could not be created; -3 a write, the close or the rename
// failed (the temporary file is removed, the target left as it was).
int32_t replaceFile(const std::string& target, const char* text) {
    std::string temporary;
    FILE* file = createSibling(target, temporary);
    if (!file)
        return -2;
    // Each later call sits before "&& written", so fflush, ferror and fclose still run after an
    // earlier failure and the file is always closed.
    bool written = std::fputs(text, file) != EOF;
    written = std::fflush(file) == 0 && written;
    written = !std::ferror(file) && written;
    written = std::fclose(file) == 0 && written;
    // The rename is the only step that touches the target file.
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        // The caller may name the reason: the clean-up must not change it.
        const int reason = errno;
        std::remove(temporary.c_str());
        errno = reason;
        return -3;
    }
    return 1;
}

// Adds key and text under the info object, creating that object when the root has none. Returns -1
// for a null root, empty text, or a failed allocation or add.
int32_t writeInfoMember(cJSON* root, const char* key, const char* text) {
    if (!root || !text || !*text)
        return -1;
    cJSON* info = cJSON_GetObjectItem(root, InfoKey);
    if (!cJSON_IsObject(info)) {
        info = cJSON_CreateObject();
        if (!info || !cJSON_AddItemToObject(root, InfoKey, info)) {
            cJSON_Delete(info);
            return -1;
        }
    }
    return cJSON_AddStringToObject(info, key, text) ? 0 : -1;
}

// Returns -1 for null arguments; 0 when there is no info object, leaving out untouched, or when
// the member was read; -2 when the member is missing or not a string; -3 when it is empty.
int32_t readInfoMember(const cJSON* root, const char* key, std::string* out) {
    if (!root || !out)
        return -1;
    const cJSON* info = cJSON_GetObjectItem(root, InfoKey);
    if (!cJSON_IsObject(info))
        return 0;
    const cJSON* member = cJSON_GetObjectItem(info, key);
    if (!cJSON_IsString(member) || !member->valuestring)
        return -2;
    if (!*member->valuestring)
        return -3;
    *out = member->valuestring;
    return 0;
}

float numberOf(const cJSON* item) {
    // A non-number element reads as 0 rather than ending the read.
    return cJSON_IsNumber(item) ? float(item->valuedouble) : 0.0f;
}

// Reads up to count elements into the setters, stopping at the first missing one.
template <class Setter> void readElements(const cJSON* array, int count, Setter&& set) {
    // Example: [1, 2] read into a 3D point sets x and y and leaves z as it was.
    const cJSON* element = array->child;
    for (int i = 0; i < count && element; ++i, element = element->next)
        set(i, numberOf(element));
}

// Stops at the first number that can't be created or added. Numbers already appended stay in the
// array.
bool appendNumbers(cJSON* array, std::initializer_list<float> values) {
    for (float value : values) {
        cJSON* number = cJSON_CreateNumber(double(value));
        if (!number || !cJSON_AddItemToArray(array, number)) {
            cJSON_Delete(number);
            return false;
        }
    }
    return true;
}

// readFontStyle and writeFontStyle map the name at index i to bit 1 << i.
const char* const FontNames[] = {"plain",     "bold",      "italic",
                                 "underline", "monospace", "proportional"};

// Kept in step by the device, which lives above core.
float currentPixelAspect = 1.0f;

float pixelAspect() {
    return currentPixelAspect;
}

// The number of a length text (0 for null), and whether its unit is "pt".
float lengthNumber(const char* text, std::string* prefix, bool* points) {
    float number = 0.0f;
    std::string suffix;
    VekFileHelpers::splitNumber(text, prefix, &number, &suffix);
    *points = suffix == "pt";
    return number;
}

// A number item as it is, a string through parse; anything else leaves the value.
int32_t readLength(const cJSON* item, float* value, float (*parse)(const char*)) {
    if (!item || !value)
        return -1;
    if (cJSON_IsNumber(item))
        *value = float(item->valuedouble);
    else if (cJSON_IsString(item))
        *value = parse(item->valuestring);
    // Returns 0 even when the item was neither number nor string and nothing changed.
    return 0;
}

} // namespace

// Returns -1 for bad arguments or readTextFile's -1, -2 for any other read failure, -3 for an
// empty file and -4 for text that is not one document. Once the arguments pass, *out is null on
// every failure.
int32_t VekFileHelpers::readJSONFile(const char* path, cJSON** out) {
    if (!path || !*path || !out)
        return -1;
    *out = nullptr;
    char* text = nullptr;
    uint32_t length = 0;
    int32_t status = VekFileSystem::readTextFile(path, &text, &length);
    if (status == -1)
        return -1;
    if (status != 0)
        return -2;
    if (length == 0) {
        delete[] text;
        return -3;
    }
    // The whole file must be the one document: noise that happens to begin like a number or a
    // literal is not read as that value (the text's closing zero ends it).
    *out = cJSON_ParseWithLengthOpts(text, size_t(length) + 1, nullptr, 1);
    delete[] text;
    return *out ? 0 : -4;
}

// Returns -1 for a null root or a failed print, -2 for an empty path, else replaceFile's status.
// formatted picks indented over compact text.
int32_t VekFileHelpers::writeJSONFile(const char* path, const cJSON* root, bool formatted) {
    if (!root)
        return -1;
    if (!path || !*path)
        return -2;
    char* text = formatted ? cJSON_Print(root) : cJSON_PrintUnformatted(root);
    if (!text)
        return -1;
    const int32_t status = replaceFile(path, text);
    cJSON_free(text);
    return status;
}

// Bad arguments return -2 with errno set to EINVAL. -2 is also replaceFile's code for a temporary
// file that couldn't be created.
int32_t VekFileHelpers::writeTextFile(const char* path, const char* text) {
    if (!path || !*path || !text) {
        errno = EINVAL;
        return -2;
    }
    return replaceFile(path, text);
}

int32_t VekFileHelpers::writeDataType(cJSON* root, const char* magic) {
    return writeInfoMember(root, "data_type", magic);
}

int32_t VekFileHelpers::writeVersion(cJSON* root, const char* version) {
    return writeInfoMember(root, "version", version);
}

int32_t VekFileHelpers::readDataType(const cJSON* root, std::string* out) {
    return readInfoMember(root, "data_type", out);
}

int32_t VekFileHelpers::readVersion(const cJSON* root, std::string* out) {
    return readInfoMember(root, "version", out);
}

// An empty array returns 0 and leaves the point unchanged.
int32_t VekFileHelpers::readPoint2F(const cJSON* item, VekPoint2F* point) {
    if (!point || !cJSON_IsArray(item))
        return -1;
    readElements(item, 2, [&](int i, float v) { i == 0 ? point->setX(v) : point->setY(v); });
    return 0;
}

int32_t VekFileHelpers::readPoint3F(const cJSON* item, VekPoint3F* point) {
    if (!point || !cJSON_IsArray(item))
        return -1;
    readElements(item, 3, [&](int i, float v) {
        if (i == 0)
            point->setX(v);
        else if (i == 1)
            point->setY(v);
        else
            point->setZ(v);
    });
    return 0;
}

int32_t VekFileHelpers::writePoint3F(cJSON* array, const VekPoint3F* point) {
    if (!point || !cJSON_IsArray(array))
        return -1;
    return appendNumbers(array, {point->x(), point->y(), point->z()}) ? 0 : -1;
}

int32_t VekFileHelpers::readColor4FArray(const cJSON* item, VekColor4F* color) {
    if (!color || !cJSON_IsArray(item))
        return -1;
    readElements(item, 4, [&](int i, float v) {
        switch (i) {
        case 0:
            color->setRed(v);
            break;
        case 1:
            color->setGreen(v);
            break;
        case 2:
            color->setBlue(v);
            break;
        default:
            color->setAlpha(v);
            break;
        }
    });
    // A three-element array is read as RGB with an opaque alpha. A shorter array leaves the
    // missing channels and alpha as they were.
    if (cJSON_GetArraySize(item) == 3)
        color->setAlpha(1.0f);
    return 0;
}

// Returns -1 for null arguments and -2 for an item that is neither an array nor a string. The
// result of setFromHexString is not checked.
int32_t VekFileHelpers::readColor4F(const cJSON* item, VekColor4F* color) {
    if (!item || !color)
        return -1;
    if (cJSON_IsArray(item))
        return readColor4FArray(item, color);
    if (cJSON_IsString(item) && item->valuestring) {
        color->setFromHexString(item->valuestring);
        return 0;
    }
    return -2;
}

int32_t VekFileHelpers::writeColor4F(cJSON* array, const VekColor4F* color) {
    if (!color || !cJSON_IsArray(array))
        return -1;
    return appendNumbers(array, {color->red(), color->green(), color->blue(), color->alpha()}) ? 0
                                                                                               : -1;
}

// Exact, case-sensitive match. A null or unknown name gives defaultFormat.
uint8_t VekFileHelpers::pixelFormatFromName(const char* name, uint8_t defaultFormat) {
    if (!name)
        return defaultFormat;
    static const struct {
        const char* name;
        uint8_t format;
    } names[] = {{"alpha", VekPixelFormatAlpha},
                 {"gray", VekPixelFormatGray},
                 {"gray_alpha", VekPixelFormatGrayAlpha},
                 {"rgb", VekPixelFormatRGB},
                 {"rgba", VekPixelFormatRGBA},
                 {"default", VekPixelFormatDefault}};
    for (const auto& entry : names)
        if (std::strcmp(name, entry.name) == 0)
            return entry.format;
    return defaultFormat;
}

uint8_t VekFileHelpers::readPixelFormat(const cJSON* item, uint8_t defaultFormat) {
    if (!cJSON_IsString(item))
        return defaultFormat;
    return pixelFormatFromName(item->valuestring, defaultFormat);
}

const char* VekFileHelpers::pixelFormatName(uint8_t format) {
    static const char* const names[] = {"default", "rgba", "rgb", "gray_alpha", "gray", "alpha"};
    // The table is indexed by format value, so its order must follow the format numbers up to
    // alpha; any larger value gives "default".
    return format <= VekPixelFormatAlpha ? names[format] : names[0];
}

// Plain is set exactly when none of bold, italic or underline is. Monospace with proportional
// keeps only proportional. Example: plain with bold gives bold, and 0 gives plain.
uint8_t VekFileHelpers::normalizeFontStyle(uint8_t attributes) {
    if (attributes & (VekFontBold | VekFontItalic | VekFontUnderline))
        attributes &= uint8_t(~VekFontPlain);
    else
        attributes |= VekFontPlain;
    if ((attributes & VekFontMonospace) && (attributes & VekFontProportional))
        attributes &= uint8_t(~VekFontMonospace);
    return attributes;
}

uint8_t VekFileHelpers::readFontStyle(const cJSON* item) {
    if (!cJSON_IsArray(item))
        return 0;
    uint8_t attributes = 0;
    // Non-strings and unknown names are ignored, and a repeated name sets the same bit again.
    for (const cJSON* name = item->child; name; name = name->next) {
        if (!cJSON_IsString(name) || !name->valuestring)
            continue;
        for (size_t bit = 0; bit < std::size(FontNames); ++bit)
            if (std::strcmp(name->valuestring, FontNames[bit]) == 0)
                attributes |= uint8_t(1u << bit);
    }
    return normalizeFontStyle(attributes);
}

cJSON* VekFileHelpers::writeFontStyle(uint8_t attributes) {
    // Normalized first, and normalizing twice changes nothing, so readFontStyle gives back these
    // bits. Bits beyond the six names are never written.
    attributes = normalizeFontStyle(attributes);
    cJSON* array = cJSON_CreateArray();
    if (!array)
        return nullptr;
    for (size_t bit = 0; bit < std::size(FontNames); ++bit) {
        if (!(attributes & (1u << bit)))
            continue;
        cJSON* name = cJSON_CreateString(FontNames[bit]);
        // Any failure frees the whole array and returns null, so a partial list is never returned.
        if (!name || !cJSON_AddItemToArray(array, name)) {
            cJSON_Delete(name);
            cJSON_Delete(array);
            return nullptr;
        }
    }
    return array;
}

std::string& VekFileHelpers::trimLeft(std::string& text) {
    size_t first = 0;
    // The cast keeps bytes above 127 from reaching isspace as negative values.
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    text.erase(0, first);
    return text;
}

std::string& VekFileHelpers::trimRight(std::string& text) {
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    text.erase(end);
    return text;
}

std::string& VekFileHelpers::trim(std::string& text) {
    return trimLeft(trimRight(text));
}

// Splits at the first run of digits, '.' and '-'. Example: "width 12.5pt" gives prefix "width",
// number 12.5 and suffix "pt". Returns 1 only for null text, after clearing every output it was
// given.
int32_t VekFileHelpers::splitNumber(const char* text, std::string* prefix, float* number,
                                    std::string* suffix) {
    if (!text) {
        if (prefix)
            prefix->clear();
        if (number)
            *number = 0.0f;
        if (suffix)
            suffix->clear();
        return 1;
    }
    static const char* const runCharacters = "1234567890.-";
    size_t start = std::strcspn(text, runCharacters);
    size_t runLength = std::strspn(text + start, runCharacters);
    if (prefix) {
        prefix->assign(text, start);
        trim(*prefix);
    }
    if (number) {
        std::string run(text + start, runLength);
        *number = runLength > 0 ? float(std::strtod(run.c_str(), nullptr)) : 0.0f;
    }
    if (suffix) {
        suffix->assign(text + start + runLength);
        trim(*suffix);
    }
    return 0;
}

// A "pt" length is multiplied by the pixel aspect and any other is returned as written. Example:
// "10pt" at aspect 2 gives 20.
float VekFileHelpers::parsePixelsWithPrefix(const char* text, std::string* prefix) {
    bool points = false;
    const float number = lengthNumber(text, prefix, &points);
    return points ? number * pixelAspect() : number;
}

float VekFileHelpers::parsePixels(const char* text) {
    return parsePixelsWithPrefix(text, nullptr);
}

// The reverse scaling: a "pt" length is returned as written and any other is divided by the
// aspect. Example: "10" at aspect 2 gives 5.
float VekFileHelpers::parseUnitsWithPrefix(const char* text, std::string* prefix) {
    bool points = false;
    const float number = lengthNumber(text, prefix, &points);
    const float aspect = pixelAspect();
    // A zero aspect would make every length infinite: it counts as unknown.
    return points || aspect == 0.0f ? number : number / aspect;
}

float VekFileHelpers::parseUnits(const char* text) {
    return parseUnitsWithPrefix(text, nullptr);
}

int32_t VekFileHelpers::readPixels(const cJSON* item, float* value) {
    return readLength(item, value, parsePixels);
}

int32_t VekFileHelpers::readUnits(const cJSON* item, float* value) {
    return readLength(item, value, parseUnits);
}

// Appends and never clears. A single number adds one value; an array adds its leading numbers up
// to the first non-number.
void VekFileHelpers::readFloatList(const cJSON* item, std::vector<float>* values) {
    if (!item || !values)
        return;
    if (cJSON_IsNumber(item)) {
        values->push_back(float(item->valuedouble));
        return;
    }
    if (!cJSON_IsArray(item))
        return;
    for (const cJSON* element = item->child; element && cJSON_IsNumber(element);
         element = element->next)
        values->push_back(float(element->valuedouble));
}

// Every later parsePixels and parseUnits call reads this value. An aspect of 0 makes parseUnits
// return numbers undivided.
void VekFileHelpers::setPixelAspect(float aspect) {
    currentPixelAspect = aspect;
}
