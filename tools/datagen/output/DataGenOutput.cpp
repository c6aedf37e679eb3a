/*
 * Writes one output kind's files beneath root plus folder. Each write creates the file's parent
 * folders first. It then writes the bytes directly, prints a cJSON document compactly, or passes
 * the full path to a caller's saver. Successes are listed relative to the root, and only the first
 * failure message is kept.
 */
#include "output/DataGenOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

DataGenOutput::DataGenOutput(std::string root, std::string folder, DataGenRandom random,
                             const DataGenWorkers& workers)
    : root_(std::move(root)), folder_(std::move(folder)), random_(random), workers_(&workers) {}

// This is plain concatenation with no separator added, so root and folder must end in "/": "out/"
// + "sounds/" + "en/a.ogg" gives "out/sounds/en/a.ogg".
std::string DataGenOutput::path(const std::string& fileName) const {
    return root_ + folder_ + fileName;
}

namespace {

// Creates each missing folder above the target, so file names with sub-folders work, and folders
// that already exist are not an error.
bool makeFolderOf(const std::string& target, std::string* reason) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    if (error)
        *reason = "cannot create its folder: " + error.message();
    return !error;
}

} // namespace

bool DataGenOutput::writeFile(const std::string& fileName, const void* data, size_t size) {
    const std::string target = path(fileName);
    std::string reason;
    if (!makeFolderOf(target, &reason))
        return fail(fileName, reason);
    FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return fail(fileName, std::strerror(errno));
    // A zero size skips fwrite, so empty files are still made and data may then be null. errno is
    // saved before fclose, which may overwrite it, so a failed write reports its own cause.
    const bool wrote = size == 0 || std::fwrite(data, 1, size, file) == size;
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!wrote || !closed)
        return fail(fileName, std::strerror(wrote ? errno : savedErrno));
    written_.push_back(folder_ + fileName);
    return true;
}

bool DataGenOutput::writeJSON(const std::string& fileName, const cJSON* document) {
    char* text = document ? cJSON_PrintUnformatted(document) : nullptr;
    if (!text)
        return fail(fileName, "the document could not be printed");
    const bool written = writeFile(fileName, text, std::strlen(text));
    cJSON_free(text);
    return written;
}

bool DataGenOutput::saveWith(const std::string& fileName,
                             const std::function<int32_t(const char* path)>& save) {
    const std::string target = path(fileName);
    std::string reason;
    if (!makeFolderOf(target, &reason))
        return fail(fileName, reason);
    const int32_t result = save(target.c_str());
    if (result < 0)
        return fail(fileName, "the writer failed (" + std::to_string(result) + ")");
    written_.push_back(folder_ + fileName);
    return true;
}

bool DataGenOutput::fail(const std::string& fileName, const std::string& reason) {
    if (failure_.empty())
        failure_ = folder_ + fileName + ": " + reason;
    return false;
}
