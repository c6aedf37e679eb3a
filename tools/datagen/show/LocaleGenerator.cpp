/*
 * Writes one string table per member of Languages as soon as its list entry is made, then the list
 * object whose "locales" array holds each language's code and name; a table carries the same two
 * members. Tables of earlier languages stay written when the list later fails.
 */
#include "show/LocaleGenerator.h"

#include "output/DataGenOutput.h"

#include <cjson/cJSON.h>

#include <string>

namespace {

// One language's members; false when memory ran out.
bool addLanguage(cJSON* object, const LocaleGenerator::Language& language) {
    return cJSON_AddStringToObject(object, "language_code", language.code) &&
           cJSON_AddStringToObject(object, "language_name", language.name);
}

} // namespace

bool LocaleGenerator::write(DataGenOutput& out) {
    cJSON* list = cJSON_CreateObject();
    cJSON* locales = list ? cJSON_AddArrayToObject(list, "locales") : nullptr;
    bool complete = locales != nullptr;
    for (const Language& language : Languages) {
        cJSON* entry = complete ? cJSON_CreateObject() : nullptr;
        // The entry joins the array before it is filled, so deleting the list frees it too if
        // addLanguage fails.
        complete = entry && cJSON_AddItemToArray(locales, entry) && addLanguage(entry, language);
        if (!complete)
            break;
        const std::string table = std::string(language.code) + "/" + TableFileName;
        cJSON* strings = cJSON_CreateObject();
        const bool written = strings && addLanguage(strings, language)
                                 ? out.writeJSON(table, strings)
                                 : out.fail(table, "the table could not be built");
        cJSON_Delete(strings);
        if (!written) {
            cJSON_Delete(list);
            return false;
        }
    }
    const bool written =
        complete ? out.writeJSON(ListFileName, list) : out.fail(ListFileName, "no memory");
    cJSON_Delete(list);
    return written;
}
