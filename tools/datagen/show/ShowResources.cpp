#include "show/ShowResources.h"

#include "music/MusicGenerator.h"

#include <cstring>

namespace ShowResources {

namespace {

constexpr const char* Fonts = "fonts";
constexpr const char* Scenes = "scenes";
constexpr const char* TexturesFolder = "textures";
constexpr const char* Particles = "particles";
constexpr const char* MeshesFolder = "meshes";

constexpr Entry Entries[Count] = {
    {FpsFont, Kind::Font, Fonts, "dejavu_sans_mono_64"},
    {LauncherVersionFont, Kind::Font, Fonts, "dejavu_sans_13"},
    {LauncherTickerFont, Kind::Font, Fonts, "dejavu_sans_15"},
    {LauncherControlsFont, Kind::Font, Fonts, "dejavu_sans_18"},
    {LauncherScene, Kind::Scene, Scenes, "launcher_butterfly"},
    {LauncherSquareTexture, Kind::Texture, TexturesFolder, "launcher_square"},
    {EndScrollerFont, Kind::Font, Fonts, "dejavu_sans_80"},
    {EndScene, Kind::Scene, Scenes, "end_butterfly"},
    {EndPictureTexture, Kind::Texture, TexturesFolder, "end_picture"},
    {TrainScene, Kind::Scene, Scenes, "train"},
    {TrainSmokeParticles, Kind::Particles, Particles, "train_smoke"},
    {ScaryHouseScene, Kind::Scene, Scenes, "scary_house"},
    {GardenScene, Kind::Scene, Scenes, "garden"},
    {FlowerHeadTexture, Kind::Texture, TexturesFolder, "garden_flower_head"},
    {BlossomTexture, Kind::Texture, TexturesFolder, "garden_blossom"},
    {GardenBurstParticles, Kind::Particles, Particles, "garden_bursts"},
    {GreetingsScene, Kind::Scene, Scenes, "greetings"},
    {GreetingsParticles, Kind::Particles, Particles, "greetings_banners"},
    {LiveSketchScene, Kind::Scene, Scenes, "live_sketch"},
    {TunnelScene, Kind::Scene, Scenes, "tunnel"},
    {FaceScene, Kind::Scene, Scenes, "face"},
    {FaceParticles, Kind::Particles, Particles, "face_sparks"},
    {ArrowsScene, Kind::Scene, Scenes, "arrows"},
    {ArrowsPictureTexture, Kind::Texture, TexturesFolder, "arrows_picture", true},
    {ArrowMesh, Kind::Mesh, MeshesFolder, "arrow"},
    {PatternShapeMesh, Kind::Mesh, MeshesFolder, "arrows_pattern_shape"},
    {TunnelSparkParticles, Kind::Particles, Particles, "tunnel_sparks"},
    {TitleScene, Kind::Scene, Scenes, "title"},
    {SlogansScene, Kind::Scene, Scenes, "slogans"},
    {DustTexture, Kind::Texture, TexturesFolder, "slogans_dust_and_scratches"},
    {VignetteTexture, Kind::Texture, TexturesFolder, "slogans_vignette"},
    {CreditsScene, Kind::Scene, Scenes, "credits"},
    {PaperGrainTexture, Kind::Texture, TexturesFolder, "credits_paper_grain"},
    {TechnicolorScene, Kind::Scene, Scenes, "technicolor"},
    {HoodsScene, Kind::Scene, Scenes, "hooded_figures"},
    {Music, Kind::Music, MusicGenerator::Folder, MusicGenerator::FileName},
};

constexpr bool idsInOrder() {
    for (uint32_t i = 0; i < Count; ++i)
        if (Entries[i].id != i)
            return false;
    return true;
}
static_assert(idsInOrder(), "element i of the list must be resource id i");

} // namespace

std::span<const Entry> all() {
    return Entries;
}

const Entry& at(uint32_t id) {
    return Entries[id < Count ? id : 0];
}

const char* extensionOf(const char* kind) {
    static const struct {
        const char* kind;
        const char* extension;
    } Extensions[] = {{Kind::Mesh, "vms"},
                      {Kind::Texture, "tga"},
                      {Kind::Scene, "vsc"},
                      {Kind::Particles, "vpr"},
                      {Kind::Font, "vft"}};
    for (const auto& e : Extensions)
        if (std::strcmp(kind, e.kind) == 0)
            return e.extension;
    return "";
}

std::string fileOf(uint32_t id) {
    const Entry& entry = at(id);
    const char* extension = extensionOf(entry.kind);
    return *extension ? std::string(entry.fileName) + "." + extension : entry.fileName;
}

std::string pathOf(uint32_t id) {
    return std::string(at(id).folder) + "/" + fileOf(id);
}

} // namespace ShowResources
