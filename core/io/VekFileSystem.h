#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

class VekStringU16;

// Byte order of binary data in a file.
enum VekByteOrder : int32_t {
    VekByteOrderBig = 1,
    VekByteOrderLittle = 2,
};

// Where the program's files are (the data directory every loader starts from, the program's own
// directory and the preferences directory, each ending in a separator once set), how paths are
// split and joined ("/" between directories, a volume may end in ":"), and whole-file and binary
// readers. Status codes: 0 success, -1 bad argument, -2 could not open (readers) or no memory
// (writers), -3 short read, too large or no memory (readers).
class VekFileSystem {
public:
    // Files larger than this are refused by the whole-file readers.
    static constexpr uint64_t MaxReadSize = uint64_t(256) << 20;

    static const std::string& resourcesDirectory() { return resourcesDirectory_; }
    static const std::string& applicationDirectory() { return applicationDirectory_; }
    static const std::string& preferencesDirectory() { return preferencesDirectory_; }
    static void setDataDirectory(const std::string& text);
    static void setProgramDirectory(const std::string& text);
    static void setPreferencesDirectory(const std::string& text);

    // The text after the last "/" (else after the last ":"); empty for a path that ends in its
    // separator or has none.
    static std::string fileName(const char* path);
    // The text up to and including the last "/" (else the last ":"); empty when there is none.
    static std::string directoryName(const char* path);
    // 1 when path names a regular file that can be opened for reading.
    static int32_t fileExists(const char* path);
    // Appends "/" unless the text is empty or already ends in "/" or ":".
    static void appendSeparator(std::string& text);
    // The same on a terminated buffer of the given capacity; nothing when there is no room.
    static void appendSeparatorInPlace(char* buffer, size_t capacity);
    // Each non-empty part followed by the separator rule; a null part ends the list.
    static std::string joinDirectoryPath(std::initializer_list<const char*> parts);
    // The non-empty parts with the separator rule between them, then "." and the extension when
    // it is not empty; a null part ends the list.
    static std::string joinPath(const char* extension, std::initializer_list<const char*> parts);
    static std::string joinPathParts(std::initializer_list<const char*> parts);
    // The name without "." and the extension at its end (compared ignoring case), as the
    // writers name files that their readers add the extension to; unchanged when it does not
    // end so or nothing else would remain.
    static std::string removeExtension(const std::string& name, const char* extension);

    // The whole file plus a terminating zero in a new[] buffer that the caller deletes; *buffer
    // must be null. Only regular files up to MaxReadSize are read.
    static int32_t readTextFile(const char* path, char** buffer, uint32_t* length);
    // UTF-16 text in the host's order (no terminator) in a new[] buffer. A byte-order mark decides
    // the order; without one, byteOrder does (VekByteOrderBig, anything else little-endian).
    // 1 when there is nothing to read (buffer and count untouched).
    static int32_t readUTF16File(const char* path, uint16_t** buffer, uint32_t* count,
                                 int32_t byteOrder);
    // A new string from a UTF-16 file; *result must be null. 0, -1, -2 (reading failed) or -3
    // (no memory; *result set to null).
    static int32_t readUTF16String(const char* path, VekStringU16** result, int32_t byteOrder);
    // Skips past the first start character, then copies up to the end character (not stored).
    // 0 found; -2 end of file (or a 0xFF byte) or the buffer filled; -1 bad arguments. The buffer
    // is always left terminated.
    static int32_t readDelimited(FILE* file, int start, int end, char* buffer, int32_t capacity);

    // Binary arrays: the number of elements read or written, or a negative status. Elements are
    // converted between the file's byte order and the host's.
    static int32_t readInt16Array(int16_t* elements, int32_t count, FILE* file, int32_t order);
    static int32_t readInt32Array(int32_t* elements, int32_t count, FILE* file, int32_t order);
    static int32_t readUInt16Array(uint16_t* elements, int32_t count, FILE* file, int32_t order);
    static int32_t readUInt32Array(uint32_t* elements, int32_t count, FILE* file, int32_t order);
    static int32_t readFloatArray(float* elements, int32_t count, FILE* file, int32_t order);
    static int32_t writeInt16Array(const int16_t* elements, int32_t count, FILE* file,
                                   int32_t order);
    static int32_t writeInt32Array(const int32_t* elements, int32_t count, FILE* file,
                                   int32_t order);
    static int32_t writeUInt16Array(const uint16_t* elements, int32_t count, FILE* file,
                                    int32_t order);
    static int32_t writeUInt32Array(const uint32_t* elements, int32_t count, FILE* file,
                                    int32_t order);
    static int32_t writeFloatArray(const float* elements, int32_t count, FILE* file, int32_t order);

private:
    static inline std::string resourcesDirectory_;
    static inline std::string applicationDirectory_;
    static inline std::string preferencesDirectory_;
};
