/*
 * Static path helpers. Each directory setter stores its text with a trailing separator, and
 * fileName keeps only what follows the last separator.
 */
#include "core/VekFileSystem.h"

void VekFileSystem::appendSeparator(std::string& text) {
    if (text.empty() || text.back() == '/' || text.back() == ':')
        return;
    text += '/';
}

void VekFileSystem::setDataDirectory(const std::string& text) {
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

std::string VekFileSystem::fileName(const std::string& path) {
    size_t separator = path.rfind('/');
    // ':' is searched only when there is no '/': "disk:a/b" gives "b" through the slash, and
    // "disk:b" gives "b" through the colon.
    if (separator == std::string::npos)
        separator = path.rfind(':');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}
