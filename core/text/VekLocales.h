#pragma once

#include "core/object/VekObject.h"
#include "core/text/VekLocaleEntry.h"

#include <cstdint>
#include <vector>

// The languages listed in the locales file, read on construction.
class VekLocales : public VekObject {
public:
    VekLocales();
    ~VekLocales() override;

    // 0, -2 (not readable), -3 (empty) or -4 (not JSON). A failure keeps the list.
    int32_t load();
    void clear() { entries_.clear(); }
    uint32_t count() const { return uint32_t(entries_.size()); }
    // Null past the last entry.
    const VekLocaleEntry* entry(uint32_t index) const;

private:
    std::vector<VekLocaleEntry> entries_;
};
