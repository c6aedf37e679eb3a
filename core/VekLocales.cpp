/*
 * Loads language names and codes from a JSON file under the data directory at construction, and
 * serves them by index.
 */
#include "core/VekLocales.h"

#include "core/VekFileSystem.h"

#include <cjson/cJSON.h>

VekLocales::VekLocales() {
    load();
}

VekLocales::~VekLocales() = default;

// Returns -2 when the file can't be read, -3 when it is empty, -4 when it isn't JSON, else 0, even
// if no locale was found.
int32_t VekLocales::load() {
    std::string path = VekFileSystem::joinPath(
        "vlo", {VekFileSystem::resourcesDirectory().c_str(), "data/locale/", "locales"});
    char* text = nullptr;
    uint32_t length = 0;
    if (VekFileSystem::readTextFile(path.c_str(), &text, &length) != 0)
        return -2;
    if (length == 0) {
        delete[] text;
        return -3;
    }
    cJSON* document = cJSON_ParseWithLength(text, length);
    delete[] text;
    if (!document)
        return -4;
    // The list is cleared only after a successful parse, so a failed load keeps the previous
    // entries.
    entries_.clear();
    const cJSON* list = cJSON_GetObjectItem(document, "locales");
    if (cJSON_IsArray(list)) {
        // The walk ends at the first non-object element; an entry missing either string is
        // skipped.
        for (const cJSON* item = list->child; item && cJSON_IsObject(item); item = item->next) {
            const cJSON* name = cJSON_GetObjectItem(item, "language_name");
            const cJSON* code = cJSON_GetObjectItem(item, "language_code");
            if (cJSON_IsString(name) && name->valuestring && cJSON_IsString(code) &&
                code->valuestring)
                entries_.push_back({name->valuestring, code->valuestring});
        }
    }
    cJSON_Delete(document);
    return 0;
}

const VekLocaleEntry* VekLocales::entry(uint32_t index) const {
    return index < entries_.size() ? &entries_[index] : nullptr;
}
