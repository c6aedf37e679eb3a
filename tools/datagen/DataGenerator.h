#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class DataGenOutput;

// One kind of output: its name (which also seeds its generator), its folder in the data set and
// its writer, which returns false (with the failure recorded in the output) when it fails.
struct DataGenModule {
    const char* name;
    const char* folder;
    bool (*write)(DataGenOutput& out);
};

// Builds the generated data set: every kind of output in turn (one module each, with its own
// folder and seeded generator) into a fresh folder beside the data folder, which then replaces
// the data folder at once. A failure leaves the data folder as it was, so a later build never
// takes a partial set as done; the manifest, written last, lists every generated file.
class DataGenerator {
public:
    // The manifest's name in the data folder: one generated path per line.
    static constexpr const char* ManifestName = ".generated";

    // Every kind of output of the show's data set, in the order they are written.
    static std::span<const DataGenModule> allModules();

    // dataDirectory: the folder the program reads ("<build>/data"); threads for pure work; the
    // modules to run (borrowed: they must outlive the generator).
    DataGenerator(std::string dataDirectory, unsigned threads,
                  std::span<const DataGenModule> modules = allModules());

    // 0 written and in place; -1 failed (see failure()).
    int32_t run();
    // One line naming the file and why it failed; empty after success.
    const std::string& failure() const { return failure_; }
    // Each module's name and the seconds it took in the last run, in module order.
    const std::vector<std::pair<std::string, double>>& timings() const { return timings_; }

private:
    bool replaceDataFolder(const std::string& built);

    std::string dataDirectory_;
    unsigned threads_;
    std::span<const DataGenModule> modules_;
    std::string failure_;
    std::vector<std::pair<std::string, double>> timings_;
};
