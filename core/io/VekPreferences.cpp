/*
 * Holds a settings file's path and the modified, notified and read-only flags, and drives loading
 * and saving through the subclass's fromJSON and toJSON. load reads a file into a cJSON document,
 * hands it to fromJSON and deletes it. On success it clears modified_ and notified_, so the next
 * notifyChange tells the listeners again. save asks toJSON for a new document and clears modified_
 * only when the write reports 1. saveAll and reload work on a copy of path_, and saveIfModified
 * saves only while modified_ is set.
 */
#include "core/io/VekPreferences.h"

#include "core/io/VekFileHelpers.h"

#include "core/io/VekFileSystem.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "core/object/VekListenerManager.h"
#include "platform/VekPlatform.h"

#include <new>

VekPreferences::VekPreferences() {
    // With nothrow, a failed allocation leaves listeners_ null; notifyChange then tells no one but
    // still sets notified_ and returns 1.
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
    // Clearing readOnly_ and marking the object modified lets the next saveIfModified write the
    // defaults out.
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
    // notified_ starts at 1, so a fresh object reports no change; after one notification, calls
    // return 0 until markModified or load clears it.
    if (notified_)
        return 0;
    if (listeners_)
        listeners_->notify(this, uint32_t(VekAnimatedPropertyId::PreferencesChanged), 0, nullptr);
    notified_ = 1;
    return 1;
}

int32_t VekPreferences::setReadOnly(int32_t flag) {
    // Any nonzero flag counts as 1, so setReadOnly(2) after setReadOnly(1) returns 0.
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
    // The document is deleted before the result is checked, so it never outlives this call; when
    // fromJSON fails, modified_ and notified_ keep their values.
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
    int32_t status = VekFileHelpers::writeJSONFile(path, document, true);
    cJSON_Delete(document);
    // Not printed: no document either.
    if (status == -1)
        return -2;
    // Any other status leaves modified_ set, so a later saveIfModified tries again.
    if (status == 1)
        modified_ = 0;
    return status;
}

int32_t VekPreferences::saveAll() {
    if (!hasPath_)
        return -1;
    std::string own = path_;
    int32_t result = save(own.c_str());
    // A read-only 0 or a failure returns here, so the copy is only written after the own file was.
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
    // The comparison keeps the same file from being written twice when the own path already is the
    // joined one.
    if (copy != own)
        save(copy.c_str());
    return result;
}

int32_t VekPreferences::saveIfModified() {
    return modified_ ? saveAll() : 0;
}
