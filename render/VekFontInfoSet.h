#pragma once

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VekFontInfo;
class VekFontRequirements;

// A named list of font headers (VekFontInfo, one counted reference each, in the order added),
// read from and written to VEKFIS documents whose fonts are files in "data/fonts/" of the data
// directory, named without their "vft" extension. findFont picks the header that fits a
// VekFontRequirements; the caller loads it with VekFont::loadFromInfo. Heights are in pixels.
// Files that cannot be read are left out without a report.
class VekFontInfoSet : public VekObject {
public:
    // What the find operations write to outIndex when nothing was chosen.
    static constexpr uint32_t NotFound = UINT32_MAX;

    VekFontInfoSet() = default;
    ~VekFontInfoSet() override;

    // Null removes the name.
    void setName(const char* name);
    // Borrowed (owned by the set); null when unnamed.
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }
    uint32_t count() const { return uint32_t(infos_.size()); }
    // Borrowed (the set holds it); null past the count.
    VekFontInfo* fontInfoAt(uint32_t index) const;

    // Reads the header at path and appends it: VekFontInfo::create's result.
    int32_t addFontFile(const char* path);
    // The name and the fonts of a VEKFIS document, appended to those already in the set: 0, or
    // -1 for null.
    int32_t fromJSON(const cJSON* item);
    // fromJSON of the file's document: -1 null path or not JSON, -2 the file cannot be read, -3
    // it is empty.
    int32_t load(const char* path);
    // A new VEKFIS document (caller deletes it); null when memory ran out. An unnamed set is
    // written as "unnamed".
    cJSON* toJSON(bool withHeader) const;
    // The document with header, replacing the file only once it is whole: 0; -1 null path or no
    // document; -2 the file cannot be created or no text was produced; -3 writing failed.
    int32_t save(const char* path, bool formatted) const;
    // The name removed and every info released.
    void clear();

    // The info that fits req (borrowed), or null. A file name settles it alone; otherwise the
    // height expression picks one info, which the family name and attribute mask then accept or
    // reject (no other is tried). outIndex, when given, gets the picked position (also when
    // rejected) or NotFound.
    VekFontInfo* findFont(const VekFontRequirements* req, uint32_t* outIndex) const;
    // Choosers by height, borrowed results. Among equal heights the first is taken, except by
    // findHeightExact, which takes the last; findHeightNearest measures distances truncated to
    // whole pixels.
    VekFontInfo* findHeightAtMost(uint32_t* outIndex, float h) const;
    VekFontInfo* findHeightBelow(uint32_t* outIndex, float h) const;
    VekFontInfo* findHeightAtLeast(uint32_t* outIndex, float h) const;
    VekFontInfo* findHeightAbove(uint32_t* outIndex, float h) const;
    VekFontInfo* findHeightNearest(uint32_t* outIndex, float h) const;
    VekFontInfo* findHeightExact(float h, uint32_t* outIndex) const;
    // The last info whose file name (extension included) equals fileName, case-sensitively.
    VekFontInfo* findByFileName(const char* fileName, uint32_t* outIndex) const;

private:
    // Walks the infos in order, taking each one for which better(its height, the one taken so
    // far or null) holds; the last one taken is the result.
    template <class Better> VekFontInfo* pick(uint32_t* outIndex, Better better) const;

    std::optional<std::string> name_;
    std::vector<VekFontInfo*> infos_;
};
