#pragma once

#include <cstdint>
#include <span>
#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;

// The show's textures of the resource list, each a TGA file with power-of-two sides of at most
// 1024: 32-bit RGBA, or 8-bit grey for the one picture the code reads as grey. The pictures
// are painted on the worker threads, one per texture, each from a generator split off in list
// order, so the files are the same for any number of threads.
class TextureGenerator {
public:
    static constexpr const char* Folder = "textures";
    static constexpr int MaxSide = 1024;

    struct Texture {
        uint32_t resourceId;
        int width;
        int height;
        // 8-bit grey rather than RGBA.
        bool grey;
        bool (*paint)(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
    };
    static std::span<const Texture> textures();

    static bool write(DataGenOutput& out);
};
