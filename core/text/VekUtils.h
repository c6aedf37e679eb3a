#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class VekImage;
class VekPoint3F;

// Small shared helpers: time, size and version texts, string tests and case conversion, the
// string hash and text checksums, second and millisecond conversions, GL type names, a transform
// decomposition, screenshots and the file requester. The screenshots read GL into images, so they
// are built with the renderer (render/VekUtilsScreenshot.cpp): core only declares them.
class VekUtils {
public:
    // Time texts. A negative time leaves the target unchanged.
    // "mm:ss" with leading zeros below 10 minutes and 10 seconds.
    static void formatMinutesSeconds(int32_t seconds, std::string& target);
    // The same into a buffer of the given capacity, cut to fit.
    static void formatMinutesSecondsBuffer(int32_t seconds, char* buffer, size_t capacity);
    // "3:07": the minutes as they are, the seconds with two digits.
    static void formatClock(int32_t minutes, int32_t seconds, std::string& target);
    // "1:02.005"; the milliseconds part only for milliseconds of 0 or more. Cut to fit.
    static void formatMinSecMillis(int32_t minutes, int32_t seconds, int32_t milliseconds,
                                   char* buffer, size_t capacity);
    // Whole minutes and seconds of a time; negative or NaN times count as 0.
    static void splitSeconds(double seconds, uint32_t* minutes, uint8_t* wholeSeconds);
    static void splitSecondsMillis(double seconds, uint32_t* minutes, uint8_t* wholeSeconds,
                                   uint16_t* milliseconds);
    // "1.50 KB", "3.20 GHz", "100 B": steps of 1024 (bytes) or 1000 (hertz).
    static void formatByteSize(std::string& target, uint64_t value);
    static void formatFrequency(std::string& target, uint64_t value);
    // count characters "1" or "0" for bits 0 to count - 1, bit 0 first.
    static void bitString(std::string& target, uint32_t value, int32_t count);

    // Versions.
    // The non-empty parts joined with "." and the suffix appended as it is.
    static std::string joinVersion(const std::string& major, const std::string& minor,
                                   const std::string& patch, const std::string& suffix);
    static std::string applicationVersion(bool withSuffix);
    static std::string engineVersion(bool withSuffix);
    // Splits at blanks and ".,-_": the first three numeric tokens are major, minor and patch
    // (missing ones 0); the first other token (at most 59 characters) is the suffix and ends the
    // parse. Every output is optional.
    static void parseVersion(const char* text, int32_t* major, int32_t* minor, int32_t* patch,
                             std::string* suffix);
    // 1 when a is older than b, -1 when newer, 0 when the numbers are equal.
    static int32_t compareVersions(const char* a, const char* b);

    // Strings.
    static int32_t startsWith(const std::string* text, const char* prefix);
    static int32_t endsWith(const std::string& text, const std::string& suffix);
    static int32_t equalStrings(const std::string* a, const std::string* b);
    static void toLowerInPlace(std::string& text);
    static void toLowerInPlace(char* text);
    static void toUpperInPlace(std::string& text);
    static void toUpperInPlace(char* text);
    static std::string toLowerCopy(const std::string& text);
    static std::string toUpperCopy(const std::string& text);
    // The engine's string hash for in-memory lookups; 5381 for an empty text.
    static uint32_t hashString(const char* text);
    // Checksums that ignore line endings (LF and CR), modulo 2^24. -1 for an empty string;
    // 0 when the file cannot be read.
    static int32_t textChecksum(const std::string& text);
    static int32_t fileChecksum(const char* path);

    // Numbers.
    // Truncated; negative or NaN gives 0, beyond the range the largest value.
    static uint32_t secondsToMilliseconds(double seconds);
    static double millisecondsToSeconds(uint32_t milliseconds);
    static float ratio(float a, float b) { return a / b; }
    static float product(float a, float b) { return a * b; }
    // 16 / tan(angle / 2).
    static float distanceForAngle(float radians);
    // Keys in descending order, each value moving with its key; equal keys keep their order.
    // -1 for a count below 1 or a null array.
    static int32_t sortFloatsWithIndices(float* keys, uint32_t* values, int32_t count);
    // Translation and rotation angles in degrees of a column-major 4 x 4 matrix.
    static void matrixToPositionRotation(VekPoint3F* position, VekPoint3F* angles,
                                         const float* matrix);

    // GL names.
    static const char* primitiveTypeName(uint32_t mode);
    static uint32_t primitiveTypeFromName(const char* name);
    static const char* dataTypeName(uint32_t type);
    static uint32_t dataTypeFromName(const char* name);
    static uint32_t glTypeSize(uint32_t type);

    // Screenshots of the current GL read buffer (the back buffer until it is swapped).
    // A new image of the rectangle in window pixels (caller owns one reference): 3 bytes per
    // pixel in B, G, R order, bottom row first, as GL returns them and as the TGA writer stores
    // them. Null when the image cannot be made (a size below 1 or no memory).
    static VekImage* screenshot(int32_t x, int32_t y, int32_t width, int32_t height);
    // The whole display, its size taken from the device.
    static VekImage* screenshotDisplay();
    // Saves a screenshot of the display as a TGA file where the file requester says (the path is
    // printed): 0 saved, -1 no image, -2 no path (cancelled), -3 writing failed. The path used is
    // stored in savedPath when it is given.
    static int32_t saveScreenshot(const char* drawer, const char* file, std::string* savedPath);

    // Asks the platform's file requester for a path. The target holds the chosen path, or is
    // empty when the user cancelled or there is no requester: callers then write nothing.
    static void requestFile(std::string& target, const char* title, const char* drawer,
                            const char* file, const char* pattern, bool saveMode,
                            bool useProgramWindow);
};
