#pragma once

#include "Held.h"
#include "TGATestSupport.h"
#include "TempDir.h"

#include "core/io/VekFileSystem.h"
#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <filesystem>
#include <string>

// Deletes a JSON tree at the end of the scope.
struct JSONTree {
    cJSON* root;
    explicit JSONTree(cJSON* r) : root(r) {}
    explicit JSONTree(const char* text) : root(cJSON_Parse(text)) {}
    JSONTree(const JSONTree&) = delete;
    ~JSONTree() { cJSON_Delete(root); }
};

// A temporary data directory for the test, put back afterwards.
class DataDirectory {
public:
    DataDirectory() : saved_(VekFileSystem::resourcesDirectory()) {
        VekFileSystem::setDataDirectory(dir_.path());
    }
    ~DataDirectory() { VekFileSystem::setDataDirectory(saved_); }
    DataDirectory(const DataDirectory&) = delete;

    // Writes a file below the directory, making its folders.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(
            std::filesystem::path(dir_.file(relative)).parent_path());
        return dir_.write(relative, bytes);
    }
    // A 24-bit TGA whose top half is one colour and bottom half another (0xRRGGBB).
    std::string writeTGA(const std::string& relative, uint32_t top, uint32_t bottom,
                         uint16_t size = 8) const {
        return write(relative, TGATest::file(TGATest::twoColours(size, size, top, bottom), {}));
    }
    std::string file(const std::string& relative) const { return dir_.file(relative); }

private:
    TempDir dir_;
    std::string saved_;
};
