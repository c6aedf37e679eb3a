/*
 * Runs each module in order into a sibling folder named "<data>.tmp", where every module writes
 * through its own output object. Each output's generator is seeded from a fixed base seed and a
 * hash of the module's name. The generator collects every written path into the manifest and each
 * module's time into the timings, then writes the manifest at the temporary root. Finally
 * replaceDataFolder moves the old data aside to ".old" and renames the temporary folder into
 * place. Each failure before that swap removes the temporary folder and returns -1 with failure_
 * set.
 */
#include "DataGenerator.h"

#include "DataGenWorkers.h"
#include "music/MusicGenerator.h"
#include "output/DataGenOutput.h"
#include "pictures/FontGenerator.h"
#include "pictures/TextureGenerator.h"
#include "scenes/ArrowsScene.h"
#include "scenes/ButterflyScenes.h"
#include "scenes/CreditsGenerator.h"
#include "scenes/FaceScene.h"
#include "scenes/GardenGenerator.h"
#include "scenes/GreetingsScene.h"
#include "scenes/HoodsScene.h"
#include "scenes/LiveSketchGenerator.h"
#include "scenes/ScaryHouseGenerator.h"
#include "scenes/SlogansScene.h"
#include "scenes/TechnicolorScene.h"
#include "scenes/TitleScene.h"
#include "scenes/TrainSceneGenerator.h"
#include "scenes/TunnelSceneGenerator.h"
#include "show/LocaleGenerator.h"
#include "show/ResourceListGenerator.h"
#include "show/ThemeGenerator.h"

#include "core/text/VekUtils.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The order is both the run order and the manifest's order. A name seeds its module, so renaming
// one changes that module's output.
const DataGenModule Modules[] = {
    {"resources", ResourceListGenerator::Folder, ResourceListGenerator::write},
    {"locale", LocaleGenerator::Folder, LocaleGenerator::write},
    {"fonts", FontGenerator::Folder, FontGenerator::write},
    {"textures", TextureGenerator::Folder, TextureGenerator::write},
    {"music", MusicGenerator::Folder, MusicGenerator::write},
    {"launcher_butterfly", ButterflyScenes::Folder, ButterflyScenes::writeLauncher},
    {"end_butterfly", ButterflyScenes::Folder, ButterflyScenes::writeEnd},
    {"hooded_figures", HoodsScene::Folder, HoodsScene::write},
    {"title", TitleScene::Folder, TitleScene::write},
    {"technicolor", TechnicolorScene::Folder, TechnicolorScene::write},
    {"live_sketch", LiveSketchGenerator::Folder, LiveSketchGenerator::write},
    {"garden", GardenGenerator::Folder, GardenGenerator::write},
    {"credits", CreditsGenerator::Folder, CreditsGenerator::write},
    {"scary_house", ScaryHouseGenerator::Folder, ScaryHouseGenerator::write},
    {"face", FaceScene::Folder, FaceScene::write},
    {"arrows", ArrowsScene::Folder, ArrowsScene::write},
    {"slogans", SlogansScene::Folder, SlogansScene::write},
    {"greetings", GreetingsScene::Folder, GreetingsScene::write},
    {"tunnel", TunnelSceneGenerator::Folder, TunnelSceneGenerator::write},
    {"train", TrainSceneGenerator::Folder, TrainSceneGenerator::write},
    {"theme", ThemeGenerator::Folder, ThemeGenerator::write},
};

// Changing it changes every generated file.
constexpr uint64_t BaseSeed = 0x466C757474657269ULL;

// Adds a trailing '/' so root + folder + file joins correctly; an empty path stays empty, so a
// root-level output gets no folder prefix.
std::string withSeparator(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace

std::span<const DataGenModule> DataGenerator::allModules() {
    return Modules;
}

DataGenerator::DataGenerator(std::string dataDirectory, unsigned threads,
                             std::span<const DataGenModule> modules)
    : dataDirectory_(std::move(dataDirectory)), threads_(threads), modules_(modules) {
    // Strips trailing slashes so ".tmp" and ".old" name sibling folders: "build/data/" becomes
    // "build/data", then "build/data.tmp". A lone "/" is kept.
    while (dataDirectory_.size() > 1 && dataDirectory_.back() == '/')
        dataDirectory_.pop_back();
}

int32_t DataGenerator::run() {
    // Cleared so that failure() is empty after success and timings cover only this run.
    failure_.clear();
    timings_.clear();
    const std::string built = dataDirectory_ + ".tmp";
    std::error_code error;
    // A folder left by a run that was stopped is never taken for anything.
    fs::remove_all(built, error);
    // create_directories returns false for a folder that already exists, which the remove_all
    // above rules out.
    if (!fs::create_directories(built, error) || error) {
        failure_ = built + ": cannot create the folder: " + error.message();
        return -1;
    }

    DataGenWorkers workers(threads_);
    std::string manifest;
    for (const DataGenModule& module : modules_) {
        const auto started = std::chrono::steady_clock::now();
        // The stream comes from the module's own name, so its numbers do not depend on which
        // modules ran before it.
        DataGenOutput out(withSeparator(built), withSeparator(module.folder),
                          DataGenRandom(BaseSeed, VekUtils::hashString(module.name)), workers);
        const bool written = module.write(out);
        // A module may return false without recording a cause, which yields the generic "name:
        // failed".
        if (!written || out.failed()) {
            // The output's failure is relative to the root, so the data folder is put in front.
            failure_ = withSeparator(dataDirectory_) +
                       (out.failed() ? out.failure() : std::string(module.name) + ": failed");
            fs::remove_all(built, error);
            return -1;
        }
        // Each path is folder plus file name, relative to the data folder.
        for (const std::string& path : out.written())
            manifest += path + "\n";
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        // Only modules that succeeded get a timing; after a failure the timings hold the modules
        // that finished.
        timings_.emplace_back(module.name, seconds.count());
    }

    // With an empty folder the manifest lands at the root, and its own name is not listed in it.
    DataGenOutput root(withSeparator(built), "", DataGenRandom(BaseSeed), workers);
    if (!root.writeFile(ManifestName, manifest.data(), manifest.size())) {
        failure_ = withSeparator(dataDirectory_) + root.failure();
        fs::remove_all(built, error);
        return -1;
    }
    return replaceDataFolder(built) ? 0 : -1;
}

bool DataGenerator::replaceDataFolder(const std::string& built) {
    const std::string old = dataDirectory_ + ".old";
    std::error_code error;
    // A stale ".old" is cleared first so the rename below has somewhere to go.
    fs::remove_all(old, error);
    // On a first run there is no data folder, so nothing is moved aside.
    if (fs::exists(dataDirectory_, error)) {
        fs::rename(dataDirectory_, old, error);
        if (error) {
            failure_ = dataDirectory_ + ": cannot move the old data aside: " + error.message();
            fs::remove_all(built, error);
            return false;
        }
    }
    fs::rename(built, dataDirectory_, error);
    if (error) {
        failure_ = dataDirectory_ + ": cannot put the new data in place: " + error.message();
        fs::remove_all(built, error);
        return false;
    }
    // Removed only once the new data is in place; its error is not checked, so a leftover ".old"
    // does not fail the run.
    fs::remove_all(old, error);
    return true;
}
