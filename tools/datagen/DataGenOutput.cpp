/*
 * Writes one module's files under root plus folder, creating that folder on demand, and records
 * each finished file's path relative to the root so the caller can list it in the manifest. The
 * first failure is kept as "folder/file: reason" and later ones are dropped. The output keeps the
 * module's generator and the address of the shared workers, so the workers must outlive it.
 */
#include "DataGenOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

DataGenOutput::DataGenOutput(std::string root, std::string folder, DataGenRandom random,
                             const DataGenWorkers& workers)
    : root_(std::move(root)), folder_(std::move(folder)), random_(random), workers_(&workers) {}

std::string DataGenOutput::path(const std::string& fileName) const {
    return root_ + folder_ + fileName;
}

bool DataGenOutput::writeFile(const std::string& fileName, const void* data, size_t size) {
    std::error_code error;
    // Runs on every write; an existing folder is not an error, so repeated calls are harmless.
    std::filesystem::create_directories(root_ + folder_, error);
    if (error)
        return fail(fileName, "cannot create its folder: " + error.message());
    const std::string target = path(fileName);
    FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return fail(fileName, std::strerror(errno));
    // With size zero fwrite is skipped, so an empty file can be written with null data.
    const bool wrote = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Saved before fclose, which may change errno.
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!wrote || !closed)
        return fail(fileName, std::strerror(wrote ? errno : savedErrno));
    // Recorded only once the file is closed without error.
    written_.push_back(folder_ + fileName);
    return true;
}

bool DataGenOutput::fail(const std::string& fileName, const std::string& reason) {
    // Only the first failure is kept, so the reported cause is the earliest one.
    if (failure_.empty())
        failure_ = folder_ + fileName + ": " + reason;
    return false;
}
