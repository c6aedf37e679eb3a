// Paths, whole-file readers and binary arrays, on real files in a temporary directory.
#include "TempDir.h"

#include "core/io/VekEndian.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekStringU16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// The file name is what follows the last '/' or ':', and the directory is everything up to and
// including that character. A name with neither, an empty path and null all give two empty
// results.
TEST(VekFileSystemTest, SplitsPaths) {
    struct Case {
        const char* path;
        const char* file;
        const char* directory;
    } cases[] = {
        {"PROGDIR:data/x.tga", "x.tga", "PROGDIR:data/"},
        {"RAM:x", "x", "RAM:"},
        {"RAM:dir/", "", "RAM:dir/"},
        {"/home/u/a.vpf", "a.vpf", "/home/u/"},
        {"x", "", ""},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VekFileSystem::fileName(c.path), c.file) << (c.path ? c.path : "null");
        EXPECT_EQ(VekFileSystem::directoryName(c.path), c.directory) << (c.path ? c.path : "null");
    }
}

TEST(VekFileSystemTest, JoinsPathsWithTheSeparatorRule) {
    // A '/' is added between parts except after ':' or '/', and the extension follows a '.'. Empty
    // parts are skipped, and a null part ends the list, so "ignored" is never joined.
    EXPECT_EQ(VekFileSystem::joinPath("vms", {"PROGDIR:", "data/meshes/", "cube"}),
              "PROGDIR:data/meshes/cube.vms");
    EXPECT_EQ(VekFileSystem::joinPath("vms", {"RAM:a", "b"}), "RAM:a/b.vms");
    EXPECT_EQ(VekFileSystem::joinPath("", {"a", "", "b"}), "a/b");
    EXPECT_EQ(VekFileSystem::joinPath(nullptr, {"a", nullptr, "ignored"}), "a");
    EXPECT_EQ(VekFileSystem::joinPathParts({"/tmp", "x.txt"}), "/tmp/x.txt");
    // The directory form also ends with a separator.
    EXPECT_EQ(VekFileSystem::joinDirectoryPath({"PROGDIR:", "data", "", "locale/"}),
              "PROGDIR:data/locale/");

    // The data directory is global state, so it is saved here and restored after the cases.
    std::string saved = VekFileSystem::resourcesDirectory();
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {{"PROGDIR:", "PROGDIR:"}, {"Work:demo", "Work:demo/"}, {"", ""}, {"/a/", "/a/"}};
    for (const Case& c : cases) {
        VekFileSystem::setDataDirectory(c.given);
        EXPECT_EQ(VekFileSystem::resourcesDirectory(), c.stored);
    }
    VekFileSystem::setDataDirectory(saved);

    // The buffer form never writes past its capacity.
    char room[4] = "abc";
    VekFileSystem::appendSeparatorInPlace(room, sizeof(room));
    // Four bytes hold "abc" and its terminator, so there is no room for '/'. Five bytes fit
    // "abc/", and after a volume's ':' nothing is added.
    EXPECT_STREQ(room, "abc");
    char wide[5] = "abc";
    VekFileSystem::appendSeparatorInPlace(wide, sizeof(wide));
    EXPECT_STREQ(wide, "abc/");
    char volume[8] = "RAM:";
    VekFileSystem::appendSeparatorInPlace(volume, sizeof(volume));
    EXPECT_STREQ(volume, "RAM:");
}

TEST(VekFileSystemTest, RemovesAnExtensionAReaderAdds) {
    // The extension matches regardless of case and is removed only once, and only after a dot that
    // has a name before it; any other name comes back unchanged.
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"bark.tga", "tga", "bark"},         {"BARK.TGA", "tga", "BARK"},
        {"bird.vms.vms", "vms", "bird.vms"}, {"bird.vmsx", "vms", "bird.vmsx"},
        {"birdvms", "vms", "birdvms"},       {".vms", "vms", ".vms"},
        {"bird.png", "tga", "bird.png"},     {"bird.vms", "", "bird.vms"},
        {"bird.vms", nullptr, "bird.vms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VekFileSystem::removeExtension(c.name, c.extension), c.expected) << c.name;
}

TEST(VekFileSystemTest, ReadsWholeTextFiles) {
    TempDir dir;
    std::string path = dir.write("a.txt", std::string("hello\0world", 11));
    char* text = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(VekFileSystem::readTextFile(path.c_str(), &text, &length), 0);
    EXPECT_EQ(length, 11u);
    // The length counts all 11 bytes, including the embedded NUL, and one more NUL is stored after
    // them.
    EXPECT_EQ(std::string(text, length), std::string("hello\0world", 11));
    EXPECT_EQ(text[length], '\0');
    // A buffer that is already there: refused without reading.
    char* busy = text;
    EXPECT_EQ(VekFileSystem::readTextFile(path.c_str(), &busy, &length), -1);
    EXPECT_EQ(busy, text);
    // The caller owns the buffer and frees it with delete[].
    delete[] text;

    text = nullptr;
    std::string empty = dir.write("empty.txt", "");
    ASSERT_EQ(VekFileSystem::readTextFile(empty.c_str(), &text, &length), 0);
    EXPECT_EQ(length, 0u);
    ASSERT_NE(text, nullptr);
    // An empty file still gives a one-byte buffer holding the terminator.
    EXPECT_EQ(text[0], '\0');
    delete[] text;
}

TEST(VekFileSystemTest, WholeFileReadersRefuseWhatIsNotARegularFileOfSaneSize) {
    TempDir dir;
    std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string huge = dir.file("huge");
    { std::ofstream(huge, std::ios::binary); }
    std::filesystem::resize_file(huge, VekFileSystem::MaxReadSize + 1); // sparse
    // The codes are -2 for anything that is not a regular file, -3 for a file over MaxReadSize and
    // -1 for an empty path; on each of these failures text and length stay as they were.
    struct Case {
        std::string path;
        int32_t status;
    } cases[] = {
        {dir.file("missing"), -2},
        {dir.path(), -2}, // a directory
        {fifo, -2},       // would block and has no size
        {"/dev/null", -2},
        {huge, -3},
        {"", -1},
    };
    for (const Case& c : cases) {
        char* text = nullptr;
        uint32_t length = 7;
        EXPECT_EQ(VekFileSystem::readTextFile(c.path.c_str(), &text, &length), c.status) << c.path;
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 7u);
        uint16_t* units = nullptr;
        uint32_t count = 7;
        EXPECT_EQ(VekFileSystem::readUTF16File(c.path.c_str(), &units, &count, 1), c.status)
            << c.path;
        EXPECT_EQ(units, nullptr);
    }
    char* text = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(VekFileSystem::readTextFile(nullptr, &text, &length), -1);
    EXPECT_EQ(VekFileSystem::readTextFile("x", nullptr, &length), -1);
    EXPECT_EQ(VekFileSystem::readTextFile("x", &text, nullptr), -1);
    // fileExists answers 1 for the regular file; a directory, a FIFO and an empty path give 0.
    EXPECT_EQ(VekFileSystem::fileExists(dir.path().c_str()), 0);
    EXPECT_EQ(VekFileSystem::fileExists(fifo.c_str()), 0);
    EXPECT_EQ(VekFileSystem::fileExists(dir.write("there", "x").c_str()), 1);
    EXPECT_EQ(VekFileSystem::fileExists(""), 0);
}

TEST(VekFileSystemTest, ReadsUTF16InEitherOrder) {
    TempDir dir;
    // Order 1 reads big-endian and any other order reads little-endian, unless a byte-order mark
    // says otherwise. A trailing odd byte is dropped, and a file that yields no code units returns
    // 1.
    struct Case {
        std::string bytes;
        int32_t order;
        int32_t status;
        std::u16string expected;
    } cases[] = {
        {"\xFE\xFF\x00\x41\x26\x3A"s, 2, 0, u"A\u263a"}, // big-endian mark wins over the order
        {"\xFF\xFE\x41\x00\x3A\x26"s, 1, 0, u"A\u263a"}, // little-endian mark
        {"\x00\x41\x00\x42"s, 1, 0, u"AB"},              // no mark: big-endian asked for
        {"\x41\x00\x42\x00"s, 2, 0, u"AB"},              // no mark: little-endian
        {"\x41\x00\x42\x00"s, 7, 0, u"AB"},              // any other order is little-endian
        {"\x41\x00\x42"s, 2, 0, u"A"},                   // an odd last byte is ignored
        {"\xFF\xFE", 1, 1, u""},                         // only a mark
        {"\xFE\xFF\x41", 1, 1, u""},                     // a mark and one byte
        {"\x41", 1, 1, u""},
        {"", 1, 1, u""},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = dir.write(std::string("u").append(std::to_string(n++)), c.bytes);
        uint16_t* units = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(VekFileSystem::readUTF16File(path.c_str(), &units, &count, c.order), c.status)
            << n;
        std::u16string got =
            units ? std::u16string(reinterpret_cast<char16_t*>(units), count) : std::u16string();
        EXPECT_EQ(got, c.expected) << n;
        delete[] units;
    }

    VekStringU16* string = nullptr;
    ASSERT_EQ(VekFileSystem::readUTF16String(dir.write("s", "\xFF\xFE\x68\x00\x69\x00"s).c_str(),
                                             &string, 1),
              0);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->length(), 2u);
    EXPECT_EQ(string->chars()[1], u'i');
    EXPECT_EQ(VekFileSystem::readUTF16String("x", &string, 1), -1); // already holds one
    vekRelease(string);
    string = nullptr;
    // Unlike readUTF16File, a file holding only a mark gives 0 and an empty string.
    ASSERT_EQ(VekFileSystem::readUTF16String(dir.write("e", "\xFF\xFE").c_str(), &string, 1), 0);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->length(), 0u);
    vekRelease(string);
    string = nullptr;
    // A missing file gives -2 and leaves the pointer null.
    EXPECT_EQ(VekFileSystem::readUTF16String(dir.file("missing").c_str(), &string, 1), -2);
    EXPECT_EQ(string, nullptr);
}

TEST(VekFileSystemTest, ReadsDelimitedText) {
    TempDir dir;
    struct Case {
        std::string bytes;
        int32_t capacity;
        // Reading starts after the first start character and stops at the end character. The
        // capacity includes the terminator, so 4 fits "abc". Running out of buffer or file, or
        // finding no start, gives -2 with whatever was read so far.
        int32_t status;
        const char* expected;
    } cases[] = {
        {"xx<abc>yy", 16, 0, "abc"}, {"<>", 16, 0, ""},
        {"<abc>", 4, 0, "abc"},      {"<abcd>", 4, -2, "abc"}, // the buffer filled before the end
        {"<abc", 16, -2, "abc"},                               // end of file
        {"<a\xFF>", 16, -2, "a"},                              // 0xFF counts as the end of the file
        {"abc", 16, -2, ""},                                   // no start
        {"<abc>", 1, -2, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = dir.write(std::string("d").append(std::to_string(n++)), c.bytes);
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[16];
        // Filling with 'Z' makes a missing terminator show in the comparison.
        std::memset(buffer, 'Z', sizeof(buffer));
        EXPECT_EQ(VekFileSystem::readDelimited(file, '<', '>', buffer, c.capacity), c.status) << n;
        EXPECT_STREQ(buffer, c.expected) << n;
        std::fclose(file);
    }
    char buffer[4];
    EXPECT_EQ(VekFileSystem::readDelimited(nullptr, '<', '>', buffer, 4), -1);
}

TEST(VekFileSystemTest, BinaryArraysFollowTheFileByteOrder) {
    TempDir dir;
    std::string path = dir.write("b", "\xFF\x80\x01\x02\x03\x04");
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    int16_t little = 0;
    EXPECT_EQ(VekFileSystem::readInt16Array(&little, 1, file, VekByteOrderLittle), 1);
    // Read little-endian, FF 80 is 0x80FF; the next four bytes, read big-endian, are 0x01020304.
    EXPECT_EQ(uint16_t(little), 0x80FF);
    uint32_t big = 0;
    EXPECT_EQ(VekFileSystem::readUInt32Array(&big, 1, file, VekByteOrderBig), 1);
    EXPECT_EQ(big, 0x01020304u);
    uint16_t more[2];
    // Two more shorts need 4 bytes and none are left, so 0 elements are read.
    EXPECT_EQ(VekFileSystem::readUInt16Array(more, 2, file, VekByteOrderBig), 0); // end of file
    std::rewind(file);
    uint16_t bigShort = 0;
    EXPECT_EQ(VekFileSystem::readUInt16Array(&bigShort, 1, file, VekByteOrderBig), 1);
    // After rewinding, FF 80 read big-endian is 0xFF80.
    EXPECT_EQ(bigShort, 0xFF80);
    std::fclose(file);

    // Written in one order, the bytes are that order's; read back they are the same values.
    std::string out = dir.file("w");
    file = std::fopen(out.c_str(), "wb");
    const uint32_t words[] = {0x01020304u};
    const int32_t ints[] = {-2};
    const float floats[] = {1.5f, -0.25f};
    const int16_t shorts[] = {int16_t(0x8001)};
    EXPECT_EQ(VekFileSystem::writeUInt32Array(words, 1, file, VekByteOrderBig), 1);
    EXPECT_EQ(VekFileSystem::writeUInt32Array(words, 1, file, VekByteOrderLittle), 1);
    EXPECT_EQ(VekFileSystem::writeInt32Array(ints, 1, file, VekByteOrderBig), 1);
    EXPECT_EQ(VekFileSystem::writeFloatArray(floats, 2, file, VekByteOrderBig), 2);
    EXPECT_EQ(VekFileSystem::writeInt16Array(shorts, 1, file, VekByteOrderLittle), 1);
    const uint16_t unsignedShorts[] = {0x1234};
    EXPECT_EQ(VekFileSystem::writeUInt16Array(unsignedShorts, 1, file, VekByteOrderBig), 1);
    std::fclose(file);
    std::string bytes = dir.read("w");
    // Two words of 4 bytes, one int of 4, two floats making 8 and two shorts of 2 add up to 24
    // bytes.
    ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 8 + 2 + 2);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\x02\x03\x04\x04\x03\x02\x01", 8));
    // -2 in two's complement is FFFFFFFE, written high byte first.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\xFF\xFF\xFF\xFE", 4));
    EXPECT_EQ(bytes.substr(12, 4), "\x3F\xC0\x00\x00"s); // 1.5f big-endian
    // 0x8001 written little-endian is 01 80, and 0x1234 written big-endian is 12 34.
    EXPECT_EQ(bytes.substr(20, 4), std::string("\x01\x80\x12\x34", 4));

    file = std::fopen(out.c_str(), "rb");
    uint32_t wordsBack[2];
    int32_t intBack = 0;
    float floatsBack[2];
    int16_t shortBack = 0;
    EXPECT_EQ(VekFileSystem::readUInt32Array(wordsBack, 1, file, VekByteOrderBig), 1);
    EXPECT_EQ(VekFileSystem::readUInt32Array(wordsBack + 1, 1, file, VekByteOrderLittle), 1);
    EXPECT_EQ(VekFileSystem::readInt32Array(&intBack, 1, file, VekByteOrderBig), 1);
    EXPECT_EQ(VekFileSystem::readFloatArray(floatsBack, 2, file, VekByteOrderBig), 2);
    EXPECT_EQ(VekFileSystem::readInt16Array(&shortBack, 1, file, VekByteOrderLittle), 1);
    std::fclose(file);
    EXPECT_EQ(wordsBack[0], 0x01020304u);
    EXPECT_EQ(wordsBack[1], 0x01020304u);
    EXPECT_EQ(intBack, -2);
    EXPECT_EQ(floatsBack[0], 1.5f);
    EXPECT_EQ(floatsBack[1], -0.25f);
    EXPECT_EQ(shortBack, int16_t(0x8001));

    // Bad arguments.
    file = std::fopen(out.c_str(), "rb");
    int16_t s = 0;
    // A zero count, a null file or array, a read order of 3 or a write order of 0 gives -1.
    EXPECT_EQ(VekFileSystem::readInt16Array(&s, 0, file, 1), -1);
    EXPECT_EQ(VekFileSystem::readInt16Array(&s, 1, nullptr, 1), -1);
    EXPECT_EQ(VekFileSystem::readInt16Array(nullptr, 1, file, 1), -1);
    EXPECT_EQ(VekFileSystem::readInt16Array(&s, 1, file, 3), -1);
    EXPECT_EQ(VekFileSystem::writeInt16Array(&s, 1, file, 0), -1);
    std::fclose(file);
}

TEST(VekEndianTest, SwapsFloatBytes) {
    float one = 1.0f; // 3F 80 00 00
    float swapped = VekEndian::swapFloat(one);
    uint32_t bits;
    std::memcpy(&bits, &swapped, 4);
    uint32_t original;
    std::memcpy(&original, &one, 4);
    // swapFloat reverses the four bytes of the bit pattern, as swap32 does, and applying it twice
    // restores 1.0.
    EXPECT_EQ(bits, VekEndian::swap32(original));
    EXPECT_EQ(VekEndian::swapFloat(swapped), 1.0f);
    // A float as a big-endian file holds it, converted for this host.
    const unsigned char bigEndianOne[4] = {0x3F, 0x80, 0x00, 0x00};
    float raw;
    std::memcpy(&raw, bigEndianOne, 4);
    EXPECT_EQ(VekEndian::nativeFloat(raw), 1.0f);
}

} // namespace
