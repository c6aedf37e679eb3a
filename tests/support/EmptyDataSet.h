#pragma once

#include "TempDir.h"

#include "scene/resources/VekResourceManager.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The least data set a start needs, in data/ under the folder: a resource list of empty slots.
// Every lookup then finds nothing, as where a part's files are missing.
inline void writeEmptyDataSet(const TempDir& folder) {
    std::filesystem::create_directory(folder.file("data"));
    std::string list = "{\"resources\":[{}";
    for (uint32_t slot = 1; slot < VekResourceManager::SlotCount; ++slot)
        list += ",{}";
    folder.write("data/res.vrs", list + "]}");
}
