/*
 * Holds the one table of show resources, one Entry per resource id, and derives names from it:
 * extensionOf maps a kind to the extension the reader appends, fileOf joins the file name and that
 * extension, and pathOf puts the entry's folder in front. A static_assert checks at compile time
 * that the table covers every id in order, so at() and all() can index it by id.
 */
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

// The table is sized Count: if fewer initialisers are given, the rest default to id 0 and fail the
// order check below, and more than Count do not compile, so every slot needs exactly one line,
// placed at its id.
constexpr Entry Entries[Count] = {
    {DemoResourceId::FpsFont, Kind::Font, Fonts, "dejavu_sans_mono_64"},
    {DemoResourceId::LauncherVersionFont, Kind::Font, Fonts, "dejavu_sans_13"},
    {DemoResourceId::LauncherTickerFont, Kind::Font, Fonts, "dejavu_sans_15"},
    {DemoResourceId::LauncherControlsFont, Kind::Font, Fonts, "dejavu_sans_18"},
    {DemoResourceId::LauncherScene, Kind::Scene, Scenes, "launcher_butterfly"},
    {DemoResourceId::LauncherSquareTexture, Kind::Texture, TexturesFolder, "launcher_square"},
    {DemoResourceId::EndScrollerFont, Kind::Font, Fonts, "dejavu_sans_80"},
    {DemoResourceId::EndScene, Kind::Scene, Scenes, "end_butterfly"},
    {DemoResourceId::EndPictureTexture, Kind::Texture, TexturesFolder, "end_picture"},
    {DemoResourceId::TrainScene, Kind::Scene, Scenes, "train"},
    {DemoResourceId::TrainSmokeParticles, Kind::Particles, Particles, "train_smoke"},
    {DemoResourceId::ScaryHouseScene, Kind::Scene, Scenes, "scary_house"},
    {DemoResourceId::GardenScene, Kind::Scene, Scenes, "garden"},
    {DemoResourceId::FlowerHeadTexture, Kind::Texture, TexturesFolder, "garden_flower_head"},
    {DemoResourceId::BlossomTexture, Kind::Texture, TexturesFolder, "garden_blossom"},
    {DemoResourceId::GardenBurstParticles, Kind::Particles, Particles, "garden_bursts"},
    {DemoResourceId::GreetingsScene, Kind::Scene, Scenes, "greetings"},
    {DemoResourceId::GreetingsParticles, Kind::Particles, Particles, "greetings_banners"},
    {DemoResourceId::LiveSketchScene, Kind::Scene, Scenes, "live_sketch"},
    {DemoResourceId::TunnelScene, Kind::Scene, Scenes, "tunnel"},
    {DemoResourceId::FaceScene, Kind::Scene, Scenes, "face"},
    {DemoResourceId::FaceParticles, Kind::Particles, Particles, "face_sparks"},
    {DemoResourceId::ArrowsScene, Kind::Scene, Scenes, "arrows"},
    {DemoResourceId::ArrowsPictureTexture, Kind::Texture, TexturesFolder, "arrows_picture", true},
    {DemoResourceId::ArrowMesh, Kind::Mesh, MeshesFolder, "arrow"},
    {DemoResourceId::PatternShapeMesh, Kind::Mesh, MeshesFolder, "arrows_pattern_shape"},
    {DemoResourceId::TunnelSparkParticles, Kind::Particles, Particles, "tunnel_sparks"},
    {DemoResourceId::TitleScene, Kind::Scene, Scenes, "title"},
    {DemoResourceId::SlogansScene, Kind::Scene, Scenes, "slogans"},
    {DemoResourceId::DustTexture, Kind::Texture, TexturesFolder, "slogans_dust_and_scratches"},
    {DemoResourceId::VignetteTexture, Kind::Texture, TexturesFolder, "slogans_vignette"},
    {DemoResourceId::CreditsScene, Kind::Scene, Scenes, "credits"},
    {DemoResourceId::PaperGrainTexture, Kind::Texture, TexturesFolder, "credits_paper_grain"},
    {DemoResourceId::TechnicolorScene, Kind::Scene, Scenes, "technicolor"},
    {DemoResourceId::HoodsScene, Kind::Scene, Scenes, "hooded_figures"},
    {DemoResourceId::Music, Kind::Music, MusicGenerator::Folder, MusicGenerator::FileName},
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

// Out-of-range ids fall back to element 0, the FpsFont entry, instead of reading past the table;
// at(Count) therefore gives the FPS font's entry.
const Entry& at(uint32_t id) {
    return Entries[id < Count ? id : 0];
}

// Kinds are matched by content with strcmp, so any string equal to a Kind name works, not only the
// Kind pointers themselves.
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
    // Music and any unknown kind land here, so fileOf leaves their file name as it stands.
    return "";
}

std::string fileOf(uint32_t id) {
    const Entry& entry = at(id);
    const char* extension = extensionOf(entry.kind);
    // Example: TunnelSparkParticles is "tunnel_sparks" of kind particles, giving
    // "tunnel_sparks.vpr"; pathOf then gives "particles/tunnel_sparks.vpr".
    return *extension ? std::string(entry.fileName) + "." + extension : entry.fileName;
}

std::string pathOf(uint32_t id) {
    // Entry folders carry no trailing "/", so one is added here.
    return std::string(at(id).folder) + "/" + fileOf(id);
}

} // namespace ShowResources
