/*
 * Reads the language list from a JSON file under the resources directory into name-and-code
 * entries; the constructor loads it once and load can run again.
 */
#include "core/text/VekLocales.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"

#include <cjson/cJSON.h>

VekLocales::VekLocales() {
    load();
}

VekLocales::~VekLocales() = default;

int32_t VekLocales::load() {
    std::string path = VekFileSystem::joinPath(
        "vlo", {VekFileSystem::resourcesDirectory().c_str(), "data/locale/", "locales"});
    cJSON* document = nullptr;
    // A read failure returns before the list is cleared, keeping the old entries; status -1
    // becomes -2, others pass through.
    if (int32_t status = VekFileHelpers::readJSONFile(path.c_str(), &document); status != 0)
        return status == -1 ? -2 : status;
    entries_.clear();
    const cJSON* list = cJSON_GetObjectItem(document, "locales");
    if (cJSON_IsArray(list)) {
        // The walk ends at the first non-object item; items lacking either string are skipped.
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
