#pragma once

#include <cstdint>

// The show's resources by id: each one's slot in the resource list "data/res.vrs", 0 to 35. The
// application, the launcher, the parts and the data generator that writes the list all name them
// here, so the ids the show looks up and the files the list gives them cannot disagree.
namespace DemoResourceId {
// Fonts. The first is the fps text's and the report's.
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
} // namespace DemoResourceId
