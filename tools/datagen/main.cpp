// The data generator: writes the show's data set into the folder given, e.g. <build>/data.
//   flutterine_datagen <data folder> [-threads <n>]
#include "DataGenerator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* folder = nullptr;
    // hardware_concurrency can report 0 when the count is unknown; that value is passed on unless
    // -threads is given.
    unsigned threads = std::thread::hardware_concurrency();
    for (int i = 1; i < argc; ++i) {
        // A trailing -threads with no value falls through to the unknown-argument error.
        if (std::strcmp(argv[i], "-threads") == 0 && i + 1 < argc) {
            const long value = std::strtol(argv[++i], nullptr, 10);
            // Counts are clamped to 1..64, e.g. "abc" parses as 0 and gives 1, while 100 gives 64.
            threads = value < 1 ? 1u : value > 64 ? 64u : unsigned(value);
        } else if (!folder && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            std::fprintf(stderr, "flutterine_datagen: unknown argument \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (!folder) {
        std::fprintf(stderr, "usage: flutterine_datagen <data folder> [-threads <n>]\n");
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    DataGenerator generator(folder, threads);
    // Exit codes: 2 for bad arguments, 1 for a failed run with the generator's message, 0 on
    // success.
    if (generator.run() != 0) {
        std::fprintf(stderr, "flutterine_datagen: %s\n", generator.failure().c_str());
        return 1;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::string parts;
    for (const auto& [name, taken] : generator.timings()) {
        // Each timing entry is formatted into 96 bytes; snprintf cuts a longer entry short.
        char part[96];
        std::snprintf(part, sizeof part, "%s%s %.2f s", parts.empty() ? "" : ", ", name.c_str(),
                      taken);
        parts += part;
    }
    std::printf("flutterine_datagen: %s written in %.2f s (%s)\n", folder, seconds.count(),
                parts.c_str());
    return 0;
}
