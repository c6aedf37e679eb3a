/*
 * Stateless helpers that turn numbers into display text (times, sizes, bit patterns, versions),
 * compare and case-convert strings, hash and checksum text, convert between seconds and
 * milliseconds, split a transform matrix into position and angles, and map GL enum values to and
 * from their names. The helpers in the anonymous namespace hold the shared pieces. clampedSeconds
 * feeds both time splitters, and formatSize serves both bytes and hertz. versionNumber and
 * isVersionSeparator drive parseVersion, which compareVersions calls once for each side. Only
 * requestFile reaches outside this code, through the shared platform object.
 */
#include "core/text/VekUtils.h"

#include "core/math/VekMath.h"
#include "core/math/VekPoint3F.h"
#include "platform/VekPlatform.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace {

// A double time as whole seconds, kept within what the outputs can hold.
double clampedSeconds(double seconds) {
    // The negated test sends NaN, zero and negatives to 0, since any comparison with NaN is false.
    if (!(seconds > 0.0))
        return 0.0;
    // Capping at UINT32_MAX keeps the later uint32_t conversion defined. The fractional part is
    // kept, and splitSecondsMillis reads it.
    return seconds < double(UINT32_MAX) ? seconds : double(UINT32_MAX);
}

// Divides by step until the value drops below one step, then prints whole numbers with no prefix
// and scaled ones with two decimals. 1536 bytes becomes 1.5 after one step, giving "1.50 KB". 100
// gives "100 B", and exactly 1024 already counts as "1.00 KB".
void formatSize(std::string& target, uint64_t value, double step, const char* unit) {
    static const char* const prefixes[] = {"", "K", "M", "G", "T", "P", "E", "Z"};
    double v = double(value);
    int index = 0;
    // index stops at 7, so prefixes[index] stays inside the eight entries even for the largest
    // uint64_t.
    while (index < 7 && step <= v) {
        v /= step;
        ++index;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), index == 0 ? "%.0f %s%s" : "%.2f %s%s", v,
                  prefixes[index], unit);
    target = buffer;
}

// Blanks and the marks .,-_ all split tokens in the same way, so "1-2_3" parses as 1, 2, 3.
bool isVersionSeparator(char c) {
    return c == ' ' || c == '\t' || c == '.' || c == ',' || c == '-' || c == '_';
}

// A decimal token as an int, saturated at the 32-bit range.
int32_t versionNumber(const std::string& token) {
    // Only tokens that start with a digit arrive here, so strtoll reads the leading digits and
    // stops at the first other character: "3rc1" gives 3. The result is never negative, so only
    // the top needs saturating.
    long long value = std::strtoll(token.c_str(), nullptr, 10);
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

// Indexed directly by the GL primitive mode value, 0 to 9.
const char* const PrimitiveNames[] = {
    "GL_POINTS",         "GL_LINES",        "GL_LINE_LOOP", "GL_LINE_STRIP", "GL_TRIANGLES",
    "GL_TRIANGLE_STRIP", "GL_TRIANGLE_FAN", "GL_QUADS",     "GL_QUAD_STRIP", "GL_POLYGON"};

// The data type values are consecutive from this one, so both tables are indexed by the offset
// from it.
constexpr uint32_t FirstDataType = 0x1400;
const char* const DataTypeNames[] = {"GL_BYTE",           "GL_UNSIGNED_BYTE", "GL_SHORT",
                                     "GL_UNSIGNED_SHORT", "GL_INT",           "GL_UNSIGNED_INT",
                                     "GL_FLOAT",          "GL_2_BYTES",       "GL_3_BYTES",
                                     "GL_4_BYTES",        "GL_DOUBLE"};
// Byte sizes that match DataTypeNames entry for entry; the static_assert keeps the two tables the
// same length.
const uint32_t DataTypeSizes[] = {1, 1, 2, 2, 4, 4, 4, 2, 3, 4, 8};
static_assert(std::size(DataTypeSizes) == std::size(DataTypeNames));

// Where a GL data type stands in the tables; -1 for any other value.
int32_t dataTypeIndex(uint32_t type) {
    // Testing type < FirstDataType first keeps the unsigned subtraction from wrapping. For
    // example, 0x1406 gives index 6: GL_FLOAT, 4 bytes.
    if (type < FirstDataType || type - FirstDataType >= std::size(DataTypeNames))
        return -1;
    return int32_t(type - FirstDataType);
}

} // namespace

void VekUtils::formatMinutesSeconds(int32_t seconds, std::string& target) {
    // A negative time leaves target as it was; it is not cleared.
    if (seconds < 0)
        return;
    char buffer[32];
    // Goes through the buffer version, so both forms print the same text.
    formatMinutesSecondsBuffer(seconds, buffer, sizeof(buffer));
    target = buffer;
}

void VekUtils::formatMinutesSecondsBuffer(int32_t seconds, char* buffer, size_t capacity) {
    if (seconds < 0 || !buffer || capacity == 0)
        return;
    // 125 seconds prints "02:05". %02d is only a minimum width, so 6000 seconds prints "100:00".
    // snprintf cuts the text to capacity and still terminates it.
    std::snprintf(buffer, capacity, "%02d:%02d", seconds / 60, seconds % 60);
}

void VekUtils::formatClock(int32_t minutes, int32_t seconds, std::string& target) {
    if (minutes < 0 || seconds < 0)
        return;
    char buffer[32];
    // Only the seconds are padded to two digits: 3 and 7 give "3:07".
    std::snprintf(buffer, sizeof(buffer), "%d:%02d", minutes, seconds);
    target = buffer;
}

void VekUtils::formatMinSecMillis(int32_t minutes, int32_t seconds, int32_t milliseconds,
                                  char* buffer, size_t capacity) {
    if (minutes < 0 || seconds < 0 || !buffer || capacity == 0)
        return;
    // A negative millisecond count drops the fraction: 1, 2, -1 gives "1:02", while 1, 2, 5 gives
    // "1:02.005".
    if (milliseconds < 0)
        std::snprintf(buffer, capacity, "%d:%02d", minutes, seconds);
    else
        std::snprintf(buffer, capacity, "%d:%02d.%03d", minutes, seconds, milliseconds);
}

void VekUtils::splitSeconds(double seconds, uint32_t* minutes, uint8_t* wholeSeconds) {
    // Truncates, so 125.7 gives 125, which is 2 minutes and 5 seconds. Either output pointer may
    // be null.
    uint32_t whole = uint32_t(clampedSeconds(seconds));
    if (minutes)
        *minutes = whole / 60;
    if (wholeSeconds)
        *wholeSeconds = uint8_t(whole % 60);
}

void VekUtils::splitSecondsMillis(double seconds, uint32_t* minutes, uint8_t* wholeSeconds,
                                  uint16_t* milliseconds) {
    splitSeconds(seconds, minutes, wholeSeconds);
    // Clamps again so the fraction comes from the same non-negative, capped value as the whole
    // part. 61.25 gives 1 minute, 1 second and 250 milliseconds. The cap at 999 keeps the result
    // to three digits.
    double clamped = clampedSeconds(seconds);
    double fraction = (clamped - std::floor(clamped)) * 1000.0;
    if (milliseconds)
        *milliseconds = uint16_t(fraction < 999.0 ? fraction : 999.0);
}

void VekUtils::formatByteSize(std::string& target, uint64_t value) {
    formatSize(target, value, 1024.0, "B");
}

void VekUtils::formatFrequency(std::string& target, uint64_t value) {
    // Hertz step by 1000, so 3200000000 takes three steps and gives "3.20 GHz".
    formatSize(target, value, 1000.0, "Hz");
}

void VekUtils::bitString(std::string& target, uint32_t value, int32_t count) {
    // Bit 0 is written first, so value 6 with count 4 gives "0110". A count of 0 or less leaves
    // the string empty.
    target.clear();
    for (int32_t bit = 0; bit < count; ++bit)
        target += bit < 32 && (value >> bit) & 1u ? '1' : '0';
}

std::string VekUtils::joinVersion(const std::string& major, const std::string& minor,
                                  const std::string& patch, const std::string& suffix) {
    std::string text;
    // An empty part is skipped together with its dot: "1", "", "3" with suffix "-beta" gives
    // "1.3-beta".
    for (const std::string* part : {&major, &minor, &patch}) {
        if (part->empty())
            continue;
        if (!text.empty())
            text += '.';
        text += *part;
    }
    return text + suffix;
}

// The suffix of both versions is empty, so the flag changes nothing.
std::string VekUtils::applicationVersion(bool) {
    return joinVersion("1", "3", "0", "");
}

std::string VekUtils::engineVersion(bool) {
    return joinVersion("4", "7", "0", "");
}

void VekUtils::parseVersion(const char* text, int32_t* major, int32_t* minor, int32_t* patch,
                            std::string* suffix) {
    int32_t numbers[3] = {0, 0, 0};
    int found = 0;
    std::string tail;
    // A null text parses as empty, giving 0, 0, 0 and no suffix.
    const char* p = text ? text : "";
    while (*p) {
        // Leading and repeated separators are skipped, so "..1..2" still yields 1 and 2.
        while (*p && isVersionSeparator(*p))
            ++p;
        const char* start = p;
        while (*p && !isVersionSeparator(*p))
            ++p;
        // An empty token here can only mean that the text ended after separators.
        if (p == start)
            break;
        std::string token(start, size_t(p - start));
        if (std::isdigit(static_cast<unsigned char>(token[0])) && found < 3) {
            numbers[found++] = versionNumber(token);
        } else {
            tail = token.substr(0, 59);
            break;
        }
    }
    // Outputs are written only after the loop, and every pointer given is written even when no
    // token was found.
    if (major)
        *major = numbers[0];
    if (minor)
        *minor = numbers[1];
    if (patch)
        *patch = numbers[2];
    if (suffix)
        *suffix = tail;
}

int32_t VekUtils::compareVersions(const char* a, const char* b) {
    int32_t va[3];
    int32_t vb[3];
    // Suffixes are not read, so "1.0 beta" and "1.0" compare equal.
    parseVersion(a, &va[0], &va[1], &va[2], nullptr);
    parseVersion(b, &vb[0], &vb[1], &vb[2], nullptr);
    // Major, then minor, then patch decide. "1.2" against "1.10" is settled at the minor number,
    // since 2 < 10, and returns 1.
    for (int i = 0; i < 3; ++i) {
        if (va[i] < vb[i])
            return 1;
        if (va[i] > vb[i])
            return -1;
    }
    return 0;
}

int32_t VekUtils::startsWith(const std::string* text, const char* prefix) {
    if (!text || !prefix)
        return 0;
    // When the text is shorter than the prefix, compare sets the whole text against the whole
    // prefix, so it cannot match. An empty prefix matches any non-null text.
    return text->compare(0, std::strlen(prefix), prefix) == 0 ? 1 : 0;
}

int32_t VekUtils::endsWith(const std::string& text, const std::string& suffix) {
    // The size check keeps the start position text.size() - suffix.size() from wrapping below
    // zero.
    if (suffix.size() > text.size())
        return 0;
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 ? 1 : 0;
}

int32_t VekUtils::equalStrings(const std::string* a, const std::string* b) {
    // A null on either side counts as unequal, even when both are null.
    return a && b && *a == *b ? 1 : 0;
}

void VekUtils::toLowerInPlace(std::string& text) {
    // Each char passes through unsigned char because std::tolower takes only values that fit
    // unsigned char, or EOF.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
}

void VekUtils::toLowerInPlace(char* text) {
    // Stops at the terminator; a null pointer does nothing.
    for (char* p = text; p && *p; ++p)
        *p = char(std::tolower(static_cast<unsigned char>(*p)));
}

void VekUtils::toUpperInPlace(std::string& text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
}

void VekUtils::toUpperInPlace(char* text) {
    for (char* p = text; p && *p; ++p)
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
}

std::string VekUtils::toLowerCopy(const std::string& text) {
    std::string copy = text;
    toLowerInPlace(copy);
    return copy;
}

std::string VekUtils::toUpperCopy(const std::string& text) {
    std::string copy = text;
    toUpperInPlace(copy);
    return copy;
}

// The first character enters twice; the values only ever meet other values made here.
uint32_t VekUtils::hashString(const char* text) {
    // Multiply-by-33 hash from the seed 5381. Unsigned arithmetic wraps modulo 2^32, so long texts
    // cannot overflow into undefined behaviour.
    uint32_t hash = 5381;
    if (!text || !*text)
        return hash;
    hash = hash * 33 + static_cast<unsigned char>(text[0]);
    for (const char* p = text; *p; ++p)
        hash = hash * 33 + static_cast<unsigned char>(*p);
    return hash;
}

int32_t VekUtils::textChecksum(const std::string& text) {
    // An empty string gives -1, which sets it apart from a string made only of skipped characters,
    // which gives 0.
    if (text.empty())
        return -1;
    uint32_t hash = 0;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // NUL, LF and CR are skipped, so "a\r\nb" checksums like "ab": 97, then 97 * 31 + 98 =
        // 3105.
        if (c == 0 || c == '\n' || c == '\r')
            continue;
        // The mask keeps 24 bits, so the int32_t result is never negative.
        hash = (hash * 31 + c) & 0xFFFFFFu;
    }
    return int32_t(hash);
}

int32_t VekUtils::fileChecksum(const char* path) {
    if (!path || !*path)
        return 0;
    // Only regular files: a pipe would block the program.
    std::error_code error;
    // This is the is_regular_file form that takes an error_code, so it does not throw; a missing
    // path or any error reads as false.
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    // A readable empty file also gives 0, the same as a failure. Unlike textChecksum, zero bytes
    // are hashed here.
    uint32_t hash = 0;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '\n' || c == '\r')
            continue;
        hash = (hash * 31 + uint32_t(c)) & 0xFFFFFFu;
    }
    std::fclose(file);
    return int32_t(hash);
}

uint32_t VekUtils::secondsToMilliseconds(double seconds) {
    double milliseconds = seconds * 1000.0;
    // The negated test sends NaN, zero and negatives to 0. 1.2345 seconds gives 1234.
    if (!(milliseconds > 0.0))
        return 0;
    // Values at or beyond UINT32_MAX saturate rather than converting out of range.
    return milliseconds < double(UINT32_MAX) ? uint32_t(milliseconds) : UINT32_MAX;
}

double VekUtils::millisecondsToSeconds(uint32_t milliseconds) {
    return double(milliseconds) * 0.001;
}

float VekUtils::distanceForAngle(float radians) {
    // An angle of pi / 2 gives tan(pi / 4) = 1, so 16. Narrower angles give larger distances.
    return 16.0f / std::tan(radians / 2.0f);
}

int32_t VekUtils::sortFloatsWithIndices(float* keys, uint32_t* values, int32_t count) {
    if (count < 1 || !keys || !values)
        return -1;
    // Exchange sort of neighbours only: equal keys never pass each other.
    for (int32_t end = count - 1; end > 0; --end) {
        // After each pass the smallest key of keys[0..end] sits at end, so the next pass stops one
        // place earlier. Keys 1, 3, 2 with values a, b, c end as 3, 2, 1 with b, c, a.
        for (int32_t i = 0; i < end; ++i) {
            if (keys[i] < keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                // The value moves with its key, so each pair stays together.
                std::swap(values[i], values[i + 1]);
            }
        }
    }
    return 0;
}

void VekUtils::matrixToPositionRotation(VekPoint3F* position, VekPoint3F* angles, const float* m) {
    if (!m)
        return;
    // m[12], m[13] and m[14] hold the translation column of the column-major matrix.
    if (position)
        position->set(m[12], m[13], m[14]);
    // X comes from entries 9 and 10, Y from the arcsine of entry 8, and Z from entries 4 and 0.
    // Each angle is converted from radians to degrees.
    if (angles)
        angles->set(VekMath::radiansToDegrees(VekMath::fastAtan2(-m[9], m[10])),
                    VekMath::radiansToDegrees(std::asin(double(m[8]))),
                    VekMath::radiansToDegrees(VekMath::fastAtan2(-m[4], m[0])));
}

const char* VekUtils::primitiveTypeName(uint32_t mode) {
    // A mode outside the table is named GL_POINTS.
    return mode < std::size(PrimitiveNames) ? PrimitiveNames[mode] : PrimitiveNames[0];
}

uint32_t VekUtils::primitiveTypeFromName(const char* name) {
    if (!name)
        return 0;
    // Exact, case-sensitive match. An unknown name returns 0, the same value as GL_POINTS.
    for (uint32_t mode = 0; mode < std::size(PrimitiveNames); ++mode)
        if (std::strcmp(name, PrimitiveNames[mode]) == 0)
            return mode;
    return 0;
}

const char* VekUtils::dataTypeName(uint32_t type) {
    const int32_t index = dataTypeIndex(type);
    // Types outside the table give an empty string, never null.
    return index < 0 ? "" : DataTypeNames[index];
}

uint32_t VekUtils::dataTypeFromName(const char* name) {
    if (!name)
        return 0;
    // 7, GL_2_BYTES, is never read back.
    for (uint32_t i = 0; i < std::size(DataTypeNames); ++i)
        if (i != 7 && std::strcmp(name, DataTypeNames[i]) == 0)
            return FirstDataType + i;
    // An unknown or null name gives 0. That value lies below the table, so dataTypeName and
    // glTypeSize treat it as unknown.
    return 0;
}

uint32_t VekUtils::glTypeSize(uint32_t type) {
    const int32_t index = dataTypeIndex(type);
    // 0 for types outside the table.
    return index < 0 ? 0 : DataTypeSizes[index];
}

void VekUtils::requestFile(std::string& target, const char* title, const char* drawer,
                           const char* file, const char* pattern, bool saveMode,
                           bool useProgramWindow) {
    VekFileRequest request;
    // Null arguments become empty strings in the request.
    request.title = title ? title : "";
    request.drawer = drawer ? drawer : "";
    request.file = file ? file : "";
    request.pattern = pattern ? pattern : "";
    request.saveMode = saveMode;
    request.useProgramWindow = useProgramWindow;
    VekPlatform* platform = VekPlatform::shared();
    // The result lands in a local first, so target is set only by a request that succeeds and is
    // cleared in every other case.
    std::string chosen;
    if (platform && platform->requestFile(request, chosen))
        target = chosen;
    else
        target.clear();
}
