#pragma once

#include "demo/show/DemoResourceId.h"
#include "scene/resources/VekResourceManager.h"

#include <cstdint>
#include <span>
#include <string>

// The show's resource list: for each resource id (DemoResourceId) its kind, its folder under
// "data/", its file name and its options. The one place these names live: the list module writes
// them into "data/res.vrs" and every module writes its files under the names found here, so the
// list and the files never disagree.
namespace ShowResources {

// The ids by their names here too: ShowResources::TrainScene is DemoResourceId::TrainScene.
using namespace DemoResourceId;

// Kind names as the list writes them; the reader compares them case-sensitively.
namespace Kind {
constexpr const char* Mesh = "mesh";
constexpr const char* Texture = "texture";
constexpr const char* Scene = "scene";
constexpr const char* Particles = "particles";
constexpr const char* Font = "font";
// Music read whole into memory; the demo re-kinds it to "music_stream" by the sound setting.
constexpr const char* Music = "music";
} // namespace Kind

struct Entry {
    uint32_t id;
    const char* kind;
    // Under "data/", without a trailing "/": also the folder of the module that writes it.
    const char* folder;
    // Without the extension the reader appends for the kind.
    const char* fileName;
    // The texture option "keep_data": the pixels stay after upload for code that reads them.
    bool keepData = false;
};

// One entry for each slot of the engine's table.
constexpr uint32_t Count = VekResourceManager::SlotCount;

// Every entry, element i being id i.
std::span<const Entry> all();
// The entry of an id; ids past the list give entry 0's.
const Entry& at(uint32_t id);
// The extension the reader appends for a kind ("vft" for fonts), empty for kinds that append
// none (the music's file name carries its own).
const char* extensionOf(const char* kind);
// The file as it lies on disk: "dejavu_sans_15.vft".
std::string fileOf(uint32_t id);
// The file under the data folder: "fonts/dejavu_sans_15.vft".
std::string pathOf(uint32_t id);

} // namespace ShowResources
