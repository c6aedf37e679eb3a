#pragma once

#include "core/io/VekFileSystem.h"
#include "render/VekTexture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: a scratch folder of the process (in memory where /dev/shm is
// there, removed at exit) that is also the data directory, so that the readers are driven through
// the same file paths the program uses; and the split of one input into several files.
namespace FuzzSupport {

// The folder, ending in "/". Made on first use (every target's first call); the data directory
// points at it. Kept on the heap
// for the life of the process, so that the exit handler that removes it still finds its name.
inline const std::string& scratchDirectory() {
    static const std::string* const directory = [] {
        std::error_code error;
        std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
            base = tmp;
        std::string pattern = base + "/vekfuzz-XXXXXX";
        auto* made = new std::string(mkdtemp(pattern.data()) ? pattern + "/" : std::string("./"));
        VekFileSystem::setDataDirectory(*made);
        // Textures load as in the show's preload: pixels read, the upload left for later (there
        // is no GL context here).
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
        if (*made != "./")
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(scratchDirectory(), ignored);
            });
        return made;
    }();
    return *directory;
}

// Writes the bytes to name (relative to the scratch folder; folders are made) and returns the
// whole path.
inline std::string writeFile(const std::string& name, const void* data, size_t size) {
    std::string path = scratchDirectory() + name;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

inline std::string writeFile(const std::string& name, std::string_view bytes) {
    return writeFile(name, bytes.data(), bytes.size());
}

// A few small files in the data folder that documents under test may name: a mesh "tri" (also
// as a mesh-animation frame), a picture "tex", a font "tiny" with its atlas and a font set "ui".
// Written once per process.
inline void writeSupportFiles() {
    static const bool written = [] {
        const std::string tri = R"({"name":"tri","vertices_xyz":[0,0,0,1,0,0,0,1,0],)"
                                R"("triangles":[0,1,2],"shapes":[{"name":"bulge",)"
                                R"("vertices_xyz":[0,0,1,1,0,1,0,1,1]}]})";
        writeFile("data/meshes/tri.vms", tri);
        writeFile("data/anims/tri.vms", tri);
        // A 2 x 2 true-colour picture.
        static const uint8_t tga[] = {0, 0,  2, 0, 0, 0,   0, 0,   0, 0,   0, 0, 2,   0,   2,
                                      0, 24, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
        writeFile("data/textures/tex.tga", tga, sizeof tga);
        writeFile("data/fonts/tiny.tga", tga, sizeof tga);
        writeFile("data/fonts/tiny.vft",
                  R"({"texture_file_name":"tiny","height":8,"baseline":6,"family_name":"Tiny",)"
                  R"("attributes":["proportional"],"characters":[{"char_code":65,)"
                  R"("tex_coords":[0,0,2,2]}]})");
        writeFile("data/fonts/ui.vfs", R"({"font_set_name":"ui","font_file_names":["tiny"]})");
        return true;
    }();
    (void)written;
}

// The input up to the first zero byte and the bytes after it (empty when there is none): a JSON
// document and the file it names, in one input.
struct Split {
    std::string_view first;
    std::string_view second;
};

inline Split splitAtZero(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t zero = all.find('\0');
    if (zero == std::string_view::npos)
        return {all, {}};
    return {all.substr(0, zero), all.substr(zero + 1)};
}

} // namespace FuzzSupport
