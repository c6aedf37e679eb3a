/*
 * Keeps a named list of font headers, each held by one reference that clear releases. fromJSON and
 * load turn a document's listed names into paths under the resources directory and append every
 * header VekFontInfo::create can read. toJSON and save write the name and each header's file name
 * without its extension. Every height chooser runs through pick, which walks the infos in order
 * and keeps whichever one a comparison lambda prefers. findFont parses a requirement's height
 * expression, runs one chooser, then accepts or rejects that single result by family and
 * attributes.
 */
#include "render/VekFontInfoSet.h"

#include "app/VekDevice.h"
#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "render/VekFontInfo.h"
#include "render/VekFontRequirements.h"

#include <cmath>
#include <cstring>

namespace {

// outIndex is optional, so a null pointer is simply not written.
void setIndex(uint32_t* outIndex, uint32_t value) {
    if (outIndex)
        *outIndex = value;
}

// The file name without its extension, as the set's documents list fonts.
std::string stem(const char* fileName) {
    std::string name = fileName;
    // rfind takes the last dot, so "a.b.vft" gives "a.b", while a dot at position 0 leaves the
    // name whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

VekFontInfoSet::~VekFontInfoSet() {
    clear();
}

void VekFontInfoSet::setName(const char* name) {
    if (name)
        name_ = name;
    else
        name_.reset();
}

VekFontInfo* VekFontInfoSet::fontInfoAt(uint32_t index) const {
    // An index past the end gives null rather than reading outside the vector.
    return index < infos_.size() ? infos_[index] : nullptr;
}

int32_t VekFontInfoSet::addFontFile(const char* path) {
    VekFontInfo* info = nullptr;
    // info must start null, because create rejects an out that already holds an info (-1).
    const int32_t result = VekFontInfo::create(path, &info);
    // Only successful reads are kept; create has already released a failed one.
    if (result >= 0)
        infos_.push_back(info);
    return result;
}

int32_t VekFontInfoSet::fromJSON(const cJSON* item) {
    if (!item)
        return -1;
    const cJSON* name = cJSON_GetObjectItem(item, "font_set_name");
    // A missing or non-string name leaves the current name as it was.
    if (cJSON_IsString(name))
        setName(name->valuestring);
    const cJSON* files = cJSON_GetObjectItem(item, "font_file_names");
    // Without a file array the name alone is applied, and the call still succeeds.
    if (!cJSON_IsArray(files))
        return 0;
    for (const cJSON* file = files->child; file; file = file->next) {
        if (!cJSON_IsString(file))
            continue;
        // Each listed name becomes a path in the resources directory's "data/fonts/", with "vft"
        // handed to joinPath for the extension.
        const std::string path = VekFileSystem::joinPath(
            "vft", {VekFileSystem::resourcesDirectory().c_str(), "data/fonts/", file->valuestring});
        // The result is ignored, so unreadable fonts drop out silently.
        addFontFile(path.c_str());
    }
    return 0;
}

int32_t VekFontInfoSet::load(const char* path) {
    if (!path)
        return -1;
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // Any other read result, including -1, goes on to fromJSON, which returns -1 when root is
    // null.
    if (read == -2 || read == -3)
        return read;
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    return result;
}

cJSON* VekFontInfoSet::toJSON(bool withHeader) const {
    cJSON* root = cJSON_CreateObject();
    // complete turns false at the first failed step; the later steps are then skipped and the
    // partial document is deleted.
    bool complete = root != nullptr;
    if (complete && withHeader)
        complete = VekFileHelpers::writeDataType(root, "VEKFIS") == 0 &&
                   VekFileHelpers::writeVersion(root, "1.0") == 0;
    complete = complete &&
               cJSON_AddStringToObject(root, "font_set_name", name_ ? name_->c_str() : "unnamed");
    cJSON* files = complete ? cJSON_AddArrayToObject(root, "font_file_names") : nullptr;
    complete = files != nullptr;
    for (const VekFontInfo* info : infos_) {
        if (!complete)
            break;
        // An info without a file name is left out of the list and does not count as a failure.
        if (!info->getFileName())
            continue;
        // Names are written without their extension, the same form fromJSON reads.
        cJSON* file = cJSON_CreateString(stem(info->getFileName()).c_str());
        complete = file && cJSON_AddItemToArray(files, file);
    }
    if (!complete) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

int32_t VekFontInfoSet::save(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON(true);
    if (!root)
        return -1;
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // writeJSONFile reports success as 1; -3 passes through, and any other result becomes -2.
    if (written == 1)
        return 0;
    return written == -3 ? -3 : -2;
}

void VekFontInfoSet::clear() {
    name_.reset();
    // Each release matches the one reference taken in addFontFile.
    for (VekFontInfo* info : infos_)
        vekRelease(info);
    infos_.clear();
}

template <class Better> VekFontInfo* VekFontInfoSet::pick(uint32_t* outIndex, Better better) const {
    // better gets each candidate's height and the current pick, which is null before the first
    // pick. The choosers compare strictly, so among ties the earliest index stays chosen.
    uint32_t chosen = NotFound;
    for (uint32_t i = 0; i < infos_.size(); ++i)
        if (better(float(infos_[i]->getHeight()), chosen == NotFound ? nullptr : infos_[chosen]))
            chosen = i;
    setIndex(outIndex, chosen);
    return chosen == NotFound ? nullptr : infos_[chosen];
}

VekFontInfo* VekFontInfoSet::findHeightAtMost(uint32_t* outIndex, float h) const {
    // With heights {12, 16, 16, 24} and h = 20, the result is index 1, the first 16.
    return pick(outIndex, [h](float height, const VekFontInfo* best) {
        return height <= h && (!best || height > float(best->getHeight()));
    });
}

VekFontInfo* VekFontInfoSet::findHeightBelow(uint32_t* outIndex, float h) const {
    // With heights {12, 16, 24} and h = 16, the result is 12, because 16 itself is excluded.
    return pick(outIndex, [h](float height, const VekFontInfo* best) {
        return height < h && (!best || height > float(best->getHeight()));
    });
}

VekFontInfo* VekFontInfoSet::findHeightAtLeast(uint32_t* outIndex, float h) const {
    // With heights {12, 16, 16, 24} and h = 14, the result is index 1, the smallest height not
    // below 14.
    return pick(outIndex, [h](float height, const VekFontInfo* best) {
        return height >= h && (!best || height < float(best->getHeight()));
    });
}

VekFontInfo* VekFontInfoSet::findHeightAbove(uint32_t* outIndex, float h) const {
    // With heights {12, 16, 24} and h = 16, the result is 24.
    return pick(outIndex, [h](float height, const VekFontInfo* best) {
        return height > h && (!best || height < float(best->getHeight()));
    });
}

VekFontInfo* VekFontInfoSet::findHeightNearest(uint32_t* outIndex, float h) const {
    // Truncation makes near distances equal. For h = 14.5 the heights 12 and 16 give 2 and 1, so
    // 16 wins. For h = 14 both give 2, so the first (12) wins.
    const auto distance = [h](float height) { return std::trunc(std::fabs(height - h)); };
    return pick(outIndex, [&distance](float height, const VekFontInfo* best) {
        return !best || distance(height) < distance(float(best->getHeight()));
    });
}

VekFontInfo* VekFontInfoSet::findHeightExact(float h, uint32_t* outIndex) const {
    // Every equal height is accepted, so the last match is chosen; the comparison is exact float
    // equality.
    return pick(outIndex, [h](float height, const VekFontInfo*) { return height == h; });
}

VekFontInfo* VekFontInfoSet::findByFileName(const char* fileName, uint32_t* outIndex) const {
    uint32_t chosen = NotFound;
    // A null fileName skips the loop, leaving NotFound.
    for (uint32_t i = 0; fileName && i < infos_.size(); ++i) {
        const char* name = infos_[i]->getFileName();
        // There is no break, so a later duplicate replaces an earlier match.
        if (name && std::strcmp(name, fileName) == 0)
            chosen = i;
    }
    setIndex(outIndex, chosen);
    return chosen == NotFound ? nullptr : infos_[chosen];
}

VekFontInfo* VekFontInfoSet::findFont(const VekFontRequirements* req, uint32_t* outIndex) const {
    // Resetting first leaves NotFound on every early return and on an unknown operator.
    setIndex(outIndex, NotFound);
    if (!req)
        return nullptr;
    // A file name settles the request alone; height, family and attributes are then ignored.
    if (req->getFileName())
        return findByFileName(req->getFileName(), outIndex);
    if (!req->getHeight())
        return nullptr;
    std::string op, unit;
    float number = 0.0f;
    // The expression splits into operator, number and unit, so ">=12pt" gives ">=", 12 and "pt".
    VekFileHelpers::splitNumber(req->getHeight(), &op, &number, &unit);
    // Only "pt" is converted; any other unit, or none, is taken as pixels already.
    if (unit == "pt")
        number = VekDevice::shared()->unitsToPixels(number);
    VekFontInfo* info = nullptr;
    if (op.empty())
        info = findHeightExact(number, outIndex);
    else if (op == "~")
        info = findHeightNearest(outIndex, number);
    else if (op == ">=")
        info = findHeightAtLeast(outIndex, number);
    else if (op == ">")
        info = findHeightAbove(outIndex, number);
    else if (op == "<=")
        info = findHeightAtMost(outIndex, number);
    else if (op == "<")
        info = findHeightBelow(outIndex, number);
    if (!info)
        return nullptr;
    const char* family = req->getFamilyName();
    // Family is compared only when both the request and the info name one, so an info without a
    // family passes.
    if (family && info->getFamilyName() && std::strcmp(family, info->getFamilyName()) != 0)
        return nullptr;
    const uint8_t mask = req->getAttributes();
    // Every requested bit must be set, and extra bits are allowed. Mask 0 accepts any info; mask 3
    // rejects an info with attributes 1.
    return (info->getAttributes() & mask) == mask ? info : nullptr;
}
