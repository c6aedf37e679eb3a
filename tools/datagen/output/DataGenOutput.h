#pragma once

#include "DataGenRandom.h"

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DataGenWorkers;

// What one kind of output is given while the data set is built: its folder inside the set, its
// own seeded generator and the worker threads. It writes whole files, keeps the list of what it
// wrote and the first failure (the file and why), which the generator reports.
class DataGenOutput {
public:
    // root: the data set being built, ending in "/"; folder: this kind's folder under it, ending
    // in "/" (or empty for the root itself). The workers are borrowed (the generator holds them).
    DataGenOutput(std::string root, std::string folder, DataGenRandom random,
                  const DataGenWorkers& workers);

    // The folder as the resource list names it ("sounds/").
    const std::string& folder() const { return folder_; }
    // Where a file of this folder is being written.
    std::string path(const std::string& fileName) const;
    DataGenRandom& random() { return random_; }
    const DataGenWorkers& workers() const { return *workers_; }

    // The whole file at once; false, with the failure recorded, when the folder cannot be made
    // or a write or the close fails. A file name may name a sub-folder ("en/strings.vst").
    bool writeFile(const std::string& fileName, const void* data, size_t size);
    // The document printed compactly (the data set's JSON carries no layout).
    bool writeJSON(const std::string& fileName, const cJSON* document);
    // For files that an engine writer saves itself: makes the folder, then save(path); a
    // negative result is recorded as the failure, with its code.
    bool saveWith(const std::string& fileName,
                  const std::function<int32_t(const char* path)>& save);
    // Records the failure of a file of this folder; always false, for `return out.fail(...)`.
    bool fail(const std::string& fileName, const std::string& reason);

    // Paths under the data set's root, in the order written.
    const std::vector<std::string>& written() const { return written_; }
    bool failed() const { return !failure_.empty(); }
    // "<path under the root>: <reason>"; empty while nothing failed.
    const std::string& failure() const { return failure_; }

private:
    std::string root_;
    std::string folder_;
    DataGenRandom random_;
    const DataGenWorkers* workers_;
    std::vector<std::string> written_;
    std::string failure_;
};
