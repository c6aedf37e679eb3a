#pragma once

#include <string>

// One available language: its display name and its code.
struct VekLocaleEntry {
    std::string languageName;
    std::string languageCode;
};
