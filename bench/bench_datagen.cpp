// The data generator's cost: the music's synthesis on one core and on all, its Vorbis encoding,
// the shared base (resource list, locales, fonts, textures) on one core and on all, and the whole
// data set as the build writes it, with each module's seconds as a counter and the parts' meshes
// and scenes together. Wall time in seconds.
#include "DataGenRandom.h"
#include "DataGenWorkers.h"
#include "DataGenerator.h"
#include "music/MusicGenerator.h"
#include "output/DataGenOutput.h"
#include "output/OggVorbisWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

void renderMusic(benchmark::State& state) {
    const DataGenWorkers workers(unsigned(state.range(0)));
    std::vector<float> left, right;
    for (auto _ : state) {
        DataGenRandom random(1);
        std::string error;
        if (!MusicGenerator::render(random, workers, &left, &right, &error))
            state.SkipWithError(error.c_str());
    }
    state.counters["track_seconds"] = double(left.size()) / double(MusicGenerator::SampleRate);
}

void encodeMusic(benchmark::State& state) {
    const DataGenWorkers workers(std::thread::hardware_concurrency());
    std::vector<float> left, right;
    DataGenRandom random(1);
    std::string error;
    MusicGenerator::render(random, workers, &left, &right, &error);
    std::vector<uint8_t> bytes;
    for (auto _ : state)
        OggVorbisWriter("", "").encode(left, right, MusicGenerator::SampleRate, 0.3f, 1, &bytes);
    state.counters["megabytes"] = double(bytes.size()) / 1048576.0;
}

// Every module but the music, whose own benchmarks time it.
void generateBase(benchmark::State& state) {
    std::vector<DataGenModule> modules;
    for (const DataGenModule& module : DataGenerator::allModules())
        if (std::string(module.name) != "music")
            modules.push_back(module);
    const std::string folder = std::filesystem::temp_directory_path() / "bench-datagen-base";
    for (auto _ : state) {
        DataGenerator generator(folder, unsigned(state.range(0)), modules);
        if (generator.run() != 0)
            state.SkipWithError(generator.failure().c_str());
        for (const auto& [name, seconds] : generator.timings())
            state.counters[name + "_seconds"] = seconds;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The modules that write no meshes or scenes; every other one writes a part's scenes.
bool writesScenes(const std::string& module) {
    for (const char* other : {"resources", "locale", "fonts", "textures", "music", "theme"})
        if (module == other)
            return false;
    return true;
}

void generateDataSet(benchmark::State& state) {
    const std::string folder = std::filesystem::temp_directory_path() / "bench-datagen-data";
    for (auto _ : state) {
        DataGenerator generator(folder, std::thread::hardware_concurrency());
        if (generator.run() != 0)
            state.SkipWithError(generator.failure().c_str());
        double scenes = 0.0;
        for (const auto& [name, seconds] : generator.timings()) {
            state.counters[name + "_seconds"] = seconds;
            if (writesScenes(name))
                scenes += seconds;
        }
        state.counters["meshes_scenes_seconds"] = scenes;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

BENCHMARK(renderMusic)
    ->Arg(1)
    ->Arg(std::thread::hardware_concurrency())
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(encodeMusic)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(generateBase)
    ->Arg(1)
    ->Arg(std::thread::hardware_concurrency())
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(generateDataSet)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
