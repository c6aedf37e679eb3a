#pragma once

#include <string>

// Where the program's files are: the data directory every loader starts from, the program's own
// directory and the preferences directory. Each ends in a separator once set.
class VekFileSystem {
public:
    static const std::string& resourcesDirectory() { return resourcesDirectory_; }
    static const std::string& applicationDirectory() { return applicationDirectory_; }
    static const std::string& preferencesDirectory() { return preferencesDirectory_; }
    static void setDataDirectory(const std::string& text);
    static void setProgramDirectory(const std::string& text);
    static void setPreferencesDirectory(const std::string& text);

    // The text after the last "/" (or, without one, after the last ":").
    static std::string fileName(const std::string& path);

    // Appends "/" unless the text is empty or already ends in "/" or ":".
    static void appendSeparator(std::string& text);

private:
    static inline std::string resourcesDirectory_;
    static inline std::string applicationDirectory_;
    static inline std::string preferencesDirectory_;
};
