/*
 * Reads a font file's JSON header into a VekFontInfo. create allocates an info and runs load on
 * it, releasing the info again if load fails. load clears the old fields only after the document
 * has parsed, then keeps owned copies of its values along with the path.
 */
#include "render/VekFontInfo.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"

#include <algorithm>
#include <new>

namespace {

// A key that is missing or holds a non-string value reads as unset.
std::optional<std::string> stringItem(const cJSON* root, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(root, key);
    if (cJSON_IsString(item))
        return std::string(item->valuestring);
    return std::nullopt;
}

} // namespace

int32_t VekFontInfo::create(const char* path, VekFontInfo** out) {
    if (!path || !out || *out)
        return -1;
    auto* info = new (std::nothrow) VekFontInfo;
    if (!info)
        return -2;
    const int32_t result = info->load(path);
    if (result < 0) {
        vekRelease(info);
        return result;
    }
    *out = info;
    return result;
}

int32_t VekFontInfo::load(const char* path) {
    if (!path)
        return -1;
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // readJSONFile's -1 and -2 both become -2, and every other non-zero result becomes -3.
    if (read == -1 || read == -2)
        return -2;
    if (read != 0)
        return -3;
    // Clearing only after a good read keeps the previous header when reading fails.
    clear();
    name_ = stringItem(root, "name");
    familyName_ = stringItem(root, "family_name");
    attributes_ = VekFileHelpers::readFontStyle(cJSON_GetObjectItem(root, "attributes"));
    const cJSON* item = cJSON_GetObjectItem(root, "height");
    if (cJSON_IsNumber(item))
        height_ = uint16_t(item->valueint);
    item = cJSON_GetObjectItem(root, "baseline");
    if (cJSON_IsNumber(item))
        baseline_ = uint16_t(item->valueint);
    item = cJSON_GetObjectItem(root, "characters");
    if (cJSON_IsArray(item))
        characterCount_ = uint16_t(std::min(cJSON_GetArraySize(item), 65535));
    textureFileName_ = stringItem(root, "texture_file_name");
    cJSON_Delete(root);
    path_ = path;
    fileName_ = VekFileSystem::fileName(path);
    return 0;
}

void VekFontInfo::clear() {
    path_.reset();
    fileName_.reset();
    name_.reset();
    familyName_.reset();
    textureFileName_.reset();
    height_ = 0;
    baseline_ = 0;
    attributes_ = 0;
    characterCount_ = 0;
}
