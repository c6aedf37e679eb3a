#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>
#include <vector>

class VekColor4F;
class VekPoint2F;
class VekPoint3F;

// What the engine's JSON readers and writers share: reading and safely replacing whole JSON
// files, the "vek_info" header that names a document's format and version, points and colours as
// arrays, pixel-format and font-attribute names, numbers with a unit ("12pt") and lists of
// numbers. Nothing here prints to the console; a wrong JSON type leaves the caller's default.
class VekFileHelpers {
public:
    // The pixel aspect that lengths in points are converted with (1.0 until set). The device sets
    // it whenever its own changes.
    static void setPixelAspect(float aspect);
    // Reads and parses a whole JSON file into *out (the caller deletes it): 0, -1 no path, -2 the
    // file could not be read, -3 it is empty, -4 it is not JSON (anything but white space after the
    // document counts as not JSON).
    static int32_t readJSONFile(const char* path, cJSON** out);
    // Prints root (indented when formatted) into a new file beside path and renames it over path
    // only once every write, the flush and the close succeeded, so a failed save never harms the
    // file already there. 1 written; -1 no root, or it could not be printed; -2 no path, or the
    // new file could not be created; -3 a write, the close or the rename failed (the new file is
    // removed).
    static int32_t writeJSONFile(const char* path, const cJSON* root, bool formatted);
    // The same safe replacement for a plain text: 1 written; -2 no path or text, or the new file
    // could not be created; -3 a write, the flush, the close or the rename failed. errno tells
    // why when the result is negative.
    static int32_t writeTextFile(const char* path, const char* text);

    // Add "data_type" / "version" to the root's "vek_info" object, creating it when absent.
    // -1 for a null root or a null or empty text.
    static int32_t writeDataType(cJSON* root, const char* magic);
    static int32_t writeVersion(cJSON* root, const char* version);
    // 0 with out untouched when the root has no "vek_info" object; -1 null arguments; -2 the
    // member is missing or not a string; -3 it is empty; else 0 with the text in out.
    static int32_t readDataType(const cJSON* root, std::string* out);
    static int32_t readVersion(const cJSON* root, std::string* out);

    // Elements in order, stopping at the first missing one; an element that is not a number
    // counts as 0. -1 when the item is not an array or an argument is null.
    static int32_t readPoint2F(const cJSON* item, VekPoint2F* point);
    static int32_t readPoint3F(const cJSON* item, VekPoint3F* point);
    static int32_t writePoint3F(cJSON* array, const VekPoint3F* point);
    // Red, green, blue, then alpha from a fourth element, or 1 for exactly three.
    static int32_t readColor4FArray(const cJSON* item, VekColor4F* color);
    // An array, or a hexadecimal colour text; -2 for any other item, -1 for null arguments.
    static int32_t readColor4F(const cJSON* item, VekColor4F* color);
    static int32_t writeColor4F(cJSON* array, const VekColor4F* color);

    // VekPixelFormat by its exact name; the default for null or unknown names.
    static uint8_t pixelFormatFromName(const char* name, uint8_t defaultFormat);
    static uint8_t readPixelFormat(const cJSON* item, uint8_t defaultFormat);
    static const char* pixelFormatName(uint8_t format);
    // VekFontAttributes from an array of names (unknown names ignored), normalised; 0 for
    // anything but an array.
    static uint8_t readFontStyle(const cJSON* item);
    // A new array of the names of the normalised bits; null when memory ran out.
    static cJSON* writeFontStyle(uint8_t attributes);
    // Plain exactly when none of bold, italic and underline; proportional wins over monospace.
    static uint8_t normalizeFontStyle(uint8_t attributes);

    // White space (the C library's space class) removed in place.
    static std::string& trimLeft(std::string& text);
    static std::string& trimRight(std::string& text);
    static std::string& trim(std::string& text);
    // Splits around the first run of "1234567890.-": the trimmed text before it, the run as a
    // decimal number (0 without a run) and the trimmed text after it. Outputs are optional.
    // 1 for a null text (outputs cleared), else 0.
    static int32_t splitNumber(const char* text, std::string* prefix, float* number,
                               std::string* suffix);
    // A length in pixels: "pt" numbers are converted by the device's pixel aspect.
    static float parsePixels(const char* text);
    static float parsePixelsWithPrefix(const char* text, std::string* prefix);
    // A length in points: numbers without "pt" are pixels, divided by the pixel aspect.
    static float parseUnits(const char* text);
    static float parseUnitsWithPrefix(const char* text, std::string* prefix);
    // A number item as it is, a string through parsePixels / parseUnits, anything else leaves
    // the value. -1 for null arguments.
    static int32_t readPixels(const cJSON* item, float* value);
    static int32_t readUnits(const cJSON* item, float* value);
    // Appends the numbers of an array up to its first non-number, or a single number item.
    static void readFloatList(const cJSON* item, std::vector<float>* values);
};
