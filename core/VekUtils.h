#pragma once

#include <cstdint>
#include <string>

// Small shared helpers: version texts.
class VekUtils {
public:
    // The non-empty parts joined with "." and the suffix appended as it is.
    static std::string joinVersion(const std::string& major, const std::string& minor,
                                   const std::string& patch, const std::string& suffix);
    static std::string applicationVersion(bool withSuffix);
    static std::string engineVersion(bool withSuffix);
    // A 32-bit string hash for in-memory lookups; 5381 for an empty text.
    static uint32_t hashString(const char* text);
};
