// Time, size and version texts, string helpers, hashes and checksums, GL names and the file
// requester.
#include "FakePlatform.h"
#include "TempDir.h"

#include "core/math/VekPoint3F.h"
#include "core/text/VekHashString.h"
#include "core/text/VekUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace {

// Minutes and seconds are zero-padded to two digits, and minutes grow past two digits: 60000 s is
// 1000 minutes.
TEST(VekUtilsTest, TimeTexts) {
    struct Case {
        int32_t seconds;
        const char* text;
    } cases[] = {{65, "01:05"}, {600, "10:00"},  {59, "00:59"},
                 {0, "00:00"},  {5999, "99:59"}, {60000, "1000:00"}};
    for (const Case& c : cases) {
        // The "x" shows the result replaces the string rather than being appended.
        std::string text = "x";
        VekUtils::formatMinutesSeconds(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
    std::string unchanged = "keep";
    // A negative time leaves the string untouched, for both formatters.
    VekUtils::formatMinutesSeconds(-1, unchanged);
    VekUtils::formatClock(-1, 3, unchanged);
    EXPECT_EQ(unchanged, "keep");

    // A buffer of seven holds "mm:ss"; a thousand minutes is cut instead of overflowing.
    char seven[7];
    // The buffer form writes at most size - 1 characters and terminates, so "1000:00" is cut to
    // "1000:0" and INT32_MAX stays at six characters.
    VekUtils::formatMinutesSecondsBuffer(65, seven, sizeof(seven));
    EXPECT_STREQ(seven, "01:05");
    VekUtils::formatMinutesSecondsBuffer(60000, seven, sizeof(seven));
    EXPECT_STREQ(seven, "1000:0");
    VekUtils::formatMinutesSecondsBuffer(INT32_MAX, seven, sizeof(seven));
    EXPECT_EQ(std::strlen(seven), 6u);

    std::string clock;
    // formatClock pads only the seconds: 3 and 7 give "3:07".
    VekUtils::formatClock(3, 7, clock);
    EXPECT_EQ(clock, "3:07");
    VekUtils::formatClock(12, 45, clock);
    EXPECT_EQ(clock, "12:45");

    struct Millis {
        int32_t minutes, seconds, millis;
        const char* text;
    } millis[] = {{1, 2, 5, "1:02.005"},
                  {1, 2, -1, "1:02"},
                  {0, 30, 45, "0:30.045"},
                  {10, 0, 999, "10:00.999"}};
    // Milliseconds are padded to three digits, and a negative value drops the fraction part.
    for (const Millis& c : millis) {
        char buffer[32] = "?";
        VekUtils::formatMinSecMillis(c.minutes, c.seconds, c.millis, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.text);
    }
    char small[5];
    // A five-byte buffer keeps four characters, "1:02".
    VekUtils::formatMinSecMillis(1, 2, 5, small, sizeof(small));
    EXPECT_STREQ(small, "1:02");
}

// 65.25 s splits into 1 minute, 5 seconds and 250 ms; 3600.5 s gives 60 minutes, 0 seconds, 500
// ms.
TEST(VekUtilsTest, SplitsSeconds) {
    struct Case {
        double seconds;
        uint32_t minutes;
        uint8_t wholeSeconds;
        uint16_t millis;
    } cases[] = {
        {65.25, 1, 5, 250},
        {59.999, 0, 59, 999},
        {3600.5, 60, 0, 500},
        {-3.0, 0, 0, 0}, // not a time: zero
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
        {1e300, UINT32_MAX / 60, UINT32_MAX % 60, 0}, // held at the largest
    };
    // Outputs start at 77 so a case that leaves one unwritten fails; negative and NaN inputs give
    // zeros, and 1e300 holds at UINT32_MAX total seconds.
    for (const Case& c : cases) {
        uint32_t minutes = 77;
        uint8_t seconds = 77;
        uint16_t millis = 77;
        VekUtils::splitSecondsMillis(c.seconds, &minutes, &seconds, &millis);
        EXPECT_EQ(minutes, c.minutes) << c.seconds;
        EXPECT_EQ(seconds, c.wholeSeconds) << c.seconds;
        // The tolerance of 1 absorbs rounding in the fraction, as 59.999 may give 998.
        EXPECT_NEAR(millis, c.millis, 1) << c.seconds;
    }
    // Milliseconds truncate (1.2345 s gives 1234), a negative time gives 0 and too large a value
    // saturates.
    EXPECT_EQ(VekUtils::secondsToMilliseconds(1.2345), 1234u);
    EXPECT_EQ(VekUtils::secondsToMilliseconds(-1.0), 0u);
    EXPECT_EQ(VekUtils::secondsToMilliseconds(1e12), UINT32_MAX);
    EXPECT_DOUBLE_EQ(VekUtils::millisecondsToSeconds(1500), 1.5);
}

// Byte sizes divide by 1024 with two decimals from 1 KB on, while frequencies divide by 1000:
// 3200000000 gives 3.20 GHz.
TEST(VekUtilsTest, SizeAndBitTexts) {
    struct Case {
        uint64_t value;
        bool bytes;
        const char* text;
    } cases[] = {
        {0, true, "0 B"},
        {100, true, "100 B"},
        {1024, true, "1.00 KB"},
        {1536, true, "1.50 KB"},
        {3200000000ull, false, "3.20 GHz"},
        {UINT64_MAX, true, "16.00 EB"},
    };
    for (const Case& c : cases) {
        std::string text;
        c.bytes ? VekUtils::formatByteSize(text, c.value)
                : VekUtils::formatFrequency(text, c.value);
        EXPECT_EQ(text, c.text);
    }
    std::string bits;
    // The lowest bit comes first, so 5 in four bits is "1010"; bits past the 32nd are written as
    // 0, and a length of 0 gives an empty string.
    VekUtils::bitString(bits, 5, 4);
    EXPECT_EQ(bits, "1010");
    VekUtils::bitString(bits, 0xFFFFFFFF, 34);
    EXPECT_EQ(bits, std::string(32, '1') + "00");
    VekUtils::bitString(bits, 5, 0);
    EXPECT_EQ(bits, "");
}

// Numbers may be separated by dot, underscore, hyphen or comma, text after them becomes the
// suffix, text starting with a letter leaves all numbers at 0, and a number beyond int32
// saturates.
TEST(VekUtilsTest, Versions) {
    struct Case {
        const char* text;
        int32_t major, minor, patch;
        const char* suffix;
    } cases[] = {
        {"4.7", 4, 7, 0, ""},      {"1.3.0 beta", 1, 3, 0, "beta"},
        {"2_5-1,9", 2, 5, 1, "9"}, // a fourth number is the suffix
        {"v1.2", 0, 0, 0, "v1"},   {"", 0, 0, 0, ""},
        {nullptr, 0, 0, 0, ""},    {"99999999999.1", INT32_MAX, 1, 0, ""},
    };
    for (const Case& c : cases) {
        // Outputs start at -1 so each case shows all three are written.
        int32_t major = -1, minor = -1, patch = -1;
        std::string suffix = "?";
        VekUtils::parseVersion(c.text, &major, &minor, &patch, &suffix);
        EXPECT_EQ(major, c.major) << (c.text ? c.text : "null");
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(patch, c.patch);
        EXPECT_EQ(suffix, c.suffix);
    }
    std::string suffix;
    // Null number outputs are skipped, and the suffix is capped at 59 characters.
    VekUtils::parseVersion(("1 " + std::string(100, 's')).c_str(), nullptr, nullptr, nullptr,
                           &suffix);
    EXPECT_EQ(suffix.size(), 59u);
    // compareVersions returns 1 when the second is newer, -1 when it is older and 0 when equal,
    // ignoring the suffix.
    EXPECT_EQ(VekUtils::compareVersions("1.2.9", "1.3.0"), 1);
    EXPECT_EQ(VekUtils::compareVersions("1.3.0 beta", "1.3.0"), 0);
    EXPECT_EQ(VekUtils::compareVersions("2.0", "1.9.9"), -1);
    EXPECT_EQ(VekUtils::applicationVersion(true), "1.3.0");
    EXPECT_EQ(VekUtils::engineVersion(false), "4.7.0");
    // An empty part is skipped with its dot, and the suffix follows without a separator.
    EXPECT_EQ(VekUtils::joinVersion("1", "", "3", "b"), "1.3b");
}

TEST(VekUtilsTest, StringHelpersAndHash) {
    std::string text = "Flutterine";
    // startsWith is case sensitive and returns 0 when either argument is null.
    EXPECT_EQ(VekUtils::startsWith(&text, "Flut"), 1);
    EXPECT_EQ(VekUtils::startsWith(&text, "flut"), 0);
    EXPECT_EQ(VekUtils::startsWith(nullptr, "F"), 0);
    EXPECT_EQ(VekUtils::startsWith(&text, nullptr), 0);
    EXPECT_EQ(VekUtils::endsWith(text, "rine"), 1);
    EXPECT_EQ(VekUtils::endsWith(text, ""), 1);
    // A suffix longer than the text never matches.
    EXPECT_EQ(VekUtils::endsWith("ne", text), 0);
    std::string same = "Flutterine";
    EXPECT_EQ(VekUtils::equalStrings(&text, &same), 1);
    EXPECT_EQ(VekUtils::equalStrings(&text, nullptr), 0);
    EXPECT_EQ(VekUtils::toUpperCopy(text), "FLUTTERINE");
    EXPECT_EQ(VekUtils::toLowerCopy("MiXeD-1"), "mixed-1");
    char buffer[] = "AbC";
    VekUtils::toLowerInPlace(buffer);
    EXPECT_STREQ(buffer, "abc");

    // Empty and null text both give the start value 5381.
    EXPECT_EQ(VekUtils::hashString(""), 5381u);
    EXPECT_EQ(VekUtils::hashString(nullptr), 5381u);
    EXPECT_EQ(VekUtils::hashString("a"), (5381u * 33 + 97) * 33 + 97);
    EXPECT_EQ(VekUtils::hashString("ab"), ((5381u * 33 + 97) * 33 + 97) * 33 + 98);

    VekHashString name("data/a.tga");
    // The hash is recomputed on every set, and a null text gives empty text with the start value
    // 5381.
    EXPECT_EQ(name.hash(), int32_t(VekUtils::hashString("data/a.tga")));
    name.set("data/b.tga");
    EXPECT_EQ(name.str(), "data/b.tga");
    EXPECT_EQ(name.hash(), int32_t(VekUtils::hashString("data/b.tga")));
    name.set(nullptr);
    EXPECT_EQ(name.str(), "");
    EXPECT_EQ(name.hash(), 5381);
    name.setString("x");
    EXPECT_EQ(name.hash(), int32_t(VekUtils::hashString("x")));
}

// Checksums skip carriage returns and line feeds, so the Unix and DOS files both match the joined
// text.
TEST(VekUtilsTest, ChecksumsIgnoreLineEndings) {
    TempDir dir;
    std::string unix = dir.write("unix.txt", "line one\nline two\n");
    std::string dos = dir.write("dos.txt", "line one\r\nline two\r\n");
    int32_t text = VekUtils::textChecksum("line oneline two");
    EXPECT_EQ(VekUtils::fileChecksum(unix.c_str()), text);
    EXPECT_EQ(VekUtils::fileChecksum(dos.c_str()), text);
    EXPECT_EQ(VekUtils::textChecksum("a\r\nb"), VekUtils::textChecksum("ab"));
    // Empty text gives -1, and a 5000-character text stays below 2^24.
    EXPECT_EQ(VekUtils::textChecksum(""), -1);
    EXPECT_LT(VekUtils::textChecksum(std::string(5000, 'z')), 1 << 24);
    // A missing path and a directory both give 0.
    EXPECT_EQ(VekUtils::fileChecksum(dir.file("missing").c_str()), 0);
    EXPECT_EQ(VekUtils::fileChecksum(dir.path().c_str()), 0);
    std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(VekUtils::fileChecksum(fifo.c_str()), 0); // returns instead of blocking
    // A zero byte counts in a file.
    std::string zero = dir.write("zero", std::string("a\0", 2));
    // A zero byte in a file takes part in the sum, so "a\0" differs from "a".
    EXPECT_NE(VekUtils::fileChecksum(zero.c_str()), VekUtils::textChecksum("a"));
}

TEST(VekUtilsTest, NumbersAndGLNames) {
    float keys[] = {1.0f, 3.0f, 2.0f, 3.0f, -1.0f};
    uint32_t values[] = {0, 1, 2, 3, 4};
    // Keys are sorted in descending order and the values move with them; here the equal keys 3 and
    // 3 keep their order, giving indices 1 then 3.
    EXPECT_EQ(VekUtils::sortFloatsWithIndices(keys, values, 5), 0);
    EXPECT_EQ(std::vector<float>(keys, keys + 5), (std::vector<float>{3, 3, 2, 1, -1}));
    EXPECT_EQ(std::vector<uint32_t>(values, values + 5), (std::vector<uint32_t>{1, 3, 2, 0, 4}));
    // A zero count or a null key array gives -1.
    EXPECT_EQ(VekUtils::sortFloatsWithIndices(keys, values, 0), -1);
    EXPECT_EQ(VekUtils::sortFloatsWithIndices(nullptr, values, 2), -1);

    EXPECT_FLOAT_EQ(VekUtils::distanceForAngle(float(M_PI / 2)), 16.0f);
    EXPECT_FLOAT_EQ(VekUtils::ratio(1, 4), 0.25f);

    // A translation with a 90-degree turn about z.
    const float m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    VekPoint3F position, angles;
    VekUtils::matrixToPositionRotation(&position, &angles, m);
    EXPECT_EQ(position.x(), 5.0f);
    EXPECT_EQ(position.z(), 7.0f);
    EXPECT_NEAR(angles.x(), 0.0f, 1e-4f);
    EXPECT_NEAR(angles.y(), 0.0f, 1e-4f);
    EXPECT_NEAR(angles.z(), 90.0f, 1e-3f);

    // Unknown names give 0 and lowercase names do not match; unknown numbers give an empty name
    // and size 0.
    EXPECT_STREQ(VekUtils::primitiveTypeName(12), "GL_POINTS");
    EXPECT_STREQ(VekUtils::primitiveTypeName(5), "GL_TRIANGLE_STRIP");
    EXPECT_EQ(VekUtils::primitiveTypeFromName("GL_POLYGON"), 9u);
    EXPECT_EQ(VekUtils::primitiveTypeFromName("gl_lines"), 0u);
    EXPECT_STREQ(VekUtils::dataTypeName(0x1406), "GL_FLOAT");
    EXPECT_STREQ(VekUtils::dataTypeName(0x140B), "");
    EXPECT_EQ(VekUtils::dataTypeFromName("GL_2_BYTES"), 0u);
    EXPECT_EQ(VekUtils::dataTypeFromName("GL_DOUBLE"), 0x140Au);
    EXPECT_EQ(VekUtils::glTypeSize(0x1408), 3u);
    EXPECT_EQ(VekUtils::glTypeSize(0x1300), 0u);
}

// requestFile goes through the shared platform, and the fake one records each request and joins
// directory and file name.
TEST(VekUtilsTest, FileRequesterGivesThePathOrNothing) {
    FakePlatform platform;
    VekPlatform::setShared(&platform);
    std::string path = "stale";
    VekUtils::requestFile(path, "Save report", "/tmp/reports", "r.txt", "#?.txt", true, true);
    EXPECT_EQ(path, "/tmp/reports/r.txt");
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].title, "Save report");
    EXPECT_TRUE(platform.fileRequests[0].saveMode);
    VekUtils::requestFile(path, nullptr, nullptr, "r.txt", nullptr, true, false);
    // A null directory gives a path under /nonexistent/data here.
    EXPECT_EQ(path, "/nonexistent/data/r.txt");

    // Cancelled: empty, so the caller writes nothing (not the initial path).
    platform.fileRequesterCancels = true;
    VekUtils::requestFile(path, "Save", "/tmp", "r.txt", nullptr, true, false);
    EXPECT_EQ(path, "");
    VekPlatform::setShared(nullptr);
    // With no shared platform the path is emptied as well.
    path = "x";
    VekUtils::requestFile(path, "Save", "/tmp", "r.txt", nullptr, true, false);
    EXPECT_EQ(path, "");
}

} // namespace
