#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The build tree a benchmark runs from: the benchmarks lie in "<build>/bench", the generated data
// set in "<build>/data". Found through the running executable, so it does not matter how the
// benchmark was started; empty when the executable cannot be found.
inline std::filesystem::path benchBuildTree() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return self.parent_path().parent_path();
}
