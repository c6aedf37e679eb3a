/*
 * Writes the resource list: a "resources" array with one object per ShowResources entry, in the
 * order all() gives, holding its kind, its folder with a trailing "/", its file name and, only for
 * entries with keepData, an "options" object.
 */
#include "show/ResourceListGenerator.h"

#include "output/DataGenOutput.h"
#include "show/ShowResources.h"

#include <cjson/cJSON.h>

#include <string>

namespace {

cJSON* element(const ShowResources::Entry& entry) {
    cJSON* item = cJSON_CreateObject();
    const std::string folder = std::string(entry.folder) + "/";
    bool complete = item && cJSON_AddStringToObject(item, "type", entry.kind) &&
                    cJSON_AddStringToObject(item, "folder", folder.c_str()) &&
                    cJSON_AddStringToObject(item, "file_name", entry.fileName);
    if (complete && entry.keepData) {
        cJSON* options = cJSON_AddObjectToObject(item, "options");
        complete = options && cJSON_AddBoolToObject(options, "keep_data", true);
    }
    if (!complete) {
        cJSON_Delete(item);
        return nullptr;
    }
    return item;
}

} // namespace

bool ResourceListGenerator::write(DataGenOutput& out) {
    cJSON* root = cJSON_CreateObject();
    cJSON* list = root ? cJSON_AddArrayToObject(root, "resources") : nullptr;
    bool complete = list != nullptr;
    for (const ShowResources::Entry& entry : ShowResources::all()) {
        // After the first failure no further element is built; element frees its own partial
        // object, and the tree with every element already added is freed below.
        cJSON* item = complete ? element(entry) : nullptr;
        complete = item && cJSON_AddItemToArray(list, item);
    }
    const bool written = complete ? out.writeJSON(FileName, root)
                                  : out.fail(FileName, "the list could not be built");
    cJSON_Delete(root);
    return written;
}
