#pragma once

#include <cstdint>
#include <string>

// A name that caches its hash (VekUtils::hashString), so lookups compare hashes first. A plain
// value; a hash of 0 means not computed yet.
class VekHashString {
public:
    VekHashString() = default;
    explicit VekHashString(const char* text) : text_(text ? text : "") {}
    explicit VekHashString(const std::string& text) : text_(text) {}

    const std::string& str() const { return text_; }
    // A different text is taken and the hash reset; null empties the text.
    void set(const char* text);
    void setString(const std::string& text);
    // Computed on first use.
    int32_t hash();

private:
    std::string text_;
    int32_t hash_ = 0;
};
