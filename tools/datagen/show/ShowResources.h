#pragma once

#include <cstdint>
#include <span>
#include <string>

// The show's resource list: for each of the 36 resource ids its kind, its folder under "data/",
// its file name and its options. The one place these names live: the list module writes them
// into "data/res.vrs" and every module writes its files under the names found here, so the list
// and the files never disagree.
namespace ShowResources {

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

constexpr uint32_t Count = 36;

// Fonts.
constexpr uint32_t FpsFont = 0;
constexpr uint32_t LauncherVersionFont = 1;
constexpr uint32_t LauncherTickerFont = 2;
constexpr uint32_t LauncherControlsFont = 3;
constexpr uint32_t EndScrollerFont = 6;
// Scenes.
constexpr uint32_t LauncherScene = 4;
constexpr uint32_t EndScene = 7;
constexpr uint32_t TrainScene = 9;
constexpr uint32_t ScaryHouseScene = 11;
constexpr uint32_t GardenScene = 12;
constexpr uint32_t GreetingsScene = 16;
constexpr uint32_t LiveSketchScene = 18;
constexpr uint32_t TunnelScene = 19;
constexpr uint32_t FaceScene = 20;
constexpr uint32_t ArrowsScene = 22;
constexpr uint32_t TitleScene = 27;
constexpr uint32_t SlogansScene = 28;
constexpr uint32_t CreditsScene = 31;
constexpr uint32_t TechnicolorScene = 33;
constexpr uint32_t HoodsScene = 34;
// Textures.
constexpr uint32_t LauncherSquareTexture = 5;
constexpr uint32_t EndPictureTexture = 8;
constexpr uint32_t FlowerHeadTexture = 13;
constexpr uint32_t BlossomTexture = 14;
constexpr uint32_t ArrowsPictureTexture = 23;
constexpr uint32_t DustTexture = 29;
constexpr uint32_t VignetteTexture = 30;
constexpr uint32_t PaperGrainTexture = 32;
// Particle systems.
constexpr uint32_t TrainSmokeParticles = 10;
constexpr uint32_t GardenBurstParticles = 15;
constexpr uint32_t GreetingsParticles = 17;
constexpr uint32_t FaceParticles = 21;
constexpr uint32_t TunnelSparkParticles = 26;
// Meshes.
constexpr uint32_t ArrowMesh = 24;
constexpr uint32_t PatternShapeMesh = 25;
// The track.
constexpr uint32_t Music = 35;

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
