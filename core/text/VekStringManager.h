#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The current language: its code (which names the folder of its string table), its name from the
// table, and the table's entries. One shared instance; not reference counted.
class VekStringManager {
public:
    // Longest language code taken; codes name a folder, so they are kept short and plain.
    static constexpr size_t MaxLanguageCodeLength = 16;

    VekStringManager() = default;
    VekStringManager(const VekStringManager&) = delete;
    VekStringManager& operator=(const VekStringManager&) = delete;
    virtual ~VekStringManager();

    // Letters, digits, "_" and "-", 1 to MaxLanguageCodeLength of them: a code that cannot
    // leave the locale folder.
    static bool isValidLanguageCode(const char* code);

    // -1 for a null, empty or unsafe code; 1 when the code is the current one and the table has
    // entries; otherwise stores the code and returns load's result.
    int32_t setLanguage(const char* code);
    // Reads the table of the current code: 0, -2 (not readable), -3 (empty) or -4 (not JSON).
    // A failure changes nothing.
    int32_t load();
    void clear();
    const std::string& languageCode() const { return languageCode_; }
    const std::string& languageName() const { return languageName_; }
    uint32_t entryCount() const { return uint32_t(entries_.size()); }
    // Null past the last entry.
    const std::string* entry(uint32_t index) const;
    const char* entryText(uint32_t index) const;

    // -1 when a shared instance exists; -2 for a null or empty code; -3 no memory. Otherwise the
    // new instance is shared (even when its table failed to load) and setLanguage's result is
    // returned.
    static int32_t createShared(const char* code);
    // Deletes the current shared instance and shares the given one; the current one again
    // changes nothing.
    static void setShared(VekStringManager* instance);
    static VekStringManager* shared() { return shared_; }
    static void destroyShared();

private:
    std::string languageCode_;
    std::string languageName_;
    std::vector<std::string> entries_;

    static inline VekStringManager* shared_ = nullptr;
};
