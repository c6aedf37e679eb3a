/*
 * Implements VekFileSystem's path helpers, directory settings and file readers. The whole-file
 * readers first pass through openRegularFile, which checks the file's kind and size before opening
 * it. They then read into a new[] buffer, which is handed to the caller only when every byte
 * arrived. The binary array readers and writers share two templates that check their arguments and
 * swap each element with VekEndian when the file's byte order differs from the host's. The path
 * builders all follow appendSeparator's rule, so a part that already ends in "/" or ":" gets no
 * second separator.
 */
#include "core/io/VekFileSystem.h"

#include "core/io/VekEndian.h"
#include "core/text/VekStringU16.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

// Opens a regular file for reading and gives its size. Anything else (a directory, a pipe, a
// device) is refused before it is opened: a pipe would block and has no size. 0, -2 (missing,
// not a regular file, not readable) or -3 (larger than the cap).
int32_t openRegularFile(const char* path, FILE** file, uint64_t* size) {
    // The error_code overloads report failure through error instead of throwing, so a missing path
    // simply gives -2.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return -2;
    uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error)
        return -2;
    // The size is checked before fopen, so the -3 path has no handle to close. The cap also keeps
    // readTextFile's size + 1 and its uint32_t length in range.
    if (bytes > VekFileSystem::MaxReadSize)
        return -3;
    *file = std::fopen(path, "rb");
    if (!*file)
        return -2;
    *size = bytes;
    return 0;
}

// A big-endian file on a little-endian host gives true != false, so elements are swapped. A
// little-endian file on a little-endian host gives false != false, so they are not.
bool needsSwap(int32_t order) {
    return (order == VekByteOrderBig) != VekEndian::hostIsBigEndian;
}

template <class T> int32_t readArray(T* elements, int32_t count, FILE* file, int32_t order) {
    if (count < 1 || !file || !elements ||
        (order != VekByteOrderBig && order != VekByteOrderLittle))
        return -1;
    // A short read returns the number of elements read and skips the swap, so those elements keep
    // the file's byte order.
    size_t got = std::fread(elements, sizeof(T), size_t(count), file);
    if (got < size_t(count))
        return int32_t(got);
    if (needsSwap(order))
        for (int32_t i = 0; i < count; ++i)
            VekEndian::swapInPlace(elements[i]);
    return count;
}

template <class T> int32_t writeArray(const T* elements, int32_t count, FILE* file, int32_t order) {
    if (count < 1 || !file || !elements ||
        (order != VekByteOrderBig && order != VekByteOrderLittle))
        return -1;
    // The swap is done on a copy so that the caller's const elements stay in host order. If the
    // copy cannot be allocated, the result is -2 and nothing is written.
    T* copy = new (std::nothrow) T[size_t(count)];
    if (!copy)
        return -2;
    bool swap = needsSwap(order);
    for (int32_t i = 0; i < count; ++i) {
        copy[i] = elements[i];
        if (swap)
            VekEndian::swapInPlace(copy[i]);
    }
    // A partial write returns the smaller count, and the copy is freed in either case.
    size_t written = std::fwrite(copy, sizeof(T), size_t(count), file);
    delete[] copy;
    return int32_t(written);
}

// The last "/" of the path, else its last ":"; null when it has neither or is null.
const char* lastSeparator(const char* path) {
    if (!path)
        return nullptr;
    // "/" wins even when a ":" comes after it. In "dir:file", which has no "/", the separator is
    // the ":".
    const char* slash = std::strrchr(path, '/');
    return slash ? slash : std::strrchr(path, ':');
}

// Appends the part after the separator rule; empty and null parts add nothing.
void appendPart(std::string& path, const char* part) {
    // appendSeparator does nothing on empty text, so the first part gets no leading "/". For
    // example, parts "a" and "b" give "a/b".
    if (!part || !*part)
        return;
    VekFileSystem::appendSeparator(path);
    path += part;
}

} // namespace

void VekFileSystem::appendSeparator(std::string& text) {
    if (text.empty() || text.back() == '/' || text.back() == ':')
        return;
    text += '/';
}

void VekFileSystem::appendSeparatorInPlace(char* buffer, size_t capacity) {
    if (!buffer || capacity == 0)
        return;
    // strnlen stops at capacity, so an unterminated buffer is never read past its end. length + 2
    // leaves room for the "/" and the terminator: with capacity 4, "abc" needs 5 and is left as it
    // is.
    size_t length = strnlen(buffer, capacity);
    if (length == 0 || length + 2 > capacity)
        return;
    if (buffer[length - 1] == '/' || buffer[length - 1] == ':')
        return;
    buffer[length] = '/';
    buffer[length + 1] = '\0';
}

void VekFileSystem::setDataDirectory(const std::string& text) {
    // Each setter stores the text and then applies the separator rule, so "data" becomes "data/"
    // and an empty text stays empty.
    resourcesDirectory_ = text;
    appendSeparator(resourcesDirectory_);
}

void VekFileSystem::setProgramDirectory(const std::string& text) {
    applicationDirectory_ = text;
    appendSeparator(applicationDirectory_);
}

void VekFileSystem::setPreferencesDirectory(const std::string& text) {
    preferencesDirectory_ = text;
    appendSeparator(preferencesDirectory_);
}

std::string VekFileSystem::fileName(const char* path) {
    const char* slash = lastSeparator(path);
    // "data/fonts/a.json" gives "a.json", while "data/" gives an empty name.
    return slash ? std::string(slash + 1) : std::string();
}

std::string VekFileSystem::directoryName(const char* path) {
    const char* slash = lastSeparator(path);
    // The separator is kept: "data/fonts/a.json" gives "data/fonts/".
    return slash ? std::string(path, size_t(slash - path) + 1) : std::string();
}

int32_t VekFileSystem::fileExists(const char* path) {
    if (!path || !*path)
        return 0;
    std::error_code error;
    // A directory or a missing path gives false here without throwing. The fopen that follows then
    // confirms that the file can be read.
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}

std::string VekFileSystem::joinDirectoryPath(std::initializer_list<const char*> parts) {
    std::string path;
    for (const char* part : parts) {
        // A null part ends the list and an empty part is skipped. For example, {"data", "",
        // "fonts/"} gives "data/fonts/".
        if (!part)
            break;
        if (!*part)
            continue;
        path += part;
        appendSeparator(path);
    }
    return path;
}

std::string VekFileSystem::joinPath(const char* extension,
                                    std::initializer_list<const char*> parts) {
    std::string path;
    for (const char* part : parts) {
        if (!part)
            break;
        // joinPath("json", {"data/", "a"}) gives "data/a.json", because "data/" already ends in a
        // separator.
        appendPart(path, part);
    }
    if (extension && *extension) {
        path += '.';
        path += extension;
    }
    return path;
}

std::string VekFileSystem::joinPathParts(std::initializer_list<const char*> parts) {
    return joinPath(nullptr, parts);
}

int32_t VekFileSystem::readTextFile(const char* path, char** buffer, uint32_t* length) {
    // A non-null *buffer is refused, so a buffer the caller still owns is never overwritten.
    if (!path || !*path || !buffer || !length || *buffer)
        return -1;
    FILE* file = nullptr;
    uint64_t size = 0;
    int32_t opened = openRegularFile(path, &file, &size);
    if (opened != 0)
        return opened;
    char* text = new (std::nothrow) char[size + 1];
    if (!text) {
        std::fclose(file);
        return -3;
    }
    // An empty file skips fread and still succeeds, giving "" with length 0.
    size_t got = size > 0 ? std::fread(text, 1, size, file) : 0;
    std::fclose(file);
    // On a short read the buffer is freed and *buffer stays null, so the caller owns nothing after
    // -3.
    if (got != size) {
        delete[] text;
        return -3;
    }
    text[size] = '\0';
    *buffer = text;
    *length = uint32_t(size);
    return 0;
}

int32_t VekFileSystem::readUTF16File(const char* path, uint16_t** buffer, uint32_t* count,
                                     int32_t byteOrder) {
    if (!path || !*path || !buffer || !count || *buffer)
        return -1;
    FILE* file = nullptr;
    uint64_t size = 0;
    int32_t opened = openRegularFile(path, &file, &size);
    if (opened != 0)
        return opened;
    // A file of 0 or 1 bytes holds no complete unit, so the result is 1 and the outputs are
    // untouched.
    if (size < 2) {
        std::fclose(file);
        return 1;
    }
    unsigned char mark[2];
    if (std::fread(mark, 1, 2, file) != 2) {
        std::fclose(file);
        return -3;
    }
    bool bigEndian = byteOrder == VekByteOrderBig;
    // FE FF means big-endian and FF FE means little-endian, and the mark is not part of the text.
    // For example, a 6-byte file starting FF FE yields 2 units.
    if ((mark[0] == 0xFE && mark[1] == 0xFF) || (mark[0] == 0xFF && mark[1] == 0xFE)) {
        bigEndian = mark[0] == 0xFE;
        size -= 2;
        if (size < 2) {
            std::fclose(file);
            return 1;
        }
    } else if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return -3;
    }
    // An odd trailing byte is dropped: a 7-byte file without a mark gives 3 units.
    uint64_t units = size / 2;
    uint16_t* text = new (std::nothrow) uint16_t[units];
    if (!text) {
        std::fclose(file);
        return -3;
    }
    size_t got = std::fread(text, 2, units, file);
    std::fclose(file);
    if (got != units) {
        delete[] text;
        return -3;
    }
    if (needsSwap(bigEndian ? VekByteOrderBig : VekByteOrderLittle))
        for (uint64_t i = 0; i < units; ++i)
            VekEndian::swapInPlace(text[i]);
    *buffer = text;
    *count = uint32_t(units);
    return 0;
}

int32_t VekFileSystem::readUTF16String(const char* path, VekStringU16** result, int32_t byteOrder) {
    if (!result || *result)
        return -1;
    uint16_t* units = nullptr;
    uint32_t count = 0;
    // Status 1 leaves units null, which leads to an empty string below.
    int32_t status = readUTF16File(path, &units, &count, byteOrder);
    if (status < 0)
        return -2;
    *result =
        units ? new (std::nothrow) VekStringU16(units, count) : new (std::nothrow) VekStringU16();
    delete[] units;
    return *result ? 0 : -3;
}

int32_t VekFileSystem::readDelimited(FILE* file, int start, int end, char* buffer,
                                     int32_t capacity) {
    if (!file || !buffer || capacity < 1)
        return -1;
    buffer[0] = '\0';
    int c;
    do {
        c = std::fgetc(file);
        // fgetc returns bytes as unsigned values, so a 0xFF byte compares equal here and ends the
        // search like EOF.
        if (c == EOF || c == 0xFF)
            return -2;
    } while (c != start);
    int32_t stored = 0;
    for (;;) {
        c = std::fgetc(file);
        if (c == EOF || c == 0xFF)
            break;
        if (c == end) {
            buffer[stored] = '\0';
            return 0;
        }
        // One slot is kept for the terminator. When the buffer fills, the partial text is
        // terminated and -2 is returned.
        if (stored >= capacity - 1)
            break;
        buffer[stored++] = char(c);
    }
    buffer[stored] = '\0';
    return -2;
}

int32_t VekFileSystem::readInt16Array(int16_t* elements, int32_t count, FILE* file, int32_t order) {
    return readArray(elements, count, file, order);
}

int32_t VekFileSystem::readInt32Array(int32_t* elements, int32_t count, FILE* file, int32_t order) {
    return readArray(elements, count, file, order);
}

int32_t VekFileSystem::readUInt16Array(uint16_t* elements, int32_t count, FILE* file,
                                       int32_t order) {
    return readArray(elements, count, file, order);
}

int32_t VekFileSystem::readUInt32Array(uint32_t* elements, int32_t count, FILE* file,
                                       int32_t order) {
    return readArray(elements, count, file, order);
}

int32_t VekFileSystem::readFloatArray(float* elements, int32_t count, FILE* file, int32_t order) {
    return readArray(elements, count, file, order);
}

int32_t VekFileSystem::writeInt16Array(const int16_t* elements, int32_t count, FILE* file,
                                       int32_t order) {
    return writeArray(elements, count, file, order);
}

int32_t VekFileSystem::writeInt32Array(const int32_t* elements, int32_t count, FILE* file,
                                       int32_t order) {
    return writeArray(elements, count, file, order);
}

int32_t VekFileSystem::writeUInt16Array(const uint16_t* elements, int32_t count, FILE* file,
                                        int32_t order) {
    return writeArray(elements, count, file, order);
}

int32_t VekFileSystem::writeUInt32Array(const uint32_t* elements, int32_t count, FILE* file,
                                        int32_t order) {
    return writeArray(elements, count, file, order);
}

int32_t VekFileSystem::writeFloatArray(const float* elements, int32_t count, FILE* file,
                                       int32_t order) {
    return writeArray(elements, count, file, order);
}

std::string VekFileSystem::removeExtension(const std::string& name, const char* extension) {
    if (!extension || !*extension)
        return name;
    const std::string suffix = std::string(".") + extension;
    // The name must be longer than the suffix, so the result is never empty. For example, ".json"
    // with extension "json" comes back unchanged.
    if (name.size() <= suffix.size())
        return name;
    const size_t start = name.size() - suffix.size();
    // The comparison is case-insensitive, so "Font.JSON" with "json" gives "Font".
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[start + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return name;
    return name.substr(0, start);
}
