#include "core/VekPreferences.h"

#include "core/VekFileHelpers.h"

#include "core/VekAnimatedPropertyId.h"
#include "core/VekFileSystem.h"
#include "core/VekListenerManager.h"
#include "platform/VekPlatform.h"

#include <chrono>
#include <cstdio>
#include <new>

namespace {

// A name beside the target that no other file has: the new contents go there first, so a
// failed write never touches the old file. Null when none could be created.
FILE* createSibling(const std::string& target, std::string& name) {
    static uint32_t counter = 0;
    uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof(suffix), ".tmp-%08x",
                      uint32_t(seed ^ (seed >> 32)) + ++counter * 2654435761u);
        name = target + suffix;
        // "x": fail rather than reuse a file that is already there.
        if (FILE* file = std::fopen(name.c_str(), "wx"))
            return file;
    }
    return nullptr;
}

// 1 written; -2 the temporary file could not be created; -3 a write, the close or the rename
// failed (the temporary file is removed, the target left as it was).
int32_t replaceFile(const std::string& target, const char* text) {
    std::string temporary;
    FILE* file = createSibling(target, temporary);
    if (!file)
        return -2;
    bool written = std::fputs(text, file) != EOF;
    written = std::fflush(file) == 0 && written;
    written = !std::ferror(file) && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -3;
    }
    return 1;
}

} // namespace

VekPreferences::VekPreferences() {
    listeners_ = new (std::nothrow) VekListenerManager;
}

VekPreferences::VekPreferences(const char* path) : VekPreferences() {
    setPath(path);
}

VekPreferences::~VekPreferences() {
    vekReleaseAndClear(listeners_);
}

std::string VekPreferences::fileBaseName() const {
    return std::string();
}

void VekPreferences::setDefaults() {
    readOnly_ = 0;
    markModified();
}

int32_t VekPreferences::parseCommandLine(const std::vector<std::string>&) {
    return 0;
}

cJSON* VekPreferences::toJSON() const {
    return nullptr;
}

int32_t VekPreferences::fromJSON(const cJSON*) {
    return -1;
}

void VekPreferences::setPath(const char* text) {
    hasPath_ = text != nullptr;
    path_ = text ? text : "";
}

int32_t VekPreferences::notifyChange() {
    if (notified_)
        return 0;
    if (listeners_)
        listeners_->notify(this, uint32_t(VekAnimatedPropertyId::PreferencesChanged), 0, nullptr);
    notified_ = 1;
    return 1;
}

int32_t VekPreferences::setReadOnly(int32_t flag) {
    uint8_t value = flag != 0 ? 1 : 0;
    if (readOnly_ == value)
        return 0;
    readOnly_ = value;
    return 1;
}

int32_t VekPreferences::load(const char* path) {
    cJSON* document = nullptr;
    int32_t status = VekFileHelpers::readJSONFile(path, &document);
    if (status != 0)
        return status;
    int32_t applied = fromJSON(document);
    cJSON_Delete(document);
    if (applied < 0)
        return -2;
    modified_ = 0;
    notified_ = 0;
    return 0;
}

int32_t VekPreferences::reload() {
    if (!hasPath_)
        return -1;
    // A copy: a subclass may change the path while it reads.
    std::string own = path_;
    return load(own.c_str());
}

int32_t VekPreferences::save(const char* path) {
    if (readOnly_)
        return 0;
    if (!path || !*path)
        return -1;
    cJSON* document = toJSON();
    if (!document)
        return -2;
    char* text = cJSON_Print(document);
    cJSON_Delete(document);
    if (!text)
        return -2;
    int32_t status = replaceFile(path, text);
    cJSON_free(text);
    if (status == 1)
        modified_ = 0;
    return status;
}

int32_t VekPreferences::saveAll() {
    if (!hasPath_)
        return -1;
    std::string own = path_;
    int32_t result = save(own.c_str());
    if (result < 1)
        return result;
    // The copy is for a preferences directory moved away from the system's own. In the
    // system's directory the file above is already the one, and a file named with -config
    // must not overwrite the default settings.
    const std::string& directory = VekFileSystem::preferencesDirectory();
    std::string base = fileBaseName();
    VekPlatform* platform = VekPlatform::shared();
    if (directory.empty() || base.empty() || !platform ||
        directory == platform->preferencesDirectory())
        return result;
    std::string copy = VekFileSystem::joinPath("vpf", {directory.c_str(), base.c_str()});
    if (copy != own)
        save(copy.c_str());
    return result;
}

int32_t VekPreferences::saveIfModified() {
    return modified_ ? saveAll() : 0;
}
