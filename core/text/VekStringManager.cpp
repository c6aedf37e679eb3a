/*
 * Holds the current language and one process-wide instance of itself. setLanguage checks the code,
 * stores it and calls load, which builds the table's path from the code and reads its JSON for the
 * language's code and name. The shared pointer is filled by createShared or setShared and emptied
 * by destroyShared; setShared and destroyShared delete the instance they remove, so the shared
 * instance is owned through that pointer.
 */
#include "core/text/VekStringManager.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"

#include <cjson/cJSON.h>

#include <cstring>
#include <new>

VekStringManager::~VekStringManager() = default;

bool VekStringManager::isValidLanguageCode(const char* code) {
    if (!code)
        return false;
    // strnlen stops one past the limit, so a 17-byte code is read no further and still counts as
    // too long.
    size_t length = strnlen(code, MaxLanguageCodeLength + 1);
    if (length == 0 || length > MaxLanguageCodeLength)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char c = code[i];
        // Only these characters pass: "en-GB" is taken, while "../x" fails on its dot and slash.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

int32_t VekStringManager::setLanguage(const char* code) {
    if (!isValidLanguageCode(code))
        return -1;
    if (languageCode_ == code && !entries_.empty())
        return 1;
    languageCode_ = code;
    return load();
}

int32_t VekStringManager::load() {
    // The code may have come from a table: it still has to be a safe folder name.
    if (!isValidLanguageCode(languageCode_.c_str()))
        return -2;
    std::string path =
        VekFileSystem::joinPath("vst", {VekFileSystem::resourcesDirectory().c_str(), "data/locale/",
                                        languageCode_.c_str(), "strings"});
    cJSON* document = nullptr;
    // Returns before name and entries are cleared, so a failed read keeps them as they were.
    if (int32_t status = VekFileHelpers::readJSONFile(path.c_str(), &document); status != 0)
        return status == -1 ? -2 : status;
    // The code stays unless the table names another one.
    languageName_.clear();
    entries_.clear();
    const cJSON* code = cJSON_GetObjectItem(document, "language_code");
    if (cJSON_IsString(code) && code->valuestring)
        languageCode_ = code->valuestring;
    const cJSON* name = cJSON_GetObjectItem(document, "language_name");
    if (cJSON_IsString(name) && name->valuestring)
        languageName_ = name->valuestring;
    // The table's entries are not read: the program shows no text from it.
    cJSON_Delete(document);
    return 0;
}

void VekStringManager::clear() {
    languageCode_.clear();
    languageName_.clear();
    entries_.clear();
}

const std::string* VekStringManager::entry(uint32_t index) const {
    return index < entries_.size() ? &entries_[index] : nullptr;
}

const char* VekStringManager::entryText(uint32_t index) const {
    return index < entries_.size() ? entries_[index].c_str() : nullptr;
}

int32_t VekStringManager::createShared(const char* code) {
    if (shared_)
        return -1;
    if (!code || !*code)
        return -2;
    VekStringManager* manager = new (std::nothrow) VekStringManager;
    if (!manager)
        return -3;
    shared_ = manager;
    return manager->setLanguage(code);
}

void VekStringManager::setShared(VekStringManager* instance) {
    if (instance == shared_)
        return;
    delete shared_;
    shared_ = instance;
}

void VekStringManager::destroyShared() {
    // The pointer is cleared before the delete, so shared() never returns the instance being
    // destroyed.
    VekStringManager* old = shared_;
    shared_ = nullptr;
    delete old;
}
